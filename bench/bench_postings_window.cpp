// The postings window's reading over 1,000,000 records in 500 accounts (half Drift, half Status):
//
//  - BM_RaaLaesning: every posting file's bytes read once, block by block (the floor).
//  - BM_Periodejournal: the period journal of the whole year (every record read, kept and put in
//    date order), as the window first loads it, into fresh memory.
//  - BM_PeriodejournalIgen: the same loaded again by the window (a new period, F5), into the memory
//    of the rows it showed.
//  - BM_Tekstsoegning: a search for a text that one record in 2,000 holds, over the whole year.
//
// The set is generated once into the temporary folder and reused by later runs. The ratios to the
// floor are printed after the run (target: within 2).

#include "bench_faelles.h"
#include "foundation/file_write.h"
#include "reports/postings_view.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace kvist;

namespace {

constexpr int PvbAntalKonti = 500;
constexpr int PvbPosterPrKonto = 2000;
constexpr const char* PvbVersion = "v1";

QString pvbMappe() {
    return QDir::tempPath() + QStringLiteral("/kvist_bench_postings_window_%1/").arg(PvbVersion);
}

QByteArray pvbKontoplan() {
    QByteArray b = "999,\"Driftskonti\",Tekst\r\n";
    for (int i = 0; i < PvbAntalKonti; ++i) {
        const char* type = i < PvbAntalKonti / 2 ? "Drift" : "Status";
        b += QByteArray::number(bench::KontoNr(i)) + ",Konto" + QByteArray::number(i) + "," + type + ",,,,,\"0,00\"\r\n";
    }
    return b;
}

QString pvbSikrSaet() {
    const QString mappe = pvbMappe();
    const QString faerdig = mappe + QStringLiteral("faerdig.txt");
    if (QFileInfo::exists(faerdig)) return mappe;
    QDir(mappe).removeRecursively();
    QDir().mkpath(mappe);
    std::fprintf(stderr, "Bygger testsæt med %d poster i %s ...\n", PvbAntalKonti * PvbPosterPrKonto,
                 qPrintable(mappe));
    bench::SkrivPosteringsfiler(mappe, PvbAntalKonti, PvbPosterPrKonto);
    writeFileAtomic(mappe + QStringLiteral("kontoplan.dat"), pvbKontoplan());
    writeFileAtomic(faerdig, "ok");
    return mappe;
}

QString g_pvbMappe;

qint64 pvbLaesRaat(const QString& mappe) {
    static std::unique_ptr<char[]> buf(new char[2048 * TPostering::Stoerrelse]);
    qint64 bytes = 0;
    for (int i = 0; i < PvbAntalKonti; ++i) {
        QFile f(PosteringsfilNavn(bench::KontoNr(i), mappe));
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (qint64 r; (r = f.read(buf.get(), 2048 * TPostering::Stoerrelse)) > 0;)
            bytes += r;
    }
    return bytes;
}

TPosterUdvalg pvbUdvalg(TPosterVisning v, const QString& tekst) {
    TPosterUdvalg u;
    u.Visning = v;
    u.Mappe = g_pvbMappe;
    u.AarMapper = {g_pvbMappe};
    u.Fra = bench::Jan1;
    u.Til = bench::Jan1 + 365;
    u.SoegeTekst = tekst;
    return u;
}

void BM_RaaLaesning(benchmark::State& state) {
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = pvbLaesRaat(g_pvbMappe);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_RaaLaesning)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_Periodejournal(benchmark::State& state) {
    size_t antal = 0;
    for (auto _ : state) {
        TPosterIndhold ind = IndlaesPosterForVisning(pvbUdvalg(TPosterVisning::Periode, {}));
        antal = ind.Orden.size();
        benchmark::DoNotOptimize(ind.Poster.data());
    }
    state.counters["poster"] = double(antal);
}
BENCHMARK(BM_Periodejournal)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_PeriodejournalIgen(benchmark::State& state) {
    size_t antal = 0;
    TPosterIndhold ind = IndlaesPosterForVisning(pvbUdvalg(TPosterVisning::Periode, {}));
    for (auto _ : state) {
        ind = IndlaesPosterForVisning(pvbUdvalg(TPosterVisning::Periode, {}), std::move(ind));
        antal = ind.Orden.size();
        benchmark::DoNotOptimize(ind.Poster.data());
    }
    state.counters["poster"] = double(antal);
}
BENCHMARK(BM_PeriodejournalIgen)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_Tekstsoegning(benchmark::State& state) {
    size_t antal = 0;
    for (auto _ : state) {
        TPosterIndhold ind = IndlaesPosterForVisning(pvbUdvalg(TPosterVisning::Soegning, QStringLiteral("bilag 1999 ")));
        antal = ind.Orden.size();
        benchmark::DoNotOptimize(ind.Poster.data());
    }
    state.counters["fundne"] = double(antal);
}
BENCHMARK(BM_Tekstsoegning)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    g_pvbMappe = pvbSikrSaet();
    pvbLaesRaat(g_pvbMappe); // warm the page cache the same way for every figure
    bench::Opsamler rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    const double raa = rapport.tider["BM_RaaLaesning"];
    for (const char* navn : {"BM_Periodejournal", "BM_PeriodejournalIgen", "BM_Tekstsoegning"})
        if (raa > 0 && rapport.tider.count(navn))
            std::printf("%s %.1f ms, rå læsning %.1f ms, forhold %.2f (mål <= 2)\n", navn, rapport.tider[navn], raa,
                        rapport.tider[navn] / raa);
    benchmark::Shutdown();
    return 0;
}
