// The postings window's reading over 1,000,000 records in 500 accounts (half Drift, half Status):
//
//  - BM_RaaLaesning: every posting file's bytes read once, block by block (the floor).
//  - BM_Periodejournal: the period journal of the whole year as the window first loads it (every
//    record read, the rows made as references to their records, and put in date order).
//  - BM_PeriodejournalIgen: the same loaded again by the window (a new period, F5) while it holds
//    the rows it showed.
//  - BM_Tekstsoegning: a search for a text that one record in 2,000 holds, over the whole year.
//  - BM_SorterDebet: the loaded year's rows put in order by the debit column (each record read
//    again from its file), as a click on the column's title does.
//
// The floor and the first load run five times each; the medians and their ratio are printed after the
// run (target: within 2), with the memory of the first load above what was in use before it: the
// peak of the resident memory (VmHWM, reset before each load) and of the heap as the allocator counts
// it (target: 120 MB at most). The set is the one the account-card printout reads too, generated once
// into the temporary folder and reused by later runs.

#include "bench_faelles.h"
#include "foundation/file_write.h"
#include "reports/postings_view.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>

#include "hukommelsestaeller.h"
#include "proc_hukommelse.h"

using namespace kvist;

namespace {

QString g_pvbMappe;

qint64 pvbLaesRaat(const QString& mappe) {
    static const std::vector<qint64> konti = bench::StortSaetsKonti();
    return bench::LaesPosteringsfilerRaat(mappe, konti);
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
            TPosterRaekkeIndhold ind = IndlaesPosterRaekker(pvbUdvalg(TPosterVisning::Periode, {}));
            antal = ind.Orden.size();
            benchmark::DoNotOptimize(ind.Orden.data());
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
    TPosterRaekkeIndhold ind = IndlaesPosterRaekker(pvbUdvalg(TPosterVisning::Periode, {}));
    for (auto _ : state) {
        ind = IndlaesPosterRaekker(pvbUdvalg(TPosterVisning::Periode, {}));
        antal = ind.Orden.size();
        benchmark::DoNotOptimize(ind.Orden.data());
    }
    state.counters["poster"] = double(antal);
}
BENCHMARK(BM_PeriodejournalIgen)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_Tekstsoegning(benchmark::State& state) {
    size_t antal = 0;
    for (auto _ : state) {
        TPosterRaekkeIndhold ind =
            IndlaesPosterRaekker(pvbUdvalg(TPosterVisning::Soegning, QStringLiteral("bilag 1999 ")));
        antal = ind.Orden.size();
        benchmark::DoNotOptimize(ind.Orden.data());
    }
    state.counters["fundne"] = double(antal);
}
BENCHMARK(BM_Tekstsoegning)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_SorterDebet(benchmark::State& state) {
    const TPosterRaekkeIndhold ind = IndlaesPosterRaekker(pvbUdvalg(TPosterVisning::Periode, {}));
    size_t antal = 0;
    for (auto _ : state) {
        const std::vector<quint32> orden = SorterOrden(ind.Poster, pkDebet, false, {});
        antal = orden.size();
        benchmark::DoNotOptimize(orden.data());
    }
    state.counters["poster"] = double(antal);
}
BENCHMARK(BM_SorterDebet)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    g_pvbMappe = bench::SikrStortSaet();
    pvbLaesRaat(g_pvbMappe); // warm the page cache the same way for every figure
    bench::Opsamler rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    const double raa = rapport.median("BM_RaaLaesning");
    for (const char* navn : {"BM_Periodejournal", "BM_PeriodejournalIgen", "BM_Tekstsoegning", "BM_SorterDebet"})
        if (raa > 0 && rapport.tider.count(navn))
            std::printf("%s %.1f ms (median), rå læsning %.1f ms (median), forhold %.2f%s\n", navn,
                        rapport.median(navn), raa, rapport.median(navn) / raa,
                        std::string(navn) == "BM_SorterDebet" ? "" : " (mål <= 2)");
    std::printf("Første indlæsning: hukommelse over udgangspunktet højst resident %.1f MB, heap %.1f MB (mål <= 120)\n",
                double(g_pvbRssOver) / (1 << 20), double(g_pvbHeapOver) / (1 << 20));
    benchmark::Shutdown();
    return 0;
}
