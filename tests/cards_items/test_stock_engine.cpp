// The stock engine: stock, reserved and ordered quantities and sales figures per document kind
// and mode, the notes about back orders and minimum stock, bills of materials, all lines or none,
// the linked next year, and the shortfall warnings of the document checks.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "cards_items/item_lists.h"
#include "cards_items/item_records.h"
#include "cards_items/stock_engine.h"
#include "common/record_fixtures.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"

using namespace kvist;

namespace {

QString felt(const VareLister& v, int indeks, int nr) {
    return HentFelt(v.VareListe.at(indeks), nr);
}

constexpr double kNu = 46000.5;

TLagerKontekst kontekst(bool lagerstyring = true) {
    TLagerKontekst k;
    k.Lagerstyring = lagerstyring;
    k.Nu = [] { return kNu; };
    return k;
}

TLagerBilag bilag(int art, bool reserver = false, bool negativ = false, double kurs = 100) {
    TLagerBilag b;
    b.Art = art;
    b.Reserver = reserver;
    b.Negativ = negativ;
    b.Kurs = kurs;
    return b;
}

} // namespace

TEST(LagermotorTest, EachKindAndModeChangesItsFields) {
    const QString nu = FloatToStr(kNu);
    const struct {
        const char* navn;
        TLagerBilag b;
        bool lagerstyring;
        const char* flag;
        const char *antal, *netto;
        // expected: stock, reserved, ordered, last purchase, last sale, units sold, amount sold
        const char *lager, *reserveret, *bestilt, *koebt, *solgt, *enheder, *beloeb;
    } tilfaelde[] = {
        {"invoice", bilag(0), true, "111", "2", "250,00", "3", "1", "4", "", "NU", "9", "1.250,00"},
        // Taking a posted line back takes its units and its amount back.
        {"invoice taken back", bilag(0, false, true), true, "111", "2", "250,00", "7", "1", "4", "", "NU", "5",
         "750,00"},
        {"order", bilag(0, true), true, "111", "2", "250,00", "5", "3", "4", "", "", "7", "1.000,00"},
        {"order taken back", bilag(0, true, true), true, "111", "1", "", "5", "0", "4", "", "", "7", "1.000,00"},
        {"credit note", bilag(1), true, "111", "1", "100,00", "6", "1", "4", "", "", "6", "900,00"},
        {"sales credit note reserved", bilag(1, true), true, "111", "1", "", "5", "0", "4", "", "", "7", "1.000,00"},
        {"purchase", bilag(2), true, "111", "3", "50,00", "8", "1", "4", "NU", "", "7", "1.000,00"},
        {"purchase order", bilag(2, true), true, "111", "3", "", "5", "1", "7", "", "", "7", "1.000,00"},
        {"purchase credit note", bilag(3), true, "111", "1", "50,00", "4", "1", "4", "", "", "7", "1.000,00"},
        {"purchase credit note ordered", bilag(3, true), true, "111", "1", "", "5", "1", "3", "", "", "7",
         "1.000,00"},
        // The amount sold in base currency, by the document's rate.
        {"invoice in EUR", bilag(0, false, false, 745.5), true, "111", "1", "100,00", "4", "1", "4", "", "NU", "8",
         "1.745,50"},
        // 64-bit øre: far beyond 21.474.836,47.
        {"large invoice", bilag(0), true, "111", "1", "30.000.000,00", "4", "1", "4", "", "NU", "8",
         "30.001.000,00"},
        // Without stock control, in the settings or on the item, only the statistics change.
        {"settings off", bilag(0), false, "111", "2", "250,00", "5", "1", "4", "", "NU", "9", "1.250,00"},
        {"item off", bilag(0), true, "110", "2", "250,00", "5", "1", "4", "", "NU", "9", "1.250,00"},
        // An empty quantity is one; a decimal in the user's format.
        {"no quantity", bilag(0), true, "111", "", "", "4", "1", "4", "", "NU", "8", "1.000,00"},
        {"decimal", bilag(2), true, "111", "0,5", "", "5,5", "1", "4", "NU", "", "7", "1.000,00"},
        // An offer changes nothing.
        {"offer", bilag(12), true, "111", "2", "250,00", "5", "1", "4", "", "", "7", "1.000,00"},
        {"offer reserved", bilag(12, true), true, "111", "2", "", "5", "1", "4", "", "", "7", "1.000,00"},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        VareLister varer;
        varer.VareListe = {test::Varepost({{0, "A1"},
                                           {15, "5"},
                                           {16, "1"},
                                           {17, "4"},
                                           {20, "7"},
                                           {21, "1.000,00"},
                                           {31, QString::fromUtf8(t.flag)}})};
        ScriptetSvarer svarer;
        OpdaterLagerForBilag(
            SkrivKommatekst({test::Lagerlinje("a1", QString::fromUtf8(t.antal), QString::fromUtf8(t.netto))}),
            t.b, varer, kontekst(t.lagerstyring), svarer);
        const auto forvent = [&](const char* v) { return QString::fromUtf8(v) == "NU" ? nu : QString::fromUtf8(v); };
        EXPECT_EQ(felt(varer, 0, 15), forvent(t.lager));
        EXPECT_EQ(felt(varer, 0, 16), forvent(t.reserveret));
        EXPECT_EQ(felt(varer, 0, 17), forvent(t.bestilt));
        EXPECT_EQ(felt(varer, 0, 18), forvent(t.koebt));
        EXPECT_EQ(felt(varer, 0, 19), forvent(t.solgt));
        EXPECT_EQ(felt(varer, 0, 20), forvent(t.enheder));
        EXPECT_EQ(felt(varer, 0, 21), forvent(t.beloeb));
        EXPECT_TRUE(svarer.beskeder().isEmpty());
    }
}

TEST(LagermotorTest, StoringAnOrderAgainTakesTheOldQuantitiesBackFirst) {
    VareLister varer;
    varer.VareListe = {test::Varepost({{0, "A1"}, {16, "0"}}), test::Varepost({{0, "B2"}, {16, "1"}})};
    varer.VisteVarer = varer.VareListe;
    ScriptetSvarer svarer;
    const QString gamle = SkrivKommatekst({test::Lagerlinje("A1", "2"), test::Lagerlinje("B2", "5")});
    const QString nye = SkrivKommatekst({test::Lagerlinje("A1", "3")});
    OpdaterLagerForBilag(gamle, bilag(0, true), varer, kontekst(), svarer);
    EXPECT_EQ(felt(varer, 0, 16), "2");
    EXPECT_EQ(felt(varer, 1, 16), "6");
    OpdaterLagerForBilag(gamle, bilag(0, true, true), varer, kontekst(), svarer);
    OpdaterLagerForBilag(nye, bilag(0, true), varer, kontekst(), svarer);
    EXPECT_EQ(felt(varer, 0, 16), "3");
    EXPECT_EQ(felt(varer, 1, 16), "1");
    // The shown lines follow their items.
    EXPECT_EQ(varer.VisteVarer, varer.VareListe);

    // Also a shown line that holds the same text without sharing it.
    const QString b2 = varer.VareListe.at(1);
    varer.VisteVarer = {QStringLiteral("anden linje"), QString(b2.constData(), b2.size())};
    OpdaterLagerForBilag(gamle, bilag(0, true), varer, kontekst(), svarer);
    EXPECT_EQ(varer.VisteVarer, QStringList({"anden linje", varer.VareListe.at(1)}));
    EXPECT_EQ(felt(varer, 1, 16), "6");
}

TEST(LagermotorTest, NotesAboutBackOrdersAndMinimumStock) {
    const struct {
        int art;
        const char *lager, *minimum, *antal;
        const char* note;
    } tilfaelde[] = {
        {2, "-4", "", "10",
         "\rBemærk, at der er tilført 10 enhed(er) af varen \"A1 Æble\" til lageret, og at der før "
         "tilførslen var 4 "
         "enhed(er) i restordre."},
        {0, "3", "5", "2", "\rBeholdningen af varen \"A1 Æble\" er 1, og der er 0 i restordre."},
        {0, "1", "5", "3", "\rBeholdningen af varen \"A1 Æble\" er 0, og der er 2 i restordre."},
        {0, "9", "5", "2", ""},
        {2, "10", "5", "3", ""},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.note);
        for (const bool styring : {true, false}) {
            VareLister varer;
            varer.VareListe = {test::Varepost({{0, "A1"},
                                               {1, "Æble"},
                                               {15, QString::fromUtf8(t.lager)},
                                               {12, QString::fromUtf8(t.minimum)}})};
            ScriptetSvarer svarer;
            OpdaterLagerForBilag(SkrivKommatekst({test::Lagerlinje("A1", QString::fromUtf8(t.antal))}),
                                 bilag(t.art), varer, kontekst(styring), svarer);
            if (!styring || QString::fromUtf8(t.note).isEmpty()) {
                EXPECT_TRUE(svarer.spurgt().empty());
                continue;
            }
            ASSERT_EQ(svarer.spurgt().size(), 1u);
            EXPECT_EQ(svarer.spurgt().front().tekst, QString::fromUtf8(t.note));
            EXPECT_EQ(svarer.spurgt().front().titel, "Beholdning");
            EXPECT_EQ(svarer.spurgt().front().flag, MB_OK | MB_ICONINFORMATION);
        }
    }
    // A purchase of 10 into -4 leaves 6.
    VareLister varer;
    varer.VareListe = {test::Varepost({{0, "A1"}, {15, "-4"}})};
    ScriptetSvarer svarer;
    OpdaterLagerForBilag(SkrivKommatekst({test::Lagerlinje("A1", "10")}), bilag(2), varer, kontekst(),
                         svarer);
    EXPECT_EQ(felt(varer, 0, 15), "6");
}

TEST(LagermotorTest, ABillOfMaterialsChangesItsComponentsLevelByLevel) {
    VareLister varer;
    // K has the bill "A,2"; A (usage 1) has its own bill "P,4"; B is a component whose row
    // quantity is no number; D with usage 0 is not expanded as a component.
    varer.VareListe = {
        test::Varepost({{0, "K"}, {15, "10"}, {24, "1"}, {25, SkrivKommatekst({"A,2", "B,x", "D,1"})}}),
        test::Varepost({{0, "A"}, {15, "100"}, {24, "1"}, {25, SkrivKommatekst({"P,4"})}}),
        test::Varepost({{0, "P"}, {15, "100"}}),
        test::Varepost({{0, "B"}, {15, "100"}}),
        test::Varepost({{0, "D"}, {15, "100"}, {24, "0"}, {25, SkrivKommatekst({"P,1000"})}}),
    };
    ScriptetSvarer svarer;
    OpdaterLagerForBilag(SkrivKommatekst({test::Lagerlinje("K", "3", "300,00", "V1")}), bilag(0), varer,
                         kontekst(), svarer);
    EXPECT_EQ(felt(varer, 0, 15), "7");
    EXPECT_EQ(felt(varer, 1, 15), "94");  // A by 6
    EXPECT_EQ(felt(varer, 2, 15), "76");  // P by 3 x 2 x 4
    EXPECT_EQ(felt(varer, 3, 15), "97");  // B carries the line's quantity
    EXPECT_EQ(felt(varer, 4, 15), "97");  // D alone
    // Only the document line carries an amount.
    EXPECT_EQ(felt(varer, 0, 21), "300,00");
    EXPECT_EQ(felt(varer, 1, 21), "0,00");
    EXPECT_EQ(felt(varer, 1, 20), "6");
    EXPECT_TRUE(svarer.beskeder().isEmpty());

    // Without the marker the line is the item alone.
    OpdaterLagerForBilag(SkrivKommatekst({test::Lagerlinje("K", "1")}), bilag(0), varer, kontekst(), svarer);
    EXPECT_EQ(felt(varer, 0, 15), "6");
    EXPECT_EQ(felt(varer, 1, 15), "94");
}

TEST(LagermotorTest, ACircularBillIsToldOnceUnlessSilentAndTheNextLineStillApplies) {
    for (const bool stille : {false, true}) {
        VareLister varer;
        varer.VareListe = {
            test::Varepost({{0, "X"}, {1, "Ring"}, {15, "0"}, {24, "1"}, {25, SkrivKommatekst({"X,1"})}}),
            test::Varepost({{0, "Y"}, {15, "0"}})};
        ScriptetSvarer svarer;
        TLagerBilag b = bilag(0);
        b.Stille = stille;
        OpdaterLagerForBilag(
            SkrivKommatekst({test::Lagerlinje("X", "1", "", "V1"), test::Lagerlinje("Y", "2")}), b, varer,
            kontekst(false), svarer);
        // The document line and four component levels.
        EXPECT_EQ(felt(varer, 0, 20), "5");
        EXPECT_EQ(felt(varer, 1, 20), "2");
        EXPECT_EQ(svarer.beskeder(),
                  stille ? QStringList{}
                         : QStringList{QString::fromUtf8("Varen X-Ring skaber en stykliste med ugyldig cirkulær "
                                                         "reference. Alternativt skaber den en stykliste med flere "
                                                         "end 5 niveauer.")});
    }
}

TEST(LagermotorTest, ABadQuantityChangesNothing) {
    VareLister varer;
    varer.VareListe = {test::Varepost({{0, "A1"}, {15, "5"}}), test::Varepost({{0, "B2"}, {15, "5"}})};
    varer.VisteVarer = varer.VareListe;
    const QStringList foer = varer.VareListe;
    for (const bool reserver : {false, true}) {
        ScriptetSvarer svarer;
        EXPECT_THROW(OpdaterLagerForBilag(
                         SkrivKommatekst({test::Lagerlinje("A1", "2"), test::Lagerlinje("B2", "mange"),
                                          test::Lagerlinje("A1", "1")}),
                         bilag(0, reserver), varer, kontekst(), svarer),
                     ConversionError);
        EXPECT_EQ(varer.VareListe, foer);
        EXPECT_EQ(varer.VisteVarer, foer);
    }
    // A bad quantity on a line of no known item is passed over like the line.
    ScriptetSvarer svarer;
    OpdaterLagerForBilag(SkrivKommatekst({test::Lagerlinje("A1", "2"), test::Lagerlinje("ZZ", "mange")}),
                         bilag(0), varer, kontekst(), svarer);
    EXPECT_EQ(felt(varer, 0, 15), "3");
}

TEST(LagermotorTest, TheLinkedNextYearGetsTheSameChanges) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString nytAar = dir.path() + u'/';
    GemVarer(nytAar, {test::Varepost({{0, "A1"}, {15, "2"}, {16, "x"}}),
                      test::Varepost({{0, "W"}, {15, "1"}, {27, "1"}})});

    VareLister varer;
    varer.VareListe = {test::Varepost({{0, "A1"}, {15, "5"}}),
                       test::Varepost({{0, "W"}, {15, "5"}, {27, "1"}}),
                       test::Varepost({{0, "Ny"}, {15, "5"}})};
    ScriptetSvarer svarer;
    TLagerKontekst k = kontekst();
    QList<TLagerAendring> sendt;
    k.NytAar = [&](const QList<TLagerAendring>& a) {
        sendt += a;
        OpdaterLagerINytAar(nytAar, a, svarer);
    };
    const QString linjer = SkrivKommatekst(
        {test::Lagerlinje("A1", "2"), test::Lagerlinje("W", "1"), test::Lagerlinje("Ny", "1")});
    TLagerBilag b = bilag(0);
    // Without the flag the next year is left alone.
    OpdaterLagerForBilag(linjer, b, varer, k, svarer);
    EXPECT_TRUE(sendt.isEmpty());
    b.NytAar = true;
    OpdaterLagerForBilag(linjer, b, varer, k, svarer);
    b.Reserver = true;
    OpdaterLagerForBilag(SkrivKommatekst({test::Lagerlinje("A1", "3")}), b, varer, k, svarer);
    ASSERT_EQ(sendt.size(), 4);

    QStringList igen;
    ScriptetSvarer stille;
    ASSERT_TRUE(IndlaesVarer(nytAar, igen, stille, nullptr, false));
    EXPECT_EQ(HentFelt(igen.at(0), 15), "0");
    EXPECT_EQ(HentFelt(igen.at(0), 16), "3"); // a field that is no number gets the quantity
    EXPECT_EQ(HentFelt(igen.at(1), 15), "0");
    EXPECT_EQ(HentFelt(igen.at(1), 28), "1"); // a webshop item is marked for upload
    // The item that is not there is told.
    const QString ikkeOpdateret = QString::fromUtf8("Det lykkedes ikke for Kvistborg, at opdatere lager beholdning i "
                                                    "nyt regnskabsår for vare med id: %1.");
    EXPECT_EQ(svarer.beskeder(), QStringList{ikkeOpdateret.arg("Ny")});

    // A next year without items is told and gets no item file.
    QTemporaryDir tom;
    ScriptetSvarer igenSvarer;
    OpdaterLagerINytAar(tom.path() + u'/', {{QStringLiteral("A1"), 15, 1}}, igenSvarer);
    EXPECT_EQ(igenSvarer.beskeder(), QStringList{ikkeOpdateret.arg("A1")});
    EXPECT_FALSE(QFileInfo::exists(tom.path() + QStringLiteral("/varer.dat")));
}

TEST(LagermotorTest, ShortfallWarningsForAnItemAndThroughItsBill) {
    QStringList varer = {
        test::Varepost({{0, "A"}, {1, "Aa"}, {2, "stk"}, {15, "1"}}),
        test::Varepost({{0, "B"}, {1, "Bb"}, {15, "-3"}}),
        test::Varepost(
            {{0, "S"}, {1, "Sæt"}, {15, "0"}, {24, "1"}, {25, SkrivKommatekst({"A,2", "U", "B,x", "T,1"})}}),
        test::Varepost(
            {{0, "T"}, {1, "Tt"}, {15, "0"}, {24, "2"}, {25, SkrivKommatekst({"A,3"})}, {31, "110"}}),
        test::Varepost({{0, "C"}, {15, "100"}, {24, "1"}, {25, SkrivKommatekst({"S,1"})}}),
    };
    QString tekst;
    StockShortfallText(varer, 0, "A", "Aa", 3, "stk", tekst);
    StockShortfallText(varer, 0, "A", "Aa", 1, "stk", tekst); // enough
    StockShortfallText(varer, 1, "B", "Bb", 2, "kg", tekst);  // negative stock shows as 0
    StockShortfallText(varer, 1, "B", "Bb", -2, "kg", tekst); // a return needs nothing
    EXPECT_EQ(tekst, QString::fromUtf8("\r\nVaren A Aa: Der skal leveres 3 stk, men beholdningen er 1."
                                       "\r\nVaren B Bb: Der skal leveres 2 kg, men beholdningen er 0."));

    // Components of C x 2: S needs 2 (stock 0), its A 4, its B 2 (no number: 1 each), its T 2 is
    // not under stock control but its own A 6 is.
    ScriptetSvarer svarer;
    tekst.clear();
    TjekStyklisteBeholdning(varer, 4, tekst, QStringLiteral(","), 2, svarer);
    EXPECT_EQ(tekst, QString::fromUtf8("\r\nVaren S Sæt: Der skal leveres 2, men beholdningen er 0."
                                       "\r\nVaren A Aa: Der skal leveres 4 stk, men beholdningen er 1."
                                       "\r\nVaren B Bb: Der skal leveres 2, men beholdningen er 0."
                                       "\r\nVaren A Aa: Der skal leveres 6 stk, men beholdningen er 1."));
    EXPECT_TRUE(svarer.beskeder().isEmpty());

    // An item on its own path is a circular bill.
    tekst.clear();
    TjekStyklisteBeholdning(varer, 4, tekst, QStringLiteral(",4,2,"), 1, svarer);
    EXPECT_EQ(tekst, "");
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_TRUE(svarer.spurgt().front().tekst.startsWith(QStringLiteral("Varen C-")));
    EXPECT_EQ(svarer.spurgt().front().titel, "Fejl");
}

TEST(VareIndeksTest, FindsLikeTheListAndFollowsChangesToIt) {
    QStringList liste = {test::Varepost({{0, "A1"}}), test::Varepost({{0, "b2"}}),
                         test::Varepost({{0, "B2"}})};
    TVareIndeks indeks;
    EXPECT_EQ(indeks.Find(liste, "a1"), 0);
    EXPECT_EQ(indeks.Find(liste, "B2"), 1); // the first of equal numbers
    EXPECT_EQ(indeks.Find(liste, "C3"), -1);
    // Renamed in place, inserted before, removed: every answer still as FindVare gives it.
    liste[1] = test::Varepost({{0, "C3"}});
    EXPECT_EQ(indeks.Find(liste, "C3"), 1);
    EXPECT_EQ(indeks.Find(liste, "b2"), 2);
    liste.prepend(test::Varepost({{0, "Z"}}));
    EXPECT_EQ(indeks.Find(liste, "a1"), 1);
    liste.removeAt(1);
    EXPECT_EQ(indeks.Find(liste, "a1"), -1);
    for (const char* nr : {"Z", "C3", "B2", "x"})
        EXPECT_EQ(indeks.Find(liste, QString::fromLatin1(nr)), FindVare(liste, QString::fromLatin1(nr))) << nr;
}
