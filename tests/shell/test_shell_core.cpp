#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/full_disk.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "platform/reg_ini.h"
#include "shell/colour_scheme.h"
#include "shell/folders.h"
#include "shell/program_version.h"
#include "shell/window_layout.h"

using namespace kvist;

// First start: no "Datamappe" setting, so the data folder is "Kvistborg" under the user's data
// folder; it is created and written back, and the layouts live in its "Formularer".
TEST(FoldersTest, FirstStartTakesTheDefaultAndWritesIt) {
    test::TempEnvironment env;
    const QString appData = env.root() + "share";
    TRegIni reg;
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    const ProgramMapper m = BestemMapper(reg, env.root() + "bin", appData, stille);
    EXPECT_EQ(m.programMappe, env.root() + "bin/");
    EXPECT_EQ(m.dataMappe, appData + "/Kvistborg/");
    EXPECT_EQ(m.formularMappe, appData + "/Kvistborg/Formularer/");
    EXPECT_TRUE(QDir(m.dataMappe).exists());
    EXPECT_EQ(reg.readString("Start", "Datamappe", ""), appData + "/Kvistborg");
}

// A stored data folder wins, with or without a trailing separator and whatever the letter case of
// the value's name; a missing folder is created.
TEST(FoldersTest, StoredDataFolderIsUsedAndCreated) {
    test::TempEnvironment env;
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    struct Case {
        const char* name;
        QString stored;
    };
    for (const Case& c :
         {Case{"Datamappe", env.root() + "mine data"}, Case{"DataMappe", env.root() + "andre/data/"}}) {
        TRegIni reg;
        reg.deleteValue("Start", "Datamappe");
        reg.writeString("Start", c.name, c.stored);
        const ProgramMapper m = BestemMapper(reg, env.root(), env.root() + "share", stille);
        QString expected = c.stored;
        if (!expected.endsWith('/')) expected += '/';
        EXPECT_EQ(m.dataMappe, expected) << c.name;
        EXPECT_EQ(m.formularMappe, expected + "Formularer/");
        EXPECT_TRUE(QDir(expected).exists()) << c.name;
        EXPECT_FALSE(QDir(env.root() + "share/Kvistborg").exists());
    }
}

// A stored data folder without its whole path names no place of its own: the default is taken and
// written back, and nothing is made under the folder the program was started from.
TEST(FoldersTest, AStoredFolderWithoutItsWholePathGivesTheDefault) {
    test::TempEnvironment env;
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    const QString appData = env.root() + "share";
    const QString foer = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(env.root()));
    for (const char* gemt : {"f", "./rel/", "a/b"}) {
        TRegIni reg;
        reg.writeString("Start", "Datamappe", QString::fromLatin1(gemt));
        const ProgramMapper m = BestemMapper(reg, env.root() + "bin", appData, stille);
        EXPECT_EQ(m.dataMappe, appData + "/Kvistborg/") << gemt;
        EXPECT_EQ(reg.readString("Start", "Datamappe", ""), appData + "/Kvistborg") << gemt;
    }
    EXPECT_EQ(QDir(env.root()).entryList({"f", "rel", "a"}, QDir::Dirs), QStringList());
    QDir::setCurrent(foer);
}

// Sets kept in the program folder are moved to the user's data folder, and the setting follows.
TEST(FoldersTest, DataInTheProgramFolderIsMovedOut) {
    test::TempEnvironment env;
    ScriptetSvarer svarer;
    const QString program = env.root() + "prog/";
    env.writeFile("prog/1/regnskab.dat", "Navn=Test\r\n");
    env.writeFile("prog/1/Bilag/2024/scan.pdf", "PDF");
    env.writeFile("prog/Kvist", "program");
    TRegIni reg;
    reg.writeString("Start", "Datamappe", env.root() + "prog");
    const ProgramMapper m = BestemMapper(reg, program, env.root() + "share", svarer);
    EXPECT_EQ(m.dataMappe, env.root() + "share/Kvistborg/");
    EXPECT_EQ(m.formularMappe, env.root() + "share/Kvistborg/Formularer/");
    EXPECT_EQ(reg.readString("Start", "Datamappe", ""), env.root() + "share/Kvistborg");
    EXPECT_EQ(env.readFile("share/Kvistborg/1/regnskab.dat"), "Navn=Test\r\n");
    EXPECT_EQ(env.readFile("share/Kvistborg/1/Bilag/2024/scan.pdf"), "PDF"); // sub-folders go along
    EXPECT_FALSE(QFile::exists(program + "1/regnskab.dat"));
    EXPECT_FALSE(QFile::exists(program + "1/Bilag/2024/scan.pdf"));
    EXPECT_TRUE(QFile::exists(program + "Kvist"));
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].titel, "Information");
}

// The disk fills up while the data leave the program folder: the setting keeps the old place, the
// program goes on there, and every file is still where it was.
TEST(FoldersTest, FailedMoveOutOfTheProgramFolderKeepsTheSettingAndTheData) {
    test::TempEnvironment env;
    const QString program = env.root() + "prog/";
    const QByteArray stor(256 * 1024, 'x');
    env.writeFile("prog/1/regnskab.dat", "Navn=Test\r\n");
    env.writeFile("prog/2/Bilag/stor.pdf", stor);
    {
        TRegIni reg;
        reg.writeString("Start", "Datamappe", env.root() + "prog");
        reg.sync();
    }
    const int svar = test::MedFuldDisk(64 * 1024, [&] {
        ScriptetSvarer svarer;
        TRegIni reg;
        const ProgramMapper m = BestemMapper(reg, program, env.root() + "share", svarer);
        reg.sync();
        return (m.dataMappe == program ? 1 : 0) +
               (svarer.spurgt().size() == 1 && svarer.spurgt()[0].titel == "Fejl" ? 2 : 0);
    });
    EXPECT_EQ(svar, 3) << "the old place is kept and the user told";
    const QByteArray ini = test::laesFil(env.settingsFile());
    EXPECT_TRUE(ini.contains(("Datamappe=" + env.root() + "prog\n").toUtf8())) << ini.toStdString();
    EXPECT_EQ(env.readFile("prog/1/regnskab.dat"), "Navn=Test\r\n");
    EXPECT_EQ(env.readFile("prog/2/Bilag/stor.pdf"), stor);
    EXPECT_FALSE(QDir(env.root() + "share/Kvistborg").exists());
}

TEST(FoldersTest, UncreatableDataFolderIsReported) {
    test::TempEnvironment env;
    env.writeFile("fil", "x");
    TRegIni reg;
    reg.writeString("Start", "Datamappe", env.root() + "fil/data");
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    try {
        BestemMapper(reg, env.root(), env.root(), stille);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().startsWith("Datamappen ")) << e.message().toStdString();
    }
}

TEST(ProgramVersionTextTest, ShortFullAndAboutForms) {
    struct Case {
        const char* version;
        const char* kort;
        const char* fuld;
        const char* om;
    };
    for (const Case& c :
         {Case{"4.3.1.299", "4.3", "4.3.1.299", "Version 4.31 "},
          Case{"1.0.0", "1.0", "1.0.0.0", "Version 1.00 "}, Case{"2", "2.0", "2.0.0.0", "Version 2.00 "}}) {
        EXPECT_EQ(KortProgramVersion(c.version), c.kort);
        EXPECT_EQ(FuldProgramVersion(c.version), c.fuld);
        EXPECT_EQ(OmVersionTekst(c.version), c.om);
    }
}

// The first window size follows the screen; a stored position is used only when it is on the desktop.
TEST(WindowLayoutTest, DefaultSizeFollowsTheScreen) {
    struct Case {
        QSize screen;
        int width, height;
        bool top5;
    };
    for (const Case& c : {Case{{1920, 1080}, 790, 660, true}, Case{{800, 600}, 790, 596, false},
                          Case{{640, 480}, 640, 480, false}, Case{{1024, 661}, 790, 660, true},
                          Case{{1024, 660}, 790, 596, false}}) {
        EXPECT_EQ(StandardVinduesBredde(c.screen), c.width) << c.screen.width();
        EXPECT_EQ(StandardVinduesHoejde(c.screen), c.height) << c.screen.height();
        EXPECT_EQ(StandardVisTop5(c.screen, StandardVinduesHoejde(c.screen)), c.top5) << c.screen.height();
    }
}

// The main window's one minimum is 640 x 480 where the screen has room for it, and no more than
// the room inside the frame on a smaller screen, so that the window and its status bar lie on it.
TEST(WindowLayoutTest, TheMinimumSizeIsNeverLargerThanTheScreensRoom) {
    struct Case {
        QSize rum, mindst;
    };
    for (const Case& c : {Case{{}, {640, 480}}, Case{{792, 566}, {640, 480}}, Case{{632, 446}, {632, 446}},
                          Case{{1000, 446}, {640, 446}}}) {
        EXPECT_EQ(MindsteVinduesstoerrelse(c.rum), c.mindst) << c.rum.width() << "x" << c.rum.height();
    }
}

TEST(WindowLayoutTest, StoredPositionOnlyWhenOnTheDesktop) {
    test::TempEnvironment env;
    TRegIni reg;
    const QRect desktop(0, 0, 1024, 768);
    EXPECT_EQ(HentVinduesTop(reg, desktop), 2);
    EXPECT_EQ(HentVinduesVenstre(reg, desktop), 5);
    struct Case {
        qint64 stored;
        QRect desktop;
        int top;
    };
    for (const Case& c : {Case{100, desktop, 100}, Case{748, desktop, 748}, Case{749, desktop, 2},
                          Case{-10, desktop, 2}, Case{-10, QRect(0, -600, 1024, 1368), -10}}) {
        reg.writeInteger("Start", "Top", c.stored);
        EXPECT_EQ(HentVinduesTop(reg, c.desktop), c.top) << c.stored;
    }
    reg.writeInteger("Start", "Left", 1004);
    EXPECT_EQ(HentVinduesVenstre(reg, desktop), 1004);
    reg.writeInteger("Start", "Left", 1005);
    EXPECT_EQ(HentVinduesVenstre(reg, desktop), 5);
}

TEST(ColourSchemeTest, WindowsColoursAndDarkening) {
    EXPECT_EQ(FarveFraBgr(0x000370DC), QColor(0xDC, 0x70, 0x03));
    EXPECT_EQ(DarkenColor(QColor(0xDC, 0x70, 0x03), 10), QColor(0xD2, 0x66, 0x00));
    const Farveskema nul = HentFarveskema(0);
    EXPECT_EQ(nul.farvePanel, QColor(0xA6, 0, 0));
    EXPECT_EQ(nul.farveTekstbar, QColor(0x18, 0x74, 0x42));
    EXPECT_TRUE(nul.infoSkygge);
    const Farveskema en = HentFarveskema(1);
    EXPECT_EQ(en.titelbar, QColor(0x0D, 0x10, 0x18));
    EXPECT_EQ(en.farvePanel, QColor(0xDC, 0xE4, 0xF1));
    EXPECT_FALSE(en.infoSkygge);
}
