// Stock regulation and price adjustment: the grids, the recomputation of a row, the percentage
// with its rounding step, the log blocks, and the log written with the items.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "cards_items/item_lists.h"
#include "cards_items/stock_adjustment.h"
#include "common/fixture.h"
#include "common/record_fixtures.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"

using namespace kvist;

namespace {

// Builds stock and price grids from item lines, types into cells as a user would, and checks the
// recomputed rows, the saved item fields and the log. The order matters: a cell is set first,
// GenberegnRaekke then derives the cells that depend on it, and GemJustering turns the finished
// grid into changed items plus a log block. Rows are compared by position, and the three sample
// items cover a positive stock, a back order on a webshop item, and no stock field.
QStringList lagerjusteringVarer() {
    return {test::Varepost({{0, "A1"}, {1, "Skrue"}, {15, "5"}}),
            test::Varepost({{0, "B2"}, {1, "Bolt, lang"}, {15, "-2"}, {27, "1"}}),
            test::Varepost({{0, "C3"}, {1, QString::fromUtf8("Møtrik")}})};
}

} // namespace

TEST(LagerJusteringTest, StockGridRecomputesFromTheChangeOrTheNewStock) {
    // The signed stock field is split in two columns: "5" gives stock 5 and back order 0, while
    // "-2" gives 0 and 2. The new columns start as a copy of the old ones.
    TLagerGitter g = OpretLagergitter(lagerjusteringVarer());
    ASSERT_EQ(g.Raekker.size(), 3);
    EXPECT_EQ(g.Raekker[0], (QStringList{"1", "A1", "Skrue", "5", "0", "0", "5", "0"}));
    EXPECT_EQ(g.Raekker[1], (QStringList{"2", "B2", "Bolt, lang", "0", "2", "0", "0", "2"}));
    EXPECT_EQ(g.Raekker[2].mid(3), (QStringList{"", "", "0", "", ""})) << "no stock field: both empty";

    // Old stock 5, change -8: new stock 0, back order 3.
    g.Raekker[0][LkAendring] = "-8";
    GenberegnRaekke(g, 0, LkAendring, false);
    EXPECT_EQ(g.Raekker[0].mid(5), (QStringList{"-8", "0", "3"}));

    // Back order 2, new stock typed 4: change 6; switching to the change keeps it.
    g.Raekker[1][LkNyBeholdning] = "4";
    // The flag tells which cell was typed and so which one is derived. Here the old stock counts
    // as 0 - 2 = -2, so a new stock of 4 needs a change of 4 - (-2) = 6.
    GenberegnRaekke(g, 1, LkNyBeholdning, true);
    EXPECT_EQ(g.Raekker[1].mid(5), (QStringList{"6", "4", "0"}));
    SkiftIndtastning(g, false);
    EXPECT_EQ(g.Raekker[1].mid(5), (QStringList{"6", "4", "0"}));

    // A back order shows as negative new stock while the new stock is typed, and back.
    SkiftIndtastning(g, true);
    EXPECT_EQ(g.Raekker[0][LkNyBeholdning], "-3");
    SkiftIndtastning(g, false);
    EXPECT_EQ(g.Raekker[0][LkNyBeholdning], "0");
    // An emptied change counts as 0.
    g.Raekker[2][LkAendring] = "";
    GenberegnRaekke(g, 2, LkAendring, false);
    EXPECT_EQ(g.Raekker[2].mid(5), (QStringList{"0", "0", "0"}));
}

TEST(LagerJusteringTest, StockRegulationWritesItsBlockAndTheItemsTogether) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    // The log already has a line, so the comparison below also covers what happens to earlier
    // content.
    SkrivTekstfil(mappe + "lagerreg.dat", {"Tidligere blok"});
    VareLister varer;
    varer.VareListe = lagerjusteringVarer();
    const QStringList foer = varer.VareListe;
    TLagerGitter g = OpretLagergitter(varer.VareListe);
    g.Raekker[0][LkAendring] = "-8";
    GenberegnRaekke(g, 0, LkAendring, false);
    g.Raekker[2][LkAendring] = "0,0"; // typed as 0,0: a change, unlike "0"
    GenberegnRaekke(g, 2, LkAendring, false);

    const QStringList blok = GemJustering(g, mappe, varer, 46000.5);
    const QStringList& vareListe = varer.VareListe;
    EXPECT_EQ(test::laesFil(mappe + "lagerreg.dat"), test::laesFil(KVIST_TEST_DATA "/lager/lagerreg_efter.dat"));
    EXPECT_EQ(blok.size(), 6);
    EXPECT_EQ(HentFelt(vareListe[0], 15), "-3");
    EXPECT_EQ(vareListe[1], foer[1]) << "a change of \"0\" is not written";
    // This item had no stock field, so the "0" can only come from the saved row.
    EXPECT_EQ(HentFelt(vareListe[2], 15), "0");
    EXPECT_EQ(HentFelt(vareListe[0], 28), "") << "no webshop item";
    EXPECT_EQ(LaesTekstfil(mappe + "varer.dat"), vareListe) << "the items are written with the log";

    // A log that cannot be written leaves every item as it was, in the list and in the file.
    VareLister igen;
    igen.VareListe = foer;
    // A directory with the log's name stands where the file would go, so it cannot be opened for
    // writing.
    ASSERT_TRUE(QDir().mkpath(mappe + "fejl/lagerreg.dat"));
    EXPECT_ANY_THROW(GemJustering(g, mappe + "fejl", igen, 46000.5));
    EXPECT_EQ(igen.VareListe, foer);
    EXPECT_FALSE(QFileInfo::exists(mappe + "fejl/varer.dat"));
}

TEST(LagerJusteringTest, PercentageRoundsToTheStep) {
    struct Sag {
        const char* gammel;
        const char* procent;
        const char* trin;
        const char* ny;
    };
    // With a step, the raised price goes to the nearest multiple: 11,25 lies midway between 11,00
    // and 11,50 and goes down, 11,26 goes up. A step of 0,00 leaves the price unrounded, and a
    // negative step acts like its positive value.
    const Sag sager[] = {
        {"10,00", "10", "0,00", "11,00"},  {"10,20", "10", "0,50", "11,00"}, // 11,22: 22 øre down
        {"11,25", "0", "0,50", "11,00"},   {"11,26", "0", "0,50", "11,50"},  // a half rounds down
        {"10,00", "-100", "0,00", "0,00"}, {"", "10", "0,00", "x"},          // no price: untouched
        {"11,26", "0", "-0,50", "11,50"},  {"1.234,56", "0", "1,00", "1.235,00"},
    };
    for (const Sag& s : sager) {
        TLagerGitter g = OpretPrisgitter({test::Varepost({{0, "A"}, {6, s.gammel}})}, "DKK");
        // The marker shows whether the cell was written: a priced row must replace it, and the row
        // without an old price must keep it.
        g.Raekker[0][PkKoebNy] = "x";
        ScriptetSvarer svarer;
        // These arguments set the new purchase price from the old purchase price, in the base
        // currency at index 0.
        EXPECT_TRUE(JusterPriser(g, s.procent, false, true, 0, s.trin, svarer));
        EXPECT_EQ(g.Raekker[0][PkKoebNy], QString::fromUtf8(s.ny)) << s.gammel << " " << s.procent << " " << s.trin;
        // Run twice, the percentage applies once: the source is the old price.
        JusterPriser(g, s.procent, false, true, 0, s.trin, svarer);
        EXPECT_EQ(g.Raekker[0][PkKoebNy], QString::fromUtf8(s.ny));
    }

    TLagerGitter g = OpretPrisgitter({test::Varepost({{0, "A"}, {6, "10,00"}})}, "DKK");
    ScriptetSvarer svarer;
    EXPECT_FALSE(JusterPriser(g, "ti", false, true, 0, "0,00", svarer));
    // Stops the test here if nothing was asked, since the next check reads the first entry.
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, QString::fromUtf8("Den angivne Procent, \"ti\", er ikke gyldig."));
    EXPECT_EQ(g.Raekker[0][PkKoebNy], "10,00");
}

TEST(LagerJusteringTest, PriceGridHasAColumnPairPerCurrencyAndWritesThem) {
    // Field 14 is comma text within comma text: an outer list with one inner list per currency,
    // holding the code and then the price. Even a single currency needs both layers.
    const QString eur = SkrivKommatekst({SkrivKommatekst({"EUR", "2,00", "", "", "", ""})});
    const QString sek = SkrivKommatekst({SkrivKommatekst({"SEK", "15,00", "", "", "", ""})});
    QStringList vareListe{test::Varepost({{0, "A"}, {1, "Et"}, {3, "20,00"}, {6, "10,00"}, {14, eur}, {27, "1"}}),
                          test::Varepost({{0, "B"}, {1, "To"}, {3, "30,00"}, {6, "12,00"}, {14, sek}})};
    TLagerGitter g = OpretPrisgitter(vareListe, "DKK");
    // The base currency comes first, so further currencies start at index 1. Currency i has its
    // old price in column 5 + 2i and its new one in 6 + 2i, which puts EUR in 7 and 8.
    EXPECT_EQ(g.Valutaer, (QStringList{"DKK", "EUR", "SEK"}));
    EXPECT_EQ(g.Titler.mid(7), (QStringList{" EUR", " EUR, ny", " SEK", " SEK, ny"}));
    EXPECT_EQ(g.Raekker[0].mid(3), (QStringList{"10,00", "10,00", "20,00", "20,00", "2,00", "2,00", "", ""}));
    EXPECT_EQ(g.Raekker[1].mid(7), (QStringList{"", "", "15,00", "15,00"}));

    // A sales price in EUR from the purchase price asks first; No computes nothing.
    ScriptetSvarer nej;
    nej.svar(IDNO);
    EXPECT_FALSE(JusterPriser(g, "10", true, true, 1, "0,00", nej));
    ASSERT_EQ(nej.spurgt().size(), 1u);
    EXPECT_EQ(nej.spurgt()[0].titel, "Forskellig valuta");
    ScriptetSvarer ja;
    ja.svar(IDYES);
    ASSERT_TRUE(JusterPriser(g, "10", true, true, 1, "0,00", ja));
    // The purchase price is raised without any exchange rate: 10,00 in DKK becomes 11,00 in EUR,
    // and the old 2,00 plays no part.
    EXPECT_EQ(g.Raekker[0][8], "11,00");
    EXPECT_EQ(g.Raekker[1][8], "13,20") << "an item without an EUR price gets one";
    g.Raekker[0][PkKoebNy] = "9,5";
    // Recomputing a price row also puts the typed price in two-decimal form.
    GenberegnRaekke(g, 0, PkKoebNy, false);
    EXPECT_EQ(g.Raekker[0][PkKoebNy], "9,50");

    test::TempEnvironment env;
    VareLister varer;
    varer.VareListe = vareListe;
    GemJustering(g, env.dataFolder(), varer, 46000);
    vareListe = varer.VareListe;
    EXPECT_EQ(HentFelt(vareListe[0], 6), "9,50");
    EXPECT_EQ(HentFelt(vareListe[0], 28), "1") << "a webshop item is marked changed";
    EXPECT_EQ(HentFelt(vareListe[0], 14), SkrivKommatekst({SkrivKommatekst({"EUR", "11,00", "", "", "", ""})}));
    // The new currency is added after the existing SEK entry, which stays unchanged.
    EXPECT_EQ(HentFelt(vareListe[1], 14), SkrivKommatekst({SkrivKommatekst({"SEK", "15,00", "", "", "", ""}),
                                                            SkrivKommatekst({"EUR", "13,20", "", "", "", ""})}));
    const QStringList log = LaesTekstfil(env.dataFolder() + "prisjust.dat");
    ASSERT_EQ(log.size(), 6);
    // The count leaves out the leading row number column, so 10 goes with 11 titles. The currency
    // titles lose the leading space they have in the grid.
    EXPECT_EQ(log.mid(2, 2), (QStringList{"10", QString::fromUtf8("\" \",Nr.,Navn,Købspris,\"Købspris, ny\",Salgspris,"
                                                                   "\"Salgspris, ny\",EUR,\"EUR, ny\",SEK,\"SEK, ny\"")}));
    EXPECT_EQ(LeesKommatekst(log[4]).size(), 11);
}

TEST(LagerJusteringTest, APriceBlockWithoutFurtherCurrenciesHasSixColumns) {
    const TLagerGitter g = OpretPrisgitter({test::Varepost({{0, "A"}, {6, "1,00"}})}, "DKK");
    const QStringList blok = LogBlok(g, 1);
    // Number, name and two price pairs make 6, and the row itself has 7 fields with its row
    // number.
    EXPECT_EQ(blok.at(2), "6");
    EXPECT_EQ(LeesKommatekst(blok.at(4)).size(), 7);
}
