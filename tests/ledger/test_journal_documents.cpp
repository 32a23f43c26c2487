// Sales and purchase documents put into journal lines.
#include <gtest/gtest.h>

#include "foundation/ini_text.h"
#include "foundation/message_box.h"
#include "kladde_fixture.h"
#include "ledger/journal.h"
#include "ledger/journal_documents.h"

using namespace kvist;

namespace {

// One journal line as the cell texts a user would see, so amounts are written as "740,00". The
// rows in the tests are filled by position: changing the field order moves their values without a
// compile error.
struct BilagLinje {
    QString dato, bilag, tekst, afstem, debet, kredit, konto, moms, faktura, sag;
};

// Amounts are in øre: 100000 shows as 1.000,00. Types 0 and 1 get the debtor number and 2 and 3
// the creditor number. The rate is per 100 units of currency, so the default of 100 leaves a DKK
// amount unchanged. The number 77 shows up in the texts of types 2 and 3 only.
TFakturaRec bilag(quint8 type, qint32 nr, qint64 saldo, double kurs = 100, const QString& valuta = "DKK") {
    TFakturaRec f;
    f.Type = type;
    f.Fakturanr = nr;
    f.Saldo = saldo;
    f.Brutto = saldo;
    f.Kurs = kurs;
    f.Valuta = valuta;
    f.Konto = type <= 1 ? 100001 : 200001;
    f.KredFakNr = 77;
    return f;
}

// The bank 58000 and the debtors' collective account 5600 are reconciliation accounts; debtor
// 100001 ("Hansen ApS") sums on 5600, creditor 200001 ("Lund A/S") on 6800.
class JournalDocumentsTest : public test::KladdeIMappeTest {
protected:
    void SetUp() override {
        KladdeIMappeTest::SetUp();
        // A name that is not known gives 0. "Debitorer" gives the same 5600 that the debtor sums
        // on, which one test needs to put the collective account on the reconciliation side.
        kladde.Opslag.AfstemningskontoNummer = [](const QString& navn) {
            if (navn == QStringLiteral("Bank")) return 58000;
            if (navn == QStringLiteral("Debitorer")) return 5600;
            return 0;
        };
        // Only account 2000 has a VAT code. Other accounts succeed with an empty code, so moving a
        // line from 2000 to 5600 must clear its I25.
        kladde.Opslag.KontoMomskode = [](int konto, QString& kode) {
            kode = konto == 2000 ? QStringLiteral("I25") : QString();
            return true;
        };
        // 0 stands for no collective account; the test with account 999999 depends on it.
        k.Samlekonto = [](quint32 nr) -> qint64 { return nr == 100001 ? 5600 : nr == 200001 ? 6800 : 0; };
        k.Kortnavn = [](qint64 nr) {
            return nr == 100001 ? QStringLiteral("Hansen ApS") : nr == 200001 ? QStringLiteral("Lund A/S") : QString();
        };
        // Sales and purchases have separate accounts for exchange differences. The foreign
        // invoices in these tests are sales, so 3900 is the one that appears; clearing it also
        // keeps the question from being asked.
        k.KursDifSalg = QStringLiteral("3900");
        k.KursDifKoeb = QStringLiteral("3910");
    }
    // The columns are set for the mode before the rows go in, because the place of the amount and
    // account cells is looked up per mode. The line sums are rebuilt last, from the rows just
    // filled.
    void fyld(int mode, const std::vector<BilagLinje>& linjer) {
        kladde.OpsaetKladdeKolonner(mode);
        test::FyldKladde(kladde, linjer);
        kladde.GenopbygLinjeSummer();
    }
    QString celle(int col, int row) const { return kladde.Celle(col, row); }

    // GoogleTest builds a new fixture object for each test, so a test may change these settings
    // without affecting the next one.
    TFakturaIndsaettelse k;
    // Hands out the answers queued with svar and records each message in spurgt, so a test can
    // check both what was asked and that nothing was.
    ScriptetSvarer svarer;
};

} // namespace

TEST_F(JournalDocumentsTest, EmptyLineGetsAmountCollectiveAccountAndTextInEveryMode) {
    struct Case {
        int mode;
        TFakturaRec f;
        QString debet, kredit, konto, tekst;
    };
    // With two amount columns a sales invoice is credited and its credit note debited; purchases
    // are the other way round. With one amount column the sign carries the side: the same 1.000,00
    // is positive in optAfstem, seen from the bank, and negative in optDrift, seen from account
    // 5600.
    const Case cases[] = {
        {optDebetKredit, bilag(0, 17, 100000), "", "1.000,00", "5600", "F17 Hansen ApS"},
        {optDebetKredit, bilag(1, 18, 25000), "250,00", "", "5600", "K18 Hansen ApS"},
        {optDebetKredit, bilag(2, 5, 80000), "800,00", "", "6800", "KF5/KB77 Lund A/S"},
        {optDebetKredit, bilag(3, 6, 10000), "", "100,00", "6800", "KK6/KB77 Lund A/S"},
        {optAfstem, bilag(0, 17, 100000), "1.000,00", "", "5600", "F17 Hansen ApS"},
        {optDrift, bilag(0, 17, 100000), "-1.000,00", "", "5600", "F17 Hansen ApS"},
        {optDrift, bilag(2, 5, 80000), "800,00", "", "6800", "KF5/KB77 Lund A/S"},
    };
    for (const Case& c : cases) {
        // Three cases share the text of F17, so the mode is added to tell them apart when one
        // fails.
        SCOPED_TRACE(c.tekst.toStdString() + " mode " + std::to_string(c.mode));
        // The journal is refilled on each pass, so no amount, account or text from the previous
        // case can make this one pass.
        fyld(c.mode, {{"05-03-2024", "1", "", "Bank", "", "", "", "", "", ""}});
        // Must be read after fyld, since the column positions belong to the mode just set.
        const KladdeKolonner kol = kladde.Kol();
        // Rows count from 1 here, while KladdeLinjeSummer counts from 0. The result 0 means that
        // no difference line was added.
        EXPECT_EQ(IndsaetFakturaIKladde(kladde, 1, c.f, k, svarer), 0);
        EXPECT_EQ(celle(KladdeKolFaktura, 1), QString::number(c.f.Fakturanr));
        EXPECT_EQ(celle(kol.Debet, 1), c.debet);
        // The other modes show their signed amount in the Debet column, checked above, so their
        // kredit value in the table is not used.
        if (c.mode == optDebetKredit) {
            EXPECT_EQ(celle(kol.Kredit, 1), c.kredit);
        }
        EXPECT_EQ(celle(kol.Konto, 1), c.konto);
        EXPECT_EQ(celle(KladdeKolTekst, 1), c.tekst);
        // The digest carries the amount on the account's side.
        EXPECT_EQ(kladde.KladdeLinjeSummer[0].Konto, c.konto.toInt());
        EXPECT_NE(kladde.KladdeLinjeSummer[0].Beloeb, 0);
        EXPECT_TRUE(kladde.Aendret());
        // An empty account and an invoice in DKK give nothing to ask about.
        EXPECT_TRUE(svarer.spurgt().empty());
    }
}

TEST_F(JournalDocumentsTest, AnotherAccountIsReplacedWithAMessageAndTheCollectiveOneIsKeptSilently) {
    fyld(optDebetKredit, {{"05-03-2024", "1", "Betaling", "Bank", "", "", "2000", "I25", "", ""},
                          {"05-03-2024", "2", "", "Bank", "", "", "6800", "", "", ""}});
    // The answer must be queued before the call that shows the message.
    svarer.svar(IDOK);
    IndsaetFakturaIKladde(kladde, 1, bilag(0, 17, 100000), k, svarer);
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst,
              "Kvistborg udskifter kontoen 2000 med debitorsamlekontoen 5600 til postering af den valgte faktura.");
    EXPECT_EQ(svarer.spurgt()[0].titel, "Kontokorrektion");
    EXPECT_EQ(celle(kladde.Kol().Konto, 1), "5600");
    // The collective account has no VAT code: the line's code goes.
    EXPECT_EQ(celle(kladde.Kol().Moms, 1), "");
    // A typed text stays unless the setting says otherwise.
    EXPECT_EQ(celle(KladdeKolTekst, 1), "Betaling");

    // Forgets the first message, so the check after the next call sees only what that call asked.
    svarer.nulstil();
    IndsaetFakturaIKladde(kladde, 2, bilag(2, 5, 80000), k, svarer);
    EXPECT_TRUE(svarer.spurgt().empty());
    EXPECT_EQ(celle(kladde.Kol().Konto, 2), "6800");

    k.OverskrivTekst = true;
    IndsaetFakturaIKladde(kladde, 1, bilag(0, 17, 100000), k, svarer);
    EXPECT_EQ(celle(KladdeKolTekst, 1), "F17 Hansen ApS");
}

TEST_F(JournalDocumentsTest, OnTheReconciliationSideTheAmountTurnsAndTheAccountStays) {
    // "Debitorer" is 5600, so the collective account is already on the line, on its reconciliation
    // side. The invoice must still credit 5600, which here means 1.000,00 in debit on 58000.
    fyld(optDebetKredit, {{"05-03-2024", "1", "", "Debitorer", "", "", "58000", "", "", ""}});
    IndsaetFakturaIKladde(kladde, 1, bilag(0, 17, 100000), k, svarer);
    EXPECT_EQ(celle(kladde.Kol().Konto, 1), "58000");
    EXPECT_EQ(celle(kladde.Kol().Debet, 1), "1.000,00");
    EXPECT_EQ(celle(kladde.Kol().Kredit, 1), "");
    EXPECT_TRUE(svarer.spurgt().empty());
}

TEST_F(JournalDocumentsTest, ForeignInvoiceSettlesWithADifferenceLineOnYes) {
    // 100,00 EUR at 745,50 is 745,50 kr. open; 740,00 came in.
    fyld(optDebetKredit, {{"05-03-2024", "12", "Indbetaling", "Bank", "", "740,00", "", "", "", ""},
                          {"06-03-2024", "13", "Husleje", "Bank", "", "", "2000", "", "", ""}});
    // 10000 is 100,00 EUR; 10000 * 745,5 / 100 gives 74550 øre, and 74550 - 74000 typed leaves the
    // 550 øre named in the question.
    const TFakturaRec euro = bilag(0, 17, 10000, 745.5, "EUR");
    svarer.svar(IDYES);
    // The result is the row of the added difference line.
    EXPECT_EQ(IndsaetFakturaIKladde(kladde, 1, euro, k, svarer), 2);
    // ASSERT rather than EXPECT, since the next lines index the first message and would read
    // outside an empty list.
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, "Fakturaen er udstedt i valutaen EUR. Ønsker du, at fakturaen skal "
                                        "udlignes, og differencen 5,50 posteres som kursdifference?");
    EXPECT_EQ(svarer.spurgt()[0].titel, "Faktura i fremmed valuta");
    const KladdeKolonner kol = kladde.Kol();
    ASSERT_EQ(kladde.AntalLinjer(), 3);
    EXPECT_EQ(celle(kol.Kredit, 1), "745,50");
    EXPECT_EQ(celle(kol.Konto, 1), "5600");
    // The difference line: the document line's date, voucher, text and reconciliation account.
    EXPECT_EQ(kladde.Celler().rowTexts(2).mid(1, 3), QStringList({"05-03-2024", "12", "Indbetaling"}));
    EXPECT_EQ(celle(kol.Afstem, 2), "Bank");
    EXPECT_EQ(celle(kol.Konto, 2), "3900");
    // The debtor is credited the full 745,50 but 740,00 came in, so the missing 5,50 is a loss and
    // goes in debit.
    EXPECT_EQ(celle(kol.Debet, 2), "5,50");
    EXPECT_EQ(celle(kol.Kredit, 2), "");
    EXPECT_EQ(celle(KladdeKolTekst, 3), "Husleje");
    ASSERT_EQ(kladde.KladdeLinjeSummer.size(), 3u);
    // Bank gets what came in: 745,50 on one line, 5,50 back on the other.
    EXPECT_EQ(kladde.KladdeLinjeSummer[0].Beloeb + kladde.KladdeLinjeSummer[1].Beloeb, -74000);
}

TEST_F(JournalDocumentsTest, ForeignInvoiceAnsweredNoOrWithoutDifferenceAccountKeepsTheTypedAmount) {
    const TFakturaRec euro = bilag(0, 17, 10000, 745.5, "EUR");
    fyld(optDebetKredit, {{"05-03-2024", "12", "", "Bank", "", "740,00", "", "", "", ""}});
    svarer.svar(IDNO);
    EXPECT_EQ(IndsaetFakturaIKladde(kladde, 1, euro, k, svarer), 0);
    // The question was asked, so it is the answer no that keeps 740,00, not a skipped check.
    EXPECT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(kladde.AntalLinjer(), 1);
    EXPECT_EQ(celle(kladde.Kol().Kredit, 1), "740,00");

    // The line still holds 740,00 against 745,50, so the difference is there as before; only the
    // missing account 3900 stops the question, and no answer is queued.
    svarer.nulstil();
    k.KursDifSalg.clear();
    IndsaetFakturaIKladde(kladde, 1, euro, k, svarer);
    EXPECT_TRUE(svarer.spurgt().empty());
    EXPECT_EQ(kladde.AntalLinjer(), 1);
}

TEST_F(JournalDocumentsTest, ADocumentWithoutCollectiveAccountLeavesTheAccountAlone) {
    fyld(optDebetKredit, {{"05-03-2024", "1", "", "Bank", "", "", "", "", "", ""}});
    TFakturaRec f = bilag(0, 17, 100000);
    // A number that neither lookup knows: the collective account is 0 and the name is empty.
    // Amount and text are still filled in, the text without a name or trailing space.
    f.Konto = 999999;
    IndsaetFakturaIKladde(kladde, 1, f, k, svarer);
    EXPECT_EQ(celle(kladde.Kol().Konto, 1), "");
    EXPECT_EQ(celle(kladde.Kol().Kredit, 1), "1.000,00");
    EXPECT_EQ(celle(KladdeKolTekst, 1), "F17");
}

TEST(FakturaTekstTest, IsCutToFortyCharacters) {
    TFakturaRec f;
    f.Type = 2;
    f.Fakturanr = 123;
    f.KredFakNr = 4567;
    // The limit covers the whole text, not just the name: "KF123/KB4567 " takes 13 characters,
    // which leaves 27 for the name.
    EXPECT_EQ(FakturaTekst(f, QStringLiteral("Et meget langt leverandørnavn med mere tekst")),
              QStringLiteral("KF123/KB4567 Et meget langt leverandørna"));
}

TEST(SamlekontoForDebKredNrTest, CardGroupsGiveTheCollectiveAccount) {
    TIniStrList ini;
    // The collective account is kept per card group, in a section named by the kind of group and
    // the group's name.
    ini.WriteString(QStringLiteral("DebGrp\\Indland"), QStringLiteral("Samlekonto"), QStringLiteral("5600"));
    ini.WriteString(QStringLiteral("KredGrp\\Leverandører"), QStringLiteral("Samlekonto"), QStringLiteral("6800"));
    // Fields 0.. of a card: 1 name, 10 debtor group, 11 creditor group, 19 debtor no., 20 creditor no.
    const auto kort = [](const QString& navn, const QString& debGrp, const QString& kredGrp, const QString& deb,
                         const QString& kred) {
        // 21 empty fields, so index 20 exists. The fields are joined without quoting, so the
        // values given here must not contain commas.
        QStringList f(21);
        f[1] = navn;
        f[10] = debGrp;
        f[11] = kredGrp;
        f[19] = deb;
        f[20] = kred;
        return f.join(QLatin1Char(','));
    };
    // The last card belongs to the group "Udland", which has no section in the settings, so its
    // number 100002 must give 0.
    const QStringList kortListe = {kort("Hansen", "Indland", "", "100001", ""),
                                   kort("Lund", "", "Leverandører", "", "200001"),
                                   kort("Uden", "Udland", "", "100002", "")};
    struct Case {
        qint64 nr, samlekonto;
    };
    // 300000 is on no card. Number 0 must give 0 too, although the cards have empty number fields.
    for (const Case c : {Case{100001, 5600}, Case{200001, 6800}, Case{100002, 0}, Case{300000, 0}, Case{0, 0}})
        EXPECT_EQ(SamlekontoForDebKredNr(kortListe, ini, c.nr), c.samlekonto) << c.nr;
}

TEST(DebKredNrForKortTest, TheCardNumberGivesItsDebtorAndCreditorNumbers) {
    const auto kort = [](const QString& nr, const QString& deb, const QString& kred) {
        QStringList f(21);
        f[0] = nr;
        f[19] = deb;
        f[20] = kred;
        return f.join(QLatin1Char(','));
    };
    // Card 8 is listed twice, and the 999 of the later one must not turn up. Card 9 has no debtor
    // number, which reads as 0.
    const QStringList kortListe = {kort("7", "100007", ""), kort("8", "100008", "200008"), kort("9", "", "200009"),
                                   kort("8", "999", "999")};
    struct Case {
        qint64 kortnr, deb, kred;
    };
    // A debtor number is no card number; the first card with the number counts.
    for (const Case c : {Case{7, 100007, 0}, Case{8, 100008, 200008}, Case{9, 0, 200009}, Case{100007, 0, 0}}) {
        EXPECT_EQ(DebitornrForKort(kortListe, c.kortnr), c.deb) << c.kortnr;
        EXPECT_EQ(KreditornrForKort(kortListe, c.kortnr), c.kred) << c.kortnr;
    }
}

// The search finds unpaid posted documents by their texts, then by their lines, ignoring case; a
// paid, unposted or unknown document is not found, nor one invoice twice.
TEST(SoegUbetalteBilagTest, FindsUnpaidDocumentsByTextsAndLinesOnce) {
    // Hides the helper of the same name above, because the search needs an id, which that one does
    // not set.
    const auto bilag = [](qint32 id, qint32 nr, qint64 saldo) {
        TFakturaRec f;
        f.Id = id;
        f.Fakturanr = nr;
        f.Saldo = saldo;
        return f;
    };
    // Balance 0 is a paid document and invoice number 0 an unposted one. A negative balance, as in
    // id 5, counts as unpaid. Id 4 occurs twice.
    const TFakturaListe liste = {bilag(1, 11, 500), bilag(2, 12, 0),  bilag(3, 0, 700),
                                 bilag(4, 14, 900), bilag(5, 15, -40), bilag(4, 16, 100)};
    const QStringList tekster = {"1=Hansen ApS,Søvej 1", "2=Hansen & Co,Vej 2", "3=Hansen ordre", "9=Hansen ukendt"};
    const QStringList linjer = {"5=Skruer,hansen-model", "1=Hansen igen", "4=Bolte"};
    // The result holds positions in the list, not ids. The texts give id 1 at position 0; ids 2, 3
    // and 9 match but drop out as paid, unposted and unknown. The lines then add id 5 at position
    // 4, and the second hit on id 1 adds nothing.
    EXPECT_EQ(SoegUbetalteBilag(liste, tekster, linjer, "hanSEN"), (std::vector<size_t>{0, 4}));
    // The id is part of the text; the first document with an id is the one found.
    EXPECT_EQ(SoegUbetalteBilag(liste, tekster, linjer, "4=B"), (std::vector<size_t>{3}));
    EXPECT_TRUE(SoegUbetalteBilag(liste, tekster, linjer, "findes ikke").empty());
    // An empty search text finds nothing, rather than matching every document.
    EXPECT_TRUE(SoegUbetalteBilag(liste, tekster, linjer, "").empty());
}
