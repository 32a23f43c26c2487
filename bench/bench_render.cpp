// Rendering invoices to PDF: one invoice of 120 lines over three pages, and a batch of one-page
// invoices, each file written whole as the program writes it. Each is printed beside its floor,
// measured in the same run: writing the same number of bytes to one file with one fsync.
//
// The batch has 100 invoices by default; KVIST_BENCH_FAKTURAER=1000 runs the full batch.

#include "hukommelsestaeller.h"
#include "skrive_gulv.h"

#include "../tests/layouts/render_fixture.h"
#include "foundation/comma_text.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "layouts/print_job.h"
#include "layouts/render.h"
#include "platform/reg_ini.h"
#include "foundation/memory_setup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace kvist {
namespace {

struct RenderMiljoe {
    QTemporaryDir rod;
    QString data, pdfMappe;
    TTegneMiljoe miljoe;
    TUdData job;

    RenderMiljoe() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, rod.path() + QStringLiteral("/config"));
        FrigivRegIni();
        data = rod.path() + QStringLiteral("/data/");
        globals().DataMappe = data;
        globals().ProgramMappe = rod.path() + QStringLiteral("/program/");
        globals().FormularMappe = data + QStringLiteral("Formularer/");
        ForceFolder(globals().ProgramMappe);
        ForceFolder(globals().FormularMappe);
        SkrivTekstfil(globals().ProgramMappe + QStringLiteral("etiket.dat"),
                      {QStringLiteral("Etiket_0=") + SkrivKommatekst(BilagsTekster())});
        SkrivTekstfil(globals().FormularMappe + QStringLiteral("Testfaktura.fds"),
                      {QStringLiteral("KolTitler=1"), QStringLiteral("Linier=1"), QStringLiteral("Papir=A4")});
        pdfMappe = PdfMappe();
        miljoe.ppi = 96;
        miljoe.formularMappe = globals().FormularMappe;
        job.Design = QStringLiteral("Testfaktura");
        job.Udskrivning = UdPdfFil;
    }

    // Renders one invoice into its own PDF file and writes it; the file's size.
    qint64 Faktura(const QList<TDesignElement>& skabelon, const QString& titel) {
        QList<TDesignElement> l = skabelon;
        TPdfDokument pdf;
        QString navn;
        if (!UdskrivTilPDF(l, QStringLiteral("Faktura, fakturanr. 1043"), 0, navn, uaFaktura, job, pdf, titel, miljoe))
            return -1;
        pdf.End();
        return QFileInfo(navn).size();
    }

    void Toem() {
        QDir(pdfMappe).removeRecursively();
        ForceFolder(pdfMappe);
    }
};

RenderMiljoe& renderMiljoe() {
    static RenderMiljoe m;
    return m;
}

void BM_Faktura120Linjer(benchmark::State& state) {
    RenderMiljoe& m = renderMiljoe();
    test::FakturaOpsaetning o;
    o.linjer = 120;
    const QList<TDesignElement> skabelon = test::renderFaktura(o);
    qint64 bytes = 0;
    double gulv = 0, tid = 0;
    int gange = 0;
    for (auto _ : state) {
        state.PauseTiming();
        m.Toem();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        bytes = m.Faktura(skabelon, QStringLiteral("Faktura 1043"));
        tid += t.nsecsElapsed() / 1e6;
        state.PauseTiming();
        gulv += bench::SkriveGulvMs(m.data + QStringLiteral("gulv.bin"), bytes);
        ++gange;
        state.ResumeTiming();
    }
    if (bytes < 0) state.SkipWithError("udskriften fejlede");
    state.counters["floor_ms"] = gulv / gange;
    state.counters["bytes"] = double(bytes);
    std::printf("Faktura med 120 linjer (%d sider) til PDF: %.1f ms   gulvet, %lld bytes skrevet med én fsync: %.2f "
                "ms   mål: under 150 ms\n",
                test::pdfSider(m.pdfMappe + QStringLiteral("Faktura 1043.pdf")), tid / gange,
                static_cast<long long>(bytes), gulv / gange);
}
BENCHMARK(BM_Faktura120Linjer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_FakturaSerie(benchmark::State& state) {
    RenderMiljoe& m = renderMiljoe();
    const int antal = qEnvironmentVariableIsSet("KVIST_BENCH_FAKTURAER")
                          ? std::max(1, qEnvironmentVariableIntValue("KVIST_BENCH_FAKTURAER"))
                          : 100;
    test::FakturaOpsaetning o;
    o.linjer = 8;
    const QList<TDesignElement> skabelon = test::renderFaktura(o);
    for (auto _ : state) {
        state.PauseTiming();
        m.Toem();
        const long long foer = iBrug();
        nulstilTop();
        long long efterTiende = 0, spidsTiende = 0;
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        qint64 bytes = 0;
        for (int i = 0; i < antal; ++i) {
            const qint64 b = m.Faktura(skabelon, QStringLiteral("Faktura %1").arg(10000 + i));
            if (b < 0) {
                state.SkipWithError("udskriften fejlede");
                return;
            }
            bytes += b;
            if (i == antal / 10) {
                efterTiende = iBrug();
                spidsTiende = top();
            }
        }
        const double ms = t.nsecsElapsed() / 1e6;
        state.PauseTiming();
        const long long spids = top() - foer;
        const long long tilbage = iBrug() - foer;
        // The floor of one invoice: its bytes written to a file of its own with one fsync, as each
        // invoice is; the mean over the run's invoices.
        double gulv = 0;
        for (int i = 0; i < antal; ++i)
            gulv += bench::SkriveGulvMs(m.data + QStringLiteral("gulv.bin"), bytes / antal);
        gulv /= antal;
        state.counters["floor_ms"] = gulv;
        state.counters["peak_MiB"] = spids / 1048576.0;
        std::printf("%d enkeltsides fakturaer i én kørsel, hver sin PDF-fil: %.0f ms (%.2f ms pr. faktura; mål: "
                    "højst 7 ms)   gulvet, en fakturas %lld bytes skrevet i sin egen fil med én fsync: %.2f ms\n"
                    "  hukommelse: spids %.2f MiB efter de første %d fakturaer, %.2f MiB over hele kørslen; i brug "
                    "bagefter %+.2f MiB efter de første, %+.2f MiB efter alle\n",
                    antal, ms, ms / antal, static_cast<long long>(bytes / antal), gulv, (spidsTiende - foer) / 1048576.0,
                    antal / 10 + 1, spids / 1048576.0, (efterTiende - foer) / 1048576.0, tilbage / 1048576.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FakturaSerie)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
} // namespace kvist

int main(int argc, char** argv) {
    kvist::IndstilHukommelse();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
