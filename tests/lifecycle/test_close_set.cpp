// Closing the open set: the save question for an unsaved journal, the stop at Cancel, the order of
// saving and backup, and what the next start remembers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "common/fixture.h"
#include "foundation/amounts.h"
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

// Each test starts with a set open in folder 4 whose journal has one typed, unsaved line. Closing
// therefore meets the journal question unless a test clears the changed mark first.
class LukRegnskabTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.pointSettingsAtDataFolder();
        // The remembered folder starts as 7, which differs from the set's folder 4. A test can
        // then tell a closing that stored its folder (4) from one that was stopped (still 7).
        RegIni().writeString(QStringLiteral("Start"), QStringLiteral("SidsteMappe"), QStringLiteral("7"));
        mappe = env.dataFolder() + QStringLiteral("4/");
        QDir().mkpath(mappe);
        // The journal's folder also shows whether the set is open: the tests expect it empty after
        // a completed closing and unchanged after a cancelled one.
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
    // This is a reference into regnskab, so it must be declared after it. Changes made through
    // kladde are changes to the set that LukRegnskab is given.
    TKladde& kladde = regnskab.Kladde;
};

TEST_F(LukRegnskabTest, AnUnsavedOneLineJournalIsAskedAbout) {
    ScriptetSvarer svarer;
    svarer.svar(IDNO);
    // No callbacks are passed here, so the closing has to manage without any pages, budget or
    // backup to call.
    EXPECT_TRUE(LukRegnskab(regnskab, globals().DataMappe, svarer));
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt().front().tekst, QStringLiteral("Ønsker du at gemme ændringerne i %1?")
                                                 .arg(KladdeVisningsnavnFor(QStringLiteral("Standard.kla"))));
    EXPECT_EQ(svarer.spurgt().front().titel, QStringLiteral("Gem kassekladde"));
    // Closed: the views are empty and the next start offers this set.
    EXPECT_TRUE(kladde.RegnskabsMappe.isEmpty());
    // The folder's own name, without the path, is what gets stored: 4 has replaced the 7 written
    // in SetUp.
    EXPECT_EQ(RegIni().readString(QStringLiteral("Start"), QStringLiteral("SidsteMappe"), QString()),
              QStringLiteral("4"));
}

TEST_F(LukRegnskabTest, CancelAtTheJournalQuestionLeavesEverythingAsItWas) {
    ScriptetSvarer svarer;
    svarer.svar(IDCANCEL);
    bool sideGemt = false;
    TLukRegnskab sider;
    sider.gemSider = [&] { sideGemt = true; };
    EXPECT_FALSE(LukRegnskab(regnskab, globals().DataMappe, svarer, sider));
    // The pages must not be saved before the journal question is answered, since a Cancel there
    // has to leave them alone too.
    EXPECT_FALSE(sideGemt);
    EXPECT_EQ(kladde.RegnskabsMappe, mappe);
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 1), QStringLiteral("Husleje"));
    EXPECT_TRUE(kladde.Aendret());
    EXPECT_EQ(RegIni().readString(QStringLiteral("Start"), QStringLiteral("SidsteMappe"), QString()),
              QStringLiteral("7"));
}

// Each callback adds its name to one list, so the final comparison checks both that every step ran
// once and that they ran in this order. The pages are cleared last, after the backup has been
// made.
TEST_F(LukRegnskabTest, PendingSavesComeBeforeTheBackup) {
    ScriptetSvarer svarer;
    svarer.svar(IDYES); // the journal is saved to its file
    QStringList raekkefoelge;
    TLukRegnskab sider;
    // True lets the closing go on; false stops it, as the budget test below shows.
    sider.gemBudget = [&] {
        raekkefoelge << QStringLiteral("budget");
        return true;
    };
    sider.gemSider = [&] { raekkefoelge << QStringLiteral("sider"); };
    sider.kopi.autoBU = true;
    sider.kopi.autoBackup = [&] {
        // The backup sees the saved journal.
        EXPECT_TRUE(QFileInfo::exists(mappe + QStringLiteral("Standard.kla")));
        raekkefoelge << QStringLiteral("backup");
        return true;
    };
    sider.rydSider = [&] { raekkefoelge << QStringLiteral("ryd"); };
    EXPECT_TRUE(LukRegnskab(regnskab, globals().DataMappe, svarer, sider));
    EXPECT_EQ(raekkefoelge, (QStringList{QStringLiteral("budget"), QStringLiteral("sider"),
                                         QStringLiteral("backup"), QStringLiteral("ryd")}));
}

TEST_F(LukRegnskabTest, CancelAtTheBudgetQuestionStopsBeforeAnythingIsStored) {
    ScriptetSvarer svarer;
    svarer.svar(IDNO);
    bool kopi = false;
    TLukRegnskab sider;
    // False stands for a Cancel at the budget question. The journal's answer is No, so the refusal
    // to close can only come from here.
    sider.gemBudget = [] { return false; };
    sider.kopi.autoBU = true;
    // The assignment both records the call and returns true, so a backup made by mistake would be
    // noticed through kopi.
    sider.kopi.autoBackup = [&] { return kopi = true; };
    EXPECT_FALSE(LukRegnskab(regnskab, globals().DataMappe, svarer, sider));
    EXPECT_FALSE(kopi);
    EXPECT_EQ(kladde.RegnskabsMappe, mappe);
}

// The pages' choices go into status.dat and a changed ini.dat is written, before the backup; a
// Cancel stores nothing.
TEST_F(LukRegnskabTest, ThePagesChoicesAndTheChangedIniAreStored) {
    // These earlier values show how new choices are combined with stored ones. EUR is already a
    // column, and Sagsgruppe is a choice that the callback below leaves unset.
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("Valutakolonner"), QStringLiteral("EUR,"));
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("Sagsgruppe"), QStringLiteral("Gamle"));
    regnskab.IniListe.SetText(QStringLiteral("[DebGrp\\Kunder]\r\nSamlekonto=55200\r\n"));
    // Changing the value through WriteString is what makes the list count as changed, so that
    // closing writes ini.dat. The file does not exist beforehand.
    regnskab.IniListe.WriteString(QStringLiteral("DebGrp\\Kunder"), QStringLiteral("Samlekonto"),
                                  QStringLiteral("55300"));
    TLukRegnskab sider;
    sider.sidevalg = [] {
        TSidevalg v;
        v.oversigt = QStringLiteral("Måned");
        v.gruppe = QStringLiteral("Kunder");
        v.varegruppe = QStringLiteral("Frugt");
        // The stored column order wins: EUR was there first and stays first, then the new ones
        // follow in the order given here. USD, EUR, SEK over "EUR," thus becomes "EUR,USD,SEK,".
        v.valutakolonner = {QStringLiteral("USD"), QStringLiteral("EUR"), QStringLiteral("SEK")};
        v.aktivitetType = QStringLiteral("Møde");
        return v;
    };
    {
        // The cancelled closing runs first on the same set. Since it stores nothing and leaves the
        // journal unsaved, the second closing below starts from the same state and asks the
        // question again.
        ScriptetSvarer svarer;
        svarer.svar(IDCANCEL);
        EXPECT_FALSE(LukRegnskab(regnskab, globals().DataMappe, svarer, sider));
        EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, QStringLiteral("Oversigt")), QString());
        EXPECT_FALSE(QFileInfo::exists(mappe + QStringLiteral("ini.dat")));
    }
    sider.kopi.autoBU = true;
    sider.kopi.autoBackup = [&] {
        EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, QStringLiteral("Oversigt")), QStringLiteral("Måned"));
        EXPECT_TRUE(QFileInfo::exists(mappe + QStringLiteral("ini.dat")));
        return true;
    };
    ScriptetSvarer svarer;
    svarer.svar(IDNO);
    ASSERT_TRUE(LukRegnskab(regnskab, globals().DataMappe, svarer, sider));
    // Sagsgruppe keeps "Gamle" because an unset choice does not overwrite the stored value.
    const std::pair<const char*, const char*> gemt[] = {
        {"Oversigt", "Måned"},   {"Gruppe", "Kunder"},
        {"Varegruppe", "Frugt"}, {"Valutakolonner", "EUR,USD,SEK,"},
        {"Sagsgruppe", "Gamle"}, {"AktivitetType", "Møde"},
    };
    for (const auto& [noegle, vaerdi] : gemt)
        EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, QString::fromLatin1(noegle)), QString::fromUtf8(vaerdi))
            << noegle;
    EXPECT_EQ(test::laesFil(mappe + QStringLiteral("ini.dat")),
              QByteArray("[DebGrp\\Kunder]\r\nSamlekonto=55300\r\n"));
}

// Without a page to ask, the set's own overview choice is kept; an ini.dat read and not changed is
// not written again, and nothing to store leaves status.dat alone.
TEST_F(LukRegnskabTest, NothingChangedWritesNothing) {
    env.writeFile("data/4/ini.dat", "[DebGrp\\Kunder]\r\n");
    regnskab.IniListe.LoadFromFile(mappe + QStringLiteral("ini.dat"));
    // Editing the line directly does not mark the list as changed. If closing wrote the file
    // anyway, this text would show up in ini.dat and the comparison below would fail.
    regnskab.IniListe.Lines()[0] = QStringLiteral("ændret uden mærke");
    {
        ScriptetSvarer svarer;
        svarer.svar(IDNO);
        ASSERT_TRUE(LukRegnskab(regnskab, globals().DataMappe, svarer));
        EXPECT_FALSE(QFileInfo::exists(mappe + QStringLiteral("status.dat")));
        EXPECT_EQ(test::laesFil(mappe + QStringLiteral("ini.dat")), QByteArray("[DebGrp\\Kunder]\r\n"));
    }
    // The first closing emptied the folder, so it is set again to open the same set for a second
    // round.
    kladde.RegnskabsMappe = mappe;
    // With no sidevalg callback the overview choice comes from the set's own properties, and a
    // value there is enough for status.dat to be written.
    regnskab.Egenskaber.Oversigt = QStringLiteral("Kvartal");
    ScriptetSvarer svarer;
    ASSERT_TRUE(LukRegnskab(regnskab, globals().DataMappe, svarer));
    EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, QStringLiteral("Oversigt")), QStringLiteral("Kvartal"));
}

// Closing merges the voucher numbers waiting since the last merge into the register, so a closed
// set keeps it in one sorted file (a write-protected set is left alone).
TEST_F(LukRegnskabTest, TheWaitingVoucherNumbersAreMergedIntoTheRegister) {
    // Both files are written anew in each round, and the folder is set again because the previous
    // closing emptied it.
    for (const bool skrivebeskyttet : {true, false}) {
        SCOPED_TRACE(skrivebeskyttet);
        env.writeFile("data/4/bilagsnr.dat", "1\r\n5\r\n");
        env.writeFile("data/4/nyebilagsnr.dat", "3\r\n10\r\n");
        kladde.RegnskabsMappe = mappe;
        kladde.SaetAendret(false);
        regnskab.Tilstand.Skrivebeskyttet = skrivebeskyttet;
        ScriptetSvarer svarer;
        ASSERT_TRUE(LukRegnskab(regnskab, globals().DataMappe, svarer));
        if (skrivebeskyttet) {
            EXPECT_EQ(test::laesFil(mappe + QStringLiteral("bilagsnr.dat")), QByteArray("1\r\n5\r\n"));
            EXPECT_TRUE(QFileInfo::exists(mappe + QStringLiteral("nyebilagsnr.dat")));
        } else {
            // The numbers are sorted as text, not by value, so 10 comes between 1 and 3. Code that
            // searches the register has to expect this order.
            EXPECT_EQ(test::laesFil(mappe + QStringLiteral("bilagsnr.dat")), QByteArray("1\r\n10\r\n3\r\n5\r\n"));
            EXPECT_FALSE(QFileInfo::exists(mappe + QStringLiteral("nyebilagsnr.dat")));
        }
    }
}

// The backup steps: the automatic backup (and the dialog when it fails), or the reminder when the
// last backup is older than the days allowed and older than the last posting run. The reminder is
// asked before the pages' choices are stored and the pages saved, so its Cancel stores nothing; the
// backup is made after them.
TEST_F(LukRegnskabTest, TheAutomaticBackupOrTheReminderRunsAtClosing) {
    // Today is a fixed day number, so the ages below do not depend on the clock. The last posting
    // run is at 45997.5 and the two backups at 45989.75 and 45995.
    const double idag = 46000;
    struct Tilfaelde {
        const char* navn;
        const char* mappe;
        bool autoBU;
        bool autoLykkes;
        int dage;
        QString sidsteBF, sidsteBU;
        // Zero means that no answer is queued, because no reminder is expected.
        int svar;              // the answer to the reminder
        const char* forventet; // what ran, in order: p reminder asked, v choices stored, s pages
                               // saved, a automatic, d dialog
        bool lukket;
    };
    const QString bf = FloatToStr(idag - 2.5), bu10 = FloatToStr(idag - 10.25), bu5 = FloatToStr(idag - 5);
    // With 7 days allowed, a backup 10.25 days old calls for the reminder but one 5 days old does
    // not. A posting run 11 days back is older than the 10.25 day backup, so nothing new needs
    // copying and no question comes. An unreadable backup date still gives the reminder, while 0
    // days turns it off.
    const Tilfaelde tilfaelde[] = {
        {"automatisk", "4", true, true, 7, bf, bu10, 0, "vsa", true},
        {"automatisk fejler: dialogen", "4", true, false, 7, bf, bu10, 0, "vsad", true},
        {"mappe 0: ingen kopi", "0", true, true, 7, bf, bu10, 0, "vs", true},
        {"påmindelse, Ja", "4", false, true, 7, bf, bu10, IDYES, "pvsd", true},
        {"påmindelse, Nej", "4", false, true, 7, bf, bu10, IDNO, "pvs", true},
        {"påmindelse, Annuller", "4", false, true, 7, bf, bu10, IDCANCEL, "p", false},
        {"ingen bogføring siden kopien", "4", false, true, 7, FloatToStr(idag - 11), bu10, 0, "vs", true},
        {"kopien er ny nok", "4", false, true, 7, bf, bu5, 0, "vs", true},
        {"aldrig kopieret, ulæselig dato", "4", false, true, 7, bf, QStringLiteral("x"), IDNO, "pvs", true},
        {"0 dage: ingen påmindelse", "4", false, true, 0, bf, bu10, 0, "vs", true},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        mappe = env.dataFolder() + QString::fromLatin1(t.mappe) + u'/';
        QDir().mkpath(mappe);
        kladde.RegnskabsMappe = mappe;
        // The journal counts as saved, so the only question that can come up is the reminder.
        kladde.SaetAendret(false);
        // Folder 0 is also marked write-protected. Its row still expects "vs": the backup is
        // skipped, but the choices are asked for and the pages saved.
        regnskab.Tilstand.Skrivebeskyttet = QString::fromLatin1(t.mappe) == QStringLiteral("0");
        regnskab.Egenskaber.SidsteBF = t.sidsteBF;
        regnskab.Egenskaber.SidsteBU = t.sidsteBU;
        QString koert;
        TLukRegnskab sider;
        sider.kopi.autoBU = t.autoBU;
        sider.kopi.buDage = t.dage;
        sider.kopi.idag = idag;
        sider.kopi.autoBackup = [&] {
            koert += u'a';
            return t.autoLykkes;
        };
        sider.kopi.sikkerhedskopi = [&] { koert += u'd'; };
        sider.sidevalg = [&] {
            koert += u'v';
            return TSidevalg{};
        };
        sider.gemSider = [&] { koert += u's'; };
        ScriptetSvarer svarer;
        if (t.svar) svarer.svar(t.svar);
        const bool lukket = LukRegnskab(regnskab, globals().DataMappe, svarer, sider);
        // The p is put in front after the closing has ended, so the string alone does not show
        // when the question came. The Cancel row does: its "p" with neither v nor s means the
        // question was asked before both.
        for (const BeskedSpoergsmaal& s : svarer.spurgt()) {
            EXPECT_EQ(s.tekst, QStringLiteral("Ønsker du at lave en sikkerhedskopi, før regnskabet lukkes?"));
            EXPECT_EQ(s.titel, QStringLiteral("Opret sikkerhedskopi"));
            // The low four bits of the flag hold the choice of buttons; the mask leaves out the
            // icon and other bits.
            EXPECT_EQ(s.flag & 0xF, unsigned(MB_YESNOCANCEL));
            koert.insert(0, u'p');
        }
        EXPECT_EQ(koert, QString::fromLatin1(t.forventet));
        EXPECT_EQ(lukket, t.lukket);
        EXPECT_EQ(kladde.RegnskabsMappe.isEmpty(), t.lukket);
    }
}

TEST_F(LukRegnskabTest, ASavedJournalIsNotAskedAbout) {
    // The typed line is still in the journal. It is the changed mark, not the presence of lines,
    // that decides whether the question is asked.
    kladde.SaetAendret(false);
    ScriptetSvarer svarer;
    EXPECT_TRUE(LukRegnskab(regnskab, globals().DataMappe, svarer));
    EXPECT_TRUE(svarer.spurgt().empty());
}

} // namespace
