/*
 * Checks which paths the user-data functions name and what saving a label writes. Each test but
 * the last builds a Folders, which points the global data and program folders at a temporary tree,
 * then writes files there and compares the paths or bytes that come back. The folders are
 * process-wide state, so every test must put them back. The last test empties them itself.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "common/fixture.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/userdata.h"

using namespace kvist;

namespace {
class Folders {
public:
    Folders() : m_data(globals().DataMappe), m_prog(globals().ProgramMappe) {
        globals().DataMappe = env.dataFolder();
        globals().ProgramMappe = env.root() + "program/";
        ForceFolder(globals().ProgramMappe);
    }
    // The destructor body runs before the members are destroyed, so the globals stop naming the
    // temporary tree before env goes.
    ~Folders() {
        globals().DataMappe = m_data;
        globals().ProgramMappe = m_prog;
    }
    test::TempEnvironment env;

private:
    QString m_data, m_prog;
};
} // namespace

TEST(BrugerdataTest, FileNamesCreateTheFolder) {
    Folders f;
    const QString folder = f.env.dataFolder() + "Brugerdata/";
    EXPECT_FALSE(FolderExists(folder));
    EXPECT_EQ(HuskFil(), folder + "husk.dat");
    EXPECT_TRUE(FolderExists(folder));
    EXPECT_EQ(KalenderFil(), folder + "kalender.dat");
    EXPECT_EQ(NoterFil(), folder + "noter.dat");
    EXPECT_EQ(BrugerValutaFil(), folder + "valuta.dat");
    EXPECT_EQ(BrugerEtiketFil(), folder + "etiket.dat");
    // Unlike NoterFil(), which names a file that need not exist, this gives an empty path until
    // noter.dat is there.
    EXPECT_EQ(FindBrugerdataFil("noter.dat"), QString());
    f.env.writeFile("data/Brugerdata/noter.dat", "x");
    EXPECT_EQ(FindBrugerdataFil("noter.dat"), folder + "noter.dat");
}

TEST(BrugerdataTest, ReadFromProgramFolderUntilTheUserHasACopy) {
    Folders f;
    f.env.writeFile("program/valuta.dat", "standard");
    EXPECT_EQ(ValutaFil(), f.env.root() + "program/valuta.dat");
    // No etiket.dat was written in either folder: the program folder's path is the answer even
    // when nothing is there.
    EXPECT_EQ(EtiketFil(), f.env.root() + "program/etiket.dat");
    f.env.writeFile("data/Brugerdata/valuta.dat", "egne");
    EXPECT_EQ(ValutaFil(), f.env.dataFolder() + "Brugerdata/valuta.dat");
    // With false the user's copy is passed over, although it exists by now.
    EXPECT_EQ(BrugerEllerProgramFil("valuta.dat", false), f.env.root() + "program/valuta.dat");
}

TEST(BrugerdataTest, GemEtiketWritesTheUsersCopy) {
    Folders f;
    const QByteArray standard = "Sprog=Dansk,Engelsk\r\nEtiket_0=Faktura,Kreditnota\r\nEtiket_1=Invoice\r\n";
    f.env.writeFile("program/etiket.dat", standard);
    // The first number is the label's place and the second its set: place 1 of Etiket_0 is
    // "Kreditnota".
    ASSERT_TRUE(GemEtiket(1, 0, QString::fromUtf8("Kreditnota ændret")));
    EXPECT_EQ(f.env.readFile("program/etiket.dat"), standard); // the shipped copy is never written
    EXPECT_EQ(
        f.env.readFile("data/Brugerdata/etiket.dat"),
        QByteArray(
            "Sprog=Dansk,Engelsk\r\nEtiket_0=Faktura,\"Kreditnota \xe6ndret\"\r\nEtiket_1=Invoice\r\n"));
    // Now the user's copy is read and changed; a short set is padded with empty labels.
    ASSERT_TRUE(GemEtiket(3, 1, "Note"));
    EXPECT_EQ(f.env.readFile("data/Brugerdata/etiket.dat"),
              QByteArray("Sprog=Dansk,Engelsk\r\nEtiket_0=Faktura,\"Kreditnota "
                         "\xe6ndret\"\r\nEtiket_1=Invoice,,,Note\r\n"));
    // There is no Etiket_4 line yet, so one is added at the end, and Etiket_2 and Etiket_3 are not
    // needed first.
    ASSERT_TRUE(GemEtiket(0, 4, "Rechnung"));
    EXPECT_TRUE(f.env.readFile("data/Brugerdata/etiket.dat").endsWith("Etiket_4=Rechnung\r\n"));
    EXPECT_FALSE(GemEtiket(-1, 0, "x"));
}

// Without a data folder and a program folder no file is named: nothing falls back to the working
// folder.
TEST(BrugerdataTest, WithoutFoldersNoFileIsNamed) {
    const QString data = globals().DataMappe, program = globals().ProgramMappe;
    globals().DataMappe.clear();
    globals().ProgramMappe.clear();
    const QStringList stier{HuskFil(), KalenderFil(), BrugerValutaFil(), ValutaFil(), EtiketFil()};
    // The paths are gathered first and compared after the folders are back, so the check itself
    // runs with the globals restored.
    globals().DataMappe = data;
    globals().ProgramMappe = program;
    EXPECT_EQ(stier, QStringList(5, QString()));
}
