// Importing 100,000 journal lines from a semicolon-separated file into the journal: the file read
// and split into fields, every line checked and built as a journal row, and the rows put into the
// journal with their digests. Beside it, in the same run, its floor: the same file read as bytes.
// Memory is counted by the allocator itself (malloc and friends wrapped): the peak of bytes in use
// above what was in use before, as the counter hukommelse_MB.

#include "exchange/journal_import.h"
#include "foundation/codepage.h"
#include "foundation/file_write.h"
#include "ledger/journal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "hukommelsestaeller.h"

namespace kvist {
namespace {

constexpr int kImportLinjer = 100000;

// Bytes in use by the counting allocator. Without KVIST_TAELLER this and importTop give 0, so
// hukommelse_MB then reads 0 and says nothing about the import.
long long importIBrug() {
#ifdef KVIST_TAELLER
    return g_iBrug.load();
#else
    return 0;
#endif
}
long long importTop() {
#ifdef KVIST_TAELLER
    return g_top.load();
#else
    return 0;
#endif
}
// Lowers the peak to what is in use now, so the next importTop reflects only what follows.
void importNulstilTop() {
#ifdef KVIST_TAELLER
    g_top.store(g_iBrug.load());
#endif
}

// A bank export: date, voucher, text, account, signed amount.
QString skrivImportfil(const QString& mappe) {
    QString tekst;
    tekst.reserve(kImportLinjer * 60);
    tekst += QStringLiteral("Dato;Bilag;Tekst;Konto;Beløb\r\n");
    for (int i = 0; i < kImportLinjer; ++i) {
        // Lines come in pairs sharing a voucher number: the even one on an account from 1000 to
        // 1480, the odd one negative on 58000. So i = 0 gives "01-01-2025;1000;Betaling faktura 0
        // fra kunde;1000;1,00" and i = 1 gives "02-02-2025;1000;Betaling faktura 1 fra
        // kunde;58000;-2,01". Days stop at 28, which keeps each date valid in its month.
        tekst += QStringLiteral("%1-%2-2025;%3;Betaling faktura %4 fra kunde;%5;%6%7,%8\r\n")
                     .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                     .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                     .arg(1000 + i / 2)
                     .arg(i)
                     .arg(i % 2 ? 58000 : 1000 + i % 50 * 10)
                     .arg(i % 2 ? QStringLiteral("-") : QString())
                     .arg(i % 9000 + 1)
                     .arg(i % 100, 2, 10, QLatin1Char('0'));
    }
    const QString fil = mappe + QStringLiteral("bank.csv");
    writeFileAtomic(fil, toAnsi(tekst));
    return fil;
}

double laesImportGulv(const QString& fil) {
    QElapsedTimer ur;
    ur.start();
    QFile f(fil);
    f.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(f.readAll().size());
    return double(ur.nsecsElapsed()) / 1e6;
}

// Fixed answers stand in for the lookups. Accounts below 2000 get a VAT code, which covers the
// even lines of the file; 58000 gets none. The two reconciliation lookups must agree on 58000 and
// "Bank".
void importOpslag(TKladde& k) {
    k.Opslag.KontoMomskode = [](int konto, QString& kode) {
        kode = konto < 2000 ? QStringLiteral("U25") : QString();
        return true;
    };
    k.Opslag.AfstemningskontoNavn = [](int nr) { return nr == 58000 ? QStringLiteral("Bank") : QString(); };
    k.Opslag.AfstemningskontoNummer = [](const QString& navn) { return navn == QStringLiteral("Bank") ? 58000 : 0; };
    k.Opslag.MomsSats = [](const QString&, double, qint64& sats) {
        sats = 250000;
        return true;
    };
}

void BM_ImporterKladdelinjer(benchmark::State& state) {
    QTemporaryDir tmp;
    const QString mappe = tmp.path() + QLatin1Char('/');
    const QString fil = skrivImportfil(mappe);
    TKladdeImportValg valg;
    // File columns are given as text and counted from 1, in the order skrivImportfil writes them.
    valg.Kolonner[KladdeKolDato] = QStringLiteral("1");
    valg.Kolonner[KladdeKolBilag] = QStringLiteral("2");
    valg.Kolonner[KladdeKolTekst] = QStringLiteral("3");
    double gulv = 0, tid = 0;
    long long stoerst = 0;
    int gange = 0;
    for (auto _ : state) {
        // Read inside the loop but outside the import's own timer: the benchmark's reported time
        // includes this read and the journal setup, while tid covers the import alone.
        gulv += laesImportGulv(fil);
        TKladde kladde;
        kladde.RegnskabsMappe = mappe;
        importOpslag(kladde);
        kladde.OpsaetKladdeKolonner(optDebetKredit);
        kladde.ToemKladde();
        // These indexes come from Kol(), so they can be filled in only after OpsaetKladdeKolonner.
        // Debit and credit share file column 5, the single signed amount.
        valg.Kolonner[size_t(kladde.Kol().Konto)] = QStringLiteral("4");
        valg.Kolonner[size_t(kladde.Kol().Debet)] = QStringLiteral("5");
        valg.Kolonner[size_t(kladde.Kol().Kredit)] = QStringLiteral("5");
        valg.Beloeb = BeloebMinusTilDebet;
        valg.Afstemningskonto = QStringLiteral("58000");
        // Taken once the journal is set up, so that the setup is not counted as the import's
        // memory.
        const long long foer = importIBrug();
        importNulstilTop();
        QElapsedTimer ur;
        ur.start();
        {
            // The block ends kilde's life before the timer is read, so releasing it is part of the
            // measured time.
            TKildeValg kv;
            kv.Fil = fil;
            kv.Afgraenser = 1;
            kv.Udelad = 1;
            const TImportKilde kilde = IndlaesImportKilde(kv);
            TImportBilagsnr nr;
            if (!ImporterKladdelinjer(kladde, kilde, valg, nr).isEmpty()) state.SkipWithError("the import failed");
        }
        tid += double(ur.nsecsElapsed()) / 1e6;
        // Memory keeps the worst pass, whereas the times are averaged over the passes.
        stoerst = std::max(stoerst, importTop() - foer);
        if (kladde.AntalLinjer() != kImportLinjer + 1) state.SkipWithError("not every line came in");
        ++gange;
    }
    // Avoids dividing by zero when no pass ran.
    const double g = gange ? gange : 1;
    state.counters["hukommelse_MB"] = double(stoerst) / (1024.0 * 1024.0);
    state.counters["floor_ms"] = gulv / g;
    state.counters["target_ms"] = 2000;
    std::printf("Import af %d kladdelinjer: %.1f ms (gulvet, filen læst som bytes: %.1f ms; mål under 2000 ms), "
                "hukommelse over udgangspunktet højst %.1f MB (mål under 256 MB)\n",
                kImportLinjer, tid / g, gulv / g, double(stoerst) / (1024.0 * 1024.0));
}
// A fixed count spares the trial runs that would otherwise search for one, each writing the file
// and printing its line again.
BENCHMARK(BM_ImporterKladdelinjer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
} // namespace kvist

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
