// The whole-journal operations on a journal of 1,000,000 lines, each beside the time the import
// takes to bring those lines in (and the import's own floor, the file read as bytes): deleting
// every line, replacing a text in every column, putting an invoice in at the first imported line with a
// line for its exchange-rate difference, and saving the journal to a file. Each must take time in
// proportion to the lines, so none should take much longer than the import itself. The save is also
// printed beside a plain write of the file it writes, both right after the import and on the
// common road: the journal opened from its file, a few lines changed and saved again.

#include "exchange/journal_import.h"
#include "foundation/codepage.h"
#include "foundation/faktura_rec.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "ledger/journal.h"
#include "ledger/journal_documents.h"
#include "ledger/journal_replace.h"
#include "skrive_gulv.h"
#include "foundation/memory_setup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace kvist {
namespace {

constexpr int kLinjer = 1000000;

double ms(const QElapsedTimer& ur) {
    return double(ur.nsecsElapsed()) / 1e6;
}

QString skrivImportfil(const QString& mappe) {
    QString tekst;
    tekst.reserve(qsizetype(kLinjer) * 60);
    tekst += QStringLiteral("Dato;Bilag;Tekst;Konto;Beløb\r\n");
    for (int i = 0; i < kLinjer; ++i)
        tekst += QStringLiteral("%1-%2-2025;%3;Betaling faktura %4 fra kunde;%5;%6%7,%8\r\n")
                     .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                     .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                     .arg(1000 + i / 2)
                     .arg(i)
                     .arg(i % 2 ? 58000 : 1000 + i % 50 * 10)
                     .arg(i % 2 ? QStringLiteral("-") : QString())
                     .arg(i % 9000 + 1)
                     .arg(i % 100, 2, 10, QLatin1Char('0'));
    const QString fil = mappe + QStringLiteral("bank.csv");
    writeFileAtomic(fil, toAnsi(tekst));
    return fil;
}

void opslag(TKladde& k) {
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

struct Miljoe {
    QTemporaryDir dir;
    QString mappe;
    QString fil;
    Miljoe() : mappe(dir.path() + QLatin1Char('/')), fil(skrivImportfil(mappe)) {}
};

Miljoe& miljoe() {
    static Miljoe m;
    return m;
}

// A journal of the benchmark's set, as the window sets it up, in debit and credit columns.
void forbered(TKladde& kladde) {
    kladde.RegnskabsMappe = miljoe().mappe;
    opslag(kladde);
    kladde.OpsaetKladdeKolonner(optDebetKredit);
}

// A plain read of a file's bytes, in ms: the floor of reading it.
double laesMs(const QString& fil) {
    QElapsedTimer ur;
    ur.start();
    QFile f(fil);
    if (f.open(QIODevice::ReadOnly)) benchmark::DoNotOptimize(f.readAll().size());
    return ms(ur);
}

// The journal with the file's lines imported; gives the import's time in ms.
double importer(TKladde& kladde) {
    Miljoe& m = miljoe();
    forbered(kladde);
    kladde.ToemKladde();
    TKladdeImportValg valg;
    valg.Kolonner[KladdeKolDato] = QStringLiteral("1");
    valg.Kolonner[KladdeKolBilag] = QStringLiteral("2");
    valg.Kolonner[KladdeKolTekst] = QStringLiteral("3");
    valg.Kolonner[size_t(kladde.Kol().Konto)] = QStringLiteral("4");
    valg.Kolonner[size_t(kladde.Kol().Debet)] = QStringLiteral("5");
    valg.Kolonner[size_t(kladde.Kol().Kredit)] = QStringLiteral("5");
    valg.Beloeb = BeloebMinusTilDebet;
    valg.Afstemningskonto = QStringLiteral("58000");
    QElapsedTimer ur;
    ur.start();
    TKildeValg kv;
    kv.Fil = m.fil;
    kv.Afgraenser = 1;
    kv.Udelad = 1;
    const TImportKilde kilde = IndlaesImportKilde(kv);
    TImportBilagsnr nr;
    if (!ImporterKladdelinjer(kladde, kilde, valg, nr).isEmpty()) return -1;
    return ms(ur);
}

// Runs one whole-journal operation on a freshly imported journal and prints its time beside the
// import's; ok says whether the operation did its work.
void maal(benchmark::State& state, const char* navn, const std::function<void(TKladde&)>& operation,
          const std::function<bool(const TKladde&)>& ok) {
    double tid = 0, import = 0, gulv = 0;
    int gange = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gulv += laesMs(miljoe().fil);
        TKladde kladde;
        const double i = importer(kladde);
        if (i < 0 || kladde.AntalLinjer() != kLinjer + 1) state.SkipWithError("the import failed");
        import += i;
        state.ResumeTiming();
        QElapsedTimer ur;
        ur.start();
        operation(kladde);
        tid += ms(ur);
        if (!ok(kladde)) state.SkipWithError("the operation did not do its work");
        ++gange;
    }
    const double g = gange ? gange : 1;
    state.counters["import_ms"] = import / g;
    state.counters["floor_ms"] = gulv / g;
    std::printf("%s, %d kladdelinjer: %.1f ms (importen af linjerne: %.1f ms; gulvet, filen læst som bytes: %.1f ms)\n",
                navn, kLinjer, tid / g, import / g, gulv / g);
}

void BM_SletAlleLinjer(benchmark::State& state) {
    maal(state, "Slet alle linjer", [](TKladde& k) { k.SletAlleLinjer(); },
         [](const TKladde& k) { return k.AntalLinjer() == 1 && k.Celle(KladdeKolTekst, 1).isEmpty(); });
}
BENCHMARK(BM_SletAlleLinjer)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_ErstatIHeleKladden(benchmark::State& state) {
    TErstatResultat r;
    maal(state, "Erstat i kassekladde (alle kolonner)",
         [&r](TKladde& k) {
             TSoegning s;
             s.Find = QStringLiteral("Betaling");
             s.Erstat = QStringLiteral("Indbetaling");
             r = ErstatIKladdegitter(k, s);
         },
         [&r](const TKladde& k) { return r.Antal == kLinjer && k.Celle(KladdeKolTekst, 1).startsWith(QLatin1String("Indbetaling")); });
}
BENCHMARK(BM_ErstatIHeleKladden)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_IndsaetFakturaForrest(benchmark::State& state) {
    StilleSvarer ja(StilleSvarer::Politik::Standardknap); // the difference posted: a line goes in
    maal(state, "Faktura indsat forrest med kursdifference",
         [&ja](TKladde& k) {
             TFakturaRec f;
             f.Fakturanr = 4711;
             f.Type = 0;
             f.Konto = 100123;
             f.Brutto = f.Saldo = 100000;
             f.Kurs = 745;
             f.Valuta = QStringLiteral("EUR");
             TFakturaIndsaettelse ind;
             ind.KursDifSalg = QStringLiteral("3600");
             IndsaetFakturaIKladde(k, 2, f, ind, ja);
         },
         [](const TKladde& k) { return k.AntalLinjer() == kLinjer + 2 && k.Celle(KladdeKolFaktura, 2) == QLatin1String("4711"); });
}
BENCHMARK(BM_IndsaetFakturaForrest)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Saving: beside the import, and beside its own floor in the same round: the saved file's bytes
// written to one new file with one fsync (target: the save at most 3 times the floor).
void BM_GemHeleKladden(benchmark::State& state) {
    const QString fil = miljoe().mappe + QStringLiteral("stor.kla");
    double tid = 0, import = 0, gulv = 0;
    qint64 bytes = 0;
    int gange = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TKladde kladde;
        const double i = importer(kladde);
        if (i < 0 || kladde.AntalLinjer() != kLinjer + 1) state.SkipWithError("the import failed");
        import += i;
        state.ResumeTiming();
        QElapsedTimer ur;
        ur.start();
        const bool gemt = kladde.SkrivKladdeFil(fil);
        tid += ms(ur);
        state.PauseTiming();
        if (!gemt) state.SkipWithError("the save failed");
        bytes = QFileInfo(fil).size();
        QFile::remove(fil);
        gulv += bench::SkriveGulvMs(miljoe().mappe + QStringLiteral("gulv.bin"), bytes);
        ++gange;
        state.ResumeTiming();
    }
    const double g = gange ? gange : 1;
    state.counters["import_ms"] = import / g;
    state.counters["floor_ms"] = gulv / g;
    std::printf("Gem kassekladden, %d kladdelinjer: %.1f ms (importen af linjerne: %.1f ms)   gulvet, de %lld bytes "
                "skrevet med én fsync: %.1f ms, forhold %.2f (mål <= 3)\n",
                kLinjer, tid / g, import / g, static_cast<long long>(bytes), gulv / g, gulv > 0 ? tid / gulv : 0.0);
}
BENCHMARK(BM_GemHeleKladden)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The common road: a journal of 1,000,000 lines opened from its file, three lines changed and
// saved again (Ctrl+S), the save beside the same floor as above: the file's bytes written to one new
// file with one fsync in the same round. The opening is printed beside a plain read of the file.
void BM_GemEfterAabningOgRettelser(benchmark::State& state) {
    const QString fil = miljoe().mappe + QStringLiteral("aabnet.kla");
    {
        TKladde kladde;
        if (importer(kladde) < 0 || !kladde.SkrivKladdeFil(fil)) {
            state.SkipWithError("the journal file could not be made");
            return;
        }
    }
    double tid = 0, aabning = 0, laes = 0, gulv = 0;
    qint64 bytes = 0;
    int gange = 0;
    for (auto _ : state) {
        state.PauseTiming();
        laes += laesMs(fil);
        TKladde kladde;
        forbered(kladde);
        StilleSvarer stille(StilleSvarer::Politik::Standardknap);
        QElapsedTimer ur;
        ur.start();
        kladde.IndlaesKladdeFil(fil, stille);
        aabning += ms(ur);
        if (kladde.AntalLinjer() != kLinjer + 1) state.SkipWithError("the journal was not read whole");
        for (const int raekke : {2, kLinjer / 2, kLinjer})
            kladde.SaetCelle(KladdeKolTekst, raekke, QStringLiteral("Rettet linje %1").arg(raekke));
        state.ResumeTiming();
        ur.restart();
        const bool gemt = kladde.SkrivKladdeFil(fil);
        tid += ms(ur);
        state.PauseTiming();
        if (!gemt) state.SkipWithError("the save failed");
        bytes = QFileInfo(fil).size();
        gulv += bench::SkriveGulvMs(miljoe().mappe + QStringLiteral("gulv.bin"), bytes);
        ++gange;
        state.ResumeTiming();
    }
    QFile::remove(fil);
    const double g = gange ? gange : 1;
    state.counters["open_ms"] = aabning / g;
    state.counters["floor_ms"] = gulv / g;
    std::printf("Gem efter åbning og 3 rettede linjer, %d kladdelinjer: %.1f ms (åbningen: %.1f ms, filen læst som "
                "bytes: %.1f ms)   gulvet, de %lld bytes skrevet med én fsync: %.1f ms, forhold %.2f (mål <= 3)\n",
                kLinjer, tid / g, aabning / g, laes / g, static_cast<long long>(bytes), gulv / g,
                gulv > 0 ? tid / gulv : 0.0);
}
BENCHMARK(BM_GemEfterAabningOgRettelser)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
} // namespace kvist

int main(int argc, char** argv) {
    kvist::IndstilHukommelse();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
