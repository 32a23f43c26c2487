// The whole journal check over 20,000 lines on a chart of 300 accounts, every fourth line settling
// one of 5,000 sales invoices.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "foundation/document_lists.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/journal_check.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

constexpr int kLinjer = 20000;
// A quarter of kLinjer, so with every fourth line settling an invoice each one is settled exactly
// once.
constexpr int kFakturaer = 5000;

// One consistent set held in memory: chart, set properties, sales invoices and journal refer to
// the same account numbers and codes, so that the check can run through and pass. A change to one
// part usually needs the matching change in the others.
struct Miljoe {
    QTemporaryDir dir;
    Kontoplan kontoplan;
    RegnskabsEgenskaber e;
    TFakturaListe salg;
    TKladde kladde;

    Miljoe() {
        // Accounts 1000 to 3990 in steps of 10; those with an odd index carry I25. The journal
        // lines below repeat this rule, so a line's VAT code agrees with its account's.
        for (int i = 0; i < 300; ++i)
            kontoplan.tilfoejLinje({QString::number(1000 + i * 10), QStringLiteral("Konto %1").arg(i),
                                    QStringLiteral("Drift"), i % 2 ? QStringLiteral("I25") : QString()});
        // The accounts that the properties and lookups below point to: 55200 for debtors, 58000
        // for the bank and 66200 for VAT.
        for (const char* nr : {"55200", "58000", "66200"})
            kontoplan.tilfoejLinje({QLatin1String(nr), QStringLiteral("Status"), QStringLiteral("Status")});
        e.Sti = dir.path() + QStringLiteral("/");
        e.Start = EncodeDate(2024, 1, 1);
        e.Slut = EncodeDate(2024, 12, 31);
        e.AfstemKonti.push_back({QStringLiteral("Bank"), QStringLiteral("58000")});
        e.DebitorKonti.push_back({QStringLiteral("Debitorer"), QStringLiteral("55200")});
        MomsLinje m;
        m.kode = QStringLiteral("I25");
        m.sats = QStringLiteral("25");
        // Starts before the accounting year, so the rate covers every journal date.
        m.startdato = EncodeDate(2020, 1, 1);
        m.konto = QStringLiteral("66200");
        m.side = QStringLiteral("K");
        e.Moms.linjer.push_back(m);
        for (int i = 1; i <= kFakturaer; ++i) {
            TFakturaRec f;
            f.Fakturanr = i;
            f.Konto = 100000 + static_cast<quint32>(i % 100);
            // In øre: equal to the 100,00 credited on the settling line, which thus brings the
            // balance to exactly zero.
            f.Saldo = 10000;
            f.Kurs = 100;
            f.Dato = EncodeDate(2024, 1, 2);
            salg.push_back(f);
        }
        kladde.OpsaetKladdeKolonner(optDebetKredit);
        kladde.Opslag.AfstemningskontoNummer = [](const QString& navn) {
            return navn == QStringLiteral("Bank") ? 58000 : 0;
        };
        // Every customer number leads to the debtor account named in the properties.
        kladde.Opslag.Samlekonto = [](qint64) { return 55200; };
        const KladdeKolonner k = kladde.Kol();
        TGridCells& c = kladde.Celler();
        c.beginUpdate();
        c.setRowCount(kLinjer + 1);
        for (int r = 1; r <= kLinjer; ++r) {
            c.setCell(KladdeKolDato, r,
                      QStringLiteral("%1-03-2024").arg(r % 28 + 1, 2, 10, QLatin1Char('0')));
            c.setCell(KladdeKolBilag, r, QString::number(1000 + r / 2));
            c.setCell(KladdeKolTekst, r, QStringLiteral("Linje %1").arg(r));
            c.setCell(k.Afstem, r, QStringLiteral("Bank"));
            if (r % 4 == 0) {
                // Row 4 settles invoice 2 and row 19996 invoice 5000; the remainder then wraps, so
                // row 20000 takes invoice 1. The customer number follows the same formula as the
                // invoice's own, 100002 for invoice 2, so line and invoice name the same customer.
                const int faktura = r / 4 % kFakturaer + 1;
                c.setCell(k.Konto, r, QString::number(100000 + faktura % 100));
                c.setCell(k.Kredit, r, QStringLiteral("100,00"));
                c.setCell(KladdeKolFaktura, r, QString::number(faktura));
            } else {
                // Row 5 gives account 1050 with I25 and a debit of 61,85.
                const int konto = r % 300;
                c.setCell(k.Konto, r, QString::number(1000 + konto * 10));
                c.setCell(k.Moms, r, konto % 2 ? QStringLiteral("I25") : QString());
                c.setCell(k.Debet, r, FormatAmount(static_cast<qint64>(r) * 1237));
            }
        }
        c.endUpdate();
    }
};

void BM_TjekKladde(benchmark::State& state) {
    // Static because the library may call this function several times while it settles the number
    // of iterations; the set is built only once, outside the timed loop.
    static Miljoe m;
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    for (auto _ : state) {
        TKladdeTjekKontekst k;
        // The context holds plain pointers into the static set, which outlives every check.
        k.Kladde = &m.kladde;
        k.Kontoplanen = &m.kontoplan;
        k.Egenskaber = &m.e;
        k.Salgsbilag = &m.salg;
        k.SagFindes = [](qint64) { return true; };
        TKladdeTjek tjek(k, stille);
        const bool ok = tjek.TjekKladde();
        // A failed check stops the benchmark, as its time might not cover all lines. The error
        // text is shown to tell which part of the set no longer fits.
        if (!ok) state.SkipWithError(qPrintable(tjek.Fejl.value(1)));
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(state.iterations() * kLinjer);
}
BENCHMARK(BM_TjekKladde)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
