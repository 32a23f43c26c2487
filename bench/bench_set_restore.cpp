// Restoring a set's archive over the set it replaces, against unpacking the same archive into an
// empty folder, in the same run (300 posting files, 600,000 posting records).
//
//  - BM_UdpakITomMappe: TBackupFile::Restore of the archive into an empty folder: the floor.
//  - BM_GendanOverSaet: GendanSaetBackup of the archive over the existing set: it unpacks beside
//    the sets, checks, swaps the folders by renaming and moves the replaced set into "Backup" by
//    one rename. The replaced copies are removed between iterations, outside the timing.
//
// After the run: both times side by side and their ratio (goal: the restore at most 2 times the
// unpacking).

#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "ledger/posting_files.h"
#include "lifecycle/backup_archive.h"
#include "lifecycle/backup_set.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

using namespace kvist;

namespace {

constexpr int AntalKonti = 300;
constexpr int PosterPrKonto = 2000;
constexpr double Jan1 = 45292; // 1 January 2024

qint64 kontoNr(int i) {
    return 1000 + 10 * i;
}

TPostering lavPost(int i, int k, std::mt19937_64& rnd) {
    TPostering p;
    p.Dato = Jan1 + (k * 365) / PosterPrKonto;
    p.Bilagsnr = static_cast<quint32>(k + 1);
    p.setTekst(QStringLiteral("Bilag %1 konto %2 køb og salg").arg(k + 1).arg(kontoNr(i)));
    p.Konto = static_cast<qint32>(kontoNr(i));
    p.Beloeb = static_cast<qint64>(rnd() % 2000001) - 1000000;
    p.Moms = p.Beloeb / 5;
    p.Nr = static_cast<quint32>(k * AntalKonti + i + 1);
    p.Id = static_cast<quint16>(k % 65000);
    return p;
}

QTemporaryDir* g_tmp = nullptr;
QString g_data, g_saet, g_arkiv;
qint64 g_bytes = 0;

bool bygSaet() {
    g_data = g_tmp->path() + QStringLiteral("/data/");
    g_saet = g_data + QStringLiteral("1/");
    QDir().mkpath(g_saet);
    writeFileAtomic(g_saet + QStringLiteral("regnskab.dat"),
                    QByteArrayLiteral("Navn=Bench ApS\r\nOprettet=45292,5\r\n"));
    std::mt19937_64 rnd(20240101);
    QByteArray buf(PosterPrKonto * TPostering::Stoerrelse, '\0');
    for (int i = 0; i < AntalKonti; ++i) {
        for (int k = 0; k < PosterPrKonto; ++k)
            lavPost(i, k, rnd).skriv(buf.data() + k * TPostering::Stoerrelse);
        writeFileAtomic(PosteringsfilNavn(kontoNr(i), g_saet), buf);
        g_bytes += buf.size();
    }
    const QString ud = g_tmp->path() + QStringLiteral("/ud/");
    QDir().mkpath(ud);
    g_arkiv = ud + QStringLiteral("1_Bench ApS_1.bck");
    TBackupFile bf;
    return OpretSaetBackup(g_saet, g_arkiv, buFileVer5, 46004.5, bf).ok;
}

void BM_UdpakITomMappe(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto ind = std::make_unique<QTemporaryDir>(g_tmp->path() + QStringLiteral("/ind-XXXXXX"));
        state.ResumeTiming();
        TBackupFile bf;
        if (!bf.Restore(g_arkiv, ind->path())) {
            state.SkipWithError("udpakningen fejlede");
            return;
        }
        state.PauseTiming();
        ind.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * g_bytes);
}
BENCHMARK(BM_UdpakITomMappe)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GendanOverSaet(benchmark::State& state) {
    for (auto _ : state) {
        TBackupFile bf;
        StilleSvarer stille(StilleSvarer::Politik::Standardknap);
        const BackupResultat r = GendanSaetBackup(g_arkiv, g_data, bf, stille);
        if (!r.ok || r.erstattet.isEmpty()) {
            state.SkipWithError("gendannelsen fejlede");
            return;
        }
        state.PauseTiming();
        QDir(r.erstattet).removeRecursively();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * g_bytes);
}
BENCHMARK(BM_GendanOverSaet)->Unit(benchmark::kMillisecond)->Iterations(5);

class Opsamler : public benchmark::ConsoleReporter {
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
    QTemporaryDir tmp;
    g_tmp = &tmp;
    std::fprintf(stderr, "Bygger et sæt med %d poster i %s ...\n", AntalKonti * PosterPrKonto,
                 qPrintable(tmp.path()));
    if (!bygSaet()) {
        std::fprintf(stderr, "Sikkerhedskopien af sættet kunne ikke laves.\n");
        return 1;
    }

    Opsamler rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);

    const auto gulv = rapport.tider.find("BM_UdpakITomMappe");
    const auto gendan = rapport.tider.find("BM_GendanOverSaet");
    std::printf("\n%lld byte i %d filer\n", static_cast<long long>(g_bytes), AntalKonti);
    if (gulv != rapport.tider.end() && gendan != rapport.tider.end())
        std::printf("Udpakning i tom mappe: %.1f ms   Gendannelse over sættet: %.1f ms   forhold %.2f (mål <= 2)\n",
                    gulv->second, gendan->second, gendan->second / gulv->second);
    benchmark::Shutdown();
    return 0;
}
