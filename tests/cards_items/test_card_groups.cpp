// The card groups of a set's "ini.dat" that sum on a collective account.
#include <gtest/gtest.h>

#include "cards_items/card_groups.h"
#include "foundation/ini_text.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kvist;

TEST(GruppeMedSamlekontoTest, TheFirstGroupOfTheKindInFileOrder) {
    // [Generelt] and [GenGrp\Nyhedsbrev] hold the same account numbers as real matches but must
    // not be found. Kunder and EU-kunder share 55200, so the order in the file decides between
    // them.
    TIniStrList ini;
    ini.SetText(QString::fromUtf8("[Generelt]\r\nSamlekonto=55200\r\n\r\n"
                                  "[DebGrp\\Kunder]\r\nType=D\r\nSamlekonto=55200\r\n\r\n"
                                  "[debgrp\\EU-kunder]\r\nType=D\r\nSamlekonto=55200\r\n\r\n"
                                  "[DebGrp\\Kontant]\r\nType=D\r\n\r\n"
                                  "[KredGrp\\Leverandører]\r\nType=K\r\nSamlekonto=63100\r\n\r\n"
                                  "[GenGrp\\Nyhedsbrev]\r\nSamlekonto=63100\r\n"));
    struct Sag {
        const char* konto;
        int art;
        const char* gruppe; // nullptr: none
    };
    const Sag sager[] = {
        {"55200", SamlegruppeDebitor, "Kunder"},
        {"0", SamlegruppeDebitor, "Kontant"}, // no account of its own reads as "0"
        {"63100", SamlegruppeKreditor, "Leverandører"},
        {"55200", SamlegruppeKreditor, nullptr},
        {"63100", SamlegruppeDebitor, nullptr}, // a general group has no collective account
        {"5520", SamlegruppeDebitor, nullptr},  // exactly the text
        {"55200", 0, nullptr},
    };
    for (const Sag& s : sager) {
        SCOPED_TRACE(std::string(s.konto) + " " + std::to_string(s.art));
        // Starts with a text of its own, so that a search without a match can be seen to leave the
        // caller's variable untouched.
        QString navn = QStringLiteral("før");
        EXPECT_EQ(GruppeMedSamlekonto(ini, QString::fromLatin1(s.konto), s.art, navn), s.gruppe != nullptr);
        EXPECT_EQ(navn, s.gruppe ? QString::fromUtf8(s.gruppe) : QStringLiteral("før"));
    }
}

// A new card's group is the first of its kind in the set's own order, though the tree sorts them.
TEST(FoersteKortgruppeTest, TheSetsOwnOrderNotTheTrees) {
    TIniStrList ini;
    // The groups of both kinds stand in the file against the alphabet, so first in the file and
    // first in a sorted list give different answers. Neither KredGrp section has a Type key; the
    // kind shows from the section's name alone.
    ini.SetText(QString::fromUtf8("[Generelt]\r\n\r\n[GenGrp\\Aviser]\r\n\r\n[DebGrp\\Kunder]\r\nType=D\r\n\r\n"
                                  "[DebGrp\\EU-kunder]\r\nType=D\r\n\r\n[KredGrp\\Varer]\r\n\r\n"
                                  "[KredGrp\\Andre]\r\n"));
    TKortgrupper grupper;
    OpbygKortgrupper(ini, grupper);
    EXPECT_EQ(grupper.Debitorgrupper, (QStringList{"EU-kunder", "Kunder"}));
    EXPECT_EQ(FoersteKortgruppe(ini, GruppeDebitor), "Kunder");
    EXPECT_EQ(FoersteKortgruppe(ini, GruppeKreditor), "Varer");
    // There is a general group, Aviser, but for that kind the answer is empty all the same.
    EXPECT_EQ(FoersteKortgruppe(ini, GruppeGenerel), "");
    // A set without groups gives an empty name rather than an error, so callers must be ready for
    // one.
    EXPECT_EQ(FoersteKortgruppe(TIniStrList(), GruppeDebitor), "");
}

// A renumbered account: the debtor and creditor groups that summed on it sum on the new number,
// every other line of the file stays byte for byte.
TEST(FlytSamlekontoTest, GroupsFollowTheNewNumberInTheFileBytes) {
    // Three lines differ between foer and efter: those of Kunder, EU-kunder and Leverandører.
    // Ansatte's 552000 only begins with the old number, and the lines in [Generelt] and
    // [GenGrp\Nyhedsbrev] hold exactly 55200 but belong to no debtor or creditor group, so all of
    // these stay.
    const QString foer = QString::fromUtf8("[Generelt]\r\nSamlekonto=55200\r\n\r\n"
                                           "[DebGrp\\Kunder]\r\nType=D\r\nSamlekonto=55200\r\nKredit=8\r\n\r\n"
                                           "[debgrp\\EU-kunder]\r\nSamlekonto=55200\r\n\r\n"
                                           "[DebGrp\\Ansatte]\r\nSamlekonto=552000\r\n\r\n"
                                           "[KredGrp\\Leverandører]\r\nSamlekonto=55200\r\n\r\n"
                                           "[KredGrp\\Øvrige]\r\nSamlekonto=63100\r\n\r\n"
                                           "[GenGrp\\Nyhedsbrev]\r\nSamlekonto=55200\r\n");
    const QString efter = QString::fromUtf8("[Generelt]\r\nSamlekonto=55200\r\n\r\n"
                                            "[DebGrp\\Kunder]\r\nType=D\r\nSamlekonto=55300\r\nKredit=8\r\n\r\n"
                                            "[debgrp\\EU-kunder]\r\nSamlekonto=55300\r\n\r\n"
                                            "[DebGrp\\Ansatte]\r\nSamlekonto=552000\r\n\r\n"
                                            "[KredGrp\\Leverandører]\r\nSamlekonto=55300\r\n\r\n"
                                            "[KredGrp\\Øvrige]\r\nSamlekonto=63100\r\n\r\n"
                                            "[GenGrp\\Nyhedsbrev]\r\nSamlekonto=55200\r\n");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fil = dir.filePath(QStringLiteral("ini.dat"));

    TIniStrList ini;
    ini.SetText(foer);
    ASSERT_TRUE(FlytSamlekonto(ini, QStringLiteral("55200"), QStringLiteral("55300")));
    // The change is made in memory only. Modified tells the caller that the text must still be
    // saved.
    EXPECT_TRUE(ini.Modified);
    ini.SaveToFile(fil);
    // Read back as raw bytes and not through TIniStrList, so that line ends, blank lines and the
    // encoding are compared too.
    QFile f(fil);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), efter.toLatin1()); // æøå are the same bytes in Windows-1252

    // Nothing sums on the old number any more, and an unused number changes nothing.
    EXPECT_FALSE(FlytSamlekonto(ini, QStringLiteral("55200"), QStringLiteral("55400")));
    // Saving cleared the mark, and a call that finds nothing to move must not set it again.
    EXPECT_FALSE(ini.Modified);
    EXPECT_EQ(ini.Text(), efter);
}

// ---- Making, renaming and checking groups ----------------------------------------------------------

#include "cards_items/card_editor.h"
#include "cards_items/card_file.h"
#include "cards_items/card_lists.h"
#include "cards_items/cards_texts.h"
#include "common/record_fixtures.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"

namespace {

// A card line with the given fields set.
QString gruppekort(std::initializer_list<std::pair<int, const char*>> felter) {
    // Unset fields stay empty but keep their place. The number in each pair is used directly as an
    // index, so it must lie below AntalKortfelter.
    QStringList f;
    for (int i = 0; i < AntalKortfelter; ++i)
        f.append(QString());
    for (const auto& [nr, v] : felter)
        f[nr] = QString::fromUtf8(v);
    return SkrivKommatekst(f);
}

// Two debtor groups, a creditor group of the same name as one of them, a general group with a member.
struct GruppeSaet {
    // The ini text and the card lists are changed together by GemKortgruppe, so each test takes a
    // fresh pair of them.
    TIniStrList ini;
    KortLister kort;
    GruppeSaet() {
        ini.SetText(QString::fromUtf8("[DebGrp\\Kunder]\r\nType=D\r\nAntal dage=8\r\nSamlekonto=5600\r\n\r\n"
                                      "[DebGrp\\EU]\r\nType=D\r\nSamlekonto=5610\r\n\r\n"
                                      "[KredGrp\\Kunder]\r\nType=K\r\nSamlekonto=6800\r\n\r\n"
                                      "[GenGrp\\Jul]\r\nType=G\r\nId=-4\r\n\r\n"));
        OpbygKortgrupper(ini, kort.Grupper);
        // The members of a general group are card numbers, here Beta's, and do not stand in the
        // ini text. They are therefore set after the lists have been built from it.
        kort.Grupper.Generelle[0].Data.Medlemmer = {2};
        // Fields 10 and 11 are the debtor and the creditor group. Beta has EU in the one and
        // Kunder in the other, so renaming the debtor group Kunder must go by the field and not by
        // the name alone.
        kort.KortListe = {gruppekort({{0, "1"}, {1, "Alfa"}, {10, "Kunder"}, {21, "1"}}),
                          gruppekort({{0, "2"}, {1, "Beta"}, {10, "EU"}, {11, "Kunder"}, {21, "1"}, {22, "1"}}),
                          gruppekort({{0, "3"}, {1, "Cesar"}, {10, "Kunder"}, {21, "1"}})};
    }
};

} // namespace

TEST(KortgruppeRedigeringTest, RenamingADebtorGroupMovesItsKeysAndItsCards) {
    GruppeSaet s;
    // The section of Kunder has neither Hverdag nor Valuta: the first is read as on, the second as
    // the currency given here.
    TGruppebetingelser b = LaesGruppebetingelser(s.ini, GruppeDebitor, "Kunder", "DKK", 0);
    EXPECT_EQ(b.AntalDage, "8");
    EXPECT_TRUE(b.Hverdag); // absent: on
    EXPECT_EQ(b.Valuta, "DKK");
    // The old name comes before the new one. The terms in b are written under the new name, and
    // the cards of this kind of group follow.
    const TGemtKortgruppe g = GemKortgruppe(s.ini, s.kort, GruppeDebitor, "Kunder", "Faste kunder", b);
    EXPECT_TRUE(g.KortAendret);
    EXPECT_FALSE(s.ini.SectionExists("DebGrp\\Kunder"));
    EXPECT_EQ(s.ini.ReadString("DebGrp\\Faste kunder", "Antal dage", ""), "8");
    EXPECT_EQ(s.ini.ReadString("DebGrp\\Faste kunder", "Samlekonto", ""), "5600");
    EXPECT_EQ(s.ini.ReadString("DebGrp\\Faste kunder", "Type", ""), "D");
    // The creditor group of the old name and its card field stay.
    EXPECT_EQ(s.ini.ReadString("KredGrp\\Kunder", "Samlekonto", ""), "6800");
    EXPECT_EQ(s.kort.Grupper.Debitorgrupper, (QStringList{"EU", "Faste kunder"}));
    EXPECT_EQ(HentFelt(s.kort.KortListe[0], KfDebGruppe), "Faste kunder");
    EXPECT_EQ(HentFelt(s.kort.KortListe[1], KfDebGruppe), "EU");
    EXPECT_EQ(HentFelt(s.kort.KortListe[1], KfKredGruppe), "Kunder");
    EXPECT_EQ(HentFelt(s.kort.KortListe[2], KfDebGruppe), "Faste kunder");
    EXPECT_TRUE(s.ini.Modified);

    // A name that only changes its letters' case keeps the keys (the same section).
    GemKortgruppe(s.ini, s.kort, GruppeDebitor, "Faste kunder", "FASTE KUNDER", b);
    EXPECT_EQ(s.ini.ReadString("DebGrp\\FASTE KUNDER", "Antal dage", ""), "8");
    EXPECT_EQ(HentFelt(s.kort.KortListe[0], KfDebGruppe), "FASTE KUNDER");
}

TEST(KortgruppeRedigeringTest, RenamingAGeneralGroupKeepsItsIdAndMembers) {
    GruppeSaet s;
    TGruppebetingelser b;
    b.Noter = {"Julekort", "hvert år"};
    const TGemtKortgruppe g = GemKortgruppe(s.ini, s.kort, GruppeGenerel, "Jul", "Julekort", b);
    // The id comes from the group's own section and must survive the rename, since the members are
    // kept under the id and not under the name.
    EXPECT_EQ(g.Id, -4);
    EXPECT_FALSE(s.ini.SectionExists("GenGrp\\Jul"));
    EXPECT_EQ(s.ini.ReadString("GenGrp\\Julekort", "Id", ""), "-4");
    EXPECT_EQ(s.ini.ReadString("GenGrp\\Julekort", "Noter", ""), SkrivKommatekst(b.Noter));
    // General groups carry no terms.
    EXPECT_EQ(s.ini.ReadString("GenGrp\\Julekort", "Antal dage", "<ingen>"), "<ingen>");
    ASSERT_EQ(s.kort.Grupper.Generelle.size(), 1u);
    EXPECT_EQ(s.kort.Grupper.Generelle[0].Navn, "Julekort");
    // The rename changes the name in the existing entry's place in the list; its member, card 2,
    // must still be there.
    EXPECT_EQ(s.kort.Grupper.Generelle[0].Data.Medlemmer, std::vector<quint32>{2});
    // Built again from the text, the group has the same id, so its members are found.
    TKortgrupper igen;
    OpbygKortgrupper(s.ini, igen);
    EXPECT_EQ(igen.Generelle[0].Data.Id, -4);
}

TEST(KortgruppeRedigeringTest, NewGroupsGetTheirKeysAndANewIdAndComeLastInTheTree) {
    GruppeSaet s;
    TGruppebetingelser b;
    // Since an absent Hverdag is read as on, off has to be written out as "0" or it would be lost
    // at the next reading.
    b.Hverdag = false;
    b.Samlekonto = "5600";
    b.Valuta = "EUR";
    b.Sprogkode = 2;
    b.Rabat = "";
    // An empty old name makes a new group; no card lines have to be moved for it.
    GemKortgruppe(s.ini, s.kort, GruppeDebitor, "", "Aarhus", b);
    EXPECT_EQ(s.kort.Grupper.Debitorgrupper.last(), "Aarhus");
    EXPECT_EQ(s.ini.ReadString("DebGrp\\Aarhus", "Hverdag", ""), "0");
    // b leaves the months at their default, and the key is written all the same, unlike the empty
    // Rabat below.
    EXPECT_EQ(s.ini.ReadString(QString::fromUtf8("DebGrp\\Aarhus"), QString::fromUtf8("Måneder"), ""), "0");
    EXPECT_EQ(s.ini.ReadString("DebGrp\\Aarhus", "Sprogkode", ""), "2");
    EXPECT_EQ(s.ini.ReadString("DebGrp\\Aarhus", "Liste", ""), "0");
    EXPECT_EQ(s.ini.ReadString("DebGrp\\Aarhus", "Rabat", "<ingen>"), "<ingen>"); // empty: no key
    // The function given last answers whether an id is in use elsewhere. New ids are tried from -1
    // downwards: -1 is refused by it, and -2 is free in this set, so the search ends there.
    const TGemtKortgruppe g = GemKortgruppe(s.ini, s.kort, GruppeGenerel, "", "Nyhedsbrev", TGruppebetingelser{},
                                            [](qint32 id) { return id == -1; });
    EXPECT_TRUE(g.GrupperAendret);
    EXPECT_EQ(g.Id, -2); // -1 is taken in the following year, -4 by "Jul"
    EXPECT_EQ(s.ini.ReadString("GenGrp\\Nyhedsbrev", "Id", ""), "-2");
    EXPECT_EQ(s.kort.Grupper.Generelle.back().Navn, "Nyhedsbrev");
    EXPECT_EQ(GruppenavneForType(s.kort.Grupper, GruppeGenerel), (QStringList{"Jul", "Nyhedsbrev"}));
}

TEST(KortgruppeRedigeringTest, TheChecksInTheirOrder) {
    GruppeSaet s;
    TGruppebetingelser ok;
    ok.Samlekonto = "5600";
    // Both copies start from terms that pass and spoil a single field, so the message can only
    // come from that field.
    TGruppebetingelser udenDage = ok;
    udenDage.AntalDage = "14 dage";
    TGruppebetingelser udenKonto = ok;
    udenKonto.Samlekonto.clear();
    struct Sag {
        const char* navn;
        int art;
        // Empty for a new group. Otherwise it is the name the group has now, which it may keep or
        // change in case without being told that it is in use.
        const char* orig;
        const char* gruppe;
        TGruppebetingelser b;
        const char* fejl; // nullptr: passes
    };
    // An empty name and a name of blanks have different messages. In "Łódź" neither "Ł" nor "ź" is
    // in Windows-1252, and the message names the first. The question mark in "Æblegård [€ og ?" is
    // a real one: encoders often put "?" for what they cannot store, so finding one in the encoded
    // text would not prove the name wrong.
    const Sag sager[] = {
        {"no name", GruppeDebitor, "", "", ok, "Gruppen skal have et navn"},
        {"taken", GruppeDebitor, "", "EU", ok, "Gruppenavnet EU er allerede i brug. "},
        // Sections are found without regard to case: "kunder" would share the section of "Kunder".
        {"taken in other case", GruppeDebitor, "", "kunder", ok, "Gruppenavnet kunder er allerede i brug. "},
        {"a fixed node's text", GruppeGenerel, "", "Debitorer", ok, "Gruppenavnet Debitorer er allerede i brug. "},
        {"a creditor group may share a debtor group's name", GruppeKreditor, "", "EU", ok, nullptr},
        {"keeps its own name", GruppeDebitor, "Kunder", "Kunder", ok, nullptr},
        {"changes only its case", GruppeDebitor, "Kunder", "KUNDER", ok, nullptr},
        {"renamed onto another", GruppeDebitor, "Kunder", "eu", ok, "Gruppenavnet eu er allerede i brug. "},
        // What the section header cannot hold: the tree would read "Kun", the terms none.
        {"renamed with a bracket", GruppeDebitor, "Kunder", "Kun]der", ok,
         "Gruppenavnet må ikke indeholde tegnet \"]\"."},
        {"a new creditor group with a bracket", GruppeKreditor, "", "]", ok,
         "Gruppenavnet må ikke indeholde tegnet \"]\"."},
        {"blanks alone", GruppeGenerel, "", "   ", ok, "Gruppenavnet skal indeholde andet end mellemrum."},
        {"a blank renamed group", GruppeDebitor, "Kunder", " ", ok, "Gruppenavnet skal indeholde andet end mellemrum."},
        {"a character outside the code page", GruppeGenerel, "", "Łódź", ok,
         "Gruppenavnet må ikke indeholde tegnet \"Ł\", som Kvistborgs filer ikke kan gemme."},
        {"a tab", GruppeDebitor, "", "Ku\tnder", ok, "Gruppenavnet må ikke indeholde styretegnet med koden 9."},
        // Blanks at the ends are taken off (the editor stores the name so): "Kunder " is "Kunder".
        {"another's name with a blank after it", GruppeDebitor, "", "Kunder ", ok,
         "Gruppenavnet Kunder er allerede i brug. "},
        {"its own name with a blank after it", GruppeDebitor, "Kunder", "Kunder ", ok, nullptr},
        {"the code page's own letters and signs", GruppeGenerel, "", "Æblegård [€ og ?", ok, nullptr},
        {"days not a number", GruppeDebitor, "", "Ny", udenDage,
         "Der skal angives et helt tal i feltet \"Antal dage\" under \"Betalingsbetingelser\"."},
        {"no collective account", GruppeKreditor, "", "Ny", udenKonto,
         "Der skal angives en konto i feltet Kreditorsamlekonto."},
        {"a general group has no terms", GruppeGenerel, "", "Ny", udenKonto, nullptr},
    };
    for (const Sag& c : sager) {
        SCOPED_TRACE(c.navn);
        // The caption given last goes into the message about a missing account and has no part in
        // the check itself.
        const std::optional<QString> fejl = TjekGruppe(s.kort.Grupper, c.art, QString::fromUtf8(c.orig),
                                                       QString::fromUtf8(c.gruppe), c.b, "Kreditorsamlekonto");
        if (!c.fejl) {
            // The text after << is only evaluated when the expectation fails, that is when there
            // is a message, so an empty fejl is not read here.
            EXPECT_FALSE(fejl) << fejl->toStdString();
        } else {
            // Stops the test here when no message came, because the next line reads the value of
            // fejl.
            ASSERT_TRUE(fejl);
            EXPECT_EQ(*fejl, QString::fromUtf8(c.fejl));
        }
    }
}

TEST(KortgruppeRedigeringTest, TheFollowingYearIsMatchedByWholeSectionAndGetsTheNewGroup) {
    QTemporaryDir nytAar;
    // Jul has the id -10, which begins with the text "-1". The question about -1 below must
    // therefore be answered by the whole number.
    SkrivTekstfil(nytAar.filePath("ini.dat"), {"[DebGrp\\Kunder]", "Type=D", "", "[GenGrp\\Jul]", "Id=-10", ""});
    ScriptetSvarer svar;
    EXPECT_TRUE(GruppeFindesINytAar(nytAar.path(), "DebGrp\\Kunder", svar));
    EXPECT_TRUE(GruppeFindesINytAar(nytAar.path(), "debgrp\\kunder", svar));
    EXPECT_FALSE(GruppeFindesINytAar(nytAar.path(), "DebGrp\\Kunde", svar)); // not by its beginning
    EXPECT_TRUE(GruppeIdBrugtINytAar(nytAar.path(), -10, svar));
    EXPECT_FALSE(GruppeIdBrugtINytAar(nytAar.path(), -1, svar));
    // Both yes and no are plain answers; a message comes only when the following year cannot be
    // read.
    EXPECT_TRUE(svar.beskeder().isEmpty());

    TGruppebetingelser b;
    b.Samlekonto = "5600";
    b.Valuta = "DKK";
    // The 0 is given where a creditor group has no id, and no Id key is written for it. The
    // general group below gets the -3 it is given, so that the group can have the same id in both
    // years.
    EXPECT_TRUE(KopierGruppeTilNytAar(nytAar.path(), "KredGrp\\Lev", GruppeKreditor, b, 0, svar));
    EXPECT_TRUE(KopierGruppeTilNytAar(nytAar.path(), "GenGrp\\Avis", GruppeGenerel, b, -3, svar));
    // A new object reads the file from the disk, so the checks see what the copying saved,
    // including that the group already there kept its keys.
    TIniStrList ini;
    ini.LoadFromFile(nytAar.filePath("ini.dat"));
    EXPECT_EQ(ini.ReadString("KredGrp\\Lev", "Samlekonto", ""), "5600");
    EXPECT_EQ(ini.ReadString("KredGrp\\Lev", "Id", "<ingen>"), "<ingen>");
    EXPECT_EQ(ini.ReadString("GenGrp\\Avis", "Id", ""), "-3");
    EXPECT_EQ(ini.ReadString("DebGrp\\Kunder", "Type", ""), "D");

    // A following year that is not there is told, and nothing counts as existing.
    ScriptetSvarer mangler;
    // false means both "not there" and "could not be looked up"; only the message tells them
    // apart.
    EXPECT_FALSE(GruppeFindesINytAar(nytAar.filePath("findes-ikke"), "DebGrp\\Kunder", mangler));
    EXPECT_FALSE(KopierGruppeTilNytAar(nytAar.filePath("findes-ikke"), "DebGrp\\X", GruppeDebitor, b, 0, mangler));
    // One message from each failing call. Their endings differ: the first says that the check
    // could not be confirmed, the second that the group is not in the following year. Only the
    // endings are compared, as other text may stand before them.
    ASSERT_EQ(mangler.beskeder().size(), 2);
    EXPECT_TRUE(mangler.beskeder()[0].endsWith(txt::GruppeIkkeBekraeftetINytAar()));
    EXPECT_TRUE(mangler.beskeder()[1].endsWith(txt::GruppeIkkeINytAar()));
}

TEST(KortgruppeRedigeringTest, AGeneralGroupWithoutIdHasItWrittenAtTheOpening) {
    QTemporaryDir mappe;
    // Ends with a slash because the file names are joined directly to it.
    const QString m = mappe.path() + "/";
    SkrivTekstfil(m + "kartotek.dat", {gruppekort({{0, "7"}, {1, "Alfa"}, {21, "0"}, {22, "0"}})});
    // Avis lacks an id and stands before Jul, which has -1. The ids further down must be known
    // before one is given out: taking the first number at once would give Avis -1 as well, and the
    // two groups would share their members. It gets -2.
    SkrivTekstfil(m + "ini.dat", {"[GenGrp\\Avis]", "Type=G", "", "[GenGrp\\Jul]", "Id=-1", ""});
    TIniStrList ini;
    ini.LoadFromFile(m + "ini.dat");
    KortLister k;
    ScriptetSvarer svar;
    ASSERT_TRUE(IndlaesKartotek(m, QString(), ini, k, svar));
    ASSERT_EQ(k.Grupper.Generelle.size(), 2u);
    EXPECT_EQ(k.Grupper.Generelle[0].Data.Id, -2);
    // In the file at once: the members written under -2 are found again at the next opening.
    TIniStrList fil;
    // Read from the disk into an object of its own, since ini could hold the new id without it
    // ever having been saved.
    fil.LoadFromFile(m + "ini.dat");
    EXPECT_EQ(fil.ReadString("GenGrp\\Avis", "Id", ""), "-2");
    // The opening has already saved the id, so nothing is left for the caller to save.
    EXPECT_FALSE(ini.Modified);
    k.Grupper.Generelle[0].Data.Medlemmer = {7};
    // Saves only the members, under each group's id. Had -2 been in memory alone, a later opening
    // could give Avis another number and miss them.
    GemGruppemedlemmer(m, k.Grupper);
    KortLister igen;
    // Opened with the text read from the file and with new lists, so card 7 can only come back by
    // way of the disk.
    ASSERT_TRUE(IndlaesKartotek(m, QString(), fil, igen, svar));
    EXPECT_EQ(igen.Grupper.Generelle[0].Data.Medlemmer, std::vector<quint32>{7});
    EXPECT_TRUE(svar.beskeder().isEmpty()) << svar.beskeder().join('|').toStdString();
}
