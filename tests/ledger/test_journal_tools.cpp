// Line actions and typing aids of the journal, and the reconciliation accounts' figures.
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "kladde_fixture.h"
#include "ledger/error_list.h"
#include "ledger/journal.h"
#include "ledger/journal_import_defaults.h"
#include "ledger/journal_tools.h"
#include "ledger/reconciliation_totals.h"

using namespace kvist;

namespace {

// The fields of a line in the order of the tables below. In the modes with a single amount, the
// amount is given as debet, with its sign, and kredit stays empty.
struct VaerktoejLinje {
    QString dato, bilag, tekst, afstem, debet, kredit, konto, moms, faktura, sag;
};

// A journal whose set knows the bank (58000, no VAT), the cash account 58100 with VAT code I25 of
// its own, the sales account 11100 (U25) and the expense account 2000; both codes are 25 %.
class JournalToolsTest : public test::KladdeIMappeTest {
protected:
    // The base fixture comes first; the lookups are put in place afterwards so that these are the
    // ones the tests run with.
    void SetUp() override {
        KladdeIMappeTest::SetUp();
        // An unknown name gives 0.
        kladde.Opslag.AfstemningskontoNummer = [](const QString& navn) {
            if (navn == QStringLiteral("Bank")) return 58000;
            if (navn == QStringLiteral("Kasse")) return 58100;
            return 0;
        };
        // The rate is in ten-thousandths of a per cent, so 250000 is 25 %. It is written even for
        // an unknown code; the return value is what tells whether the code exists.
        kladde.Opslag.MomsSats = [](const QString& kode, double, qint64& sats) {
            sats = 250000;
            return kode == QStringLiteral("U25") || kode == QStringLiteral("I25");
        };
        kladde.Opslag.ErDriftStatusKonto = [](int konto) {
            return konto == 11100 || konto == 2000 || konto == 58000 || konto == 58100;
        };
        // Answers true for an account without a code as well, and clears the code then, so that an
        // old value cannot be left standing in the caller's variable.
        kladde.Opslag.KontoMomskode = [](int konto, QString& kode) {
            kode = konto == 11100 ? QStringLiteral("U25") : konto == 58100 ? QStringLiteral("I25") : QString();
            return true;
        };
    }
    // The mode is set before the cells are filled because it decides the columns; a test must
    // therefore fetch Kol() after this call. The line sums are rebuilt last, from the finished
    // cells, since the actions and the checks read them directly.
    void fyld(int mode, const std::vector<VaerktoejLinje>& linjer) {
        kladde.OpsaetKladdeKolonner(mode);
        test::FyldKladde(kladde, linjer);
        kladde.GenopbygLinjeSummer();
    }
    QStringList linje(int row) const { return kladde.Celler().rowTexts(row); }
};

} // namespace

TEST_F(JournalToolsTest, InsertedLineTakesDateAndVoucherOfTheLineItPushesDown) {
    fyld(optDebetKredit, {{"02-01-2024", "1", "a", "Bank", "10,00", "", "2000", "", "", ""},
                          {"03-01-2024", "2", "b", "Bank", "20,00", "", "2000", "", "", ""},
                          {"04-01-2024", "3", "c", "Bank", "30,00", "", "2000", "", "", ""}});
    const TKladdeLinjeSum tidligere2 = kladde.KladdeLinjeSummer[1];
    // Filling the journal may count as a change, so the flag is cleared here to let the check
    // below see the insertion alone.
    kladde.SaetAendret(false);
    ASSERT_EQ(IndsaetKladdelinje(kladde, 2), 2);
    ASSERT_EQ(kladde.AntalLinjer(), 4);
    const KladdeKolonner k = kladde.Kol();
    EXPECT_EQ(kladde.Celle(KladdeKolDato, 2), "03-01-2024");
    EXPECT_EQ(kladde.Celle(KladdeKolBilag, 2), "2");
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 2), "");
    EXPECT_EQ(kladde.Celle(k.Debet, 2), "");
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 3), "b");
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(kladde.Celle(KladdeKolNr, r), QString::number(r));
    // The digests stay with their lines.
    ASSERT_EQ(kladde.KladdeLinjeSummer.size(), 4u);
    EXPECT_EQ(kladde.KladdeLinjeSummer[1].Beloeb, 0);
    EXPECT_EQ(kladde.KladdeLinjeSummer[2], tidligere2);
    EXPECT_FALSE(kladde.Aendret()) << "an empty line alone is nothing to save";
    EXPECT_EQ(IndsaetKladdelinje(kladde, 9), 0);
}

TEST_F(JournalToolsTest, ErrorListFollowsInsertedAndDeletedLines) {
    QStringList fejl{"Linje 4: Kontoen findes ikke.", "Linje 2: Ingen dato.", "Linje 12: Beløb mangler.",
                     "Kladden balancerer ikke."};
    RetFejllisteEfterSletning(fejl, 2);
    EXPECT_EQ(fejl, (QStringList{"Linje 3: Kontoen findes ikke.", "Linje 11: Beløb mangler."}));
    // A message on the very line where the insertion happens moves down with it: 3 becomes 4, and
    // 11 becomes 12.
    RetFejllisteEfterIndsaettelse(fejl, 3);
    EXPECT_EQ(fejl, (QStringList{"Linje 4: Kontoen findes ikke.", "Linje 12: Beløb mangler."}));
    QStringList liste{"Først"};
    // Both a carriage return with line feed and a lone carriage return end a message, while a null
    // character is dropped without splitting the text. What the list held before stays in front.
    TilfoejFejllinjer(liste, QStringLiteral("Linje 1: a\r\nLinje 2: b") + QChar(0) + QStringLiteral("c\rrest"));
    EXPECT_EQ(liste, (QStringList{"Først", "Linje 1: a", "Linje 2: bc", "rest"}));
}

TEST_F(JournalToolsTest, RepeatingAFieldNeedsALineAbove) {
    fyld(optDebetKredit, {{"02-01-2024", "5", "Husleje", "Bank", "", "1.000,00", "2000", "I25", "", ""},
                          {"02-01-2024", "6", "", "Bank", "", "", "", "", "", ""}});
    const KladdeKolonner k = kladde.Kol();
    EXPECT_FALSE(GentagFelt(kladde, KladdeKolTekst, 1)) << "nothing above the first line";
    // Copying the account fills two cells, Konto and Moms, so one action can change more than the
    // field it was asked for.
    ASSERT_TRUE(GentagFelt(kladde, k.Konto, 2));
    EXPECT_EQ(kladde.Celle(k.Konto, 2), "2000");
    EXPECT_EQ(kladde.Celle(k.Moms, 2), "I25") << "the account brings its VAT code";
    ASSERT_TRUE(GentagFelt(kladde, KladdeKolTekst, 2));
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 2), "Husleje");
    EXPECT_TRUE(kladde.Aendret());

    // The amount above with the other sign: credit above fills debit.
    ASSERT_TRUE(GentagBeloebMedModsatFortegn(kladde, 2));
    EXPECT_EQ(kladde.Celle(k.Debet, 2), "1.000,00");
    EXPECT_EQ(kladde.Celle(k.Kredit, 2), "");
    // The sum follows the new cell at once and holds the whole 1.000,00 as a debit, VAT included,
    // although the line now has the code I25.
    EXPECT_EQ(kladde.KladdeLinjeSummer[1].Beloeb, 100000);
}

TEST_F(JournalToolsTest, SignsSwitchInEveryPostingMode) {
    struct Case {
        int mode;
        QString debet, kredit;        // before
        QString debetEfter, kreditEfter;
        QString gentagetUnder;        // the amount the next line gets from "med modsat fortegn"
    };
    // With debit and credit columns the switch moves the amount to the other column and leaves it
    // without a sign; with a single amount it turns the sign in place, so 125,00 becomes -125,00.
    for (const Case& c : {Case{optDebetKredit, "125,00", "", "", "125,00", "125,00"},
                          Case{optDebetKredit, "", "40,00", "40,00", "", "40,00"},
                          Case{optDrift, "125,00", "", "-125,00", "", "125,00"},
                          Case{optAfstem, "-7,50", "", "7,50", "", "-7,50"}}) {
        fyld(c.mode, {{"02-01-2024", "1", "a", "Bank", c.debet, c.kredit, "2000", "", "", ""},
                      {"02-01-2024", "2", "b", "Bank", "", "", "2000", "", "", ""}});
        const KladdeKolonner k = kladde.Kol();
        ASSERT_TRUE(SkiftFortegnILinje(kladde, 1)) << c.mode;
        EXPECT_EQ(kladde.Celle(k.Debet, 1), c.debetEfter) << c.mode;
        EXPECT_EQ(kladde.Celle(k.Kredit, 1), c.kreditEfter) << c.mode;
        ASSERT_TRUE(GentagBeloebMedModsatFortegn(kladde, 2));
        // One of the two cells is empty in these cases, so joining them gives the amount whichever
        // column it landed in.
        const QString under = kladde.Celle(k.Debet, 2) + kladde.Celle(k.Kredit, 2);
        EXPECT_EQ(under, c.gentagetUnder) << c.mode;
        // Line 2 now balances line 1 on the same account.
        EXPECT_EQ(kladde.KladdeLinjeSummer[0].Beloeb + kladde.KladdeLinjeSummer[1].Beloeb, 0) << c.mode;
        EXPECT_FALSE(GentagBeloebMedModsatFortegn(kladde, 1));
    }
}

// A line with an amount in both columns (F6 in "Kredit" under a credit line): switching the sign
// swaps the two amounts and loses neither; switching again gives the line back.
TEST_F(JournalToolsTest, SwitchingTheSignOfALineWithBothAmountsKeepsBoth) {
    fyld(optDebetKredit, {{"02-01-2024", "1", "a", "Bank", "125,00", "40,00", "2000", "", "", ""}});
    const KladdeKolonner k = kladde.Kol();
    ASSERT_TRUE(SkiftFortegnILinje(kladde, 1));
    EXPECT_EQ(kladde.Celle(k.Debet, 1), "40,00");
    EXPECT_EQ(kladde.Celle(k.Kredit, 1), "125,00");
    ASSERT_TRUE(SkiftFortegnILinje(kladde, 1));
    EXPECT_EQ(kladde.Celle(k.Debet, 1), "125,00");
    EXPECT_EQ(kladde.Celle(k.Kredit, 1), "40,00");
}

TEST_F(JournalToolsTest, VatIsAddedAndTakenOutOfTheAmount) {
    struct Case {
        bool tillaeg;
        qint64 sats, beloeb, ud; // ten-thousandths
    };
    // Amounts here are in ten-thousandths, so 1000000 is 100,00. Adding gives 1000000 * 1,25 =
    // 1250000 and taking out divides by the same 1,25. The last case is 6 * 1,25 = 7,5, which goes
    // up to 8, while 2,5 goes down to 2; rounding halves upwards would give 3 there.
    for (const Case& c : {Case{true, 250000, 1000000, 1250000}, Case{false, 250000, 1250000, 1000000},
                          Case{true, 0, 1000000, 1000000}, Case{false, 250000, -1250000, -1000000},
                          // 0,01 with 25 %: 125 ten-thousandths exactly; taking it out of 0,0125 gives 0,01.
                          Case{true, 250000, 100, 125}, Case{false, 250000, 125, 100},
                          // Halves go to the even neighbour: 0,0002 + 25 % = 2,5 ten-thousandths.
                          Case{true, 250000, 2, 2}, Case{true, 250000, 6, 8}})
        EXPECT_EQ(TillaegEllerFratraekMoms(c.tillaeg, c.sats, c.beloeb), c.ud) << c.tillaeg << " " << c.beloeb;

    fyld(optDebetKredit, {{"02-01-2024", "1", "Salg", "Bank", "", "100,00", "11100", "U25", "", ""},
                          {"02-01-2024", "2", "Uden konto", "Bank", "100,00", "", "", "", "", ""}});
    ScriptetSvarer svar;
    ASSERT_TRUE(TillaegFratraekMomsILinje(kladde, 1, true, svar));
    EXPECT_EQ(kladde.Celle(kladde.Kol().Kredit, 1), "125,00") << "the credit amount when there is no debit";
    // The 125,00 now in the credit column contains 25,00 of VAT, and the sum holds it as -2500
    // because a credit is negative.
    EXPECT_EQ(kladde.KladdeLinjeSummer[0].Moms, -2500);
    ASSERT_TRUE(TillaegFratraekMomsILinje(kladde, 1, false, svar));
    EXPECT_EQ(kladde.Celle(kladde.Kol().Kredit, 1), "100,00");
    EXPECT_TRUE(svar.beskeder().isEmpty());

    EXPECT_FALSE(TillaegFratraekMomsILinje(kladde, 2, true, svar));
    EXPECT_EQ(svar.beskeder(), QStringList{"Der skal angives en posteringskonto i kolonnen \"Konto\", før der kan "
                                           "beregnes moms."});
    EXPECT_EQ(kladde.Celle(kladde.Kol().Debet, 2), "100,00");
}

TEST_F(JournalToolsTest, CalculateEvaluatesTheAmountCell) {
    fyld(optDebetKredit, {{"02-01-2024", "1", "a", "Bank", "100*1,25", "", "2000", "", "", ""},
                          {"02-01-2024", "2", "b", "Bank", "", "-50+20", "2000", "", "", ""},
                          {"02-01-2024", "3", "c", "Bank", "10/0", "", "2000", "", "", ""}});
    const KladdeKolonner k = kladde.Kol();
    // The comma is the decimal sign in the expression. The cell gets the result with two decimals,
    // and the line sum is renewed along with it, to 12500.
    ASSERT_TRUE(BeregnBeloebscelle(kladde, 1));
    EXPECT_EQ(kladde.Celle(k.Debet, 1), "125,00");
    EXPECT_EQ(kladde.KladdeLinjeSummer[0].Beloeb, 12500);
    // The debit cell is empty, so the expression is taken from the credit column and the result
    // goes back there. A negative result keeps its sign and is not moved over to debit.
    ASSERT_TRUE(BeregnBeloebscelle(kladde, 2));
    EXPECT_EQ(kladde.Celle(k.Kredit, 2), "-30,00");
    EXPECT_FALSE(BeregnBeloebscelle(kladde, 3));
    EXPECT_EQ(kladde.Celle(k.Debet, 3), "10/0") << "a division by zero stays as typed";
}

// A bank line of 125,00 to sales with 25 % VAT in mode 0: the bank moves 125,00; the sales account,
// were it a reconciliation account, -100,00. A reconciliation account with a VAT code of its own
// moves without its VAT.
TEST_F(JournalToolsTest, ReconciliationAccountsMoveByTheJournal) {
    // The third field is the account's balance. It has no part in the expected figures, which are
    // movements alone: Bank has 500000 here and still gives 12500. The results come in the order
    // of this list.
    const std::vector<AfstemningsPost> poster{{"Bank", "58000", 500000}, {"Salg", "11100", 0},
                                              {"Kasse", "58100", 0}, {"Ukendt", "", 0}};
    fyld(optAfstem, {{"02-01-2024", "1", "Salg", "Bank", "125,00", "", "11100", "U25", "", ""},
                     {"03-01-2024", "2", "Indkøb", "Kasse", "-125,00", "", "2000", "", "", ""},
                     {"03-01-2024", "3", "Samme konto", "Bank", "40,00", "", "58000", "", "", ""}});
    // The third line has 58000 on both sides, so its 4000 cancels out and Bank keeps 12500. Sales
    // gets 12500 / 1,25 = 10000 as a credit. The cash account pays 12500 and has I25 of its own,
    // so it moves by -10000. An entry without an account number gives 0.
    EXPECT_EQ(AfstemningsBevaegelser(poster, kladde), (std::vector<qint64>{12500, -10000, -10000, 0}));

    // While an amount is typed it counts as typed.
    kladde.SaetCelle(kladde.Kol().Debet, 1, "200");
    // The sum for the half-typed amount is returned, and the test puts it in the line's place for
    // the next calculation. It is negative because in this mode the amount is the bank's, and the
    // sum is seen from the account in Konto: 200 into the bank is -20000 there, and sales without
    // VAT is -16000.
    kladde.KladdeLinjeSummer[0] = LinjeSumUnderIndtastning(kladde, 1);
    EXPECT_EQ(kladde.KladdeLinjeSummer[0].Beloeb, -20000);
    EXPECT_EQ(AfstemningsBevaegelser(poster, kladde), (std::vector<qint64>{20000, -16000, -10000, 0}));
    kladde.SaetCelle(kladde.Kol().Debet, 1, "100*2,5");
    // An expression is worked out while it is being typed, before anything has replaced it in the
    // cell: 100 * 2,5 = 250.
    EXPECT_EQ(LinjeSumUnderIndtastning(kladde, 1).Beloeb, -25000);

    // Every line deleted: nothing moves.
    for (int n = kladde.AntalLinjer(); n > 0; --n) kladde.SletLinje(1);
    EXPECT_EQ(AfstemningsBevaegelser(poster, kladde), (std::vector<qint64>{0, 0, 0, 0}));
}

TEST_F(JournalToolsTest, AFailedActionPutsTheJournalBack) {
    fyld(optDebetKredit, {{"02-01-2024", "1", "a", "Bank", "10,00", "", "2000", "", "", ""},
                          {"03-01-2024", "2", "b", "Bank", "20,00", "", "2000", "", "", ""}});
    kladde.SaetAendret(false);
    kladde.SidsteBilagsnr = 2;
    // The backup holds the state at the moment it is made, so it has to be made before the first
    // change and after the flag and the voucher number have been set.
    const KladdeSikring foer(kladde);
    // Row 0, above the first line, is compared as well, so the restored journal must agree there
    // too.
    const std::vector<QStringList> raekker{linje(0), linje(1), linje(2)};
    const auto summer = kladde.KladdeLinjeSummer;
    // One line deleted and two inserted leave three lines, one of them with half a text. The
    // number of lines, the cells, the sums and the changed flag are then all different from what
    // the backup has to bring back.
    kladde.SletLinje(1);
    IndsaetKladdelinje(kladde, 1);
    IndsaetKladdelinje(kladde, 1);
    kladde.SaetCelle(KladdeKolTekst, 1, "halvt");
    foer.Gendan(kladde);
    ASSERT_EQ(kladde.AntalLinjer(), 2);
    EXPECT_EQ((std::vector<QStringList>{linje(0), linje(1), linje(2)}), raekker);
    EXPECT_EQ(kladde.KladdeLinjeSummer, summer);
    EXPECT_EQ(kladde.SidsteBilagsnr, 2);
    EXPECT_FALSE(kladde.Aendret());
}

// The default journal import definitions replace what their keys held and leave the rest.
TEST_F(JournalToolsTest, DefaultJournalImportsAreWrittenOverTheUsersOwn) {
    OpretStandardKladdeImport(mappe);
    QFile f(mappe + "importer.dat");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray ny = f.readAll();
    // Closed before the file is written anew below; the same QFile is opened again afterwards, and
    // that fails on one that is still open.
    f.close();
    EXPECT_TRUE(ny.contains("[KladdeImport]\r\n")) << ny.toStdString();
    EXPECT_TRUE(ny.contains("Norvane kassekladde 1 - Afstemningskonto=,0,1,,00000,1,2,3,4,5,5,6,,8,\r\n"));
    EXPECT_TRUE(ny.contains("Norvane kassekladde 2 - Drift-/statuskonto=,0,1,,00100,1,2,3,6,7,5,6,,8,\r\n"));
    EXPECT_TRUE(ny.contains("Norvane kassekladde 3 - Debet og kredit=,0,1,,00100,1,2,3,6,7,5,5,,8,\r\n"));

    // The old file has one of the default keys with another value, a key of the user's own and a
    // second section. Only the first of these may change; the others must come through the
    // rewriting as they are.
    skriv("importer.dat", "[KladdeImport]\r\nNorvane kassekladde 1 - Afstemningskonto=,9,9\r\nEgen=,1,2\r\n\r\n"
                          "[Kartotek]\r\nA=1\r\n");
    OpretStandardKladdeImport(mappe);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray igen = f.readAll();
    EXPECT_TRUE(igen.contains("Norvane kassekladde 1 - Afstemningskonto=,0,1,,00000,1,2,3,4,5,5,6,,8,\r\n"));
    // The old value must be gone altogether: a second line with the same key would pass the check
    // above and still leave two definitions.
    EXPECT_FALSE(igen.contains(",9,9"));
    EXPECT_TRUE(igen.contains("Egen=,1,2\r\n"));
    EXPECT_TRUE(igen.contains("[Kartotek]\r\nA=1"));
}
