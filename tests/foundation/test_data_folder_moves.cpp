/*
 * Runs the backup naming, file moving and version reading code on real files in a temporary folder
 * that each test sets up for itself. The move tests work upwards from FlytFiler, which handles one
 * folder, to FlytDatamappensMapper, which moves a whole data folder and returns counts, and
 * FlytDatamappe, which also tells the user the outcome. They look at both source and target
 * afterwards, since a failed move must leave the source complete. The clock and the folder
 * settings are shared by the whole process, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/fixture.h"
#include "common/full_disk.h"
#include "foundation/data_folder_moves.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_version.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/app_info.h"
#include "platform/os_version.h"

using namespace kvist;

namespace {
// Holds the program's clock at 10:00 on 7 March 2024 for as long as the object lives, which is
// where 240307 in the expected names comes from. It must be created before the first name is asked
// for, and its destructor gives the real clock back to later tests.
struct FastDag {
    FastDag() { setNowForTests(EncodeDate(2024, 3, 7) + EncodeTime(10, 0, 0)); }
    ~FastDag() { setNowForTests(std::nullopt); }
};
} // namespace

TEST(BackupFilnavnTest, NamesAndNumbers) {
    test::TempEnvironment env;
    FastDag dag;
    const QString d = env.dataFolder();
    // The characters / : and ? are dropped from the name, not replaced. An empty last argument
    // gives no prefix and the extension .sbck; the next call has one, which becomes the prefix and
    // changes the extension to .bck.
    EXPECT_EQ(BackupFilnavn(d, "Foreningen a/s: 2024?", ""), d + "Foreningen as 2024_240307_1.sbck");
    // The folder is given without its closing slash here, and the result still has one.
    EXPECT_EQ(BackupFilnavn(env.root() + "data", "Navn", "System"), d + "System_Navn_240307_1.bck");
    env.writeFile("data/Navn_240307_1.sbck", "1");
    env.writeFile("data/Navn_240307_2.sbck", "2");
    EXPECT_EQ(BackupFilnavn(d, "Navn", ""), d + "Navn_240307_3.sbck");
    // With 1 and 2 written above, this fills the numbers up to 20, the highest one used.
    for (int n = 3; n <= 20; ++n)
        env.writeFile(QString("data/Navn_240307_%1.sbck").arg(n), "x");
    EXPECT_EQ(BackupFilnavn(d, "Navn", ""), d + "Navn_240307_20.sbck"); // all taken: the last is replaced
}

// A set renamed in another letter case the same day: the earlier backups' numbers are taken, as a
// folder that ignores letter case (a stick) would write the new archive over the old one; with all
// twenty taken the one replaced (after the question) is the one there, under its own spelling.
TEST(BackupFilnavnTest, ANumberTakenInAnotherLetterCaseIsTaken) {
    test::TempEnvironment env;
    FastDag dag;
    const QString d = env.dataFolder();
    // The two files differ from the requested name and from each other in the case of the name,
    // and the second in its extension too. Both must count, which makes 3 the first free number.
    env.writeFile("data/3_Firma_240307_1.bck", "1");
    env.writeFile("data/3_FIRMA_240307_2.BCK", "2");
    EXPECT_EQ(BackupFilnavn(d, "firma", "3"), d + "3_firma_240307_3.bck");
    for (int n = 3; n <= 20; ++n)
        env.writeFile(QString("data/3_Firma_240307_%1.bck").arg(n), "x");
    // The result says Firma although firma was asked for. On a file system that tells case apart,
    // the requested spelling would add a second file number 20 instead of replacing the old one.
    EXPECT_EQ(BackupFilnavn(d, "firma", "3"), d + "3_Firma_240307_20.bck");
}

TEST(FlytFilerTest, MovesFilesAndKeepsDotEntries) {
    test::TempEnvironment env;
    env.writeFile("fra/a.dat", "A");
    env.writeFile("fra/.skjult", "S");
    env.writeFile("fra/under/b.dat", "B");
    env.writeFile("til/a.dat", "gammel");
    // The folders are given without a closing slash here and with one in the later call; both
    // forms work. The last true asks for a copy in the target before the source file goes.
    EXPECT_TRUE(FlytFiler(env.root() + "fra", env.root() + "til", false, false, true));
    EXPECT_EQ(env.readFile("til/a.dat"), QByteArray("A")); // replaced
    EXPECT_FALSE(QFileInfo::exists(env.root() + "fra/a.dat"));
    EXPECT_TRUE(QFileInfo::exists(env.root() + "fra/.skjult"));
    EXPECT_TRUE(QFileInfo::exists(env.root() + "fra/under/b.dat")); // not recursive: left alone
    EXPECT_FALSE(QFileInfo::exists(env.root() + "til/under"));

    // The target ny does not exist yet, so the move has to create it as well as the subfolder
    // under it.
    EXPECT_TRUE(FlytFiler(env.root() + "fra/", env.root() + "ny/", true, true, true));
    EXPECT_EQ(env.readFile("ny/under/b.dat"), QByteArray("B"));
    EXPECT_FALSE(QFileInfo::exists(env.root() + "fra/under/b.dat"));
}

TEST(FlytFilerTest, WithoutCopyDeletesAndStopsWhenAborted) {
    test::TempEnvironment env;
    env.writeFile("fra/a.dat", "A");
    // With copying off the files are simply deleted, and the target folder is not even created.
    EXPECT_TRUE(FlytFiler(env.root() + "fra/", env.root() + "til/", false, false, false));
    EXPECT_FALSE(QFileInfo::exists(env.root() + "fra/a.dat"));
    EXPECT_FALSE(QFileInfo::exists(env.root() + "til/"));

    env.writeFile("fra/b.dat", "B");
    // The flag is passed by address and is already set when the call starts, so the result is
    // false and b.dat stays where it was.
    const bool afbrudt = true;
    EXPECT_FALSE(FlytFiler(env.root() + "fra/", env.root() + "til/", false, true, true, &afbrudt));
    EXPECT_TRUE(QFileInfo::exists(env.root() + "fra/b.dat"));
}

TEST(FlytFilerTest, CopyFailureKeepsTheSource) {
    test::TempEnvironment env;
    env.writeFile("fra/a.dat", "A");
    // A plain file occupies the target's path, so the folder cannot be made there. The error has
    // to come before the source is deleted, or the only copy of a.dat would be lost.
    env.writeFile("til", "a file where the target folder should be");
    EXPECT_THROW(FlytFiler(env.root() + "fra/", env.root() + "til/", false, false, true), FileError);
    EXPECT_EQ(env.readFile("fra/a.dat"), QByteArray("A"));
}

TEST(FlytDatamappeTest, MovesSetsAndUserFolders) {
    test::TempEnvironment env;
    ScriptetSvarer svarer;
    const QString fra = env.root() + "gammel/";
    const QString til = env.root() + "ny/";
    env.writeFile("gammel/1/regnskab.dat", "R1");
    env.writeFile("gammel/2/kontoplan.dat", "K2");
    env.writeFile("gammel/Brugerdata/valuta.dat", "V");
    env.writeFile("gammel/Formularer/std_fak.fds", "F");
    env.writeFile("gammel/Dokumenter/sag/bilag.pdf", "P"); // deeper: moves too
    env.writeFile("gammel/Andet/x.txt", "X");              // not ours: stays
    // FlytDatamappe changes the global form folder itself, as checked below, so both settings are
    // saved here and restored at the end.
    const QString oldData = globals().DataMappe, oldForm = globals().FormularMappe;
    globals().DataMappe = til;
    EXPECT_TRUE(FlytDatamappe(fra, til, svarer));
    EXPECT_EQ(env.readFile("ny/1/regnskab.dat"), QByteArray("R1"));
    EXPECT_EQ(env.readFile("ny/2/kontoplan.dat"), QByteArray("K2"));
    EXPECT_EQ(env.readFile("ny/Brugerdata/valuta.dat"), QByteArray("V"));
    EXPECT_FALSE(FolderExists(fra + "1/"));
    EXPECT_EQ(env.readFile("ny/Dokumenter/sag/bilag.pdf"), QByteArray("P"));
    EXPECT_FALSE(QFileInfo::exists(fra + "Dokumenter/sag/bilag.pdf"));
    EXPECT_TRUE(QFileInfo::exists(fra + "Andet/x.txt"));
    EXPECT_EQ(globals().FormularMappe, til + "Formularer/");
    // Exactly one message is expected, and the size is asserted first because the next lines index
    // into the list. Its counts are the sets 1 and 2, and the three folders Brugerdata, Formularer
    // and Dokumenter; Andet is not counted.
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst,
              "Kvistborg har flyttet 2 regnskaber samt 3 mapper med brugerdata til mappen " + til + ".");
    EXPECT_EQ(svarer.spurgt()[0].titel, QString("Information"));

    // A target that exists already: nothing is moved.
    env.writeFile("gammel/3/regnskab.dat", "R3");
    EXPECT_FALSE(FlytDatamappe(fra, til, svarer));
    EXPECT_TRUE(QFileInfo::exists(fra + "3/regnskab.dat"));
    EXPECT_TRUE(
        svarer.spurgt().back().tekst.startsWith("Kvistborg har opdaget, at dine data-filer ligger i " + fra));
    EXPECT_EQ(svarer.spurgt().back().titel, QString("Fejl"));
    globals().DataMappe = oldData;
    globals().FormularMappe = oldForm;
}

// A disk that fills up in the middle of the move: the old folder stays whole, the partial copies go
// again, and a later move into the same place still works.
TEST(FlytDatamappeTest, FullDiskMidMoveLosesNothing) {
    test::TempEnvironment env;
    const QString fra = env.root() + "gammel/";
    const QString til = env.root() + "ny/";
    // At 256 KiB this file is larger than the 64 KiB given to MedFuldDisk below, while the other
    // files are only a few bytes, so it is the one that cannot be written.
    const QByteArray stor(256 * 1024, 'x');
    env.writeFile("gammel/1/regnskab.dat", "R1");
    env.writeFile("gammel/1/Bilag/2024/scan.pdf", "PDF");
    env.writeFile("gammel/2/kontoplan.dat", "K2");
    env.writeFile("gammel/2/Bilag/stor.pdf", stor);
    env.writeFile("gammel/Brugerdata/etiket.dat", "E");
    // Reads the five source files afresh at each call, so comparing with foer shows whether a
    // failed attempt changed or removed one of them.
    const auto indhold = [&] {
        QList<QByteArray> filer;
        for (const char* f : {"1/regnskab.dat", "1/Bilag/2024/scan.pdf", "2/kontoplan.dat", "2/Bilag/stor.pdf",
                              "Brugerdata/etiket.dat"})
            filer << test::laesFil(fra + f);
        return filer;
    };
    const QList<QByteArray> foer = indhold();

    const int svar = test::MedFuldDisk(64 * 1024, [&] {
        ScriptetSvarer svarer;
        const bool ok = FlytDatamappe(fra, til, svarer);
        // Two answers are packed into one number: 1 for a successful move, plus 2 for exactly one
        // message titled Fejl. The expected 2 therefore means failed and reported, while 0 would
        // be a silent failure and 3 an error message after a successful move.
        return (ok ? 1 : 0) + (svarer.spurgt().size() == 1 && svarer.spurgt()[0].titel == "Fejl" ? 2 : 0);
    });
    EXPECT_EQ(svar, 2) << "the move fails and says so";
    EXPECT_EQ(indhold(), foer);
    EXPECT_FALSE(QFileInfo::exists(til)) << "no half copy is left behind";

    // A folder of the same name already in the target stops the move and stays as it was.
    env.writeFile("ny/Brugerdata/egen.dat", "EGEN");
    EXPECT_FALSE(FlytDatamappensMapper(fra, til).ok);
    EXPECT_EQ(indhold(), foer);
    EXPECT_EQ(env.readFile("ny/Brugerdata/egen.dat"), QByteArray("EGEN"));
    // Only Brugerdata collides, yet set 1 must not have been moved either: the move is all or
    // nothing.
    EXPECT_FALSE(QFileInfo::exists(til + "1"));
    // The colliding folder has to go before the next attempt, which is expected to succeed.
    ASSERT_TRUE(QDir(til).removeRecursively());

    const DatamappeFlytning r = FlytDatamappensMapper(fra, til);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.regnskaber, 2);
    EXPECT_EQ(r.andre, 1);
    EXPECT_EQ(env.readFile("ny/2/Bilag/stor.pdf"), stor);
    EXPECT_FALSE(QFileInfo::exists(fra + "2"));
}

TEST(FileVersionTest, OnlyTheProgramFileHasVersionInformation) {
    test::TempEnvironment env;
    const QString other = env.writeFile("x.exe", "x");
    std::array<quint16, 4> p{9, 9, 9, 9};
    // The .exe ending alone is not enough; a file without version information gives false, an
    // empty text and 0 for a part.
    EXPECT_FALSE(GetFileVersionWords(other, p));
    EXPECT_EQ(GetFileVersionText(other, 2), QString());
    EXPECT_EQ(GetFileVersionPart(other, 0), 0);
    struct Case {
        const char* text;
        QVector<quint16> parts;
    };
    // Parsing stops at the first part that is not a number fitting 16 bits and keeps what came
    // before. So 4.3.x.1 gives 4 and 3, while 70000, above 65535, leaves nothing, not even the 1
    // after it.
    const Case cases[] = {{"4.3.1.299", {4, 3, 1, 299}}, {"4.3.x.1", {4, 3}}, {"", {}}, {"70000.1", {}}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseVersionText(c.text), c.parts) << c.text;
    EXPECT_TRUE(IsVistaOrLater());

    const QString self = QCoreApplication::applicationFilePath();
    const QVector<quint16> v = ParseVersionText(programVersion());
    // The checks below index the first three parts, so a shorter version must end the test here.
    ASSERT_GE(v.size(), 3);
    EXPECT_TRUE(GetFileVersionWords(self, p));
    EXPECT_EQ(p[0], v[0]);
    EXPECT_EQ(GetFileVersionText(self, 3), QString("%1.%2.%3").arg(v[0]).arg(v[1]).arg(v[2]));
    // Asking for 7 parts gives the four there are, hence three dots.
    EXPECT_EQ(GetFileVersionText(self, 7).count('.'), 3);
    // The short form has no dot before the third part: 4.3.1 would read 4.31.
    EXPECT_EQ(GetFileVersionShort(self), QString("%1.%2%3").arg(v[0]).arg(v[1]).arg(v[2]));
    EXPECT_EQ(GetFileVersionPart(self, 1), v[1]);
    // Parts are numbered from 0 to 3, and an index past the end gives 0.
    EXPECT_EQ(GetFileVersionPart(self, 4), 0);
}
