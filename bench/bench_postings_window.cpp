// The postings window's reading over 1,000,000 records in 500 accounts (half Drift, half Status):
//
//  - BM_RaaLaesning: every posting file's bytes read once, block by block (the floor).
//  - BM_Periodejournal: the period journal of the whole year (every record read, kept and put in
//    date order), as the window first loads it, into fresh memory.
//  - BM_PeriodejournalIgen: the same loaded again by the window (a new period, F5), into the memory
//    of the rows it showed.
//  - BM_Tekstsoegning: a search for a text that one record in 2,000 holds, over the whole year.
//
// The floor and the first load run five times each; the medians and their ratio are printed after the
// run (target: within 2), with the memory of the first load above what was in use before it: the
// peak of the resident memory (VmHWM, reset before each load) and of the heap as the allocator counts
// it (target: 120 MB at most). The set is generated once into the temporary folder and reused by later
// runs.

#include "bench_faelles.h"
#include "foundation/file_write.h"
#include "reports/postings_view.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

#include "hukommelsestaeller.h"
#include "proc_hukommelse.h"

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
BENCHMARK(BM_RaaLaesning)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->UseRealTime();

long long g_pvbRssOver = 0, g_pvbHeapOver = 0;

void BM_Periodejournal(benchmark::State& state) {
    size_t antal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long long rssFoer = bench::RssNu();
        const long long heapFoer = iBrug();
        bench::NulstilRssTop();
        nulstilTop();
        state.ResumeTiming();
        {
            TPosterIndhold ind = IndlaesPosterForVisning(pvbUdvalg(TPosterVisning::Periode, {}));
            antal = ind.Orden.size();
            benchmark::DoNotOptimize(ind.Poster.data());
            state.PauseTiming();
            g_pvbRssOver = std::max(g_pvbRssOver, bench::RssTop() - rssFoer);
            g_pvbHeapOver = std::max(g_pvbHeapOver, top() - heapFoer);
        }
        state.ResumeTiming();
    }
    state.counters["poster"] = double(antal);
    state.counters["rss_over_MB"] = double(g_pvbRssOver) / (1 << 20);
    state.counters["heap_over_MB"] = double(g_pvbHeapOver) / (1 << 20);
}
BENCHMARK(BM_Periodejournal)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->UseRealTime();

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
    const double raa = rapport.median("BM_RaaLaesning");
    for (const char* navn : {"BM_Periodejournal", "BM_PeriodejournalIgen", "BM_Tekstsoegning"})
        if (raa > 0 && rapport.tider.count(navn))
            std::printf("%s %.1f ms (median), rå læsning %.1f ms (median), forhold %.2f (mål <= 2)\n", navn,
                        rapport.median(navn), raa, rapport.median(navn) / raa);
    std::printf("Første indlæsning: hukommelse over udgangspunktet højst resident %.1f MB, heap %.1f MB (mål <= 120)\n",
                double(g_pvbRssOver) / (1 << 20), double(g_pvbHeapOver) / (1 << 20));
    benchmark::Shutdown();
    return 0;
}
