#include <QDir>
#include <gtest/gtest.h>

#include "cases_calendar/cases.h"
#include "common/fixture.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/record_lists.h"
#include "foundation/tables.h"
#include "sets/set_files.h"

using namespace kvist;

namespace {

// A case file as the program writes it: one comma-text line per case in ascending number, CR LF,
// Windows-1252. Case 1 has all 13 fields (contacts 10 and 12, two note lines, this year's totals
// and the earlier years'), case 2 the 11 fields of a new case, case 10 only number, name and group.
const QByteArray kSager = "1,\"Tag p\xE5 M\xF8llevej\",Byggeri,\"10,12\",\"\"\"Husk "
                          "stillads\"\",Tilbud\",\"1.234,50\",\"2.000,00\","
                          "\"765,50\",\"38,3\",10,,\"500,00\",\"800,00\"\r\n"
                          "2,Service,,,,\"0,00\",\"0,00\",\"0,00\",\"0,0%\",,\r\n"
                          "10,\"Ny hal\",Byggeri\r\n";

class CasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        mappe = env.dataFolder() + "1/";
        QDir().mkpath(mappe);
        env.writeFile("data/1/sager.dat", kSager);
        env.writeFile("data/1/sagsnr.dat", "1\r\n10\r\n2\r\n4\r\n");
        SkrivRegnskabVaerdiIMappe(mappe, "Sagsgrupper", "Byggeri,\"Drift og service\"");
        IndlaesSager(mappe, sager);
    }
    QByteArray fil(const char* navn) { return env.readFile(QStringLiteral("data/1/") + navn); }

    test::TempEnvironment env;
    QString mappe;
    SagLister sager;
};

} // namespace

// The case file is read line by line and written back byte for byte; its fields read by the layout.
TEST_F(CasesTest, CaseFileIsReadByItsFieldsAndWrittenBackByteForByte) {
    ASSERT_EQ(sager.SagListe.size(), 3);
    EXPECT_EQ(sager.VisteSager, sager.SagListe);
    EXPECT_EQ(sager.BrugteSagsnr.lines(), (QStringList{"1", "10", "2", "4"}));
    EXPECT_EQ(sager.Sagsgrupper, (QStringList{"Byggeri", "Drift og service"}));

    const QStringList f = LeesKommatekst(sager.SagListe[0]);
    ASSERT_EQ(f.size(), SagAntalFelter);
    EXPECT_EQ(f[sfNavn], "Tag på Møllevej");
    EXPECT_EQ(LeesKommatekst(f[sfKontakter]), (QStringList{"10", "12"}));
    EXPECT_EQ(LeesKommatekst(f[sfNoter]), (QStringList{"Husk stillads", "Tilbud"}));
    EXPECT_EQ(StrToInt64Lenient(f[sfDebet]), 123450);
    EXPECT_EQ(f[sfDebitor], "10");
    const SagsTotaler ialt = TotalerInklTidligere(f);
    EXPECT_EQ(ialt.Debet, "1.734,50");
    EXPECT_EQ(ialt.Kredit, "2.800,00");
    EXPECT_EQ(ialt.Saldo, "1.065,50");
    EXPECT_EQ(ialt.Procent, "38,1%");

    EXPECT_TRUE(SagFindes(sager, 10));
    EXPECT_FALSE(SagFindes(sager, 3));
    EXPECT_FALSE(SagFindes(sager, -1));
    EXPECT_EQ(SagsnavnForNr(sager, 10), "Ny hal");
    EXPECT_EQ(SagerIGruppe(sager, "Byggeri").size(), 2);
    EXPECT_EQ(SagerIGruppe(sager, QString()).size(), 3);

    QFile::remove(mappe + "sager.dat");
    GemSager(mappe, sager);
    EXPECT_EQ(fil("sager.dat"), kSager);
}

// A set without case files has no cases and no numbers used; a case file that is no regular file
// is named in the fault and leaves the lists empty.
TEST_F(CasesTest, MissingFilesGiveEmptyListsAndABadOneIsNamed) {
    QFile::remove(mappe + "sager.dat");
    QFile::remove(mappe + "sagsnr.dat");
    IndlaesSager(mappe, sager);
    EXPECT_TRUE(sager.SagListe.isEmpty());
    EXPECT_TRUE(sager.BrugteSagsnr.isEmpty());
    EXPECT_EQ(LavesteLedigeSagsnr(sager), 1);

    QDir().mkpath(mappe + "sager.dat");
    try {
        IndlaesSager(mappe, sager);
        ADD_FAILURE() << "a folder was read as the case file";
    } catch (const KvistError& e) {
        EXPECT_TRUE(e.message().contains("sager.dat")) << e.message().toStdString();
    }
    EXPECT_TRUE(sager.SagListe.isEmpty());
}

// Each posted amount moves one case's totals; a removal takes it off the side it was added to. The
// update is stamped in status.dat, also for a case that does not exist.
TEST_F(CasesTest, PostedAmountsMoveTheCaseTotalsAndStampTheUpdate) {
    struct Bevaegelse {
        quint32 sag;
        bool tilbagefoer;
        qint64 beloeb;
    };
    struct Tilfaelde {
        const char* navn;
        std::vector<Bevaegelse> bevaegelser;
        int linje;
        QString forventet; // the whole case line afterwards
    };
    const Tilfaelde tilfaelde[] = {
        {"a debit and a credit",
         {{10, false, 75000}, {10, false, -100000}},
         2,
         "10,\"Ny hal\",Byggeri,,,\"750,00\",\"1.000,00\",\"250,00\",\"25,0\""},
        {"a debit on a case with credit 0",
         {{2, false, 75000}},
         1,
         "2,Service,,,,\"750,00\",\"0,00\",\"-750,00\",\"0,0\",,"},
        {"a credit of -400,00 taken off",
         {{1, true, 40000}},
         0,
         "1,\"Tag på Møllevej\",Byggeri,\"10,12\",\"\"\"Husk stillads\"\",Tilbud\",\"1.234,50\",\"1.600,00\","
         "\"365,50\",\"22,8\",10,,\"500,00\",\"800,00\""},
        {"a debit of 300,00 taken off",
         {{1, true, -30000}},
         0,
         "1,\"Tag på Møllevej\",Byggeri,\"10,12\",\"\"\"Husk stillads\"\",Tilbud\",\"934,50\",\"2.000,00\","
         "\"1.065,50\",\"53,3\",10,,\"500,00\",\"800,00\""},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        IndlaesSager(mappe, sager);
        sager.SagSoegeresultat = {sager.SagListe[t.linje]};
        for (const Bevaegelse& b : t.bevaegelser)
            EXPECT_TRUE(TilfoejSagsbevaegelse(mappe, sager, b.sag, b.tilbagefoer, b.beloeb, 46000.5));
        EXPECT_EQ(sager.SagListe[t.linje], t.forventet);
        EXPECT_EQ(sager.VisteSager[t.linje], t.forventet);
        EXPECT_EQ(sager.SagSoegeresultat, QStringList{t.forventet});
    }

    // An unknown case changes no case but still counts the update.
    SkrivStatusVaerdiIMappe(mappe, "SRAntal", "x");
    const QStringList foer = sager.SagListe;
    EXPECT_FALSE(TilfoejSagsbevaegelse(mappe, sager, 99, false, 100, 46001.25));
    EXPECT_EQ(sager.SagListe, foer);
    EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, "SRAntal"), "1");
    EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, "SRDato"), FloatToStr(46001.25));
    TilfoejSagsbevaegelse(mappe, sager, 99, false, 100, 46001.5);
    EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, "SRAntal"), "2");
}

// The editor's number: 1 to 4294967293, never one given before, the case's own number kept.
TEST_F(CasesTest, CaseNumberCheck) {
    const QString interval = "Der skal angives et sagnummer mellem 1 og 4294967293";
    struct Tilfaelde {
        const char* tekst;
        qint64 foer;
        QString fejl;
    };
    for (const Tilfaelde& t :
         {Tilfaelde{"0", 0, interval}, Tilfaelde{"4294967294", 0, interval}, Tilfaelde{"", 0, interval},
          Tilfaelde{"12a", 0, interval},
          Tilfaelde{"4", 0, "Det tildelte sagnummer 4 anvendes allerede eller har været anvendt tidligere."},
          Tilfaelde{"4", 10, "Det tildelte sagnummer 4 anvendes allerede eller har været anvendt tidligere."},
          Tilfaelde{"10", 10, ""}, Tilfaelde{"3", 0, ""}, Tilfaelde{"4294967293", 0, ""}}) {
        qint64 nr = -1;
        EXPECT_EQ(TjekSagsnr(t.tekst, t.foer, sager, nr), t.fejl) << t.tekst;
        if (t.fejl.isEmpty()) {
            EXPECT_EQ(QString::number(nr), t.tekst);
        }
    }
}

// With 1, 2, 4 and 10 used a new case is offered 3; once 3 is taken the next is 5. A number taken
// is written to "sagsnr.dat" at once, sorted as text.
TEST_F(CasesTest, NewNumbersAreTheLowestNeverGiven) {
    EXPECT_EQ(LavesteLedigeSagsnr(sager), 3);
    TagSagsnr(mappe, sager, 3);
    EXPECT_EQ(fil("sagsnr.dat"), "1\r\n10\r\n2\r\n3\r\n4\r\n");
    EXPECT_EQ(LavesteLedigeSagsnr(sager), 5);
}

// A stored case line lands before the first case of a higher number; an edited one leaves its old
// place, and a found copy of it follows.
TEST_F(CasesTest, StoredLinesLandSortedByNumber) {
    GemSagslinje(sager, -1, "3,Ny");
    EXPECT_EQ(HentFelt(sager.SagListe[2], 0), "3");
    sager.SagSoegeresultat = {sager.SagListe[3]};
    GemSagslinje(sager, 3, "10,\"Ny hal 2\"");
    QStringList nr;
    for (const QString& l : sager.SagListe)
        nr << HentFoersteFelt(l);
    EXPECT_EQ(nr, (QStringList{"1", "2", "3", "10"}));
    EXPECT_EQ(sager.SagSoegeresultat, QStringList{"10,\"Ny hal 2\""});
    EXPECT_EQ(sager.VisteSager, sager.SagListe);

    // A group typed in joins the groups in name order; one that exists is not added twice.
    EXPECT_TRUE(TilfoejSagsgruppe(sager, "Anlæg"));
    EXPECT_FALSE(TilfoejSagsgruppe(sager, "Byggeri"));
    EXPECT_FALSE(TilfoejSagsgruppe(sager, ""));
    EXPECT_EQ(sager.Sagsgrupper, (QStringList{"Anlæg", "Byggeri", "Drift og service"}));
    GemSagsgrupper(mappe, sager);
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, "Sagsgrupper"), "Anlæg,Byggeri,\"Drift og service\"");
}

// Sorting by a column leaves the lists' stored sort state as it was.
TEST_F(CasesTest, SortingByAColumnKeepsTheStoredSortState) {
    globals().ListeSortKolonne = 4;
    globals().ListeSortFaldende = false;
    QStringList linjer = sager.SagListe;
    SorterSager(linjer, 1, false);
    EXPECT_EQ(SagsnavnForNr(sager, HentFoersteFelt(linjer[0]).toLongLong()), "Ny hal");
    SorterSager(linjer, 0, true);
    EXPECT_EQ(HentFoersteFelt(linjer[0]), "10");
    EXPECT_EQ(globals().ListeSortKolonne, 4);
    EXPECT_FALSE(globals().ListeSortFaldende);
    globals().ListeSortKolonne = 0;
}

// The sort on keys read once gives the order of SammenlignSager itself, ties kept in place, for
// every column in both directions: numbers that are no numbers, empty and cut-short lines, amounts
// with and without thousands points, Danish letters and letter case.
TEST_F(CasesTest, SortingOnKeysReadOnceGivesTheCompareRoutinesOrder) {
    const QStringList linjer = {
        "10,Ørsted,A,,,\"1.234,50\",\"2.000,00\",\"765,50\",\"38,3\"",
        "2,anlæg,A,,,\"-5,00\",\"0,00\",\"5,00\",\"0,0\"",
        "x,Anlæg,B,,,,\"12,00\",\"-1.000,00\",",
        "3,Åen",
        "",
        "1,zebra,A,,,\"999\",\"2.000,00\",\"765,50\",\"100,0\"",
        "11,Æble,B,,,\"0,00\",,\"765,50\",\"38,3\"",
        "y,ANLÆG,A,,,\"-5,00\",\"1.000.000,00\",\"0\",\"-2,5\"",
        "4,Zebra,C,,,\"7,5\",\"1.000,00\",\"-0,01\",\"38,3\"",
    };
    for (int kolonne = 0; kolonne <= 6; ++kolonne)
        for (const bool faldende : {false, true}) {
            SCOPED_TRACE(std::to_string(kolonne) + (faldende ? " descending" : " ascending"));
            QStringList ventet = linjer;
            SorterEfterKolonne(ventet, kolonne, faldende, SammenlignSager);
            QStringList sorteret = linjer;
            SorterSager(sorteret, kolonne, faldende);
            EXPECT_EQ(sorteret, ventet);
        }
    // A long list has its keys read in parts side by side: the same order.
    QStringList lang;
    for (int i = 0; i < 8500; ++i) {
        const QString& l = linjer[i % linjer.size()];
        lang << (i % 3 ? l : SaetFelt(SaetFelt(l, 1, HentFelt(l, 1) + QString::number(i % 101)), 5,
                                       QStringLiteral("%1,%2").arg(i % 997).arg(i % 7)));
    }
    for (const int kolonne : {1, 2}) {
        SCOPED_TRACE("long list, column " + std::to_string(kolonne));
        QStringList ventet = lang;
        SorterEfterKolonne(ventet, kolonne, kolonne == 1, SammenlignSager);
        QStringList sorteret = lang;
        SorterSager(sorteret, kolonne, kolonne == 1);
        EXPECT_EQ(sorteret, ventet);
    }
}

// The page's node fills the shown list: every case, one group exactly (case-sensitive, a name only
// inside another field does not count), or the found lines.
TEST_F(CasesTest, ShownCasesFollowTheNode) {
    sager.SagListe.append(QStringLiteral("11,Byggeri,byggeri"));
    sager.SagSoegeresultat = {sager.SagListe[1]};
    struct Tilfaelde {
        TSagsknude knude;
        const char* gruppe;
        QStringList nr;
    };
    const Tilfaelde tilfaelde[] = {
        {TSagsknude::Alle, "", {"1", "2", "10", "11"}}, {TSagsknude::Gruppe, "Byggeri", {"1", "10"}},
        {TSagsknude::Gruppe, "byggeri", {"11"}},        {TSagsknude::Gruppe, "Drift og service", {}},
        {TSagsknude::Soegeresultat, "", {"2"}},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.gruppe);
        FyldVisteSager(sager, t.knude, QString::fromUtf8(t.gruppe));
        QStringList nr;
        for (const QString& linje : sager.VisteSager)
            nr << HentFoersteFelt(linje);
        EXPECT_EQ(nr, t.nr);
    }
}

// Deleting a case takes it out of the list and the hits; its number stays given.
TEST_F(CasesTest, DeletedCaseKeepsItsNumberGiven) {
    sager.SagSoegeresultat = {sager.SagListe[2], sager.SagListe[0]};
    EXPECT_TRUE(SletSag(sager, QStringLiteral("10")));
    EXPECT_FALSE(SletSag(sager, QStringLiteral("10")));
    EXPECT_FALSE(SletSag(sager, QStringLiteral("x")));
    EXPECT_EQ(sager.SagListe.size(), 2);
    EXPECT_EQ(sager.SagSoegeresultat, QStringList{sager.SagListe[0]});
    EXPECT_TRUE(sager.BrugteSagsnr.contains(QStringLiteral("10")));
    EXPECT_EQ(LavesteLedigeSagsnr(sager), 3);
}

// Group names: a new group's name is the first free one; a rename is refused for an empty name and
// for the text of any node (also the fixed ones) and otherwise moves the group's cases along and
// sorts the groups; a deleted group leaves its cases with the name.
TEST_F(CasesTest, GroupsAreNamedRenamedAndDeleted) {
    EXPECT_EQ(NytSagsgruppenavn(sager), "Ny sagsgruppe");
    ASSERT_TRUE(TilfoejSagsgruppe(sager, "Ny sagsgruppe"));
    ASSERT_TRUE(TilfoejSagsgruppe(sager, "Ny sagsgruppe (1)"));
    EXPECT_EQ(NytSagsgruppenavn(sager), "Ny sagsgruppe (2)");

    struct Afvist {
        const char* navn;
        const char* besked;
    };
    for (const Afvist& a : {Afvist{"", "Gruppen skal have et navn"},
                            Afvist{"Drift og service", "Gruppen \"Drift og service\" findes allerede."},
                            Afvist{"Sager", "Gruppen \"Sager\" findes allerede."},
                            Afvist{"Søgeresultat", "Gruppen \"Søgeresultat\" findes allerede."}}) {
        EXPECT_EQ(TjekSagsgruppenavn(sager, QString::fromUtf8(a.navn)), QString::fromUtf8(a.besked));
        EXPECT_FALSE(OmdoebSagsgruppeIListe(sager, "Byggeri", QString::fromUtf8(a.navn)));
    }
    EXPECT_EQ(HentFelt(sager.SagListe[0], sfGruppe), "Byggeri");

    sager.SagSoegeresultat = {sager.SagListe[2]};
    ASSERT_TRUE(OmdoebSagsgruppeIListe(sager, "Byggeri", "Tømrer"));
    EXPECT_EQ(sager.Sagsgrupper,
              (QStringList{"Drift og service", "Ny sagsgruppe", "Ny sagsgruppe (1)", "Tømrer"}));
    EXPECT_EQ(HentFelt(sager.SagListe[0], sfGruppe), "Tømrer");
    EXPECT_EQ(HentFelt(sager.SagListe[1], sfGruppe), "");
    EXPECT_EQ(sager.SagSoegeresultat, QStringList{sager.SagListe[2]});
    EXPECT_EQ(sager.SagListe[2], "10,\"Ny hal\",Tømrer");
    // The rest of a renamed line keeps its bytes.
    GemSager(mappe, sager);
    QByteArray forventet = kSager;
    forventet.replace("Byggeri", "T\xF8mrer");
    EXPECT_EQ(fil("sager.dat"), forventet);

    EXPECT_TRUE(SletSagsgruppe(sager, "Tømrer"));
    EXPECT_FALSE(SletSagsgruppe(sager, "Tømrer"));
    EXPECT_EQ(HentFelt(sager.SagListe[0], sfGruppe), "Tømrer");
    FyldVisteSager(sager, TSagsknude::Alle, QString());
    EXPECT_EQ(sager.VisteSager.size(), 3);
}

// Moving shown cases to a group finds each line by its text; a line no longer in the list is skipped.
TEST_F(CasesTest, MovingCasesToAGroupSetsTheirGroup) {
    const QStringList valgte = {sager.SagListe[1], QStringLiteral("3,Væk"), sager.SagListe[2]};
    sager.SagSoegeresultat = {sager.SagListe[1]};
    EXPECT_EQ(FlytSagerTilGruppe(sager, valgte, "Drift og service"), 2);
    EXPECT_EQ(sager.SagListe[1], "2,Service,\"Drift og service\",,,\"0,00\",\"0,00\",\"0,00\",\"0,0%\",,");
    EXPECT_EQ(HentFelt(sager.SagListe[2], sfGruppe), "Drift og service");
    EXPECT_EQ(HentFelt(sager.SagListe[0], sfGruppe), "Byggeri");
    EXPECT_EQ(sager.SagSoegeresultat, QStringList{sager.SagListe[1]});
}
