// Invoices made as PDF the way the window makes them: a set made from the shipped templates with
// its customers and sales invoices posted by the program's document posting run (checked as a set
// the program could have written), opened as the window opens it; the shipped layouts
// copied into the layout folder as the program's start copies them; the program folder's label
// file; the print source the window builds over the open set and its settings' captions. Each
// invoice goes through UdskrivBilag with the layout the settings name for an invoice
// ("Standardfaktura"), into its own PDF file written whole.
//
// BM_EnFaktura: one invoice, as "Lav PDF" on one document. BM_FakturaSerie: the marked documents
// of the documents page in one "Lav PDF", 100 by default (KVIST_BENCH_FAKTURAER=1000 for more).
// Each is printed beside its floor, measured in the same run: an invoice's bytes written to a file
// of its own with one fsync. After each run the files are read back with pdftotext: the number,
// the customer and the total of the invoice must be there.

#include "bench_faelles.h"
#include "skrevet_saet.h"
#include "hukommelsestaeller.h"
#include "skrive_gulv.h"

#include "foundation/amounts.h"
#include "foundation/app_info.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "layouts/document_output.h"
#include "layouts/output_store.h"
#include "layouts/render.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/open_set.h"
#include "lifecycle/print_source.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/set_files.h"
#include "shell/start_sequence.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace kvist {
namespace {

constexpr double kFakturaStart = 45658; // 1 January 2025
constexpr int kFakturaAntal = 1000;

// The set, opened, and the document output the window builds over it.
struct FakturaMiljoe {
    QTemporaryDir rod;
    QString saetMappe, pdfMappe;
    StilleSvarer svarer{StilleSvarer::Politik::SomEsc};
    std::unique_ptr<TRegnskab> r = std::make_unique<TRegnskab>();
    std::unique_ptr<TUdskriftKilde> kilde;
    std::unique_ptr<TBilagsudskrift> u;
    QString fejl;

    FakturaMiljoe() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, rod.path() + QStringLiteral("/config"));
        FrigivRegIni();
        globals().DataMappe = rod.path() + QStringLiteral("/data/");
        globals().ProgramMappe = QStringLiteral(KVIST_RESOURCES "/");
        globals().FormularMappe = globals().DataMappe + QStringLiteral("Formularer/");
        ForceFolder(globals().DataMappe);
        KopierStandardFormularer(globals().ProgramMappe, globals().FormularMappe, svarer);

        const QString navn = QStringLiteral("Faktura");
        saetMappe = bench::NytSaet(globals().DataMappe, navn, kFakturaStart, QStringLiteral("Faktura ApS"));
        if (saetMappe.isEmpty()) {
            fejl = QStringLiteral("sættet kunne ikke laves");
            return;
        }
        // The invoices written as drafts and posted by the program's own document posting run, so
        // that the ledger holds their records; the set must then pass every check of the window's
        // opening and the integrity check.
        KortLister kort;
        bench::SkrivKunder(saetMappe, kort);
        bench::SkrivSalgsbilag(
            saetMappe, kFakturaAntal, [](int i) { return kFakturaStart + i % 300; }, [](int) { return 0; }, nullptr,
            &kort);
        SkrivStatusVaerdiIMappe(saetMappe, SidsteBilagIdNoegle(0), QString::number(kFakturaAntal));
        QStringList fund = bench::BogfoerAlleSalgsbilag(saetMappe, navn);
        if (fund.isEmpty()) fund = bench::TjekSkrevetSaet(saetMappe, navn);
        if (!fund.isEmpty()) {
            fejl = QStringLiteral("sættet er ikke et, programmet kunne have skrevet: ") + fund.join(u' ').left(2000);
            return;
        }
        int version = 0;
        if (!ForberedAabning(saetMappe, navn, false, version, svarer, &r->Adgangskode) ||
            !AabnRegnskab(navn, saetMappe, false, *r, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet) {
            fejl = QStringLiteral("sættet kunne ikke åbnes: ") + svarer.beskeder().join(u' ');
            return;
        }

        // As the window: the settings' captions of the user fields, its pixels per inch.
        QStringList titler;
        for (int i = 1; i <= 6; ++i)
            titler << LaesIndstillingTekst(RegIni(), QStringLiteral("FakEx%1").arg(i));
        kilde = std::make_unique<TUdskriftKilde>(UdskriftKilde(*r, svarer, titler));
        kilde->ppi = 96;
        kilde->formularMappe = globals().FormularMappe;
        u = std::make_unique<TBilagsudskrift>(svarer);
        u->salgsbilag = &r->Salgsbilag;
        u->tekster = &r->Bilagstekster;
        u->kortListe = &r->Kort.KortListe;
        u->mappe = r->Mappe();
        u->idag = kFakturaStart + 330;
        u->titel = kilde->titel;
        u->Formulardesign = [this](int art) { return HentFormulardesign(art, RegIni(), &r->Egenskaber); };
        u->VisUdskriftsdialog = [](TUdData& job, int, int, int) {
            job.Udskrivning = UdPdfFil;
            return true;
        };
        const TUdskriftKilde* k = kilde.get();
        u->UdskrivDokument = [k](quint32 kortnr, const TFakturaRec& b, const TUdData& job, const QString& email,
                                 const QString& mappe, int art) {
            return UdskrivDokumentOgSend(*k, kortnr, b, job, email, mappe, art);
        };
        pdfMappe = PdfMappe();
    }

    // One "Lav PDF" of the marked documents as the window runs a print action: with a store of
    // its own that its documents share.
    void LavPdf(const std::vector<TFakturaRec>& bilag) {
        kilde->lager = std::make_shared<TUdskriftLager>();
        UdskrivMarkeredeBilag(*u, bilag, bilag.front(), 3);
        kilde->lager.reset();
    }

    void Toem() {
        QDir(pdfMappe).removeRecursively();
        ForceFolder(pdfMappe);
    }

    std::vector<TFakturaRec> Bilag(int antal) const {
        std::vector<TFakturaRec> l;
        for (int i = 0; i < antal && i < int(r->Salgsbilag.size()); ++i)
            l.push_back(r->Salgsbilag.Poster()[size_t(i)]);
        return l;
    }

    // The PDF files of the folder, their bytes and, read back, what is missing of each invoice's
    // number, customer and total; empty when every one is whole.
    QString Tjek(const std::vector<TFakturaRec>& bilag, qint64& bytes) const {
        bytes = 0;
        const QFileInfoList filer = QDir(pdfMappe).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        if (filer.size() != qsizetype(bilag.size()))
            return QStringLiteral("%1 PDF-filer for %2 fakturaer").arg(filer.size()).arg(bilag.size());
        for (const QFileInfo& f : filer)
            bytes += f.size();
        // Every tenth, the first and the last are read back.
        for (size_t i = 0; i < bilag.size(); ++i) {
            if (i % 10 != 0 && i + 1 != bilag.size()) continue;
            const TFakturaRec& b = bilag[i];
            QString fil;
            // The file named by the invoice's number as its last word ("Faktura 81.pdf").
            for (const QFileInfo& f : filer)
                if (f.completeBaseName().section(u' ', -1) == QString::number(b.Fakturanr)) fil = f.filePath();
            if (fil.isEmpty()) return QStringLiteral("ingen PDF-fil for faktura %1").arg(b.Fakturanr);
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {fil, QStringLiteral("-")});
            p.waitForFinished(60000);
            const QString tekst = QString::fromUtf8(p.readAllStandardOutput());
            const QString kunde = QStringLiteral("Kunde %1").arg((b.Id - 1) % 100 + 1, 3, 10, QLatin1Char('0'));
            for (const QString& skal : {QString::number(b.Fakturanr), kunde, FormatAmount(b.Brutto)})
                if (!tekst.contains(skal)) return QStringLiteral("%1 mangler \"%2\"").arg(fil, skal);
        }
        return {};
    }
};

FakturaMiljoe& fakturaMiljoe() {
    static FakturaMiljoe m;
    return m;
}

void BM_EnFaktura(benchmark::State& state) {
    FakturaMiljoe& m = fakturaMiljoe();
    if (!m.fejl.isEmpty()) {
        state.SkipWithError(qPrintable(m.fejl));
        return;
    }
    const std::vector<TFakturaRec> bilag = m.Bilag(1);
    double tid = 0, gulv = 0;
    int gange = 0;
    qint64 bytes = 0;
    QString fejl;
    for (auto _ : state) {
        state.PauseTiming();
        m.Toem();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        m.LavPdf(bilag);
        tid += t.nsecsElapsed() / 1e6;
        state.PauseTiming();
        fejl = m.Tjek(bilag, bytes);
        if (!fejl.isEmpty()) break;
        gulv += bench::SkriveGulvMs(m.rod.path() + QStringLiteral("/gulv.bin"), bytes);
        ++gange;
        state.ResumeTiming();
    }
    if (!fejl.isEmpty() || gange == 0) {
        state.SkipWithError(qPrintable(QStringLiteral("udskriften fejlede: ") + fejl));
        return;
    }
    state.counters["floor_ms"] = gulv / gange;
    std::printf("Én faktura (Standardfaktura) til PDF som vinduet laver den: %.1f ms   gulvet, dens %lld bytes "
                "skrevet i sin egen fil med én fsync: %.2f ms   forhold %.1f\n",
                tid / gange, static_cast<long long>(bytes), gulv / gange, tid / gulv);
}
BENCHMARK(BM_EnFaktura)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_FakturaSerie(benchmark::State& state) {
    FakturaMiljoe& m = fakturaMiljoe();
    if (!m.fejl.isEmpty()) {
        state.SkipWithError(qPrintable(m.fejl));
        return;
    }
    const int antal = qEnvironmentVariableIsSet("KVIST_BENCH_FAKTURAER")
                          ? std::clamp(qEnvironmentVariableIntValue("KVIST_BENCH_FAKTURAER"), 1, kFakturaAntal)
                          : 100;
    const std::vector<TFakturaRec> bilag = m.Bilag(antal);
    for (auto _ : state) {
        state.PauseTiming();
        m.Toem();
        const long long foer = iBrug();
        nulstilTop();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        m.LavPdf(bilag);
        const double ms = t.nsecsElapsed() / 1e6;
        state.PauseTiming();
        const long long spids = top() - foer;
        qint64 bytes = 0;
        const QString fejl = m.Tjek(bilag, bytes);
        if (!fejl.isEmpty()) {
            state.SkipWithError(qPrintable(QStringLiteral("udskriften fejlede: ") + fejl));
            return;
        }
        // The floor of one invoice: its bytes written to a file of its own with one fsync, as each
        // invoice is; the mean over the run's invoices.
        double gulv = 0;
        for (int i = 0; i < antal; ++i)
            gulv += bench::SkriveGulvMs(m.rod.path() + QStringLiteral("/gulv.bin"), bytes / antal);
        gulv /= antal;
        state.counters["floor_ms"] = gulv;
        state.counters["peak_MiB"] = spids / 1048576.0;
        std::printf("%d markerede fakturaer i én \"Lav PDF\", hver sin fil: %.0f ms (%.2f ms pr. faktura)   gulvet, "
                    "en fakturas %lld bytes i sin egen fil med én fsync: %.2f ms   forhold %.1f   hukommelse: spids "
                    "%.2f MiB\n",
                    antal, ms, ms / antal, static_cast<long long>(bytes / antal), gulv, ms / antal / gulv,
                    spids / 1048576.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FakturaSerie)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
} // namespace kvist

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kvist::globals().ProgramVersion = kvist::programVersion();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
