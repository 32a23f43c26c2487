// What documents, items and the journal check ask of the linked next year: invoice numbers across
// both years, counters, stock, and invoices settled over there.
#include <gtest/gtest.h>

#include "foundation/message_box.h"
#include "lifecycle/next_year_services.h"
#include "sets/set_files.h"
#include "year_end_fixture.h"
#include "year_fixture.h"

using namespace kvist;
using namespace kvist::test;

namespace {

// Sets up a linked pair of years on disk for the tests below. The old year is opened into
// regnskab, and the next year's status.dat gets known counters that the expected numbers build on.
// The tests call a service with the old year's state, then check its result, the files in the next
// year's folder and the messages collected by a ScriptetSvarer. Files are read back from disk
// instead of from regnskab, because the services' effect on the next year is in its files.
class NytAarsTjenesterTest : public ::testing::Test {
protected:
    void SetUp() override {
        aar.byg();
        aar.aabn(regnskab);
        // Set after aabn, so that the tests run against an old year that does not count as closed.
        regnskab.Tilstand.RegnskabAfsluttet = false;
        ToAar::skrivLinjer(aar.ny() + QStringLiteral("status.dat"),
                           {QStringLiteral("AntalPoster=4"), QStringLiteral("SidsteFaktura=1005"),
                            QStringLiteral("SidsteKoebsFak=40"), QStringLiteral("SidsteSFakID=17")});
    }
    // Reads the file again on each call, so a test sees what the service has just written. A
    // counter that is not in the file comes back as an empty string.
    QString status(const QString& noegle) const {
        return LaesNavnVaerdier(aar.ny() + QStringLiteral("status.dat")).value(noegle);
    }
    ToAar aar;
    TRegnskab regnskab;
};

// Kinds 0 and 5 are held against SidsteFaktura, 2 and 3 against SidsteKoebsFak. A proposal at or
// below the counter becomes the counter plus one: 1003 gives 1006 because 1005 is used. A proposal
// already above it, such as 1006 or 41, is returned unchanged.
TEST_F(NytAarsTjenesterTest, AnInvoiceNumberTheNewYearHasUsedContinuesAfterIt) {
    struct {
        int art;
        qint64 foreslaaet;
        qint64 svar;
    } tilfaelde[] = {
        {0, 1003, 1006}, {0, 1005, 1006}, {0, 1006, 1006}, {5, 900, 1006}, {2, 40, 41}, {3, 41, 41},
    };
    for (const auto& t : tilfaelde) {
        ScriptetSvarer svarer;
        EXPECT_EQ(NaesteFakturanrMedNytAar(regnskab, t.art, t.foreslaaet, svarer), t.svar)
            << t.art << " " << t.foreslaaet;
        EXPECT_TRUE(svarer.spurgt().empty());
    }
}

// With an isolated series, the invoices actually found in the next year decide, not its counter.
// Number 1003 is below SidsteFaktura=1005 but is kept, since only 1004 is in the file.
TEST_F(NytAarsTjenesterTest, TheIsolatedSeriesHoldsUntilTheNewYearHasUsedTheNumber) {
    regnskab.Egenskaber.IsolateFakNrSerie = true;
    ToAar::skriv(aar.ny() + QStringLiteral("fakturaer_s.dat"), bilagBytes({1004, 5, 1000, 1000, 100001}));
    ScriptetSvarer svarer;
    EXPECT_EQ(NaesteFakturanrMedNytAar(regnskab, 0, 1003, svarer), 1003);
    EXPECT_TRUE(svarer.spurgt().empty());
    EXPECT_TRUE(regnskab.Egenskaber.IsolateFakNrSerie);

    // 1004 is taken, so the series is broken and numbering goes by the counter again: 1005 + 1 =
    // 1006, not the nearest free number. The user is told once, and the setting is turned off both
    // in memory and in the old year's stored settings.
    EXPECT_EQ(NaesteFakturanrMedNytAar(regnskab, 0, 1004, svarer), 1006);
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_TRUE(svarer.spurgt()[0].tekst.startsWith(
        QStringLiteral("Du har valgt at arbejde med isolerede fakturanummerserie men den er nu brudt.")));
    EXPECT_FALSE(regnskab.Egenskaber.IsolateFakNrSerie);
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(aar.gammel(), QStringLiteral("IsolateFakNrSerie")), QStringLiteral("0"));
}

// The flag in Tilstand decides here: SetUp has written the next year's status.dat, and its counter
// would otherwise turn 1003 into 1006.
TEST_F(NytAarsTjenesterTest, AMissingNewYearIsToldAndTheProposedNumberStays) {
    regnskab.Tilstand.NytAarMangler = true;
    ScriptetSvarer svarer;
    EXPECT_EQ(NaesteFakturanrMedNytAar(regnskab, 0, 1003, svarer), 1003);
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst,
              QStringLiteral("Bemærk! Du har oprettet et nyt regnskab (nyt år), som er sammenhængende med dette "
                             "regnskab. Det nye regnskab findes ikke, og derfor kan bilag ikke ændres eller oprettes."));
    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Information"));
}

TEST_F(NytAarsTjenesterTest, ACounterIsOnlyRaised) {
    ScriptetSvarer svarer;
    EXPECT_TRUE(OpdaterTaellerINytAar(regnskab.Tilstand, QStringLiteral("SidsteSFakID"), 20, svarer));
    EXPECT_EQ(status(QStringLiteral("SidsteSFakID")), QStringLiteral("20"));
    // True does not mean that something was written: 18 is below the stored 20, so the file stays
    // as it is and the call still succeeds.
    EXPECT_TRUE(OpdaterTaellerINytAar(regnskab.Tilstand, QStringLiteral("SidsteSFakID"), 18, svarer));
    EXPECT_EQ(status(QStringLiteral("SidsteSFakID")), QStringLiteral("20"));
    // A counter the next year has not written yet counts as 0: a next year made before the first
    // document must not give that document's number again.
    ASSERT_TRUE(status(QStringLiteral("HoejesteFak")).isEmpty());
    EXPECT_TRUE(OpdaterTaellerINytAar(regnskab.Tilstand, QStringLiteral("HoejesteFak"), 1, svarer));
    EXPECT_EQ(status(QStringLiteral("HoejesteFak")), QStringLiteral("1"));
    EXPECT_TRUE(svarer.spurgt().empty());
}

TEST_F(NytAarsTjenesterTest, ACounterOfANewYearOpenElsewhereIsNotWritten) {
    // Holds the next year's lock until the test ends, so the service meets a year that is in use.
    // The message must carry the name given when the lock was taken.
    FilLaas andetProgram;
    QString fejl;
    ASSERT_TRUE(LaasRegnskab(aar.ny(), QStringLiteral("Firma 2012"), andetProgram, fejl));
    ScriptetSvarer svarer;
    EXPECT_FALSE(OpdaterTaellerINytAar(regnskab.Tilstand, QStringLiteral("SidsteSFakID"), 20, svarer));
    EXPECT_EQ(status(QStringLiteral("SidsteSFakID")), QStringLiteral("17"));
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_TRUE(svarer.spurgt()[0].tekst.contains(QStringLiteral("Firma 2012")));
}

TEST_F(NytAarsTjenesterTest, StockIsAddedToTheItemOfTheNewYear) {
    QStringList vare = QStringList(32, QString());
    vare[0] = QStringLiteral("ABC-1");
    vare[15] = QStringLiteral("7");
    vare[27] = QStringLiteral("1");
    vare[31] = QStringLiteral("111");
    // ABC-10 stands before ABC-1 in the file, so a search that matched only the start of the id
    // would change the wrong row.
    QStringList anden = vare;
    anden[0] = QStringLiteral("ABC-10");
    anden[27] = QStringLiteral("0");
    ToAar::skrivLinjer(aar.ny() + QStringLiteral("varer.dat"), {anden.join(u','), vare.join(u',')});

    ScriptetSvarer svarer;
    QString ny;
    // The id is found regardless of case, and the amount is added to field 15: 7 + (-2.5) = 4.5.
    // The result is returned through ny and stored with a decimal comma, so the row must be split
    // with Kommafelter and not at every comma.
    EXPECT_TRUE(OpdaterVareINytAar(regnskab.Tilstand, QStringLiteral("abc-1"), 15, ny, false, -2.5, svarer));
    EXPECT_EQ(ny, QStringLiteral("4,5"));
    const QStringList linjer = LaesTekstlinjer(aar.ny() + QStringLiteral("varer.dat"));
    ASSERT_EQ(linjer.size(), 2);
    EXPECT_EQ(linjer[0], anden.join(u','));
    const QStringList felter = Kommafelter(linjer[1]);
    EXPECT_EQ(felter.value(15), QStringLiteral("4,5"));
    // Field 28 was empty in the row written above, so the update sets more than the stock field.
    EXPECT_EQ(felter.value(28), QStringLiteral("1"));
    EXPECT_TRUE(svarer.spurgt().empty());

    // An item the new year lacks is told, unless silent.
    EXPECT_FALSE(OpdaterVareINytAar(regnskab.Tilstand, QStringLiteral("XYZ"), 15, ny, true, 1, svarer));
    EXPECT_TRUE(svarer.spurgt().empty());
    EXPECT_FALSE(OpdaterVareINytAar(regnskab.Tilstand, QStringLiteral("XYZ"), 15, ny, false, 1, svarer));
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, QStringLiteral("Det lykkedes ikke for Kvistborg, at opdatere lager "
                                                       "beholdning i nyt regnskabsår for vare med id: XYZ."));
}

TEST_F(NytAarsTjenesterTest, AnInvoicePaidInTheNewYearIsSettledThere) {
    ToAar::skriv(aar.ny() + QStringLiteral("fakturaer_s.dat"), bilagBytes({1001, 5, 10000, 4000, 100001}));
    ScriptetSvarer svarer;
    // The amount passed in must agree with the record: 10000 counts as settled, 4000 does not,
    // though both figures are in it. An invoice not found there, such as 1002, is not settled and
    // gives no message.
    EXPECT_TRUE(ErBilagUdlignetINytAar(regnskab.Tilstand, 1001, true, 10000, svarer));
    EXPECT_FALSE(ErBilagUdlignetINytAar(regnskab.Tilstand, 1001, true, 4000, svarer));
    EXPECT_FALSE(ErBilagUdlignetINytAar(regnskab.Tilstand, 1002, true, 10000, svarer));
    EXPECT_TRUE(svarer.spurgt().empty());
    // Without the purchase file the check cannot be made: a warning, and no settlement.
    EXPECT_FALSE(ErBilagUdlignetINytAar(regnskab.Tilstand, 77, false, 10000, svarer));
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_TRUE(svarer.spurgt()[0].tekst.startsWith(QStringLiteral(
        "Dette regnskab er knyttet sammen med et nyt regnskabsår, men Kvistborg kunne ikke kontrollere om bilag (77)")));
    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Advarsel"));
}

} // namespace

namespace {

// Rows are handled one by one, so a failed row does not undo those already carried. False
// therefore means that at least one row went to the log, not that nothing was changed.
TEST_F(NytAarsTjenesterTest, AStockAdjustmentIsCarriedAndWhatCannotBeGoesToTheLog) {
    QStringList vare = QStringList(32, QString());
    vare[0] = QStringLiteral("ABC-1");
    vare[15] = QStringLiteral("7");
    vare[31] = QStringLiteral("111");
    ToAar::skrivLinjer(aar.ny() + QStringLiteral("varer.dat"), {vare.join(u',')});
    ToAar::skrivLinjer(aar.ny() + QStringLiteral("lagerreg.dat"), {QStringLiteral("Tidligere")});

    // Row 1 can be carried, row 2 names an item the new year lacks, and row 3 names a known item
    // but has a quantity that is not a number.
    const QStringList blok{QStringLiteral("Lagerregulering"), QStringLiteral("1,ABC-1,Skrue,9,0,3,12,0"),
                           QStringLiteral("2,XYZ,Bolt,1,0,2,3,0"), QStringLiteral("3,ABC-1,Skrue,0,0,tre,0,0")};
    ScriptetSvarer svarer;
    EXPECT_FALSE(OverfoerLagerreguleringTilNytAar(regnskab.Tilstand, blok, 1, svarer));
    // The row is recalculated from the new year's own stock: 9 + 3 = 12 in the old year becomes 7
    // + 3 = 10. The block is added after the existing line, with its heading first.
    EXPECT_EQ(LaesTekstlinjer(aar.ny() + QStringLiteral("lagerreg.dat")),
              (QStringList{QStringLiteral("Tidligere"), QStringLiteral("Lagerregulering"),
                           QStringLiteral("1,ABC-1,Skrue,7,0,3,10,0")}));
    // The log repeats the heading. The unknown item is logged with 0 before, -2 and 2, ending at
    // 0, while the row with the unreadable quantity is logged unchanged.
    EXPECT_EQ(LaesTekstlinjer(aar.ny() + QStringLiteral("lagerreg_fejl.log")),
              (QStringList{QStringLiteral("Lagerregulering"), QStringLiteral("2,XYZ,Bolt,0,-2,2,0,0"),
                           QStringLiteral("3,ABC-1,Skrue,0,0,tre,0,0")}));
    // Only row 1 has moved the stock, from 7 to 10; row 3 has the same item id but adds nothing.
    EXPECT_EQ(Kommafelter(LaesTekstlinjer(aar.ny() + QStringLiteral("varer.dat")).value(0)).value(15),
              QStringLiteral("10"));
    // Two rows failed, but they share one message that points to the log file.
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_TRUE(svarer.spurgt()[0].tekst.startsWith(
        QStringLiteral("Det lykkedes ikke for Kvistborg, at opdatere beholdning i nyt regnskabsår for varer opført i "
                       "logfilen:\r\n\r\n")));
    EXPECT_TRUE(svarer.spurgt()[0].tekst.endsWith(QStringLiteral("lagerreg_fejl.log")));
}

} // namespace
