// The items of an open set: loading (old files converted, damaged records repaired), lookup,
// sorted insertion, the stock selections, a row as the list shows it, sorting and deleting.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "cards_items/item_lists.h"
#include "cards_items/item_records.h"
#include "common/fixture.h"
#include "common/record_fixtures.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"

using namespace kvist;

namespace {

QStringList numre(const QStringList& linjer) {
    QStringList n;
    for (const QString& l : linjer)
        n << HentFelt(l, 0);
    return n;
}

QByteArray ansi(const char* utf8) {
    return toAnsi(QString::fromUtf8(utf8));
}

} // namespace

TEST(VarefilTest, OldSalesAndPurchaseFilesAreMergedIntoOneItemFile) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    env.writeFile("data/varer_s.dat", ansi("A1,Æbler,kg,\"12,50\",1000\r\nB2,Pærer,stk,\"3,00\",1000\r\n"));
    env.writeFile("data/varenr_s.dat", "A1\r\nB2\r\n");
    // B2 is bought as well; C3 only bought. The old records end in a field of their own.
    env.writeFile("data/varer_k.dat",
                  ansi("B2,\"Pærer ind\",stk,\"1,75\",2000,x\r\nC3,Kasser,stk,\"9,00\",2000,x\r\n"));
    env.writeFile("data/varenr_k.dat", "B2\r\nC3\r\n");

    QStringList liste;
    ScriptetSvarer svarer;
    ASSERT_TRUE(IndlaesVarer(mappe, liste, svarer));

    for (const char* gammel : {"varer_s.dat", "varenr_s.dat", "varer_k.dat", "varenr_k.dat"})
        EXPECT_FALSE(QFile::exists(mappe + gammel)) << gammel;
    ASSERT_EQ(numre(liste), (QStringList{"A1", "B2", "C3"}));
    // The merged item: sales name "/" purchase name, the purchase price and account of the purchase
    // item; the rebuilt flags mark it both purchase and sales item.
    const QStringList b2 = LeesKommatekst(liste.at(1));
    ASSERT_EQ(b2.size(), 32);
    EXPECT_EQ(b2.at(1), QString::fromUtf8("Pærer/Pærer ind"));
    EXPECT_EQ(b2.at(3), "3,00");
    EXPECT_EQ(b2.at(6), "1,75");
    EXPECT_EQ(b2.at(7), "2000");
    EXPECT_EQ(b2.at(31), "111");
    // The purchase-only item: its price and account moved to the purchase fields.
    const QStringList c3 = LeesKommatekst(liste.at(2));
    EXPECT_EQ(c3.at(3), "");
    EXPECT_EQ(c3.at(5), "stk");
    EXPECT_EQ(c3.at(6), "9,00");
    EXPECT_EQ(c3.at(7), "2000");
    EXPECT_EQ(c3.at(31), "101");
    EXPECT_EQ(LeesKommatekst(liste.at(0)).at(31), "011");

    // The file holds the repaired list, Windows-1252 and CR LF.
    QByteArray forventet;
    for (const QString& l : liste)
        forventet += toAnsi(l) + "\r\n";
    EXPECT_EQ(env.readFile("data/varer.dat"), forventet);
    EXPECT_TRUE(env.readFile("data/varer.dat").contains(ansi("Pærer/Pærer ind")));

    // One notice of the conversion, then one message naming every record rebuilt (their flags were
    // no flags).
    ASSERT_FALSE(svarer.spurgt().empty());
    EXPECT_EQ(svarer.spurgt().front().titel, "Konvertering af filer");
    EXPECT_TRUE(svarer.spurgt().front().tekst.contains("\r\rDu bør gennemgå"));
    ASSERT_EQ(svarer.spurgt().size(), 2u);
    EXPECT_EQ(svarer.spurgt().back().tekst.count("er blevet beskadiget"), 3);
}

TEST(VarefilTest, LoadRepairsEachRecordAndWritesTheFileBack) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    QStringList kort(20);
    kort[0] = "K20";
    kort[19] = "101";
    QStringList skadet(32);
    skadet[0] = "S32";
    skadet[1] = "Skadet";
    skadet[3] = "5,00";
    skadet[22] = "note";
    skadet[31] = "ab";
    QStringList lang(33);
    lang[0] = "L33";
    lang[32] = "xy";
    env.writeFile("data/varer.dat", toAnsi(SkrivKommatekst(kort) + "\r\n" + SkrivKommatekst(skadet) + "\r\n" +
                                           SkrivKommatekst(lang) + "\r\n"));
    QStringList liste;
    ScriptetSvarer svarer;
    ASSERT_TRUE(IndlaesVarer(mappe, liste, svarer));
    ASSERT_EQ(liste.size(), 3);

    const QStringList k = LeesKommatekst(liste.at(0));
    ASSERT_EQ(k.size(), 32);
    EXPECT_EQ(k.at(19), "");
    EXPECT_EQ(k.at(31), "101");
    const QStringList s = LeesKommatekst(liste.at(1));
    // The old layout's notes are quote-cleaned, then the bad flags are added to them.
    EXPECT_EQ(s.at(22), "\"note\"\"ab\"");
    EXPECT_EQ(s.at(31), "011");
    EXPECT_EQ(LeesKommatekst(liste.at(2)), lang) << "33 fields without flags stay as they are";

    // Only the damaged record is told.
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt().front().tekst,
              QString::fromUtf8("Vare med id: S32, og navn: Skadet, er blevet beskadiget. Programmet har forsøgt at "
                                "rette fejlen, skal du kontrollere indstillingerne af varen."));
    EXPECT_EQ(env.readFile("data/varer.dat"),
              toAnsi(liste.at(0) + "\r\n" + liste.at(1) + "\r\n" + liste.at(2) + "\r\n"));
}

TEST(VarefilTest, AMissingFileIsAnEmptyListAndAnUnreadableOneFailsWithoutWriting) {
    test::TempEnvironment env;
    QStringList liste{"gammel"};
    ScriptetSvarer svarer;
    ASSERT_TRUE(IndlaesVarer(env.dataFolder(), liste, svarer));
    EXPECT_TRUE(liste.isEmpty());
    EXPECT_FALSE(QFile::exists(env.dataFolder() + "varer.dat"));

    // A folder in the place of the file cannot be read: false with the reason, nothing changed.
    ASSERT_TRUE(QDir().mkpath(env.dataFolder() + "varer.dat"));
    liste = QStringList{"gammel"};
    QString fejl;
    EXPECT_FALSE(IndlaesVarer(env.dataFolder(), liste, svarer, &fejl));
    EXPECT_EQ(liste, QStringList{"gammel"});
    EXPECT_TRUE(fejl.contains("varer.dat")) << fejl.toStdString();
    EXPECT_TRUE(svarer.spurgt().empty());
}

TEST(VarefilTest, LookupIgnoresCaseAndDecodesTheNumber) {
    const QStringList liste{test::Varepost({{0, "AB"}}), test::Varepost({{0, "C 1"}}),
                            test::Varepost({{0, "D,2"}}), test::Varepost({{0, "E\"3"}}),
                            test::Varepost({{0, "ab"}})};
    struct Sag {
        const char* nr;
        int indeks;
    };
    const Sag sager[] = {{"ab", 0}, {"AB", 0}, {"c 1", 1}, {"D,2", 2}, {"e\"3", 3}, {"X", -1}, {"", -1}};
    for (const Sag& s : sager)
        EXPECT_EQ(FindVare(liste, s.nr), s.indeks) << s.nr;
}

TEST(VarefilTest, SortedInsertionGoesBeforeTheFirstEqualNumber) {
    QStringList liste{test::Varepost({{0, "A1"}, {1, "a"}}), test::Varepost({{0, "B2"}, {1, "b"}}),
                      test::Varepost({{0, "C3"}})};
    IndsaetVareSorteret("b2", test::Varepost({{0, "b2"}, {1, "ny"}}), liste);
    EXPECT_EQ(numre(liste), (QStringList{"A1", "b2", "B2", "C3"}));
    IndsaetVareSorteret("Z", test::Varepost({{0, "Z"}}), liste);
    IndsaetVareSorteret("0", test::Varepost({{0, "0"}}), liste);
    EXPECT_EQ(numre(liste), (QStringList{"0", "A1", "b2", "B2", "C3", "Z"}));

    QStringList usorteret{test::Varepost({{0, QString::fromUtf8("Å")}}), test::Varepost({{0, "b"}}),
                          test::Varepost({{0, "A"}}), test::Varepost({{0, QString::fromUtf8("Æ")}})};
    SorterVarer(usorteret);
    EXPECT_EQ(numre(usorteret), (QStringList{"A", "b", QString::fromUtf8("Æ"), QString::fromUtf8("Å")}));
}

TEST(VarefilTest, StockSelectionsCompareMinimumWithStockAndReserved) {
    // number, minimum, stock, reserved, flags
    const QStringList liste{
        test::Varepost({{0, "UNDER"}, {12, "5"}, {15, "3"}, {16, "0"}}),  // below on stock alone
        test::Varepost({{0, "RES"}, {12, "5"}, {15, "6"}, {16, "2"}}),    // reached with the reserved only
        test::Varepost({{0, "OK"}, {12, "5"}, {15, "9"}, {16, "2"}}),     // above both
        test::Varepost({{0, "HALV"}, {12, "2,5"}, {15, "0"}}),            // minimum no whole number
        test::Varepost({{0, "INGEN"}, {12, "0"}, {15, "0"}}),             // no minimum
        test::Varepost({{0, "UDEN"}, {12, "5"}, {15, "0"}, {31, "110"}}), // no stock control
        test::Varepost({{0, "TEKST"}, {12, "4"}, {15, "x"}, {16, "y"}}),  // stock no number: 0
    };
    EXPECT_EQ(numre(Lagerudvalg(liste, 0)), (QStringList{"UNDER", "RES", "OK", "HALV", "INGEN", "TEKST"}));
    EXPECT_EQ(numre(Lagerudvalg(liste, 1)), (QStringList{"UNDER", "RES", "TEKST"}));
    EXPECT_EQ(numre(Lagerudvalg(liste, 2)), (QStringList{"RES"}));
    EXPECT_EQ(numre(Lagerudvalg(liste, 3)), (QStringList{"UNDER", "TEKST"}));

    EXPECT_TRUE(VareHarLagerstyring(liste, 0));
    EXPECT_FALSE(VareHarLagerstyring(liste, 5));
    EXPECT_FALSE(VareHarLagerstyring(liste, -1));
    EXPECT_EQ(
        numre(VarerIGruppe(
            {test::Varepost({{0, "1"}, {8, "Frugt"}}), test::Varepost({{0, "2"}, {8, "frugt"}})}, "Frugt")),
        QStringList{"1"});
}

TEST(VarefilTest, ARowShowsStockAndBackOrderPricesAndItsStatePicture) {
    struct Sag {
        const char* beholdning;
        const char* vist;
        const char* restordre;
    };
    const Sag sager[] = {{"-3", "0", "3"}, {"0", "0", "0"}, {"", "", ""}, {"x", "", ""}, {"7,5", "7,5", "0"}};
    for (const Sag& s : sager) {
        const TVareraekke r = VisVare(test::Varepost({{0, "V"}, {15, s.beholdning}}), "DKK", {});
        ASSERT_EQ(r.celler.size(), 12);
        EXPECT_EQ(r.celler.at(5), s.vist) << s.beholdning;
        EXPECT_EQ(r.celler.at(6), s.restordre) << s.beholdning;
    }

    // The purchase price in another currency is shown in the base currency at that rate.
    const VareKurs kurs = [](const QString& v) -> std::optional<double> {
        if (v == "EUR") return 745.0;
        return std::nullopt;
    };
    const QString linje =
        test::Varepost({{0, "V1"},
                        {1, "Vin"},
                        {3, "100,00"},
                        {6, "10,01"},
                        {13, "EUR"},
                        {14, SkrivKommatekst({SkrivKommatekst({"EURO", "13,50", "Wine", "1010", "", "stk"}),
                                              SkrivKommatekst({"SEK", "150,00"})})},
                        {27, "1"}});
    const TVareraekke r = VisVare(linje, "DKK", kurs);
    EXPECT_EQ(r.celler.at(3), "74,57") << "10,01 x 7,45, halves away from zero";
    EXPECT_EQ(r.celler.at(4), "100,00");
    EXPECT_EQ(r.celler.at(11), "Ja");
    ASSERT_EQ(r.valutapriser.size(), 2);
    EXPECT_EQ(r.valutapriser.at(0), (std::pair<QString, QString>{"EUR", "13,50"}));
    EXPECT_EQ(r.valutapriser.at(1), (std::pair<QString, QString>{"SEK", "150,00"}));
    // An unknown rate or the base currency shows the price as written.
    EXPECT_EQ(VisVare(test::Varepost({{6, "10,01"}, {13, "USD"}}), "DKK", kurs).celler.at(3), "10,01");
    EXPECT_EQ(VisVare(test::Varepost({{6, "10,01"}, {13, "DKK"}}), "DKK", kurs).celler.at(3), "10,01");

    struct Tilstand {
        const char* minimum;
        const char* beholdning;
        const char* reserveret;
        int billede;
    };
    const Tilstand tilstande[] = {{"", "1", "", -1},   {"0", "1", "", -1},  {"5", "4", "0", 3},
                                  {"5", "6", "2", 2},  {"5", "7", "2", 1},  {"2,5", "2", "", 3}};
    for (const Tilstand& t : tilstande)
        EXPECT_EQ(
            VisVare(test::Varepost({{12, t.minimum}, {15, t.beholdning}, {16, t.reserveret}}), "DKK", {})
                .tilstand,
            t.billede)
            << t.minimum << "/" << t.beholdning << "/" << t.reserveret;
}

TEST(VarefilTest, SortingByAColumnComparesItsFieldByKind) {
    EXPECT_EQ(VaresorteringsFelt(4), 3);
    EXPECT_EQ(VaresorteringsFelt(5), VaresorteringsFelt(6));
    EXPECT_EQ(VaresorteringsFelt(12), 14);
    QStringList liste{test::Varepost({{0, "A"}, {3, "100,00"}, {10, "20"}}),
                      test::Varepost({{0, "B"}, {3, "9,50"}, {10, "3"}}),
                      test::Varepost({{0, "C"}, {3, "1.000,00"}, {10, "100"}})};
    SorterVareliste(liste, 3, false);
    EXPECT_EQ(numre(liste), (QStringList{"B", "A", "C"})) << "amounts, not text";
    SorterVareliste(liste, 3, true);
    EXPECT_EQ(numre(liste), (QStringList{"C", "A", "B"}));
    SorterVareliste(liste, 10, false);
    EXPECT_EQ(numre(liste), (QStringList{"B", "A", "C"})) << "supplier numbers as whole numbers";

    // Field 14: the price in the currency of the column.
    QStringList valuta{test::Varepost({{0, "X"}, {14, SkrivKommatekst({SkrivKommatekst({"EUR", "5,00"})})}}),
                       test::Varepost({{0, "Y"},
                                       {14, SkrivKommatekst({SkrivKommatekst({"SEK", "1,00"}),
                                                             SkrivKommatekst({"EUR", "2,00"})})}})};
    SorterVareliste(valuta, 14, false, "EUR");
    EXPECT_EQ(numre(valuta), (QStringList{"Y", "X"}));
}

TEST(VarefilTest, DeletingSelectedItemsAsksTwiceAndKeepsItemsWithStock) {
    VareLister v;
    v.VareListe = {test::Varepost({{0, "A"}, {15, "0"}, {27, "1"}}),
                   test::Varepost({{0, "B"}, {1, "Bolt"}, {15, "2"}}),
                   test::Varepost({{0, "C"}, {15, "-1"}})};
    v.VareSoegeresultat = {v.VareListe.at(0)};
    ScriptetSvarer svarer;
    svarer.svar(IDYES);
    svarer.svar(IDYES);
    EXPECT_EQ(SletValgteVarer(QStringList(v.VareListe), v, true, svarer), 2);
    EXPECT_EQ(numre(v.VareListe), QStringList{"B"});
    EXPECT_TRUE(v.VareSoegeresultat.isEmpty());
    EXPECT_EQ(v.WebshopSletninger, QStringList{"A"});
    ASSERT_EQ(svarer.spurgt().size(), 3u);
    EXPECT_EQ(svarer.spurgt().at(0).tekst, QString::fromUtf8("Ønsker du at slette 3 markerede varer?"));
    EXPECT_EQ(svarer.spurgt().at(1).titel, QString::fromUtf8("Bekræft sletning"));
    EXPECT_EQ(svarer.spurgt().at(1).tekst,
              QString::fromUtf8(
                  "Du er ved at slette 3 Varer. Handlingen kan ikke fortrydes. Ønsker du at fortsætte?"));
    EXPECT_EQ(svarer.spurgt().at(2).tekst,
              QString::fromUtf8("Varenr. B, Bolt kan ikke slettes, da beholdningen ikke er 0."));

    // No to the first question (one item) deletes nothing; a second question is not asked for one.
    ScriptetSvarer nej;
    nej.svar(IDNO);
    EXPECT_EQ(SletValgteVarer({v.VareListe.at(0)}, v, false, nej), 0);
    ASSERT_EQ(nej.spurgt().size(), 1u);
    EXPECT_EQ(nej.spurgt().at(0).tekst, QString::fromUtf8("Ønsker du at slette 1 markeret vare?"));
    EXPECT_EQ(v.VareListe.size(), 1);
}

// Two items with one number (the first a stray copy): each chosen row deletes its own record, never
// the first item of its number; two records written alike are two rows and both go.
TEST(VarefilTest, DeletingSelectedItemsTakesEachRowsOwnRecord) {
    const QString falsk = test::Varepost({{0, "A1"}, {1, "Forkert"}});
    const QString valgt = test::Varepost({{0, "a1"}, {1, "Valgt"}});
    for (const bool anden : {true, false}) {
        SCOPED_TRACE(anden ? "the second chosen" : "the first chosen");
        VareLister v;
        v.VareListe = {falsk, valgt, test::Varepost({{0, "B2"}})};
        ScriptetSvarer ja;
        ja.svar(IDYES);
        EXPECT_EQ(SletValgteVarer({anden ? valgt : falsk}, v, false, ja), 1);
        EXPECT_EQ(v.VareListe, (QStringList{anden ? falsk : valgt, test::Varepost({{0, "B2"}})}));
    }
    VareLister v;
    v.VareListe = {falsk, falsk, valgt};
    ScriptetSvarer ja;
    ja.svar(IDYES);
    ja.svar(IDYES);
    EXPECT_EQ(SletValgteVarer({falsk, falsk}, v, false, ja), 2);
    EXPECT_EQ(v.VareListe, QStringList{valgt});
}

TEST(VarefilTest, DeletingAGroupChecksAllFirstThenDeletesAllOrNone) {
    VareLister v;
    v.VareListe = {test::Varepost({{0, "1"}, {8, "G"}}),
                   test::Varepost({{0, "2"}, {8, "G"}, {15, "x"}}),
                   test::Varepost({{0, "3"}, {8, "G"}, {15, "4"}}),
                   test::Varepost({{0, "4"}, {8, "H"}}),
                   test::Varepost({{0, "5"}, {8, "G"}}),
                   test::Varepost({{0, "6"}, {8, "g"}}),
                   test::Varepost({{0, "7"}})};
    // The group's items from the last to the first, case counting ("g" is another group); an empty
    // key names no group and takes nothing, not the items without one.
    EXPECT_EQ(VarerMedFelt(8, "G", v.VareListe), (std::vector<int>{4, 2, 1, 0}));
    EXPECT_TRUE(VarerMedFelt(8, "", v.VareListe).empty());
    EXPECT_TRUE(VarerMedFelt(10, "", v.VareListe).empty());
    ScriptetSvarer svarer;
    // 3 has stock: none of the group goes, not even 5 after it in the list (all or none).
    const QStringList foer = v.VareListe;
    EXPECT_EQ(SletVarer(VarerMedFelt(8, "G", v.VareListe), v, false, svarer), 0);
    EXPECT_EQ(v.VareListe, foer);
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_TRUE(svarer.spurgt().front().tekst.startsWith("Varenr. 3,"));
    // Without it the whole group goes (2's stock is no number: it may go).
    v.VareListe.removeAt(2);
    EXPECT_EQ(SletVarer(VarerMedFelt(8, "G", v.VareListe), v, false, svarer), 3);
    EXPECT_EQ(numre(v.VareListe), (QStringList{"4", "6", "7"}));
    // The items given go by their places, whatever their fields: only 7, not 4 beside it.
    EXPECT_EQ(SletVarer({2}, v, false, svarer), 1);
    EXPECT_EQ(numre(v.VareListe), (QStringList{"4", "6"}));
}

TEST(VarefilTest, GroupsAreKeptInTheSetFileBesideItsOtherKeys) {
    test::TempEnvironment env;
    env.writeFile("data/regnskab.dat", "Navn=Firma\r\n");
    EXPECT_TRUE(LaesVaregrupper(env.dataFolder()).isEmpty());
    GemVaregrupper(env.dataFolder(), {"Frugt", "Grønt og rødt", "Ny \"x\""});
    const QByteArray bytes = env.readFile("data/regnskab.dat");
    EXPECT_TRUE(bytes.contains("Navn=Firma\r\n"));
    EXPECT_TRUE(bytes.contains(ansi("Varegrupper=Frugt,\"Grønt og rødt\",\"Ny \"\"x\"\"\"\r\n")))
        << bytes.toStdString();
    EXPECT_EQ(LaesVaregrupper(env.dataFolder()),
              (QStringList{"Frugt", QString::fromUtf8("Grønt og rødt"), "Ny \"x\""}));
}

TEST(VarefilTest, MovingItemsToAGroupFindsEachExactLineAndRepairsIt) {
    VareLister varer;
    const QString a1 = test::Varepost({{0, "A1"}, {8, "Frugt"}});
    const QString b2 = test::Varepost({{0, "B2"}, {8, "Jern"}});
    // A short record, as an older version left it: moved, it is written back whole.
    const QString c3 = QStringLiteral("C3,Kasser");
    varer.VareListe = {a1, b2, c3};
    varer.VareSoegeresultat = {b2};
    // A line that was changed since it was shown (another stock figure) is not the item's line.
    const QString gammelB2 = test::Varepost({{0, "B2"}, {8, "Jern"}, {15, "4"}});

    EXPECT_EQ(FlytVarerTilGruppe({b2, c3, gammelB2}, QString::fromUtf8("Grønt"), varer), 2);
    EXPECT_EQ(varer.VareListe.at(0), a1) << "an item not chosen keeps its group";
    EXPECT_EQ(HentFelt(varer.VareListe.at(1), 8), QString::fromUtf8("Grønt"));
    const QStringList c3felter = LeesKommatekst(varer.VareListe.at(2));
    EXPECT_EQ(c3felter.size(), 32);
    EXPECT_EQ(c3felter.value(1), "Kasser");
    EXPECT_EQ(c3felter.value(8), QString::fromUtf8("Grønt"));
    // The search result shows the moved item with its new group.
    EXPECT_EQ(varer.VareSoegeresultat, QStringList{varer.VareListe.at(1)});
    EXPECT_EQ(FlytVarerTilGruppe({gammelB2}, "Jern", varer), 0);
}
