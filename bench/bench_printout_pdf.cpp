// A fixed-pitch list of 1,000 pages written to PDF as the program writes it (laid out, drawn and
// written whole), printed beside its floor measured in the same run: the same number of bytes
// written to one new file with one fsync. Target: at least 200 pages a second.

#include "hukommelsestaeller.h"
#include "skrive_gulv.h"

#include "platform/reg_ini.h"
#include "reports/printout_output.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace kvist {
namespace {

constexpr int kPdfBenchSider = 1000;
constexpr int kPdfBenchLinjerPrSide = 60;

// A chart-like printout: two header lines and 60 lines a page, a manual break after each page.
TUdskrift pdfBenchUdskrift() {
    TUdskrift u;
    u.Venstremargin = 5;
    u.Hoved << QStringLiteral("%1%2").arg(QStringLiteral("Kontoplan"), -70).arg(QStringLiteral("14.12.2026 06:00"), 30)
            << QString(100, QLatin1Char('-'));
    u.Linjer.reserve(kPdfBenchSider * (kPdfBenchLinjerPrSide + 1));
    for (int s = 0; s < kPdfBenchSider; ++s) {
        for (int l = 0; l < kPdfBenchLinjerPrSide; ++l) {
            const int nr = 1000 + s * kPdfBenchLinjerPrSide + l;
            u.Linjer << QStringLiteral("%1  %2  Drift  25%  %3  %4")
                            .arg(nr, 8)
                            .arg(QStringLiteral("Konto nr. %1 med et langt navn").arg(nr), -40)
                            .arg(QStringLiteral("%1.234,50").arg(nr % 97), 14)
                            .arg(QStringLiteral("-%1.000,00").arg(nr % 13), 14);
        }
        if (s + 1 < kPdfBenchSider) u.Linjer << QStringLiteral("[Manuelt sideskift]");
    }
    return u;
}

void BM_Liste1000SiderTilPdf(benchmark::State& state) {
    QTemporaryDir rod;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, rod.path() + QStringLiteral("/config"));
    FrigivRegIni();
    const TUdskrift u = pdfBenchUdskrift();
    const TUdskriftsskrift skrift = LaesUdskriftsskrift(RegIni());
    const QString fil = rod.path() + QStringLiteral("/liste.pdf");
    for (auto _ : state) {
        const long long foer = iBrug();
        nulstilTop();
        QElapsedTimer t;
        t.start();
        SkrivUdskriftPDF(fil, u, skrift, 0, {}, {});
        const double ms = t.nsecsElapsed() / 1e6;
        state.PauseTiming();
        const qint64 bytes = QFileInfo(fil).size();
        const double gulv = bench::SkriveGulvMs(rod.path() + QStringLiteral("/gulv.bin"), bytes);
        const long long spids = top() - foer;
        state.counters["floor_ms"] = gulv;
        state.counters["pages_per_s"] = kPdfBenchSider / (ms / 1000.0);
        state.counters["peak_MiB"] = spids / 1048576.0;
        std::printf("Liste på %d sider til PDF: %.0f ms (%.0f sider pr. sekund; mål: mindst 450)   gulvet, %lld bytes "
                    "skrevet med én fsync: %.1f ms   hukommelse: spids %.1f MiB\n",
                    kPdfBenchSider, ms, kPdfBenchSider / (ms / 1000.0), static_cast<long long>(bytes), gulv,
                    spids / 1048576.0);
        QFile::remove(fil);
        state.ResumeTiming();
    }
    FrigivRegIni();
}
BENCHMARK(BM_Liste1000SiderTilPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
} // namespace kvist

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
