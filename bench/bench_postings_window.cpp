// The postings window's reading over sets as posting runs leave them (the history of the posted
// lines written into a set the program made, checked against the program's own conversion of its
// archive, its opening and its integrity check):
//
//  - BM_RaaLaesning: the posting files of the set of 500,000 posted lines (1,000,000 records, the
//    bank holding half of them, the others in two accounts) read once, block by block (the floor).
//  - BM_Periodejournal: the period journal of the whole year of that set as the window first loads
//    it (every record read, the rows made as references to their records, and put in date order).
//  - BM_PeriodejournalIgen: the same loaded again by the window (a new period, F5) while it holds
//    the rows it showed.
//  - BM_Tekstsoegning: a search for a text that one record in 2,000 holds, over the whole year.
//  - BM_SorterDebet: the loaded year's rows put in order by the debit column (each record read
//    again from its file), as a click on the column's title does.
// Each checks the rows it got: every record of the year, and for the search the records holding
// the text.
//
//  - BM_FoersteAarsindlaesning: the first load of the year in the window, on the set of 1,000,000
//    posted journal lines (2,000,000 records), each load in a process of its own that has loaded
//    nothing before (as a user opening the window: no memory of an earlier load to reuse), through
//    the window's steps: the rows of the year read and put in date order, and the first screen of
//    rows read from their files and their amounts formatted. Beside it in the same run, round by
//    round, its floor: the same posting files read as bytes (target: the median within 2 times the
//    floor's median).
//
// The floor and the first load run five times each; the medians and their ratio are printed after the
// run, with the memory of the first load above what was in use before it: the
// peak of the resident memory (VmHWM, reset before each load) and of the heap as the allocator counts
// it (target: 120 MB at most). Both sets are generated once into the temporary folder and reused by
// later runs; the smaller is the one the account-card printout reads too.

#include "bench_faelles.h"
#include "skrevet_saet.h"
#include "bogfoert_historik.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "lifecycle/create_set.h"
#include "reports/postings_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "hukommelsestaeller.h"
#include "proc_hukommelse.h"

using namespace kvist;

namespace {

constexpr double BogfStart = bench::BogfoertSaetStart;
constexpr double BogfSlut = bench::BogfoertSaetSlut;
constexpr qint64 PvbLinjer = bench::BogfoertSaetLinjer;

QString g_pvbMappe;

// The set's posting files, of all its records.
qint64 pvbLaesRaat(const QString& mappe) {
    static const std::vector<qint64> konti = {58000, 11100, 12100};
    return bench::LaesPosteringsfilerRaat(mappe, konti);
}

TPosterUdvalg pvbUdvalg(TPosterVisning v, const QString& tekst) {
    TPosterUdvalg u;
    u.Visning = v;
    u.Mappe = g_pvbMappe;
    u.AarMapper = {g_pvbMappe};
    u.Fra = BogfStart;
    u.Til = BogfSlut;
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
    if (antal != size_t(2 * PvbLinjer)) state.SkipWithError("ikke alle årets poster blev indlæst");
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
    if (antal != size_t(2 * PvbLinjer)) state.SkipWithError("ikke alle årets poster blev indlæst");
    state.counters["poster"] = double(antal);
}
BENCHMARK(BM_PeriodejournalIgen)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_Tekstsoegning(benchmark::State& state) {
    size_t antal = 0;
    for (auto _ : state) {
        TPosterRaekkeIndhold ind = IndlaesPosterRaekker(pvbUdvalg(TPosterVisning::Soegning, QStringLiteral("kreditnota")));
        antal = ind.Orden.size();
        benchmark::DoNotOptimize(ind.Orden.data());
    }
    // The line's two records (its account's and the bank's) of every line with the text.
    if (antal != size_t(2 * bench::BogfoertSaetKreditnotaer())) state.SkipWithError("søgningen fandt ikke tekstens poster");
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
    if (antal != size_t(2 * PvbLinjer)) state.SkipWithError("ikke alle årets poster blev sorteret");
    state.counters["poster"] = double(antal);
}
BENCHMARK(BM_SorterDebet)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// ---- The first load of the year on a set posting runs have written ------------------------------

constexpr qint64 BogfLinjer = 1000000;
const char* const FoersteLoadFlag = "--foerste-aarsindlaesning=";

QString g_bogfMappe;

qint64 bogfLaesRaat(const QString& mappe) {
    static const std::vector<qint64> konti = {58000, 11100, 12100};
    return bench::LaesPosteringsfilerRaat(mappe, konti);
}

// In the process started for it: one first load of the year as the window makes it; prints the
// time in ms and the rows.
int foersteAarsindlaesning(const QString& mappe) {
    TPosterUdvalg u;
    u.Visning = TPosterVisning::Periode;
    u.Mappe = mappe;
    u.AarMapper = {mappe};
    u.Fra = BogfStart;
    u.Til = BogfSlut;
    QElapsedTimer ur;
    ur.start();
    TPosterRaekkeIndhold ind = IndlaesPosterRaekker(u);
    if (ind.Orden.size() != ind.Poster.size())
        ind.Orden = SorterOrden(ind.Poster, pkDato, false, {});
    // The first screen of rows, as the list draws them.
    qint64 sum = 0;
    for (size_t r = 0; r < 40 && r < ind.Orden.size(); ++r) {
        const TPostering p = ind.Poster[ind.Orden[r]];
        sum += FormatAmount(p.Beloeb).size() + p.tekst().size();
    }
    benchmark::DoNotOptimize(sum);
    const double ms = double(ur.nsecsElapsed()) / 1e6;
    std::printf("%.3f %zu\n", ms, ind.Orden.size());
    return 0;
}

std::vector<double> g_foersteMs, g_foersteGulv;
size_t g_foersteRaekker = 0;

void BM_FoersteAarsindlaesning(benchmark::State& state) {
    for (auto _ : state) {
        QElapsedTimer ur;
        ur.start();
        const qint64 bytes = bogfLaesRaat(g_bogfMappe);
        benchmark::DoNotOptimize(bytes);
        g_foersteGulv.push_back(double(ur.nsecsElapsed()) / 1e6);
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(FoersteLoadFlag) + g_bogfMappe});
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError("the load failed");
            return;
        }
        const QList<QByteArray> svar = p.readAllStandardOutput().trimmed().split(' ');
        const double ms = svar.value(0).toDouble();
        g_foersteRaekker = size_t(svar.value(1).toULongLong());
        g_foersteMs.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["floor_ms"] = bench::Median(g_foersteGulv);
    state.counters["poster"] = double(g_foersteRaekker);
}
BENCHMARK(BM_FoersteAarsindlaesning)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], FoersteLoadFlag, std::strlen(FoersteLoadFlag)) == 0)
            return foersteAarsindlaesning(QFile::decodeName(argv[i] + std::strlen(FoersteLoadFlag)));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_pvbMappe = bench::SikrBogfoertSaetMedKreditnotaer();
    g_bogfMappe = g_pvbMappe.isEmpty()
                      ? QString()
                      : bench::SikrBogfoertSaet(QStringLiteral("bogfoert_1m"), "v3", BogfLinjer, BogfStart, BogfSlut);
    if (g_bogfMappe.isEmpty()) return 1;
    bogfLaesRaat(g_bogfMappe);
    pvbLaesRaat(g_pvbMappe); // warm the page cache the same way for every figure
    bench::Opsamler rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    const double raa = rapport.median("BM_RaaLaesning");
    for (const char* navn : {"BM_Periodejournal", "BM_PeriodejournalIgen", "BM_Tekstsoegning", "BM_SorterDebet"})
        if (raa > 0 && rapport.tider.count(navn))
            std::printf("%s %.1f ms (median), rå læsning %.1f ms (median), forhold %.2f\n", navn,
                        rapport.median(navn), raa, rapport.median(navn) / raa);
    if (!g_foersteMs.empty()) {
        const double ms = bench::Median(g_foersteMs), gulv = bench::Median(g_foersteGulv);
        std::printf("Første indlæsning af året i vinduet, %zu poster (bogført sæt, banken med halvdelen), hver i sin "
                    "egen proces: %.1f ms (median; %s), gulvet, de samme posteringsfiler læst som bytes: %.1f ms "
                    "(median), forhold %.2f (mål <= 2)\n",
                    g_foersteRaekker, ms, [] {
                        std::string alle;
                        for (const double x : g_foersteMs) {
                            if (!alle.empty()) alle += ' ';
                            alle += std::to_string(int(x + 0.5));
                        }
                        return alle;
                    }().c_str(),
                    gulv, gulv > 0 ? ms / gulv : 0.0);
    }
    std::printf("Første indlæsning: hukommelse over udgangspunktet højst resident %.1f MB, heap %.1f MB (mål <= 120)\n",
                double(g_pvbRssOver) / (1 << 20), double(g_pvbHeapOver) / (1 << 20));
    benchmark::Shutdown();
    return 0;
}
