// The overview page's table at scale: 300 accounts over 1,000,000 posting records of 2026.
//
//  - BM_RaaLaesning: reads every posting file's bytes once, block by block (the floor).
//  - BM_Oversigt/0, /3, /13: the period table and the list for "Hele perioden", "Marts" and
//    "Ugeoversigt" over all accounts.
//
// After the run the ratio of each overview to the plain read is printed (target at most 1.5), and
// the peak memory of one week overview above the resident baseline.

#include "foundation/file_write.h"
#include "ledger/chart.h"
#include "ledger/overview.h"
#include "ledger/posting_files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

using namespace kvist;

namespace {

constexpr int AntalKonti = 300;
constexpr int AntalPoster = 1000000;
constexpr double Start = 46023; // 1 January 2026 (a year of 53 ISO weeks)
constexpr double Slut = 46387;
constexpr const char* Version = "v1";

qint64 kontoNr(int i) {
    return 1000 + 10 * i;
}

// The accounts share the records as evenly as they go.
int posterPaaKonto(int i) {
    return AntalPoster / AntalKonti + (i < AntalPoster % AntalKonti ? 1 : 0);
}

bool erStatus(int i) {
    return i >= AntalKonti / 2;
}

QByteArray kontoplan() {
    QByteArray b = "999,\"Driftskonti\",Tekst\r\n";
    for (int i = 0; i < AntalKonti; ++i)
        b += QByteArray::number(kontoNr(i)) + ",Konto" + QByteArray::number(i) + "," +
             (erStatus(i) ? "Status" : "Drift") + ",,,,,\"0,00\"\r\n";
    return b;
}

QString saetMappe() {
    return QDir::tempPath() + QStringLiteral("/kvist_bench_overview_%1/").arg(Version);
}

// Builds the set unless a complete one is already there: dates ascending through the year, a
// Status account's first record its opening balance on the start date.
QString sikrSaet() {
    const QString mappe = saetMappe();
    const QString faerdig = mappe + QStringLiteral("faerdig.txt");
    if (QFileInfo::exists(faerdig)) return mappe;
    QDir(mappe).removeRecursively();
    QDir().mkpath(mappe);
    std::fprintf(stderr, "Bygger testsæt med %d poster i %s ...\n", AntalPoster, qPrintable(mappe));
    std::mt19937_64 rnd(20260101);
    quint32 nr = 0;
    for (int i = 0; i < AntalKonti; ++i) {
        const int n = posterPaaKonto(i);
        QByteArray buf(qsizetype(n) * TPostering::Stoerrelse, '\0');
        for (int k = 0; k < n; ++k) {
            TPostering p;
            p.Dato = (erStatus(i) && k == 0) ? Start : Start + (qint64(k) * 365) / n;
            p.Bilagsnr = quint32(k + 1);
            p.setTekst(QStringLiteral("Bilag %1").arg(k + 1));
            p.Konto = qint32(kontoNr(i));
            p.Beloeb = qint64(rnd() % 2000001) - 1000000;
            p.Nr = ++nr;
            p.skriv(buf.data() + qsizetype(k) * TPostering::Stoerrelse);
        }
        writeFileAtomic(PosteringsfilNavn(kontoNr(i), mappe), buf);
    }
    writeFileAtomic(mappe + QStringLiteral("kontoplan.dat"), kontoplan());
    writeFileAtomic(faerdig, "ok");
    return mappe;
}

qint64 procStatus(const char* felt) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(felt)) return l.mid(int(strlen(felt))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void nulstilTop() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5"); // resets the peak resident size
}

QString g_mappe;
std::unique_ptr<Kontoplan> g_kontoplan;

qint64 laesRaat(const QString& mappe) {
    static std::unique_ptr<char[]> buf(new char[2048 * TPostering::Stoerrelse]);
    qint64 bytes = 0;
    for (int i = 0; i < AntalKonti; ++i) {
        QFile f(PosteringsfilNavn(kontoNr(i), mappe));
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (qint64 r; (r = f.read(buf.get(), 2048 * TPostering::Stoerrelse)) > 0;)
            bytes += r;
    }
    return bytes;
}

TOversigt oversigt(int valg) {
    const TKontoMdr tabel = IndlaesKontoMdr(*g_kontoplan, g_mappe, 1, 99999, valg, Start, Slut);
    return LavOversigt(tabel, OversigtKolonneAntal(valg, Slut), valg, QString(), true,
                       [](const QString& nr) { return nr; });
}

void BM_RaaLaesning(benchmark::State& state) {
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = laesRaat(g_mappe);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["poster"] = double(bytes / TPostering::Stoerrelse);
}
BENCHMARK(BM_RaaLaesning)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Oversigt(benchmark::State& state) {
    const int valg = int(state.range(0));
    size_t linjer = 0;
    for (auto _ : state) {
        const TOversigt o = oversigt(valg);
        linjer = o.linjer.size();
        benchmark::DoNotOptimize(o.kolonneSummer.data());
    }
    state.counters["linjer"] = double(linjer);
    state.counters["kolonner"] = OversigtKolonneAntal(valg, Slut);
    state.SetBytesProcessed(state.iterations() * qint64(AntalPoster) * TPostering::Stoerrelse);
}
BENCHMARK(BM_Oversigt)->Arg(OversigtHelePerioden)->Arg(3)->Arg(OversigtUger)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps the mean real time per benchmark so the ratios can be printed after the run.
class Opsamler : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> tider; // ms per iteration
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                tider[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    g_mappe = sikrSaet();
    g_kontoplan = std::make_unique<Kontoplan>();
    g_kontoplan->indlaes(g_mappe + QStringLiteral("kontoplan.dat"));

    // Peak memory of one week overview over the whole set, above the resident baseline.
    laesRaat(g_mappe); // warm the page cache the same way for every figure
    nulstilTop();
    const qint64 foer = procStatus("VmRSS:");
    {
        const TOversigt o = oversigt(OversigtUger);
        benchmark::DoNotOptimize(o.linjer.data());
    }
    const qint64 top = procStatus("VmHWM:");

    Opsamler rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);

    std::printf("\nHukommelse: top under ugeoversigten %lld kB over udgangspunktet %lld kB (%.1f MB)\n",
                static_cast<long long>(top - foer), static_cast<long long>(foer), (top - foer) / 1024.0);
    const auto raa = rapport.tider.find("BM_RaaLaesning/min_time:2.000");
    const std::pair<const char*, const char*> navne[] = {{"Hele perioden", "BM_Oversigt/0/min_time:2.000"},
                                                         {"Marts", "BM_Oversigt/3/min_time:2.000"},
                                                         {"Ugeoversigt", "BM_Oversigt/13/min_time:2.000"}};
    if (raa != rapport.tider.end()) {
        std::printf("Rå læsning %.2f ms\n", raa->second);
        for (const auto& [tekst, navn] : navne)
            if (const auto t = rapport.tider.find(navn); t != rapport.tider.end())
                std::printf("%-14s %.2f ms, forhold %.2f (mål <= 1,5)\n", tekst, t->second, t->second / raa->second);
    }
    benchmark::Shutdown();
    return 0;
}
