// The card index of 100,000 cards: "kartotek.dat" and the two number files read into the lists,
// the shown list sorted by each of the nine columns of the card list, the three files written
// back, and the card picker opened over all of them. Beside it, in the same run, its floor: the
// same three files read as bytes. Memory is counted by the allocator itself (malloc and friends
// wrapped): the peak of bytes in use above what was in use before, as the counter hukommelse_MB.

#include "cards_items/card_file.h"
#include "cards_items/forms/frm_kortvalg.h"
#include "foundation/comma_text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <memory>

#include "hukommelsestaeller.h"

namespace {

using namespace kvist;

constexpr int AntalKort = 100000;


// A set folder with n cards: names out of order, addresses, postal codes, balances (some empty),
// debtors and creditors, and their number files.
QString skrivKort(const QString& mappe, int n) {
    KortLister k;
    const QString fornavne[] = {QStringLiteral("Hansen"), QStringLiteral("Jensen"), QStringLiteral("Østergaard"),
                                QStringLiteral("Andersen"), QStringLiteral("Ærø Tømrer"), QStringLiteral("Nielsen")};
    for (int i = 0; i < n; ++i) {
        QStringList f;
        for (int j = 0; j < AntalKortfelter; ++j)
            f << QString();
        const quint32 nr = quint32(i * 7919 % n + 1);
        f[KfNr] = QString::number(nr);
        f[KfNavn] = fornavne[i % 6] + QStringLiteral(" %1").arg(i * 31 % 9973);
        f[KfAdresse] = SkrivKommatekst({QStringLiteral("Vestergade %1").arg(i % 200), QStringLiteral("2. sal")});
        f[KfPostnr] = QString::number(1000 + i % 8990);
        f[KfBy] = QStringLiteral("Byen");
        f[KfDebitor] = i % 3 ? QStringLiteral("1") : QStringLiteral("0");
        f[KfKreditor] = i % 3 ? QStringLiteral("0") : QStringLiteral("1");
        f[i % 3 ? KfDebitornr : KfKreditornr] = QString::number(100000 + nr);
        f[KfDebSaldo] = i % 7 ? QStringLiteral("%1,%2").arg(i % 5000 - 2500).arg(i % 100, 2, 10, QLatin1Char('0')) : QString();
        f[KfKredSaldo] = i % 5 ? QStringLiteral("0,00") : QString();
        f[KfSalg] = QStringLiteral("%1,00").arg(i % 12345);
        f[KfKoeb] = i % 2 ? QStringLiteral("%1,50").arg(i % 777) : QString();
        f[KfWebshop] = i % 10 ? QStringLiteral("0") : QStringLiteral("1");
        k.KortListe << SkrivKommatekst(f);
        k.BrugteKortnr.add(f[KfNr]);
        k.BrugteDebKredKonti.add(QString::number(100000 + nr));
    }
    GemKortfiler(mappe, QString(), k);
    return mappe;
}

double laesGulv(const QString& mappe) {
    QElapsedTimer ur;
    ur.start();
    qint64 i = 0;
    for (const char* navn : {"kartotek.dat", "kortnr.dat", "dkkonti.dat"}) {
        QFile f(mappe + QString::fromLatin1(navn));
        f.open(QIODevice::ReadOnly);
        i += f.readAll().size();
    }
    benchmark::DoNotOptimize(i);
    return ur.nsecsElapsed() / 1e6;
}

void BM_Kartotek(benchmark::State& state) {
    QTemporaryDir tmp;
    const QString mappe = skrivKort(tmp.path() + QLatin1Char('/'), AntalKort);
    double gulv = 0, indlaes = 0, gem = 0, sorter[9] = {};
    long long stoerst = 0;
    int gange = 0;
    for (auto _ : state) {
        gulv += laesGulv(mappe);
        const long long foer = iBrug();
        nulstilTop();
        QElapsedTimer ur;
        ur.start();
        KortLister k;
        IndlaesKortfiler(mappe, QString(), k);
        indlaes += ur.nsecsElapsed() / 1e6;
        if (k.KortListe.size() != AntalKort) state.SkipWithError("not every card was read");
        for (int kol = 0; kol < 9; ++kol) {
            QStringList vist = k.KortListe;
            ur.restart();
            SorterKort(vist, kol, false);
            sorter[kol] += ur.nsecsElapsed() / 1e6;
        }
        ur.restart();
        GemKortfiler(mappe, QString(), k);
        gem += ur.nsecsElapsed() / 1e6;
        stoerst = std::max(stoerst, top() - foer);
        ++gange;
    }
    const double g = gange ? gange : 1;
    state.counters["hukommelse_MB"] = stoerst / (1024.0 * 1024.0);
    state.counters["floor_ms"] = gulv / g;
    std::printf("Kartotek med %d kort: indlæsning %.1f ms, gemning %.1f ms (gulvet, de tre filer læst som bytes: "
                "%.1f ms), hukommelse over udgangspunktet højst %.1f MB\n",
                AntalKort, indlaes / g, gem / g, gulv / g, stoerst / (1024.0 * 1024.0));
    std::printf("Sortering efter kolonne 0-8 (ms):");
    for (double s : sorter)
        std::printf(" %.1f", s / g);
    std::printf("\nMål: indlæsning og sortering hver under 1000 ms\n");
}
BENCHMARK(BM_Kartotek)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Kortvalg(benchmark::State& state) {
    QTemporaryDir tmp;
    const QString mappe = skrivKort(tmp.path() + QLatin1Char('/'), AntalKort);
    KortLister k;
    IndlaesKortfiler(mappe, QString(), k);
    TKortvalgKontekst ktx;
    ktx.Kort = &k;
    double gulv = 0, aabning = 0;
    int gange = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gulv += laesGulv(mappe);
        state.ResumeTiming();
        QElapsedTimer ur;
        ur.start();
        // Opened over every card and shown, with the last card chosen as the start row.
        TfrmDebKred dlg(ktx, KraevetAlle, QString::number(AntalKort));
        dlg.show();
        QApplication::processEvents();
        aabning += ur.nsecsElapsed() / 1e6;
        benchmark::DoNotOptimize(dlg.lwKort->model()->rowCount());
        if (dlg.VisteKort().size() != AntalKort) state.SkipWithError("the picker does not show every card");
        state.PauseTiming();
        dlg.hide();
        ++gange;
        state.ResumeTiming();
    }
    state.counters["floor_ms"] = gange ? gulv / gange : 0;
    std::printf("Kortvælgeren åbnet over %d kort: %.1f ms (gulvet, de tre filer læst som bytes: %.1f ms); mål: under "
                "200 ms\n",
                AntalKort, gange ? aabning / gange : 0, gange ? gulv / gange : 0);
}
BENCHMARK(BM_Kortvalg)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The picker keeps its size and place in the user's settings: here in a folder of the run's own.
    QTemporaryDir hjem;
    qputenv("HOME", hjem.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (hjem.path() + QStringLiteral("/.config")).toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
