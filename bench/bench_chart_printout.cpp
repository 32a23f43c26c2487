// The chart printout of a set with 1,000,000 posting records over 300 accounts.
//
//  - BM_RaaLaesning: reads every posting file's bytes once, block by block (the floor).
//  - BM_Kontoplanudskrift: what "Udskriv" on the chart gives: the balances brought up to date
//    from the posting files (the chart written and read again), then the printout built, fixed
//    pitch and comma text.
//  - BM_KontoplanudskriftAlene: the printout alone, from the chart as it stands.
//
// After the run the ratio of the printout to the plain read is printed (target at most 2), and the
// peak memory of one printout above the resident baseline.

#include "bench_faelles.h"
#include "foundation/file_write.h"
#include "ledger/chart.h"
#include "ledger/posting_files.h"
#include "reports/chart_printout.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>

using namespace kvist;

namespace {

constexpr int KuAntalKonti = 300;
constexpr int KuAntalPoster = 1000000;
constexpr double KuStart = 46023; // 1 January 2026
constexpr double KuSlut = 46387;
constexpr const char* KuVersion = "v1";

qint64 kuKontoNr(int i) {
    return 1000 + 10 * i;
}

int kuPosterPaaKonto(int i) {
    return KuAntalPoster / KuAntalKonti + (i < KuAntalPoster % KuAntalKonti ? 1 : 0);
}

// A chart as a set has it: headings and sums between the accounts, VAT codes on the Drift ones.
QByteArray kuKontoplan() {
    QByteArray b = "999,\"Driftskonti\",Tekst\r\n";
    for (int i = 0; i < KuAntalKonti; ++i) {
        const bool status = i >= KuAntalKonti / 2;
        b += QByteArray::number(kuKontoNr(i)) + ",\"Konto nummer " + QByteArray::number(i) + "\"," +
             (status ? "Status,," : "Drift,U25,") + ",,,\"0,00\"\r\n";
        if (i % 25 == 24)
            b += QByteArray::number(kuKontoNr(i) + 5) + ",\"Sum " + QByteArray::number(i) + "\",Sum,," +
                 QByteArray::number(kuKontoNr(i - 24)) + ",,,\"0,00\"\r\n";
    }
    return b;
}

// Builds the set unless a complete one is already there.
QString kuSikrSaet() {
    return bench::SikrSaet(QStringLiteral("chart_printout"), KuVersion, [](const QString& mappe) {
        std::mt19937_64 rnd(20260101);
        quint32 nr = 0;
        for (int i = 0; i < KuAntalKonti; ++i) {
            const int n = kuPosterPaaKonto(i);
            bench::SkrivKontofil(mappe, kuKontoNr(i), n, [&](qint64 k) {
                TPostering p;
                p.Dato = KuStart + (k * 365) / n;
                p.Bilagsnr = quint32(k + 1);
                p.setTekst(QStringLiteral("Bilag %1").arg(k + 1));
                p.Konto = qint32(kuKontoNr(i));
                p.Beloeb = qint64(rnd() % 2000001) - 1000000;
                p.Nr = ++nr;
                return p;
            });
        }
        writeFileAtomic(mappe + QStringLiteral("kontoplan.dat"), kuKontoplan());
        return true;
    });
}

qint64 kuProcStatus(const char* felt) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(felt)) return l.mid(int(std::strlen(felt))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void kuNulstilTop() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5"); // resets the peak resident size
}

QString g_kuMappe;

qint64 kuLaesRaat(const QString& mappe) {
    std::vector<qint64> konti;
    for (int i = 0; i < KuAntalKonti; ++i)
        konti.push_back(kuKontoNr(i));
    return bench::LaesPosteringsfilerRaat(mappe, konti);
}

// The printout of the chart as it stands, fixed pitch and comma text; gives the lines built.
qsizetype kuByg(const Kontoplan& kontoplan) {
    TKontoplanudskriftKilde kilde;
    kilde.Kontoplanen = &kontoplan;
    kilde.Regnskabsnavn = QStringLiteral("Benchmark");
    QStringList linjer, hoved, komma, kommaHoved;
    OpbygKontoplanudskrift(linjer, hoved, false, kilde, KuSlut);
    OpbygKontoplanudskrift(komma, kommaHoved, true, kilde, KuSlut);
    return linjer.size() + komma.size();
}

// The chart brought up to date from the posting files and printed.
qsizetype kuUdskrift(Kontoplan& kontoplan) {
    kontoplan.genindlaes(g_kuMappe, KuSlut);
    return kuByg(kontoplan);
}

void BM_RaaLaesning(benchmark::State& state) {
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = kuLaesRaat(g_kuMappe);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["poster"] = double(bytes / TPostering::Stoerrelse);
}
BENCHMARK(BM_RaaLaesning)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Kontoplanudskrift(benchmark::State& state) {
    Kontoplan kontoplan;
    qsizetype linjer = 0;
    for (auto _ : state) {
        linjer = kuUdskrift(kontoplan);
        benchmark::DoNotOptimize(linjer);
    }
    state.counters["linjer"] = double(linjer);
    state.SetBytesProcessed(state.iterations() * qint64(KuAntalPoster) * TPostering::Stoerrelse);
}
BENCHMARK(BM_Kontoplanudskrift)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_KontoplanudskriftAlene(benchmark::State& state) {
    Kontoplan kontoplan;
    kontoplan.indlaes(g_kuMappe + QStringLiteral("kontoplan.dat"));
    qsizetype linjer = 0;
    for (auto _ : state) {
        linjer = kuByg(kontoplan);
        benchmark::DoNotOptimize(linjer);
    }
    state.counters["linjer"] = double(linjer);
}
BENCHMARK(BM_KontoplanudskriftAlene)->Unit(benchmark::kMillisecond)->MinTime(1.0);

class KuOpsamler : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> tider; // ms per iteration
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                tider[r.benchmark_name().substr(0, r.benchmark_name().find('/'))] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    g_kuMappe = kuSikrSaet();
    if (g_kuMappe.isEmpty()) return 1;

    // Peak memory of one printout, above the resident baseline.
    kuLaesRaat(g_kuMappe); // warm the page cache the same way for every figure
    kuNulstilTop();
    const qint64 foer = kuProcStatus("VmRSS:");
    {
        Kontoplan kontoplan;
        benchmark::DoNotOptimize(kuUdskrift(kontoplan));
    }
    const qint64 top = kuProcStatus("VmHWM:");

    KuOpsamler rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);

    std::printf("\nHukommelse: top under kontoplanudskriften %lld kB over udgangspunktet %lld kB (%.1f MB)\n",
                static_cast<long long>(top - foer), static_cast<long long>(foer), (top - foer) / 1024.0);
    const auto raa = rapport.tider.find("BM_RaaLaesning");
    const auto udskrift = rapport.tider.find("BM_Kontoplanudskrift");
    const auto alene = rapport.tider.find("BM_KontoplanudskriftAlene");
    if (raa != rapport.tider.end() && udskrift != rapport.tider.end())
        std::printf("Rå læsning %.2f ms, kontoplanudskrift %.2f ms, forhold %.2f (mål <= 2)\n", raa->second,
                    udskrift->second, udskrift->second / raa->second);
    if (alene != rapport.tider.end()) std::printf("Udskriften alene %.2f ms\n", alene->second);
    benchmark::Shutdown();
    return 0;
}
