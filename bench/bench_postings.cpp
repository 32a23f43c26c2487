// Posting files at scale: 1,000,000 records over 500 accounts.
//
//  - BM_RaaLaesning: reads every posting file's bytes once, block by block (the floor for any pass).
//  - BM_Kontosaldi: every account's balance before and at the end of a period (TKontoArray).
//  - BM_TilfoejPostering: appends 100,000 records one by one, each opening and closing its file.
//
// The set is generated once into the temporary folder and reused by later runs. Its files hold
// exactly the bytes TilfoejPostering writes (checked against it at start); they are written a whole
// account at a time because a million open/append/close rounds would only measure generation.

#include "bench_faelles.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "ledger/balances.h"
#include "ledger/posting_files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

using namespace kvist;

namespace {

constexpr int AntalKonti = 500;
constexpr int PosterPrKonto = 2000; // 1,000,000 records in all
constexpr int AntalTilfoejes = 100000;
constexpr const char* Version = "v1";

using bench::Jan1;
using bench::KontoNr;

// Record k of account i (the shared generator over this set's accounts).
TPostering lavPost(int i, int k, std::mt19937_64& rnd) {
    return bench::LavPost(i, k, AntalKonti, PosterPrKonto, rnd);
}

QByteArray kontoplan() {
    QByteArray b = "999,\"Driftskonti\",Tekst\r\n";
    for (int i = 0; i < AntalKonti; ++i) {
        if (i == AntalKonti / 2) b += "3495,\"Resultat\",Sum,,1000,,,\"0,00\"\r\n";
        const char* type = i < AntalKonti / 2 ? "Drift" : "Status";
        b += QByteArray::number(KontoNr(i)) + ",Konto" + QByteArray::number(i) + "," + type +
             ",,,,,\"0,00\"\r\n";
    }
    b += "5995,\"Balance\",Sum,,3500,,,\"0,00\"\r\n";
    return b;
}

QString saetMappe() {
    return QDir::tempPath() + QStringLiteral("/kvist_bench_postings_%1/").arg(Version);
}

// Builds the set unless a complete one is already there.
QString sikrSaet() {
    const QString mappe = saetMappe();
    const QString faerdig = mappe + QStringLiteral("faerdig.txt");
    if (QFileInfo::exists(faerdig)) return mappe;
    QDir(mappe).removeRecursively();
    QDir().mkpath(mappe);
    std::fprintf(stderr, "Bygger testsæt med %d poster i %s ...\n", AntalKonti * PosterPrKonto,
                 qPrintable(mappe));
    bench::SkrivPosteringsfiler(mappe, AntalKonti, PosterPrKonto);
    writeFileAtomic(mappe + QStringLiteral("kontoplan.dat"), kontoplan());
    writeFileAtomic(faerdig, "ok");
    return mappe;
}

// The generated files must be what TilfoejPostering writes: append the first records of one
// account through it and compare the bytes.
bool sammeBytes(const QString& mappe) {
    QTemporaryDir tmp;
    const QString ny = tmp.path() + QLatin1Char('/');
    std::mt19937_64 rnd(20240101);
    constexpr int n = 200;
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    for (int k = 0; k < n; ++k)
        if (!TilfoejPostering(lavPost(0, k, rnd), ny, stille)) return false;
    QFile a(PosteringsfilNavn(KontoNr(0), ny)), b(PosteringsfilNavn(KontoNr(0), mappe));
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) return false;
    return a.readAll() == b.read(n * TPostering::Stoerrelse);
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

qint64 laesRaat(const QString& mappe) {
    static std::unique_ptr<char[]> buf(new char[2048 * TPostering::Stoerrelse]);
    qint64 bytes = 0;
    for (int i = 0; i < AntalKonti; ++i) {
        QFile f(PosteringsfilNavn(KontoNr(i), mappe));
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (qint64 r; (r = f.read(buf.get(), 2048 * TPostering::Stoerrelse)) > 0;)
            bytes += r;
    }
    return bytes;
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

void BM_Kontosaldi(benchmark::State& state) {
    TKontoArray tabel;
    for (auto _ : state) {
        BeregnKontosaldi(g_mappe, QString(), -1, Jan1 + 182, Jan1 + 364, 3495, tabel);
        benchmark::DoNotOptimize(tabel.data());
    }
    state.counters["konti"] = double(tabel.size());
    state.SetBytesProcessed(state.iterations() * qint64(AntalKonti) * PosterPrKonto * TPostering::Stoerrelse);
}
BENCHMARK(BM_Kontosaldi)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_TilfoejPostering(benchmark::State& state) {
    std::mt19937_64 rnd(7);
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    for (auto _ : state) {
        state.PauseTiming();
        auto tmp = std::make_unique<QTemporaryDir>();
        const QString mappe = tmp->path() + QLatin1Char('/');
        TPosteringsListe poster;
        poster.reserve(AntalTilfoejes);
        for (int n = 0; n < AntalTilfoejes; ++n)
            poster.push_back(lavPost(n % AntalKonti, n / AntalKonti, rnd));
        state.ResumeTiming();
        for (const TPostering& p : poster)
            if (!TilfoejPostering(p, mappe, stille)) state.SkipWithError("TilfoejPostering fejlede");
        state.PauseTiming();
        tmp.reset();
        state.ResumeTiming();
    }
    state.counters["poster/s"] =
        benchmark::Counter(double(AntalTilfoejes) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TilfoejPostering)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keeps the mean real time per benchmark so the ratio can be printed after the run.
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
    if (!sammeBytes(g_mappe)) {
        std::fprintf(stderr, "Testsættets filer afviger fra TilfoejPosterings bytes.\n");
        return 1;
    }

    // Peak memory of one balance computation over the whole set, above the resident baseline.
    laesRaat(g_mappe); // warm the page cache the same way for both figures
    nulstilTop();
    const qint64 foer = procStatus("VmRSS:");
    TKontoArray tabel;
    BeregnKontosaldi(g_mappe, QString(), -1, Jan1 + 182, Jan1 + 364, 3495, tabel);
    const qint64 top = procStatus("VmHWM:");

    Opsamler rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);

    std::printf("\nHukommelse: top under kontosaldi %lld kB over udgangspunktet %lld kB (%.1f MB)\n",
                static_cast<long long>(top - foer), static_cast<long long>(foer), (top - foer) / 1024.0);
    const auto raa = rapport.tider.find("BM_RaaLaesning/min_time:2.000");
    const auto saldi = rapport.tider.find("BM_Kontosaldi/min_time:2.000");
    if (raa != rapport.tider.end() && saldi != rapport.tider.end())
        std::printf("Rå læsning %.2f ms, kontosaldi %.2f ms, forhold %.2f (mål <= 2)\n", raa->second,
                    saldi->second, saldi->second / raa->second);
    for (const auto& [navn, ms] : rapport.tider)
        if (navn.rfind("BM_TilfoejPostering", 0) == 0)
            std::printf("Tilføjelse: %d poster på %.0f ms, %.0f poster/s\n", AntalTilfoejes, ms,
                        AntalTilfoejes / (ms / 1000.0));
    benchmark::Shutdown();
    return 0;
}
