// Folder steps of the data folder as a kill leaves them, made by hand, and what the next start
// makes of them: every set folder whole (old or new), a replaced set under "Backup", nothing hidden
// left behind; a step still running is left alone.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/fixture.h"
#include "sets/data_folder.h"
#include "sets/folder_steps.h"

using namespace kvist;

namespace {

// The entries a folder step keeps in the data folder.
QStringList mappetrinRester(const QString& data) {
    return QDir(data).entryList({kMappetrinPrefiks + u'*'},
                                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A folder with a regnskab.dat naming the set.
void mappetrinSaet(const QString& mappe, const QByteArray& navn) {
    QDir().mkpath(mappe);
    QFile f(mappe + "/regnskab.dat");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Navn=" + navn + "\r\n");
}

QByteArray mappetrinNavn(const QString& mappe) {
    QFile f(mappe + "/regnskab.dat");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void mappetrinFil(const QString& fil, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(fil).path());
    QFile f(fil);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Each state a kill can leave a step in, and what the next start makes of it.
TEST(MappetrinTest, TheNextStartFinishesOrTakesBackEveryStepCutShort) {
    struct Tilfaelde {
        const char* navn;
        const char* dele;      // the step's entries: l lock, m marker, n new folder, g old folder, s deleted
        bool maalFindes;       // set folder 3 is there
        QByteArray forventet;  // the set in folder 3 afterwards ("" none)
        bool iBackup;          // the old set is kept under "Backup"
    };
    const Tilfaelde tilfaelde[] = {
        {"only the lock", "l", true, "Navn=Gammel\r\n", false},
        {"new folder being filled", "ln", true, "Navn=Gammel\r\n", false},
        {"marker written, nothing renamed", "lmn", true, "Navn=Gammel\r\n", false},
        {"old folder aside, new not in", "lmng", false, "Navn=Gammel\r\n", false},
        {"new folder in, old aside", "lmg", true, "Navn=Ny\r\n", true},
        {"old folder in Backup, marker left", "lm", true, "Navn=Ny\r\n", false},
        {"a deletion renamed out", "ls", false, "", false},
        {"a lone marker and no lock", "mn", true, "Navn=Gammel\r\n", false},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        test::TempEnvironment env;
        const QString data = env.dataFolder();
        QDir().mkpath(data);
        const QString p = data + kMappetrinPrefiks + "abc.";
        const QString dele = QString::fromLatin1(t.dele);
        const bool nyInde = !dele.contains(u'n') && dele.contains(u'm');
        if (t.maalFindes) mappetrinSaet(data + "3", nyInde ? "Ny" : "Gammel");
        if (dele.contains(u'l')) mappetrinFil(p + "laas", {});
        if (dele.contains(u'm')) mappetrinFil(p + "trin", "Maal=3\n");
        if (dele.contains(u'n')) mappetrinSaet(p + "ny", "Ny");
        if (dele.contains(u'g')) mappetrinSaet(p + "gl", "Gammel");
        if (dele.contains(u's')) mappetrinSaet(p + "slet", "Gammel");
        EXPECT_EQ(FuldfoerMappetrin(data), 1);
        EXPECT_EQ(mappetrinRester(data), QStringList());
        EXPECT_EQ(mappetrinNavn(data + "3"), t.forventet);
        const QStringList backup = QDir(data + "Backup").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(backup.size(), t.iBackup ? 1 : 0) << backup.join(u' ').toStdString();
        if (t.iBackup) {
            EXPECT_TRUE(backup[0].startsWith("3_Gammel_")) << backup[0].toStdString();
            EXPECT_EQ(mappetrinNavn(data + "Backup/" + backup[0]), "Navn=Gammel\r\n");
        }
        // The set list sees the set as it now is.
        QStringList liste;
        EXPECT_EQ(HentRegnskabsliste(data, "Navn", liste, false), t.forventet.isEmpty() ? 0 : 1);
    }
}

// A swap of a shared folder cut short after its new folder is in: the old one is removed, not kept.
TEST(MappetrinTest, AReplacedSharedFolderGoesOnceTheNewOneIsIn) {
    test::TempEnvironment env;
    const QString data = env.dataFolder();
    const QString p = data + kMappetrinPrefiks + "x1.";
    QDir().mkpath(data + "Formularer");
    mappetrinFil(data + "Formularer/ny.frm", "ny");
    QDir().mkpath(p + "gl");
    mappetrinFil(p + "gl/gammel.frm", "gammel");
    mappetrinFil(p + "trin", "Maal=Formularer\n");
    EXPECT_EQ(FuldfoerMappetrin(data), 1);
    EXPECT_EQ(mappetrinRester(data), QStringList());
    EXPECT_EQ(QDir(data + "Formularer").entryList(QDir::Files), QStringList{"ny.frm"});
    EXPECT_FALSE(QFileInfo::exists(data + "Backup"));
}

// A step running (its lock held, here by this program) is never touched by a start or a set list;
// once it is over, nothing of it is left.
TEST(MappetrinTest, ARunningStepIsLeftAloneAndLeavesNothingWhenDone) {
    test::TempEnvironment env;
    const QString data = env.dataFolder();
    mappetrinSaet(data + "1", "Eet");
    {
        TMappetrin trin(data);
        ASSERT_TRUE(trin.begyndt());
        const QString ny = trin.nyMappe();
        ASSERT_FALSE(ny.isEmpty());
        mappetrinSaet(ny, "Ny");
        EXPECT_EQ(FuldfoerMappetrin(data), 0);
        QStringList liste;
        EXPECT_EQ(HentRegnskabsliste(data, "Navn", liste, false), 1);
        EXPECT_TRUE(QFileInfo(ny).isDir());
        EXPECT_EQ(trin.saetIndSomNytSaet(), data + "2/");
    }
    EXPECT_EQ(mappetrinNavn(data + "2"), "Navn=Ny\r\n");
    EXPECT_EQ(mappetrinRester(data), QStringList());

    // A swap, and a deletion, each done whole.
    {
        TMappetrin trin(data);
        mappetrinSaet(trin.nyMappe(), "Andet");
        ASSERT_TRUE(trin.erstat("1"));
        const QString gemt = trin.afslut();
        EXPECT_TRUE(gemt.startsWith(data + "Backup/1_Eet_")) << gemt.toStdString();
        EXPECT_EQ(mappetrinNavn(gemt), "Navn=Eet\r\n");
    }
    EXPECT_EQ(mappetrinNavn(data + "1"), "Navn=Andet\r\n");
    EXPECT_TRUE(SletRegnskabsmappe(data, data + "2/"));
    EXPECT_FALSE(QFileInfo::exists(data + "2"));
    EXPECT_EQ(mappetrinRester(data), QStringList());
}

// Where "Backup" cannot take the replaced set (it is a file), the set stays with its marker, and a
// later start moves it once "Backup" can take it.
TEST(MappetrinTest, AReplacedSetWaitsForABackupFolderThatCanTakeIt) {
    test::TempEnvironment env;
    const QString data = env.dataFolder();
    mappetrinSaet(data + "1", "Eet");
    mappetrinFil(data + "Backup", "ingen mappe");
    QString venter;
    {
        TMappetrin trin(data);
        mappetrinSaet(trin.nyMappe(), "Ny");
        ASSERT_TRUE(trin.erstat("1"));
        EXPECT_EQ(trin.afslut(), QString());
        venter = trin.erstattetMappe();
        EXPECT_EQ(mappetrinNavn(venter), "Navn=Eet\r\n");
    }
    EXPECT_EQ(FuldfoerMappetrin(data), 0);
    EXPECT_EQ(mappetrinNavn(venter), "Navn=Eet\r\n");
    ASSERT_TRUE(QFile::remove(data + "Backup"));
    EXPECT_EQ(FuldfoerMappetrin(data), 1);
    EXPECT_EQ(mappetrinRester(data), QStringList());
    const QStringList backup = QDir(data + "Backup").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(backup.size(), 1);
    EXPECT_EQ(mappetrinNavn(data + "Backup/" + backup[0]), "Navn=Eet\r\n");
    EXPECT_EQ(mappetrinNavn(data + "1"), "Navn=Ny\r\n");
}

// What an earlier version left of a restore cut short (the replaced set, a system restore's work
// folder with a shared folder it replaced) goes whole into "Backup", not left hidden.
TEST(MappetrinTest, AnEarlierVersionsHiddenRestoreFoldersGoIntoBackup) {
    test::TempEnvironment env;
    const QString data = env.dataFolder();
    mappetrinSaet(data + ".erstattet-k3j", "Gammel");
    mappetrinFil(data + ".gendan-Ab12Cd/gammel/Formularer/faktura.frm", "formular");
    EXPECT_EQ(FuldfoerMappetrin(data), 0);
    EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"Backup"});
    QStringList backup = QDir(data + "Backup").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(backup.size(), 2) << backup.join(u' ').toStdString();
    backup.sort();
    EXPECT_TRUE(backup[0].startsWith("erstattet_Gammel_")) << backup[0].toStdString();
    EXPECT_EQ(mappetrinNavn(data + "Backup/" + backup[0]), "Navn=Gammel\r\n");
    EXPECT_TRUE(backup[1].startsWith("gendan__")) << backup[1].toStdString();
    QFile f(data + "Backup/" + backup[1] + "/gammel/Formularer/faktura.frm");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "formular");
}

// The first set of a new machine, or a restore there, makes the data folder it goes into.
TEST(MappetrinTest, ANewSetMakesTheDataFolderItGoesInto) {
    test::TempEnvironment env;
    const QString data = env.root() + "ny data/";
    TMappetrin trin(data);
    ASSERT_TRUE(trin.begyndt());
    mappetrinSaet(trin.nyMappe(), "Eet");
    EXPECT_EQ(trin.saetIndSomNytSaet(), data + "1/");
    EXPECT_EQ(mappetrinNavn(data + "1"), "Navn=Eet\r\n");
}
