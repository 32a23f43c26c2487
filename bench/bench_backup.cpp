// Backing up and restoring a set of 1,000,000 posting records (500 posting files, 96 MB), against
// gzip -1 on the same files in the same run.
//
//  - BM_Gzip1: "gzip -1 -c <the set's files> > /dev/null", timed from start to end of the process.
//  - BM_Backup: TBackupFile::Backup of the set folder into an archive (zlib level 1 per chunk).
//  - BM_Restore: TBackupFile::Restore of that archive into an empty folder.
//
// After the run: MB/s of each, the backup's speed as a share of gzip's (goal at least 0.8), and the
// peak resident memory of one backup and one restore above the baseline (goal under 64 MB).

#include "bench_faelles.h"
#include "lifecycle/backup_archive.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

using namespace kvist;

namespace {

constexpr int AntalKonti = 500;
constexpr int PosterPrKonto = 2000; // 1,000,000 records in all

QTemporaryDir* g_tmp = nullptr;
QString g_saet, g_arkiv;
QStringList g_filer;
qint64 g_bytes = 0;

void bygSaet() {
    g_saet = g_tmp->path() + QStringLiteral("/3/");
    QDir().mkpath(g_saet);
    g_bytes = bench::SkrivPosteringsfiler(g_saet, AntalKonti, PosterPrKonto,
                                          [](const QString& fil) { g_filer << fil; });
    g_arkiv = g_tmp->path() + QStringLiteral("/3_Bench_1.bck");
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

void BM_Gzip1(benchmark::State& state) {
    for (auto _ : state) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral("gzip"), QStringList{QStringLiteral("-1"), QStringLiteral("-c")} + g_filer);
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            state.SkipWithError("gzip -1 kunne ikke køres");
            return;
        }
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
    state.SetBytesProcessed(state.iterations() * g_bytes);
}
BENCHMARK(BM_Gzip1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_Backup(benchmark::State& state) {
    for (auto _ : state) {
        TBackupFile bf;
        bf.BackupTitle = QStringLiteral("Bench");
        if (!bf.Backup({g_saet + QStringLiteral("*.*")}, g_arkiv)) {
            state.SkipWithError("backup fejlede");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * g_bytes);
    state.counters["arkiv_MB"] = double(QFileInfo(g_arkiv).size()) / 1e6;
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Restore(benchmark::State& state) {
    bench::UdpakITomMappe(state, g_arkiv, g_tmp->path(), g_bytes);
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peak resident size of fn above the resident size before it, in kB.
template <typename Fn> qint64 topOver(Fn fn) {
    nulstilTop();
    const qint64 foer = procStatus("VmRSS:");
    fn();
    return procStatus("VmHWM:") - foer;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    QTemporaryDir tmp;
    g_tmp = &tmp;
    std::fprintf(stderr, "Bygger et sæt med %d poster i %s ...\n", AntalKonti * PosterPrKonto,
                 qPrintable(tmp.path()));
    bygSaet();

    const qint64 topBackup = topOver([] {
        TBackupFile bf;
        bf.Backup({g_saet + QStringLiteral("*.*")}, g_arkiv);
    });
    const qint64 topRestore = topOver([] {
        QTemporaryDir ind(g_tmp->path() + QStringLiteral("/ind-XXXXXX"));
        TBackupFile bf;
        bf.Restore(g_arkiv, ind.path());
    });

    bench::Opsamler rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);

    const auto mbs = [](double ms) { return double(g_bytes) / 1e6 / (ms / 1000.0); };
    std::printf("\n%lld byte i %d filer\n", static_cast<long long>(g_bytes), AntalKonti);
    const auto gz = rapport.tider.find("BM_Gzip1");
    const auto bu = rapport.tider.find("BM_Backup");
    const auto ge = rapport.tider.find("BM_Restore");
    if (gz != rapport.tider.end()) std::printf("gzip -1:     %.1f MB/s\n", mbs(gz->second));
    if (bu != rapport.tider.end()) std::printf("Backup:      %.1f MB/s\n", mbs(bu->second));
    if (ge != rapport.tider.end()) std::printf("Gendannelse: %.1f MB/s\n", mbs(ge->second));
    if (gz != rapport.tider.end() && bu != rapport.tider.end())
        std::printf("Backup i forhold til gzip -1: %.2f (mål >= 0,8)\n", gz->second / bu->second);
    std::printf("Hukommelse over udgangspunktet: backup %.1f MB, gendannelse %.1f MB (mål < 64 MB)\n",
                topBackup / 1024.0, topRestore / 1024.0);
    benchmark::Shutdown();
    return 0;
}
