// The whole-journal operations on a journal of 1,000,000 lines imported from a bank's export, each
// beside the time the import takes to bring those lines in (and the import's own floor, the file
// read as bytes): deleting every line, replacing a text in every column, putting an invoice in at
// the first imported line with a line for its exchange-rate difference. Each must take time in
// proportion to the lines, so none should take much longer than the import itself. Saving is
// printed beside a plain write of the file it writes in the same round, right after the import
// (import and save timed together as well) and on the common road: the journal opened from its
// file, a few lines changed and saved again. Every journal is checked against the bank file: its
// texts, accounts and sums.

#include "exchange/journal_import.h"
#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/faktura_rec.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "ledger/journal.h"
#include "ledger/journal_documents.h"
#include "ledger/journal_replace.h"
#include "skrive_gulv.h"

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

// A bank's export of a year's movements on the account, as banks write it: semicolon between the
// fields, the texts in quotes (blanks, commas, quotes, "&" and Danish letters in them), amounts with
// thousands points and a decimal comma, payments out with a minus; the booking account of each
// movement from the chart. The sum of the signed amounts, and of the debit and credit sides, in øre.
struct TBankfil {
    QString fil;
    qint64 sumOere = 0;
    qint64 debetOere = 0;
    qint64 kreditOere = 0;
};

// Line i of the bank file: its text, account and signed amount in øre.
QString bankTekst(int i) {
    static const char* const modparter[] = {"Jensen & Søn", "Hansen, Ålborg", "Møller \"Kiosk\"",
                                            "Nørgaard ApS", "Østergaard A/S", "Tele A/S"};
    return QStringLiteral("Betaling %1%2").arg(QString::fromUtf8(modparter[i % 6]), i % 5 ? QString() : QStringLiteral(", rykker"));
}
int bankKonto(int i) {
    static const int konti[] = {1010, 1020, 1310, 2750, 3610, 3620, 4010, 1050};
    return konti[i % 8];
}
qint64 bankBeloeb(int i) {
    const qint64 oere = (qint64(i) * 7919) % 2500000 + 100;
    return i % 3 == 0 ? oere : -oere;
}

TBankfil skrivBankfil(const QString& mappe) {
    TBankfil b;
    QString tekst;
    tekst.reserve(qsizetype(kLinjer) * 80);
    tekst += QStringLiteral("\"Dato\";\"Bilag\";\"Tekst\";\"Konto\";\"Beløb\"\r\n");
    for (int i = 0; i < kLinjer; ++i) {
        QString t = bankTekst(i);
        t.replace(QLatin1Char('"'), QLatin1String("\"\""));
        const qint64 oere = bankBeloeb(i);
        b.sumOere += oere;
        (oere < 0 ? b.debetOere : b.kreditOere) += oere < 0 ? -oere : oere;
        tekst += QStringLiteral("%1-%2-2025;%3;\"%4\";%5;%6\r\n")
                     .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                     .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                     .arg(1000 + i)
                     .arg(t)
                     .arg(bankKonto(i))
                     .arg(FormatAmount(oere));
    }
    b.fil = mappe + QStringLiteral("bank.csv");
    writeFileAtomic(b.fil, toAnsi(tekst));
    return b;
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
    TBankfil bank;
    QString fil;
    Miljoe() : mappe(dir.path() + QLatin1Char('/')), bank(skrivBankfil(mappe)), fil(bank.fil) {}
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

// The machine's load (the one-minute average), printed beside each figure.
QString belastning() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 0)
                                       : QStringLiteral("?");
}

// Empty when the journal holds the bank file's lines from row 1 (and one empty last row) with their
// texts, accounts, reconciliation account and amounts; else what is wrong.
QString tjekKladde(const TKladde& k) {
    const TBankfil& bank = miljoe().bank;
    if (k.AntalLinjer() != kLinjer + 1) return QStringLiteral("%1 linjer").arg(k.AntalLinjer());
    const KladdeKolonner& kol = k.Kol();
    for (const int i : {0, 1, 2, 5, kLinjer / 2 + 1, kLinjer - 1}) {
        const int r = i + 1;
        const qint64 oere = bankBeloeb(i);
        const QString ventetDebet = oere < 0 ? FormatAmount(-oere) : QString();
        const QString ventetKredit = oere < 0 ? QString() : FormatAmount(oere);
        if (k.Celle(KladdeKolTekst, r) != bankTekst(i) || k.Celle(kol.Konto, r) != QString::number(bankKonto(i)) ||
            k.Celle(kol.Afstem, r) != QLatin1String("Bank") || k.Celle(kol.Debet, r) != ventetDebet ||
            k.Celle(kol.Kredit, r) != ventetKredit || k.Celle(KladdeKolBilag, r) != QString::number(1000 + i))
            return QStringLiteral("linje %1: \"%2\" %3 %4/%5").arg(r).arg(k.Celle(KladdeKolTekst, r), k.Celle(kol.Konto, r),
                                                                   k.Celle(kol.Debet, r), k.Celle(kol.Kredit, r));
    }
    qint64 debet = 0, kredit = 0, bankLinjer = 0;
    for (int r = 1; r <= kLinjer; ++r) {
        debet += TryParseAmount(k.Celle(kol.Debet, r)).value_or(0);
        kredit += TryParseAmount(k.Celle(kol.Kredit, r)).value_or(0);
        bankLinjer += k.LinjeOpsummering(r).Afstemningskonto == 58000;
    }
    if (debet != bank.debetOere || kredit != bank.kreditOere)
        return QStringLiteral("debet %1, kredit %2").arg(FormatAmount(debet), FormatAmount(kredit));
    if (bankLinjer != kLinjer) return QStringLiteral("%1 linjer på banken").arg(bankLinjer);
    return QString();
}

// The journal with the bank file's lines imported as the import dialog imports them: the source
// read, then every line put in.
bool importer(TKladde& kladde) {
    Miljoe& m = miljoe();
    TKladdeImportValg valg;
    valg.Kolonner[KladdeKolDato] = QStringLiteral("1");
    valg.Kolonner[KladdeKolBilag] = QStringLiteral("2");
    valg.Kolonner[KladdeKolTekst] = QStringLiteral("3");
    valg.Kolonner[size_t(kladde.Kol().Konto)] = QStringLiteral("4");
    valg.Kolonner[size_t(kladde.Kol().Debet)] = QStringLiteral("5");
    valg.Kolonner[size_t(kladde.Kol().Kredit)] = QStringLiteral("5");
    valg.Beloeb = BeloebMinusTilDebet;
    valg.Afstemningskonto = QStringLiteral("58000");
    TKildeValg kv;
    kv.Fil = m.fil;
    kv.Afgraenser = 1;
    kv.Udelad = 1;
    const TImportKilde kilde = IndlaesImportKilde(kv);
    TImportBilagsnr nr;
    return ImporterKladdelinjer(kladde, kilde, valg, nr).isEmpty();
}

// A fresh journal of the set with the bank file imported; gives the import's time in ms (-1 when
// it failed).
double nyImporteret(TKladde& kladde) {
    forbered(kladde);
    kladde.ToemKladde();
    QElapsedTimer ur;
    ur.start();
    return importer(kladde) ? ms(ur) : -1;
}

// Stops the benchmark when fejl says what went wrong (printed, too): true then.
bool fejlet(benchmark::State& state, const QString& fejl) {
    if (fejl.isEmpty()) return false;
    std::fprintf(stderr, "%s\n", qPrintable(fejl));
    state.SkipWithError(qPrintable(fejl));
    return true;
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
        const double i = nyImporteret(kladde);
        if (fejlet(state, i < 0 ? QStringLiteral("the import failed") : tjekKladde(kladde))) break;
        import += i;
        state.ResumeTiming();
        QElapsedTimer ur;
        ur.start();
        operation(kladde);
        tid += ms(ur);
        if (fejlet(state, ok(kladde) ? QString() : QStringLiteral("the operation did not do its work"))) break;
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

// Saving after an import, as the user does it: the bank file imported through the import
// dialog's steps and the journal saved as Ctrl+S saves it, timed apart and together; beside the
// floor in the same round: the saved file's bytes written to one new file with one fsync. The
// journal read back from the file must hold the bank file's lines.
void BM_GemEfterImport(benchmark::State& state) {
    const QString navn = QStringLiteral("bank.kla");
    const QString fil = miljoe().mappe + navn;
    double tid = 0, import = 0, gulv = 0;
    qint64 bytes = 0;
    int gange = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QString fejl;
        {
            TKladde kladde;
            forbered(kladde);
            kladde.ToemKladde();
            kladde.AktuelKladdefil = navn;
            StilleSvarer stille(StilleSvarer::Politik::Standardknap);
            state.ResumeTiming();
            QElapsedTimer ur;
            ur.start();
            const bool importeret = importer(kladde);
            const double i = ms(ur);
            const bool gemt = kladde.GemKladde(stille);
            tid += ms(ur) - i;
            import += i;
            state.PauseTiming();
            if (!importeret || !gemt)
                fejl = QStringLiteral("the import or the save failed: ") + stille.beskeder().join(QLatin1Char(' '));
        }
        if (fejl.isEmpty()) {
            bytes = QFileInfo(fil).size();
            gulv += bench::SkriveGulvMs(miljoe().mappe + QStringLiteral("gulv.bin"), bytes);
            TKladde laest;
            forbered(laest);
            StilleSvarer stille(StilleSvarer::Politik::Standardknap);
            laest.IndlaesKladdeFil(fil, stille);
            if (const QString forkert = tjekKladde(laest); !forkert.isEmpty())
                fejl = QStringLiteral("the saved journal is wrong: ") + forkert + u' ' +
                       stille.beskeder().join(QLatin1Char(' '));
        }
        QFile::remove(fil);
        if (fejlet(state, fejl)) break;
        ++gange;
        state.ResumeTiming();
    }
    const double g = gange ? gange : 1;
    state.counters["import_ms"] = import / g;
    state.counters["floor_ms"] = gulv / g;
    std::printf("Import og gem (Ctrl+S), %d banklinjer: importen %.1f ms, gemningen %.1f ms, i alt %.1f ms   gulvet, de "
                "%lld bytes skrevet med én fsync: %.1f ms; gemningen/gulvet %.2f, importen og gemningen/gulvet %.2f "
                "(belastning %s)\n",
                kLinjer, import / g, tid / g, (import + tid) / g, static_cast<long long>(bytes), gulv / g,
                gulv > 0 ? tid / gulv : 0.0, gulv > 0 ? (import + tid) / gulv : 0.0, qPrintable(belastning()));
}
BENCHMARK(BM_GemEfterImport)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The common road: a journal of 1,000,000 imported bank lines opened from its file (as the journal
// picker opens it), three lines changed and saved again (Ctrl+S), the save beside the same floor as
// above, the opening beside a plain read of the file, both measured in the same round.
void BM_GemEfterAabningOgRettelser(benchmark::State& state) {
    const QString navn = QStringLiteral("aabnet.kla");
    const QString fil = miljoe().mappe + navn;
    {
        TKladde kladde;
        if (nyImporteret(kladde) < 0 || !kladde.SkrivKladdeFil(fil)) {
            fejlet(state, QStringLiteral("the journal file could not be made"));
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
        const bool aabnet = kladde.AabnKladde(navn, stille);
        aabning += ms(ur);
        QString fejl = tjekKladde(kladde);
        if (!aabnet || !fejl.isEmpty())
            fejl = QStringLiteral("the journal was not read whole: ") + fejl + u' ' + stille.beskeder().join(QLatin1Char(' '));
        if (fejlet(state, fejl)) break;
        for (const int raekke : {4, kLinjer / 2, kLinjer - 2})
            kladde.SaetCelle(KladdeKolTekst, raekke, QStringLiteral("Rettet linje %1").arg(raekke));
        kladde.SaetAendret(true);
        state.ResumeTiming();
        ur.restart();
        const bool gemt = kladde.GemKladde(stille);
        tid += ms(ur);
        state.PauseTiming();
        if (fejlet(state, gemt ? QString() : QStringLiteral("the save failed"))) break;
        bytes = QFileInfo(fil).size();
        gulv += bench::SkriveGulvMs(miljoe().mappe + QStringLiteral("gulv.bin"), bytes);
        ++gange;
        state.ResumeTiming();
    }
    QFile::remove(fil);
    const double g = gange ? gange : 1;
    state.counters["open_ms"] = aabning / g;
    state.counters["floor_ms"] = gulv / g;
    std::printf("Åbning af kladden, %d linjer: %.1f ms (filen læst som bytes: %.1f ms, forhold %.2f)   gem efter 3 "
                "rettede linjer: %.1f ms, gulvet, de %lld bytes skrevet med én fsync: %.1f ms, forhold %.2f "
                "(belastning %s)\n",
                kLinjer, aabning / g, laes / g, laes > 0 ? aabning / laes : 0.0, tid / g,
                static_cast<long long>(bytes), gulv / g, gulv > 0 ? tid / gulv : 0.0, qPrintable(belastning()));
}
BENCHMARK(BM_GemEfterAabningOgRettelser)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
} // namespace kvist

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
