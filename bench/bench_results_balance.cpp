// The results and balance report and the annual accounts of a set with 1,000,000 posting records
// over 300 accounts.
//
//  - BM_RbRaaLaesning: reads every posting file's bytes once, block by block (the floor).
//  - BM_ResultatOgBalanceMedBudget: kind 7 for the whole year, printed (budget, movements, sums).
//  - BM_Aarsregnskab: the annual accounts with the result moved into an equity account.
//
// After the run each report's time is printed beside the plain read (target at most 2).

#include "bench_faelles.h"
#include "foundation/file_write.h"
#include "ledger/chart.h"
#include "reports/annual_accounts.h"
#include "reports/results_balance.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace kvist;

namespace {

constexpr int RbAntalKonti = 300;
// Together with RbAntalKonti this gives 300 * 3334 = 1,000,200 records, just over the million
// aimed for.
constexpr int RbPosterPrKonto = 3334; // 1,000,200 records
// Part of the folder name, and the folder outlives the run. Change it whenever the counts above or
// the generated files change; otherwise a complete set from an earlier run is used again as it
// stands.
constexpr const char* RbVersion = "v1";
// The 366th day when Jan1 is counted as the first, which is the last day of a leap year.
constexpr double RbSlut = bench::Jan1 + 365;

// A chart as a set has it: sections, headings and sums between the accounts, half Drift and half
// Status, the last Status account the equity account.
QByteArray rbKontoplan() {
    QByteArray b = "999,\"RESULTATOPGØRELSE\",Tekst,,,,,,,1\r\n";
    // Extra lines take numbers around the accounts: one or two below for headings, five above for
    // sums. Neighbouring account numbers must therefore lie more than 7 apart, or a sum would meet
    // the next section's heading.
    for (int i = 0; i < RbAntalKonti; ++i) {
        const bool status = i >= RbAntalKonti / 2;
        if (i == RbAntalKonti / 2) b += QByteArray::number(bench::KontoNr(i) - 1) + ",\"BALANCE\",Tekst,,,,,,,1\r\n";
        if (i % 25 == 0) b += QByteArray::number(bench::KontoNr(i) - 2) + ",\"Afsnit\",Tekst,,,,,,,0\r\n";
        b += QByteArray::number(bench::KontoNr(i)) + ",\"Konto nummer " + QByteArray::number(i) + "\"," +
             (status ? "Status,," : "Drift,U25,") + ",,,\"0,00\"," + (status ? "" : "12.000") + "," +
             (i % 3 == 0 ? "1" : "0") + "\r\n";
        // Closes each block of 25 with a sum from the block's first account: at i = 24 it runs
        // from KontoNr(0), at i = 49 from KontoNr(25). The change to Status at i = 150 falls on a
        // block boundary, so no sum mixes the two halves.
        if (i % 25 == 24)
            b += QByteArray::number(bench::KontoNr(i) + 5) + ",\"Sum " + QByteArray::number(i) + "\",Sum,," +
                 QByteArray::number(bench::KontoNr(i - 24)) + ",,,\"0,00\",,0," + (i % 50 == 49 ? "4" : "2") +
                 "\r\n";
    }
    return b;
}

// One line per Drift account, the first 150: the year's 12000, then twelve months of 1000 that add
// up to it. The same yearly figure stands as 12.000 in the chart's line.
QByteArray rbBudget() {
    QByteArray b;
    for (int i = 0; i < RbAntalKonti / 2; ++i) {
        b += QByteArray::number(bench::KontoNr(i)) + "=12000";
        for (int m = 0; m < 12; ++m)
            b += ",1000";
        b += "\r\n";
    }
    return b;
}

QString rbMappe() {
    return QDir::tempPath() + QStringLiteral("/kvist_bench_results_balance_%1/").arg(RbVersion);
}

// Builds the set unless a complete one is already there.
QString rbSikrSaet() {
    const QString mappe = rbMappe();
    const QString faerdig = mappe + QStringLiteral("faerdig.txt");
    // The marker is written last, so its presence means that an earlier build ran to its end. A
    // folder without it is removed and built afresh.
    if (QFileInfo::exists(faerdig)) return mappe;
    QDir(mappe).removeRecursively();
    QDir().mkpath(mappe);
    std::fprintf(stderr, "Bygger testsæt med %d poster i %s ...\n", RbAntalKonti * RbPosterPrKonto, qPrintable(mappe));
    bench::SkrivPosteringsfiler(mappe, RbAntalKonti, RbPosterPrKonto);
    writeFileAtomic(mappe + QStringLiteral("kontoplan.dat"), rbKontoplan());
    writeFileAtomic(mappe + QStringLiteral("budget2.dat"), rbBudget());
    writeFileAtomic(faerdig, "ok");
    return mappe;
}

QString g_rbMappe;

// Returns the total bytes read. The buffer holds 2048 records and is static, so repeated passes
// don't pay for allocating it. A file that can't be opened adds nothing to the total.
qint64 rbLaesRaat(const QString& mappe) {
    static std::unique_ptr<char[]> buf(new char[2048 * TPostering::Stoerrelse]);
    qint64 bytes = 0;
    for (int i = 0; i < RbAntalKonti; ++i) {
        QFile f(PosteringsfilNavn(bench::KontoNr(i), mappe));
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (qint64 r; (r = f.read(buf.get(), 2048 * TPostering::Stoerrelse)) > 0;)
            bytes += r;
    }
    return bytes;
}

void BM_RbRaaLaesning(benchmark::State& state) {
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = rbLaesRaat(g_rbMappe);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_RbRaaLaesning)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ResultatOgBalanceMedBudget(benchmark::State& state) {
    Kontoplan kontoplan;
    // Loaded before the timed loop, so reading the chart here is not part of the figure. The
    // source keeps only a pointer to it, so the chart must outlive the builder.
    kontoplan.indlaes(g_rbMappe + QStringLiteral("kontoplan.dat"));
    TResultatBalanceKilde kilde;
    kilde.Mappe = g_rbMappe;
    kilde.Kontoplanen = &kontoplan;
    kilde.Regnskabsnavn = QStringLiteral("Benchmark");
    kilde.RegnskabStart = bench::Jan1;
    kilde.RegnskabSlut = RbSlut;
    const RapportByggerFn bygger = ResultatBalanceBygger(ArtResultatOgBalanceBudget, kilde);
    TRapportValg valg;
    valg.FraDato = bench::Jan1;
    valg.TilDato = RbSlut;
    qsizetype linjer = 0;
    for (auto _ : state) {
        // Fresh lists in each iteration, so no report is added to the lines of the one before.
        QStringList krop, hoved;
        bygger(krop, hoved, false, valg);
        linjer = krop.size();
        benchmark::DoNotOptimize(linjer);
    }
    state.counters["linjer"] = double(linjer);
    // Worked out from the constants, not counted while reading.
    state.SetBytesProcessed(state.iterations() * qint64(RbAntalKonti) * RbPosterPrKonto * TPostering::Stoerrelse);
}
BENCHMARK(BM_ResultatOgBalanceMedBudget)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Aarsregnskab(benchmark::State& state) {
    TAarsregnskabKilde kilde;
    kilde.Mappe = g_rbMappe;
    kilde.Regnskabsnavn = QStringLiteral("Benchmark");
    kilde.RegnskabStart = bench::Jan1;
    kilde.RegnskabSlut = RbSlut;
    kilde.AarTekst = QStringLiteral("2024");
    kilde.SidsteAarTekst = QStringLiteral("2023");
    const RapportByggerFn bygger = AarsregnskabBygger(kilde);
    TRapportValg valg;
    // Account 299, the last Status account, receives the result.
    valg.ResultatTil = QString::number(bench::KontoNr(RbAntalKonti - 1));
    qsizetype linjer = 0;
    for (auto _ : state) {
        QStringList krop, hoved;
        bygger(krop, hoved, false, valg);
        linjer = krop.size();
        benchmark::DoNotOptimize(linjer);
    }
    state.counters["linjer"] = double(linjer);
    state.SetBytesProcessed(state.iterations() * qint64(RbAntalKonti) * RbPosterPrKonto * TPostering::Stoerrelse);
}
BENCHMARK(BM_Aarsregnskab)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Must come before the benchmarks run, since they all take their folder from this global.
    g_rbMappe = rbSikrSaet();
    rbLaesRaat(g_rbMappe); // warm the page cache the same way for every figure

    bench::Opsamler rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);

    const auto raa = rapport.tider.find("BM_RbRaaLaesning");
    // A benchmark filter can leave out any of the three; a ratio is printed only when both of its
    // times were collected.
    if (raa != rapport.tider.end()) {
        for (const char* navn : {"BM_ResultatOgBalanceMedBudget", "BM_Aarsregnskab"}) {
            const auto t = rapport.tider.find(navn);
            if (t != rapport.tider.end())
                std::printf("%s %.2f ms, rå læsning %.2f ms, forhold %.2f (mål <= 2)\n", navn, t->second, raa->second,
                            t->second / raa->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
