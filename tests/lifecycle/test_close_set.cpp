// Closing the open set: the save question for an unsaved journal, the stop at Cancel, the order of
// saving and backup, and what the next start remembers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "common/fixture.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/close_set.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"

using namespace kvist;

namespace {

class LukRegnskabTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.pointSettingsAtDataFolder();
        RegIni().writeString(QStringLiteral("Start"), QStringLiteral("SidsteMappe"), QStringLiteral("7"));
        mappe = env.dataFolder() + QStringLiteral("4/");
        QDir().mkpath(mappe);
        kladde.RegnskabsMappe = mappe;
        kladde.AktuelKladdefil = QStringLiteral("Standard.kla");
        kladde.ToemKladde();
        // One typed line that has not been saved.
        kladde.SaetCelle(KladdeKolTekst, 1, QStringLiteral("Husleje"));
        kladde.SaetAendret(true);
        ASSERT_EQ(kladde.AntalLinjer(), 1);
    }

    test::TempEnvironment env;
    QString mappe;
    TRegnskab regnskab;
    TKladde& kladde = regnskab.Kladde;
};

TEST_F(LukRegnskabTest, AnUnsavedOneLineJournalIsAskedAbout) {
    ScriptetSvarer svarer;
    svarer.svar(IDNO);
    EXPECT_TRUE(LukRegnskab(regnskab, svarer));
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt().front().tekst, QStringLiteral("Ønsker du at gemme ændringerne i %1?")
                                                 .arg(KladdeVisningsnavnFor(QStringLiteral("Standard.kla"))));
    EXPECT_EQ(svarer.spurgt().front().titel, QStringLiteral("Gem kassekladde"));
    // Closed: the views are empty and the next start offers this set.
    EXPECT_TRUE(kladde.RegnskabsMappe.isEmpty());
    EXPECT_EQ(RegIni().readString(QStringLiteral("Start"), QStringLiteral("SidsteMappe"), QString()),
              QStringLiteral("4"));
}

TEST_F(LukRegnskabTest, CancelAtTheJournalQuestionLeavesEverythingAsItWas) {
    ScriptetSvarer svarer;
    svarer.svar(IDCANCEL);
    bool sideGemt = false;
    TLukRegnskab sider;
    sider.gemSider = [&] { sideGemt = true; };
    EXPECT_FALSE(LukRegnskab(regnskab, svarer, sider));
    EXPECT_FALSE(sideGemt);
    EXPECT_EQ(kladde.RegnskabsMappe, mappe);
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 1), QStringLiteral("Husleje"));
    EXPECT_TRUE(kladde.Aendret());
    EXPECT_EQ(RegIni().readString(QStringLiteral("Start"), QStringLiteral("SidsteMappe"), QString()),
              QStringLiteral("7"));
}

TEST_F(LukRegnskabTest, PendingSavesComeBeforeTheBackup) {
    ScriptetSvarer svarer;
    svarer.svar(IDYES); // the journal is saved to its file
    QStringList raekkefoelge;
    TLukRegnskab sider;
    sider.gemBudget = [&] {
        raekkefoelge << QStringLiteral("budget");
        return true;
    };
    sider.gemSider = [&] { raekkefoelge << QStringLiteral("sider"); };
    sider.sikkerhedskopi = [&] {
        // The backup sees the saved journal.
        EXPECT_TRUE(QFileInfo::exists(mappe + QStringLiteral("Standard.kla")));
        raekkefoelge << QStringLiteral("backup");
    };
    sider.rydSider = [&] { raekkefoelge << QStringLiteral("ryd"); };
    EXPECT_TRUE(LukRegnskab(regnskab, svarer, sider));
    EXPECT_EQ(raekkefoelge, (QStringList{QStringLiteral("budget"), QStringLiteral("sider"),
                                         QStringLiteral("backup"), QStringLiteral("ryd")}));
}

TEST_F(LukRegnskabTest, CancelAtTheBudgetQuestionStopsBeforeAnythingIsStored) {
    ScriptetSvarer svarer;
    svarer.svar(IDNO);
    bool kopi = false;
    TLukRegnskab sider;
    sider.gemBudget = [] { return false; };
    sider.sikkerhedskopi = [&] { kopi = true; };
    EXPECT_FALSE(LukRegnskab(regnskab, svarer, sider));
    EXPECT_FALSE(kopi);
    EXPECT_EQ(kladde.RegnskabsMappe, mappe);
}

// The pages' choices go into status.dat and a changed ini.dat is written, before the backup; a
// Cancel stores nothing.
TEST_F(LukRegnskabTest, ThePagesChoicesAndTheChangedIniAreStored) {
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("Valutakolonner"), QStringLiteral("EUR,"));
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("Sagsgruppe"), QStringLiteral("Gamle"));
    regnskab.IniListe.SetText(QStringLiteral("[DebGrp\\Kunder]\r\nSamlekonto=55200\r\n"));
    regnskab.IniListe.WriteString(QStringLiteral("DebGrp\\Kunder"), QStringLiteral("Samlekonto"), QStringLiteral("55300"));
    TLukRegnskab sider;
    sider.sidevalg = [] {
        TSidevalg v;
        v.oversigt = QStringLiteral("Måned");
        v.gruppe = QStringLiteral("Kunder");
        v.varegruppe = QStringLiteral("Frugt");
        v.valutakolonner = {QStringLiteral("USD"), QStringLiteral("EUR"), QStringLiteral("SEK")};
        v.aktivitetType = QStringLiteral("Møde");
        return v;
    };
    {
        ScriptetSvarer svarer;
        svarer.svar(IDCANCEL);
        EXPECT_FALSE(LukRegnskab(regnskab, svarer, sider));
        EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, QStringLiteral("Oversigt")), QString());
        EXPECT_FALSE(QFileInfo::exists(mappe + QStringLiteral("ini.dat")));
    }
    sider.sikkerhedskopi = [&] {
        EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, QStringLiteral("Oversigt")), QStringLiteral("Måned"));
        EXPECT_TRUE(QFileInfo::exists(mappe + QStringLiteral("ini.dat")));
    };
    ScriptetSvarer svarer;
    svarer.svar(IDNO);
    ASSERT_TRUE(LukRegnskab(regnskab, svarer, sider));
    const std::pair<const char*, const char*> gemt[] = {
        {"Oversigt", "Måned"},       {"Gruppe", "Kunder"},         {"Varegruppe", "Frugt"},
        {"Valutakolonner", "EUR,USD,SEK,"}, {"Sagsgruppe", "Gamle"}, {"AktivitetType", "Møde"},
    };
    for (const auto& [noegle, vaerdi] : gemt)
        EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, QString::fromLatin1(noegle)), QString::fromUtf8(vaerdi)) << noegle;
    EXPECT_EQ(test::laesFil(mappe + QStringLiteral("ini.dat")), QByteArray("[DebGrp\\Kunder]\r\nSamlekonto=55300\r\n"));
}

// Without a page to ask, the set's own overview choice is kept; an ini.dat read and not changed is
// not written again, and nothing to store leaves status.dat alone.
TEST_F(LukRegnskabTest, NothingChangedWritesNothing) {
    env.writeFile("data/4/ini.dat", "[DebGrp\\Kunder]\r\n");
    regnskab.IniListe.LoadFromFile(mappe + QStringLiteral("ini.dat"));
    regnskab.IniListe.Lines()[0] = QStringLiteral("ændret uden mærke");
    {
        ScriptetSvarer svarer;
        svarer.svar(IDNO);
        ASSERT_TRUE(LukRegnskab(regnskab, svarer));
        EXPECT_FALSE(QFileInfo::exists(mappe + QStringLiteral("status.dat")));
        EXPECT_EQ(test::laesFil(mappe + QStringLiteral("ini.dat")), QByteArray("[DebGrp\\Kunder]\r\n"));
    }
    kladde.RegnskabsMappe = mappe;
    regnskab.Egenskaber.Oversigt = QStringLiteral("Kvartal");
    ScriptetSvarer svarer;
    ASSERT_TRUE(LukRegnskab(regnskab, svarer));
    EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, QStringLiteral("Oversigt")), QStringLiteral("Kvartal"));
}

TEST_F(LukRegnskabTest, ASavedJournalIsNotAskedAbout) {
    kladde.SaetAendret(false);
    ScriptetSvarer svarer;
    EXPECT_TRUE(LukRegnskab(regnskab, svarer));
    EXPECT_TRUE(svarer.spurgt().empty());
}

} // namespace
