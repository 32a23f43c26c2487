// The integrity check and the imbalance repair on a big set: 1,000,000 postings over 500 accounts.
//
//  - BM_TjekRegnskabsfiler: the check a set goes through when it is opened. The chart's balance
//    column does not sum to 0, so the check also sums every posting (the worst case).
//  - BM_FindOgRetUbalance: the repair of three one-sided postings on three days of the year; the
//    chart, status.dat, the control file and the repair account are put back between runs.
//
// The set is generated once into the temporary folder and reused by later runs.

#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "ledger/posting_files.h"
#include "ledger/control_file_write.h"
#include "ledger/imbalance.h"
#include "ledger/integrity.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>

using namespace kvist;

namespace {

constexpr int AntalPar = 250;       // Drift account i posts against Status account i + 250
constexpr int PosterPrKonto = 2000; // 1,000,000 records in all
constexpr double Jan1 = 45292;      // 1 January 2024
constexpr const char* Version = "v1";

qint64 kontoNr(int i) {
    return 1000 + 10 * i;
}

QByteArray kontoplan() {
    QByteArray b;
    for (int i = 0; i < 2 * AntalPar; ++i) {
        const char* type = i < AntalPar ? "Drift" : "Status";
        // One balance off by an øre: the quick test of the chart does not spare the full sum.
        const char* saldo = i == 0 ? "\"0,01\"" : "\"0,00\"";
        b += QByteArray::number(kontoNr(i)) + ",Konto" + QByteArray::number(i) + "," + type + ",,,,," +
             saldo + "\r\n";
    }
    return b;
}

QString saetMappe() {
    return QDir::tempPath() + QStringLiteral("/kvist_bench_integrity_%1/").arg(Version);
}

QString sikrSaet() {
    const QString mappe = saetMappe();
    const QString faerdig = mappe + QStringLiteral("faerdig.txt");
    if (QFileInfo::exists(faerdig)) return mappe;
    QDir(mappe).removeRecursively();
    QDir().mkpath(mappe);
    std::fprintf(stderr, "Bygger testsæt med %d poster i %s ...\n", 2 * AntalPar * PosterPrKonto,
                 qPrintable(mappe));
    std::mt19937_64 rnd(20240101);
    QByteArray drift(PosterPrKonto * TPostering::Stoerrelse, '\0');
    QByteArray status(PosterPrKonto * TPostering::Stoerrelse, '\0');
    quint32 nr = 0;
    for (int i = 0; i < AntalPar; ++i) {
        for (int k = 0; k < PosterPrKonto; ++k) {
            TPostering p;
            p.Dato = Jan1 + (k * 365) / PosterPrKonto;
            p.setTekst(QStringLiteral("Bilag %1").arg(k + 1));
            p.Konto = static_cast<qint32>(kontoNr(i));
            p.Beloeb = static_cast<qint64>(rnd() % 2000001) - 1000000;
            p.Nr = ++nr;
            p.skriv(drift.data() + k * TPostering::Stoerrelse);
            p.Konto = static_cast<qint32>(kontoNr(i + AntalPar));
            p.Beloeb = -p.Beloeb;
            p.Nr = ++nr;
            p.skriv(status.data() + k * TPostering::Stoerrelse);
        }
        writeFileAtomic(PosteringsfilNavn(kontoNr(i), mappe), drift);
        writeFileAtomic(PosteringsfilNavn(kontoNr(i + AntalPar), mappe), status);
    }
    // Three postings on one side only.
    const qint64 skaeve[3][2] = {{10, 5000}, {100, 123}, {300, -77}};
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    for (const auto& s : skaeve) {
        TPostering p;
        p.Dato = Jan1 + double(s[0]);
        p.Konto = static_cast<qint32>(kontoNr(0));
        p.Beloeb = s[1];
        p.Nr = ++nr;
        TilfoejPostering(p, mappe, stille);
    }
    writeFileAtomic(mappe + QStringLiteral("kontoplan.dat"), kontoplan());
    writeFileAtomic(mappe + QStringLiteral("status.dat"), "AntalPoster=" + QByteArray::number(nr) + "\r\n");
    writeFileAtomic(mappe + QStringLiteral("regnskab.dat"), "Start=45292\r\nSlut=45657\r\n");
    SkrivKontrolfil(mappe, QStringLiteral("kode"));
    writeFileAtomic(faerdig, "ok");
    return mappe;
}

QString g_mappe;

QByteArray laes(const QString& fil) {
    QFile f(fil);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BM_TjekRegnskabsfiler(benchmark::State& state) {
    TRegnskabsTjek tjek;
    for (auto _ : state) {
        tjek = TjekRegnskabsfiler(g_mappe, nullptr);
        benchmark::DoNotOptimize(tjek.kode);
    }
    if (tjek.kode != rfUbalance) state.SkipWithError("Testsættet gav ikke ubalance");
    state.counters["poster"] = double(2 * AntalPar * PosterPrKonto + 3);
}
BENCHMARK(BM_TjekRegnskabsfiler)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FindOgRetUbalance(benchmark::State& state) {
    const QStringList filer = {QStringLiteral("kontoplan.dat"), QStringLiteral("status.dat"),
                               QStringLiteral("konti.dat")};
    QList<QByteArray> gemt;
    for (const QString& f : filer)
        gemt << laes(g_mappe + f);
    int rettelser = 0;
    for (auto _ : state) {
        QString rapport;
        UbalanceFremdrift slut;
        FindOgRetUbalance(g_mappe, QStringLiteral("kode"), rapport,
                          [&](const UbalanceFremdrift& f) { slut = f; });
        rettelser = slut.rettelser;
        state.PauseTiming();
        QFile::remove(PosteringsfilNavn(99998, g_mappe));
        for (int i = 0; i < filer.size(); ++i)
            writeFileAtomic(g_mappe + filer[i], gemt[i]);
        state.ResumeTiming();
    }
    if (rettelser != 3) state.SkipWithError("Reparationen gav ikke tre poster");
}
BENCHMARK(BM_FindOgRetUbalance)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    g_mappe = sikrSaet();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
