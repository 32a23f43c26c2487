/*
 * Checks how overdue invoices become a debt collection file: the fixed-width records, their order
 * and the marks left on the invoices afterwards. Small builders supply invoices, debtor cards and
 * run settings with fixed 2013 dates, so each expected amount and day count can be worked out by
 * hand. The first test goes through InkassoOrden and Inkassoposter in memory and cuts columns out
 * of the result. The other two call LavInkassofil in a temporary folder, once with a normal disk
 * and once with a failing write, and compare the list in memory with the sales file on disk.
 */
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "common/fixture.h"
#include "common/full_disk.h"
#include "common/qt_print.h"
#include "documents/debt_collection.h"
#include "documents/document_files.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"

namespace {

double inkDato(int aar, int md, int dag) {
    return kvist::QDateToSerial(QDate(aar, md, dag));
}

// Amounts are in hundredths, so 12500000 is printed as 125.000,00. Each invoice falls due on March
// 1st 2013, the day from which both the interest and the mark are counted.
kvist::TFakturaRec inkFaktura(qint32 nr, qint32 id, quint32 debitor, qint64 brutto, qint64 saldo) {
    kvist::TFakturaRec r;
    r.Fakturanr = nr;
    r.Id = id;
    r.Konto = debitor;
    r.Dato = inkDato(2013, 2, 5);
    r.Forfald = inkDato(2013, 3, 1);
    r.Brutto = brutto;
    r.Saldo = saldo;
    r.Kurs = 100;
    r.Valuta = QStringLiteral("DKK");
    return r;
}

// Builds one card as a line of comma text. The address is comma text of its own inside a single
// field, so it is quoted twice. The card number is the debtor number plus 1000 (debtor 10 has card
// 1010), so a lookup on the wrong field finds nothing.
QString inkKort(quint32 debitor, const QString& navn, const QStringList& adresse, const QString& att,
                const QString& tlf) {
    // Sized up front so fields can be set by index; those not set stay empty.
    QStringList f(kvist::AntalKortfelter);
    f[kvist::KfNr] = QString::number(debitor + 1000);
    f[kvist::KfNavn] = navn;
    f[kvist::KfAdresse] = kvist::SkrivKommatekst(adresse);
    f[kvist::KfPostnr] = QStringLiteral("8000");
    f[kvist::KfBy] = QStringLiteral("Aarhus C");
    f[kvist::KfAtt] = att;
    f[12] = tlf;
    f[kvist::KfDebitornr] = QString::number(debitor);
    return kvist::SkrivKommatekst(f);
}

// Debtor 20 stands before debtor 10 on purpose: the order of the records must come from the
// invoices, not from the cards. The first test replaces index 1 and relies on it being debtor 10.
const QStringList& inkKortliste() {
    static const QStringList kort{
        inkKort(20, QStringLiteral("Bager Bo"), {QStringLiteral("Torvet 2"), QStringLiteral("Bagtrappen")},
                QStringLiteral("Bo Bager"), QStringLiteral("87 65 43 21")),
        inkKort(10, QStringLiteral("Smed Sørensen"), {QStringLiteral("Vej 1")}, QStringLiteral("Søren"),
                QStringLiteral("12 34 56 78"))};
    return kort;
}

// The two dates differ so that a mix-up shows: interest runs to Idag (May 1st), while the mark
// counts days to Dato (April 1st). Rate and fee are texts with a decimal comma.
kvist::TInkassokoersel inkKoersel(int type, const QString& fil) {
    kvist::TInkassokoersel k;
    k.Type = type;
    k.Filnavn = fil;
    k.Rentetekst = QStringLiteral("12,0");
    k.Gebyrtekst = QStringLiteral("100,00");
    k.Dato = inkDato(2013, 4, 1);
    k.Idag = inkDato(2013, 5, 1);
    k.Firmanavn = QStringLiteral("Kvist & Co ApS");
    return k;
}

// Columns count from 1 and both ends are included: 3 to 22 becomes mid(2, 20).
QString inkFelt(const QString& post, int fra, int til) {
    return post.mid(fra - 1, til - fra + 1);
}

QStringList inkTyper(const QStringList& poster) {
    QStringList t;
    for (const QString& p : poster) t << p.left(2);
    return t;
}

} // namespace

// Two debtors with two invoices each: each debtor's four header records, then its invoices; the
// "10" record carries the debtor's first invoice in the sorted order. Descending lists reverse it.
TEST(DebtCollectionTest, RecordsComeDebtorByDebtor) {
    // Debtors and numbers are mixed; ascending order must give 4, 8 for debtor 10 and then 5, 7
    // for debtor 20. Invoice 4 is partly paid, so its gross amount and balance can be told apart.
    const std::vector<kvist::TFakturaRec> markerede{inkFaktura(7, 7, 20, 50000, 50000), inkFaktura(4, 4, 10, 12500000, 2500000),
                                                    inkFaktura(8, 8, 10, 100, 100), inkFaktura(5, 5, 20, 200, 200)};
    const kvist::TInkassokoersel k = inkKoersel(1, QString());
    const QStringList poster = kvist::Inkassoposter(kvist::InkassoOrden(markerede, false), inkKortliste(), k);
    EXPECT_EQ(inkTyper(poster), QStringList({"10", "11", "20", "21", "30", "30", "10", "11", "20", "21", "30", "30"}));
    for (const QString& p : poster) {
        // The lengths include the two-digit type. A type not in the table looks up as 0 and so
        // fails the comparison.
        const int laengde = QHash<QString, int>{{"10", 102}, {"11", 242}, {"20", 202}, {"21", 143}, {"30", 169}}.value(p.left(2));
        EXPECT_EQ(p.size(), laengde) << p.toStdString();
    }
    EXPECT_EQ(inkFelt(poster[0], 3, 22).trimmed(), QStringLiteral("4"));
    EXPECT_EQ(inkFelt(poster[0], 23, 102).trimmed(), QStringLiteral("Inkassosager, Kvist & Co ApS"));
    EXPECT_EQ(poster[1], QStringLiteral("11") + QString(240, u' '));
    EXPECT_EQ(inkFelt(poster[2], 3, 42).trimmed(), QStringLiteral("Smed Sørensen"));
    EXPECT_EQ(inkFelt(poster[2], 83, 122).trimmed(), QStringLiteral("Vej 1"));
    EXPECT_EQ(inkFelt(poster[2], 163, 177).trimmed(), QStringLiteral("8000"));
    EXPECT_EQ(inkFelt(poster[2], 178, 202).trimmed(), QStringLiteral("Aarhus C"));
    EXPECT_EQ(inkFelt(poster[3], 3, 52).trimmed(), QStringLiteral("Søren"));
    EXPECT_EQ(inkFelt(poster[3], 84, 113).trimmed(), QStringLiteral("12 34 56 78"));
    const QString& f4 = poster[4];
    // Not trimmed, so the left alignment and the padding to the full column width are checked too.
    EXPECT_EQ(inkFelt(f4, 3, 10), QStringLiteral("050213  "));
    EXPECT_EQ(inkFelt(f4, 11, 25), QStringLiteral("125.000,00     "));
    // The part already paid: 125.000,00 less the balance of 25.000,00.
    EXPECT_EQ(inkFelt(f4, 26, 40).trimmed(), QStringLiteral("100.000,00"));
    // 25,000.00 at 12 % a year from March 1st to May 1st: 60 days of 30-day months.
    EXPECT_EQ(inkFelt(f4, 41, 55).trimmed(), QStringLiteral("500,00"));
    EXPECT_EQ(inkFelt(f4, 56, 70).trimmed(), QStringLiteral("100,00"));
    EXPECT_EQ(inkFelt(f4, 101, 140).trimmed(), QStringLiteral("Faktura 4"));
    // Debtor 10 takes up indexes 0 to 5, so debtor 20's headers start at 6 and its "20" record is
    // at 8.
    EXPECT_EQ(inkFelt(poster[6], 3, 22).trimmed(), QStringLiteral("5"));
    EXPECT_EQ(inkFelt(poster[8], 123, 162).trimmed(), QStringLiteral("Bagtrappen"));

    // The full descending order is 7, 5, 8, 4: the debtors are reversed as well as the invoices
    // within each.
    const QStringList faldende = kvist::Inkassoposter(kvist::InkassoOrden(markerede, true), inkKortliste(), k);
    EXPECT_EQ(inkFelt(faldende[0], 3, 22).trimmed(), QStringLiteral("7"));
    EXPECT_EQ(inkFelt(faldende[5], 101, 140).trimmed(), QStringLiteral("Faktura 5"));
    EXPECT_EQ(inkFelt(faldende[6], 3, 22).trimmed(), QStringLiteral("8"));

    // An interest rate that is no number leaves the interest blank; a line end in a card's field
    // adds no line.
    kvist::TInkassokoersel udenRente = k;
    udenRente.Rentetekst = QStringLiteral("x");
    // A copy, since the shared card list is also used by the calls that follow.
    QStringList kort = inkKortliste();
    kort[1] = inkKort(10, QStringLiteral("Smed\r\nSørensen"), {QStringLiteral("Vej 1")}, QString(), QString());
    const QStringList u = kvist::Inkassoposter({markerede[1]}, kort, udenRente);
    EXPECT_EQ(inkFelt(u[4], 41, 55), QString(15, u' '));
    EXPECT_EQ(inkFelt(u[2], 3, 42).trimmed(), QStringLiteral("SmedSørensen"));
    // A debtor no card holds gets its header records with blank card fields.
    const QStringList ukendt = kvist::Inkassoposter({inkFaktura(9, 9, 99, 1, 1)}, inkKortliste(), k);
    EXPECT_EQ(inkTyper(ukendt), QStringList({"10", "11", "20", "21", "30"}));
    EXPECT_EQ(ukendt[2], QStringLiteral("20") + QString(200, u' '));
}

// The run: skipped invoices told once, the file written, the marks set on the list and in the
// sales header file; a transfer dated on the due date is marked as a reminder of that day is (1).
TEST(DebtCollectionTest, TheRunMarksWhatItWrote) {
    kvist::test::TempEnvironment env;
    // Invoices 4 and 7 go through. The third has invoice number 0 and counts as not posted; the
    // second is skipped for the mark it gets below. Debtor 30 has no card, which does not hold its
    // invoice back.
    kvist::TFakturaListe salg{inkFaktura(4, 4, 10, 100, 100), inkFaktura(5, 5, 20, 100, 100), inkFaktura(0, 6, 20, 100, 100),
                              inkFaktura(7, 7, 30, 100, 100)};
    salg.Ret(1)->Inkasso = 3;
    const QString fil = env.root() + QStringLiteral("Inkassofil.txt");
    kvist::ScriptetSvarer svarer;
    // Copied before the run, so the marks checked on salg must have been set in the full list, not
    // just in the selection.
    const kvist::TFakturaListe markerede = salg;
    EXPECT_EQ(kvist::LavInkassofil(markerede, salg, inkKortliste(), env.root(), inkKoersel(1, fil), false, svarer), 2);
    EXPECT_EQ(svarer.beskeder(), QStringList{"2 bilag blev ikke medtaget, enten fordi de(t) ikke var bogført, eller fordi "
                                             "de(t) allerede var registreret som overført til inkasso."});
    const QStringList linjer = kvist::LaesTekstfil(fil);
    // Debtor 20 has no invoice left, so it gets no header records.
    EXPECT_EQ(inkTyper(linjer), QStringList({"10", "11", "20", "21", "30", "10", "11", "20", "21", "30"}));
    EXPECT_TRUE(kvist::test::laesFil(fil).endsWith("\r\n"));
    // Calendar days here, unlike the 30-day months of the interest; counted to Idag it would be
    // 61.
    EXPECT_EQ(salg[0].Inkasso, 31); // March 1st to April 1st
    EXPECT_EQ(salg[3].Inkasso, 31);
    EXPECT_EQ(salg[2].Inkasso, 0);
    // The test never writes the sales file itself, so reading back an equal list shows that the
    // run saved it, with the skipped invoices and the old mark of 3 included.
    kvist::TFakturaListe paaDisk;
    kvist::LaesFakturafil(kvist::FakturafilNavn(env.root(), 0), paaDisk);
    EXPECT_EQ(paaDisk, salg);

    // Only marking: no file. Dated on the due date, the transfer does not count yet.
    kvist::TFakturaListe andre{inkFaktura(9, 9, 10, 100, 100)};
    kvist::TInkassokoersel k0 = inkKoersel(0, QString());
    k0.Dato = andre[0].Forfald;
    kvist::ScriptetSvarer stille;
    // The invoice still counts in the result, though zero days past due leaves its mark at 0.
    EXPECT_EQ(kvist::LavInkassofil(andre, andre, inkKortliste(), env.root(), k0, false, stille), 1);
    EXPECT_EQ(andre[0].Inkasso, 0);
    EXPECT_TRUE(stille.beskeder().isEmpty());
    // The one text file is the one from the first run.
    EXPECT_EQ(QDir(env.root()).entryList({QStringLiteral("*.txt")}, QDir::Files).size(), 1);
}

// A collection file that cannot be written marks nothing.
TEST(DebtCollectionTest, AFailedWriteMarksNoInvoice) {
    kvist::test::TempEnvironment env;
    kvist::TFakturaListe salg{inkFaktura(4, 4, 10, 100, 100), inkFaktura(5, 5, 20, 100, 100)};
    const QString sfil = kvist::FakturafilNavn(env.root(), 0);
    // Saved beforehand so there are bytes to compare with after the failed run.
    kvist::SkrivFakturafil(sfil, salg);
    const QByteArray foer = kvist::test::laesFil(sfil);
    const QString fil = env.root() + QStringLiteral("Inkassofil.txt");
    // The outcome comes back as a number: 0 when the write threw and both marks are still 0, 1
    // when nothing was thrown, 2 when it threw after marking an invoice.
    const int udfald = kvist::test::MedFuldDisk(400, [&] {
        kvist::ScriptetSvarer svarer;
        try {
            kvist::LavInkassofil(salg, salg, inkKortliste(), env.root(), inkKoersel(1, fil), false, svarer);
        } catch (const kvist::FileError&) {
            return salg[0].Inkasso == 0 && salg[1].Inkasso == 0 ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(udfald, 0);
    // No half-written collection file may be left behind, and the sales file must be the same byte
    // for byte.
    EXPECT_FALSE(QFileInfo::exists(fil));
    EXPECT_EQ(kvist::test::laesFil(sfil), foer);
}
