// The item editor's engine: writing the dialog into a record (also in bulk), its checks, the
// bill-of-materials circle check, the copy into a linked next year and the item list dialog's rows.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "cards_items/item_edit.h"
#include "cards_items/item_lists.h"
#include "cards_items/item_records.h"
#include "common/fixture.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"

using namespace kvist;

namespace {

QString vareMedFelter(std::initializer_list<std::pair<int, QString>> felter) {
    QStringList f(32);
    f[31] = QStringLiteral("111");
    for (const auto& [nr, v] : felter)
        f[nr] = v;
    return SkrivKommatekst(f);
}

QString stykliste(std::initializer_list<const char*> numre) {
    QStringList r;
    for (const char* n : numre)
        r << QString::fromLatin1(n) + QStringLiteral(",1");
    return SkrivKommatekst(r);
}

} // namespace

TEST(VareredigeringTest, BulkWithOnlyStockControlChangesOnlyThatFlag) {
    VareLister v;
    v.VareListe = {vareMedFelter({{0, "A"}, {1, "Alfa"}, {3, "10,00"}, {31, "110"}}),
                   vareMedFelter({{0, "B"}, {1, "Beta"}, {8, "Frugt"}, {31, "010"}}),
                   vareMedFelter({{0, "C"}, {1, "Ikke valgt"}, {31, "000"}})};
    v.VisteVarer = v.VareListe;
    v.VareSoegeresultat = {v.VareListe.at(1)};
    const QStringList foer = v.VareListe;
    TVareAendring a;
    a.lager = true;
    EXPECT_EQ(GemVarerIBulk(v, {foer.at(0), foer.at(1), QStringLiteral("ikke i listen")}, a), 2);
    for (int i = 0; i < 2; ++i) {
        QStringList forventet = LeesKommatekst(foer.at(i));
        forventet[31][2] = u'1';
        forventet[28] = QStringLiteral("1"); // the editor marks every record it stores
        EXPECT_EQ(LeesKommatekst(v.VareListe.at(i)), forventet) << i;
        EXPECT_EQ(v.VisteVarer.at(i), v.VareListe.at(i));
    }
    EXPECT_EQ(v.VareListe.at(2), foer.at(2));
    EXPECT_EQ(v.VareSoegeresultat.at(0), v.VareListe.at(1));
}

TEST(VareredigeringTest, ChangeWritesTheSameTextHoweverTheRecordWasWritten) {
    // One record written canonically, and the same record as other writers leave it: quotes where
    // none are needed, blanks around the separators, a quote inside a bare number, too few fields.
    // Whatever the spelling, the change gives the one canonical line with the change in it.
    QStringList felter(32);
    felter[0] = QStringLiteral("N\"1");
    felter[1] = QStringLiteral("Hylde, 2 m \"eg\"");
    felter[3] = QStringLiteral("10,00");
    felter[22] = SkrivKommatekst({QStringLiteral("linje 1"), QStringLiteral("linje 2")});
    felter[24] = QStringLiteral("0");
    felter[27] = QStringLiteral("1");
    felter[31] = QStringLiteral("110");
    QStringList raa; // each field as the canonical writer spells it
    for (const QString& f : felter)
        raa << (f.isEmpty() ? QString() : SkrivKommatekst({f}));
    QStringList unoedigeKvoter = raa;
    unoedigeKvoter[2] = QStringLiteral("\"\"");
    unoedigeKvoter[24] = QStringLiteral("\"0\"");
    unoedigeKvoter[27] = QStringLiteral("\"1\"");
    QStringList bartNr = raa;
    bartNr[0] = QStringLiteral("N\"1");
    const QStringList stavemaader{raa.join(u','), unoedigeKvoter.join(u','), QStringLiteral("  ") + raa.join(" , "),
                                  bartNr.join(u',')};
    TVareAendring a;
    a.lager = true;
    a.felter[8] = QStringLiteral("Møbler, eg");
    a.felter[10] = QString(); // an emptied field
    QStringList forventet = felter;
    forventet[8] = QStringLiteral("Møbler, eg");
    forventet[28] = QStringLiteral("1");
    forventet[31] = QStringLiteral("111");
    for (const QString& linje : stavemaader) {
        QStringList sletninger;
        EXPECT_EQ(AnvendVareAendring(linje, a, false, sletninger), SkrivKommatekst(forventet)) << linje.toStdString();
        EXPECT_TRUE(sletninger.isEmpty());
    }
    // Too few fields: padded, the flags moved to field 31.
    QStringList kort = felter.mid(0, 4);
    kort << QStringLiteral("110");
    QStringList forventetKort(32);
    for (int i = 0; i < 4; ++i)
        forventetKort[i] = felter.at(i);
    forventetKort[8] = forventet.at(8);
    forventetKort[28] = QStringLiteral("1");
    forventetKort[31] = QStringLiteral("111");
    QStringList sletninger;
    EXPECT_EQ(AnvendVareAendring(SkrivKommatekst(kort), a, false, sletninger), SkrivKommatekst(forventetKort));
    // A longer record without whole flags keeps its extra fields, as the repair leaves it.
    QStringList lang = felter;
    lang[31] = QStringLiteral("x");
    lang << QStringLiteral("ekstra");
    const QStringList langUd = LeesKommatekst(AnvendVareAendring(SkrivKommatekst(lang), a, false, sletninger));
    EXPECT_EQ(langUd.size(), 33);
    EXPECT_EQ(langUd.at(32), "ekstra");
    // A renamed webshop item, and a copy.
    TVareAendring omdoeb;
    omdoeb.felter[0] = QStringLiteral("N 2");
    const QString ny = AnvendVareAendring(raa.join(u','), omdoeb, false, sletninger);
    EXPECT_EQ(sletninger, QStringList{"N\"1"});
    EXPECT_EQ(LeesKommatekst(ny).at(0), "N 2");
    felter[15] = QStringLiteral("4");
    const QStringList kopi = LeesKommatekst(AnvendVareAendring(SkrivKommatekst(felter), omdoeb, true, sletninger));
    EXPECT_EQ(kopi.at(15), QString());
    EXPECT_EQ(kopi.at(1), felter.at(1));
}

TEST(VareredigeringTest, NewCopyAndChangeKeepTheListSortedAndTheRightFields) {
    VareLister v;
    v.VareListe = {vareMedFelter({{0, "A"}}), vareMedFelter({{0, "M"}, {1, "Mus"}, {15, "4"}, {18, "45000"}, {20, "9"}, {21, "9,00"}}),
                   vareMedFelter({{0, "Z"}})};
    TVareAendring ny;
    ny.felter[0] = QStringLiteral("B");
    ny.felter[1] = QStringLiteral("Bil");
    ny.koeb = true;
    ny.salg = false;
    ny.lager = true;
    GemRedigeretVare(v, -1, false, ny);
    ASSERT_EQ(v.VareListe.size(), 4);
    EXPECT_EQ(HentFelt(v.VareListe.at(1), 0), "B");
    EXPECT_EQ(HentFelt(v.VareListe.at(1), 31), "101");

    // A copy keeps everything but stock, dates and the sales statistics.
    TVareAendring kopi;
    kopi.felter[0] = QStringLiteral("N");
    GemRedigeretVare(v, 2, true, kopi);
    ASSERT_EQ(v.VareListe.size(), 5);
    const QStringList n = LeesKommatekst(v.VareListe.at(3));
    EXPECT_EQ(n.at(0), "N");
    EXPECT_EQ(n.at(1), "Mus");
    for (int i = 15; i <= 21; ++i)
        EXPECT_TRUE(n.at(i).isEmpty()) << i;
    EXPECT_EQ(HentFelt(v.VareListe.at(2), 15), "4"); // the original keeps its stock

    // A change of the number moves the item to its new place; the old line goes.
    v.VareSoegeresultat = {v.VareListe.at(2)};
    TVareAendring omdoeb;
    omdoeb.felter[0] = QStringLiteral("Y");
    GemRedigeretVare(v, 2, false, omdoeb);
    EXPECT_EQ(v.VareListe.size(), 5);
    EXPECT_EQ(HentFelt(v.VareListe.at(3), 0), "Y");
    EXPECT_EQ(HentFelt(v.VareListe.at(3), 15), "4");
    EXPECT_EQ(HentFelt(v.VareSoegeresultat.at(0), 0), "Y");
}

TEST(VareredigeringTest, WebshopRules) {
    VareLister v;
    // A webshop item renamed: the old number leaves the webshop.
    v.VareListe = {vareMedFelter({{0, "W1"}, {24, "0"}, {27, "1"}})};
    TVareAendring a;
    a.felter[0] = QStringLiteral("W2");
    a.webshop = true;
    GemRedigeretVare(v, 0, false, a);
    EXPECT_EQ(v.WebshopSletninger, QStringList{"W1"});
    // Taken off the webshop: its number is queued.
    TVareAendring af;
    af.webshop = false;
    GemRedigeretVare(v, 0, false, af);
    EXPECT_EQ(v.WebshopSletninger, (QStringList{"W1", "W2"}));
    EXPECT_EQ(HentFelt(v.VareListe.at(0), 27), "0");
    // Ticked in bulk on an item whose bill usage is 3: no webshop item.
    v.VareListe = {vareMedFelter({{0, "S"}, {24, "3"}})};
    TVareAendring bulk;
    bulk.webshop = true;
    GemVarerIBulk(v, v.VareListe, bulk);
    EXPECT_EQ(HentFelt(v.VareListe.at(0), 27), "0");
}

TEST(VareredigeringTest, ChecksOnOk) {
    const QStringList liste{vareMedFelter({{0, "AB"}}), vareMedFelter({{0, "CD"}})};
    struct Sag {
        TVareTjek t;
        const char* titel; // "" = accepted
        unsigned ikon;
    };
    const QString lang(129, u'x');
    const Sag sager[] = {
        {{"ab", "", false, false, 0, {}}, "Fejl ved oprettelse af vare", MB_ICONWARNING}, // new, number in use (case)
        {{"CD", "AB", true, false, 0, {}}, "Fejl ved oprettelse af vare", MB_ICONWARNING}, // renamed onto another
        {{"ab", "AB", true, false, 0, {}}, "", 0},                                         // only the case of its own
        {{"EF", "", false, true, 3, {}}, "Fejl", MB_ICONERROR},                            // webshop with usage 3
        {{"EF", "", false, true, 2, {}}, "", 0},
        {{"EF", "", false, false, 0, {"kort", lang}}, "Fejl", MB_ICONERROR},
        {{"EF", "", false, false, 0, {QString(128, u'x')}}, "", 0},
    };
    for (const Sag& s : sager) {
        const auto svar = TjekVare(liste, s.t);
        EXPECT_EQ(svar ? svar->Titel : QString(), QString::fromUtf8(s.titel)) << s.t.Varenr.toStdString();
        EXPECT_EQ(svar ? svar->Ikon : 0u, s.ikon) << s.t.Varenr.toStdString();
    }
    EXPECT_EQ(TjekVare(liste, {"EF", "", false, false, 0, {"kort", lang}})->Tekst,
              QString::fromUtf8("Beskrivelsen i linie 2 overstiger de tilladte 128 tegn."));
}

TEST(VareredigeringTest, BillContainingTheItemThroughAnotherIsCircular) {
    const QStringList liste{vareMedFelter({{0, "X"}}), vareMedFelter({{0, "A"}, {25, stykliste({"B"})}}),
                            vareMedFelter({{0, "B"}, {25, stykliste({"X"})}}), vareMedFelter({{0, "C"}, {25, stykliste({"D"})}}),
                            vareMedFelter({{0, "D"}, {25, stykliste({"E"})}}), vareMedFelter({{0, "E"}, {25, stykliste({"F"})}}),
                            vareMedFelter({{0, "F"}, {25, stykliste({"G"})}}), vareMedFelter({{0, "G"}}),
                            vareMedFelter({{0, "H"}, {25, stykliste({"G"})}})};
    EXPECT_TRUE(StyklisteErCirkulaer(liste, "X", "A"));  // A -> B -> X
    EXPECT_TRUE(StyklisteErCirkulaer(liste, "X", "B"));
    EXPECT_FALSE(StyklisteErCirkulaer(liste, "X", "H")); // H -> G
    EXPECT_TRUE(StyklisteErCirkulaer(liste, "X", "C"));  // C -> D -> E -> F -> G: too deep
    EXPECT_FALSE(StyklisteErCirkulaer(liste, "X", "E")); // E -> F -> G: allowed
    EXPECT_FALSE(StyklisteErCirkulaer(liste, "X", "ukendt"));
}

TEST(VareredigeringTest, NewItemGoesIntoTheLinkedNextYear) {
    test::TempEnvironment env;
    const QString nyt = env.root() + "nyt/";
    ASSERT_TRUE(QDir().mkpath(nyt));
    SkrivTekstfil(nyt + "varer.dat", {vareMedFelter({{0, "A"}}), vareMedFelter({{0, "Q\"1"}}), vareMedFelter({{0, "Z"}})});
    ScriptetSvarer svarer;
    // A number holding a double quote is found, so it is not copied twice.
    EXPECT_TRUE(VarenrFindesINytAar(nyt, "q\"1", false, svarer));
    EXPECT_FALSE(VarenrFindesINytAar(nyt, "M", false, svarer));
    EXPECT_TRUE(KopierVareTilNytAar(nyt, "M", vareMedFelter({{0, "M"}, {1, "Ny"}}), svarer));
    const QStringList linjer = LaesTekstfil(nyt + "varer.dat");
    ASSERT_EQ(linjer.size(), 4);
    EXPECT_EQ(HentFelt(linjer.at(1), 1), "Ny");
    EXPECT_TRUE(svarer.spurgt().empty());

    // No next year to be found: false, and told unless silent.
    EXPECT_FALSE(VarenrFindesINytAar(env.root() + "mangler/", "M", true, svarer));
    EXPECT_TRUE(svarer.spurgt().empty());
    EXPECT_FALSE(VarenrFindesINytAar(env.root() + "mangler/", "M", false, svarer));
    EXPECT_FALSE(KopierVareTilNytAar(env.root() + "mangler/", "M", vareMedFelter({{0, "M"}}), svarer));
    ASSERT_EQ(svarer.fortalt().size(), 2);
    EXPECT_TRUE(svarer.fortalt().at(1).contains("(M)"));
}

TEST(VareredigeringTest, GroupCopyToNextYearIsJudgedByWholeNames) {
    test::TempEnvironment env;
    const QString nyt = env.root() + "nyt/";
    ASSERT_TRUE(QDir().mkpath(nyt));
    GemVaregrupper(nyt, {"Frugtkurve"});
    ScriptetSvarer svarer;
    // "Frugt" is part of an existing name but not one: it is added and nothing is told.
    KopierVaregruppeTilNytAar(nyt, "Frugt", svarer);
    EXPECT_EQ(LaesVaregrupper(nyt), (QStringList{"Frugtkurve", "Frugt"}));
    EXPECT_TRUE(svarer.spurgt().empty());
    // The next year's file cannot take it (a folder in its place): the failure is told even though
    // an earlier name contains the group's.
    const QString andet = env.root() + "andet/";
    ASSERT_TRUE(QDir().mkpath(andet + "regnskab.dat"));
    KopierVaregruppeTilNytAar(andet, "Frugt", svarer);
    EXPECT_EQ(svarer.spurgt().size(), 1u);
}

TEST(VarevalgTest, FilterByKindGroupAndSupplier) {
    const QStringList liste{vareMedFelter({{0, "K1"}, {10, "500"}, {31, "100"}}), vareMedFelter({{0, "K2"}, {31, "100"}}),
                            vareMedFelter({{0, "K3"}, {10, "600"}, {31, "101"}}),
                            vareMedFelter({{0, "S1"}, {8, "Frugt"}, {31, "010"}}), vareMedFelter({{0, "N"}, {31, "001"}})};
    const auto nr = [](const QStringList& l) {
        QStringList n;
        for (const QString& s : l)
            n << HentFelt(s, 0);
        return n;
    };
    EXPECT_EQ(nr(VarerTilValg(liste, 0, "", "500")), (QStringList{"K1", "K2"}));
    EXPECT_EQ(nr(VarerTilValg(liste, 0, "", "")), (QStringList{"K1", "K2", "K3"}));
    EXPECT_EQ(nr(VarerTilValg(liste, 1, "", "")), (QStringList{"S1"}));
    EXPECT_EQ(nr(VarerTilValg(liste, 1, "Grønt", "")), QStringList{});
}

TEST(VarevalgTest, RowsShowStockAndSignal) {
    struct Sag {
        const char *min, *lager, *res, *beholdning, *restordre;
        int tilstand;
    };
    const Sag sager[] = {{"5", "6", "2", "6", "0", 2},  {"5", "4", "", "4", "0", 3}, {"5", "9", "2", "9", "0", 1},
                         {"", "-3", "", "0", "3", -1},  {"5", "2,5", "", "2,5", "0", -1},
                         {"5", "x", "", "", "", -1}};
    for (const Sag& s : sager) {
        const TValgraekke r = VisVareIValg(vareMedFelter({{0, "V"}, {12, s.min}, {15, s.lager}, {16, s.res}}));
        EXPECT_EQ(r.celler.at(5), s.beholdning) << s.lager;
        EXPECT_EQ(r.celler.at(6), s.restordre) << s.lager;
        EXPECT_EQ(r.tilstand, s.tilstand) << s.lager;
    }
}
