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

#include "bench_faelles.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "lifecycle/backup_archive.h"
#include "lifecycle/backup_set.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace kvist;

namespace {

constexpr int AntalKonti = 300;
constexpr int PosterPrKonto = 2000;

QTemporaryDir* g_tmp = nullptr;
QString g_data, g_saet, g_arkiv;
qint64 g_bytes = 0;

bool bygSaet() {
    g_data = g_tmp->path() + QStringLiteral("/data/");
    g_saet = g_data + QStringLiteral("1/");
    QDir().mkpath(g_saet);
    writeFileAtomic(g_saet + QStringLiteral("regnskab.dat"),
                    QByteArrayLiteral("Navn=Bench ApS\r\nOprettet=45292,5\r\n"));
    g_bytes = bench::SkrivPosteringsfiler(g_saet, AntalKonti, PosterPrKonto);
    const QString ud = g_tmp->path() + QStringLiteral("/ud/");
    QDir().mkpath(ud);
    g_arkiv = ud + QStringLiteral("1_Bench ApS_1.bck");
    TBackupFile bf;
    return OpretSaetBackup(g_saet, g_arkiv, buFileVer5, 46004.5, bf).ok;
}

void BM_UdpakITomMappe(benchmark::State& state) {
    bench::UdpakITomMappe(state, g_arkiv, g_tmp->path(), g_bytes);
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

    bench::Opsamler rapport;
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
