#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <functional>

#include "common/fixture.h"
#include "foundation/errors.h"
#include "foundation/paths.h"

using namespace kvist;

TEST(PathsTest, AddBackslashAndJoinPath) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {{"", ""}, {"/data", "/data/"}, {"/data/", "/data/"}, {"x", "x/"}};
    for (const Case& c : cases)
        EXPECT_EQ(AddBackslash(c.in), QString(c.out)) << c.in;
    EXPECT_EQ(JoinPath("/data", "x.dat"), QString("/data/x.dat"));
    EXPECT_EQ(JoinPath("/data/", "x.dat"), QString("/data/x.dat"));
    EXPECT_EQ(JoinPath("", "x.dat"), QString("x.dat"));
}

TEST(PathsTest, LastFolderName) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {{"/data/5/", "5"}, {"/data/5", "5"}, {"5", "5"}, {"", ""}, {"/data//", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(LastFolderName(c.in), QString(c.out)) << c.in;
}

TEST(PathsTest, GyldigtFilnavn) {
    struct Case {
        const char* name;
        bool ok;
    };
    const Case cases[] = {{"Regnskab 2013", true}, {"a/b", false}, {"", false},      {"a\\b", false},
                          {"a:b", false},          {"a*", false},  {"a?", false},    {"\"a\"", false},
                          {"<a>", false},          {"a|b", false}, {"æøå.dat", true}};
    for (const Case& c : cases)
        EXPECT_EQ(GyldigtFilnavn(QString::fromUtf8(c.name)), c.ok) << c.name;
}

TEST(PathsTest, FolderIsEmptyAndForceFolder) {
    test::TempEnvironment env;
    const QString f = env.root() + "a/b/c/";
    EXPECT_FALSE(FolderExists(f));
    EXPECT_TRUE(ForceFolder(f));
    EXPECT_TRUE(FolderExists(f));
    EXPECT_TRUE(FolderIsEmpty(f, false));
    EXPECT_FALSE(FolderIsEmpty(env.root() + "a/b/", false)); // holds folder c
    EXPECT_TRUE(FolderIsEmpty(env.root() + "a/b/", true));   // folders allowed
    env.writeFile("a/b/f.txt", "x");
    EXPECT_FALSE(FolderIsEmpty(env.root() + "a/b/", true));
    EXPECT_TRUE(FolderIsEmpty(env.root() + "mangler/", false)); // cannot be listed: counts as empty
}

TEST(PathsTest, RemoveFolderTreeKeepsFilesAndTheirFolders) {
    test::TempEnvironment env;
    const QString top = env.root() + "top/";
    ForceFolder(top + "tom1/tom2/");
    ForceFolder(top + "tom3/");
    env.writeFile("top/fil.dat", "data");
    RemoveFolderTree(top);
    EXPECT_FALSE(FolderExists(top + "tom1/"));
    EXPECT_FALSE(FolderExists(top + "tom3/"));
    EXPECT_TRUE(QFileInfo::exists(top + "fil.dat"));
    EXPECT_TRUE(FolderExists(top));

    ForceFolder(env.root() + "ren/x/y/");
    RemoveFolderTree(env.root() + "ren/");
    EXPECT_FALSE(FolderExists(env.root() + "ren/"));
}

TEST(PathsTest, RemoveFolderTreeSkipsDotFolders) {
    test::TempEnvironment env;
    ForceFolder(env.root() + "t/.skjult/");
    RemoveFolderTree(env.root() + "t/");
    EXPECT_TRUE(FolderExists(env.root() + "t/.skjult/"));
}

TEST(PathsTest, ListSubFoldersAndHoejesteMappeNr) {
    test::TempEnvironment env;
    const QString d = env.dataFolder();
    for (const char* n : {"1", "2", "10", "Brugerdata", "9x"})
        ForceFolder(d + n);
    env.writeFile("data/25", "a file named like a set folder");
    QStringList list{"forud"};
    EXPECT_EQ(ListSubFolders(d, list), 5);
    EXPECT_EQ(list.size(), 6);
    EXPECT_EQ(list.first(), QString("forud"));
    EXPECT_TRUE(list.contains("Brugerdata"));
    EXPECT_EQ(HoejesteMappeNr(d + "*"), QString("25")); // every kind of entry counts
    EXPECT_EQ(HoejesteMappeNr(env.root() + "mangler/*"), QString("0"));
}

TEST(PathsTest, ListFilerMaskSizeAndFullPath) {
    test::TempEnvironment env;
    env.writeFile("d/a.dat", "12345");
    env.writeFile("d/B.DAT", "123");
    env.writeFile("d/c.txt", "1");
    env.writeFile("d/.skjult.dat", "1234567");
    ForceFolder(env.root() + "d/mappe.dat/");
    QStringList list{"gammel"};
    EXPECT_EQ(ListFiler(env.root() + "d", "*.dat", list, false), 8);
    list.sort();
    EXPECT_EQ(list, (QStringList{"B.DAT", "a.dat"}));
    EXPECT_EQ(ListFiler(env.root() + "d/", "*.*", list, true), 9);
    EXPECT_EQ(list.size(), 3);
    EXPECT_TRUE(list.contains(env.root() + "d/c.txt"));
}

TEST(PathsTest, FilIMappeFindsAnyLetterCase) {
    test::TempEnvironment env;
    const QString d = env.dataFolder();
    env.writeFile("data/kladde.bak", "gendannet");
    EXPECT_EQ(FilIMappe(d, "kladde.BAK"), d + "kladde.bak");
    EXPECT_TRUE(FilFindesIMappe(d, "KLADDE.BAK"));
    // A missing file keeps the program's own spelling, so it is created that way.
    EXPECT_EQ(FilIMappe(d, "Ny.DAT"), d + "Ny.DAT");
    EXPECT_FALSE(FilFindesIMappe(d, "Ny.DAT"));
    // The exact spelling wins when both exist.
    env.writeFile("data/kladde.BAK", "eget");
    EXPECT_EQ(FilIMappe(d, "kladde.BAK"), d + "kladde.BAK");
    // Folder given without its separator.
    EXPECT_EQ(FilIMappe(env.root() + "data", "KLADDE.bak").compare(d + "kladde.bak", Qt::CaseInsensitive), 0);
}

// A damaged file's copy never replaces anything: a taken name, a dangling link included, moves on
// to the next number.
TEST(PathsTest, BeskadigetKopinavnIsFree) {
    test::TempEnvironment env;
    const QString d = env.dataFolder();
    const QString fil = env.writeFile("data/sager.dat", "x");
    EXPECT_EQ(BeskadigetKopinavn(fil, "261216170000"), d + "beskadiget_sager_261216170000.dat");
    env.writeFile("data/beskadiget_sager_261216170000.dat", "gammel");
    ASSERT_EQ(::symlink("ingen", QFile::encodeName(d + "beskadiget_sager_261216170000_2.dat").constData()), 0);
    EXPECT_EQ(BeskadigetKopinavn(fil, "261216170000"), d + "beskadiget_sager_261216170000_3.dat");
    EXPECT_EQ(BeskadigetTidspunkt().size(), 12);
}

// A file the user named is found in another letter case only when the name as given is missing;
// a path that names nothing in any case, or has no folder, comes back as given.
TEST(PathsTest, FindBrugerfilFindsAUsersFileInAnyLetterCase) {
    test::TempEnvironment env;
    const QString d = env.dataFolder();
    env.writeFile("data/min faktura.fds", "gendannet");
    env.writeFile("data/Eget.fds", "eget");
    env.writeFile("data/eget.fds", "andet");
    const struct {
        QString sti, forventet;
    } tilfaelde[] = {
        {d + "Min Faktura.fds", d + "min faktura.fds"},
        {d + "Eget.fds", d + "Eget.fds"},
        {d + "Mangler.fds", d + "Mangler.fds"},
        {d + "mappe/Min Faktura.fds", d + "mappe/Min Faktura.fds"},
        {"Min Faktura.fds", "Min Faktura.fds"},
        {QString(), QString()},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.sti.toStdString());
        EXPECT_EQ(FindBrugerfil(t.sti), t.forventet);
    }
}

// A folder left alone has its listing kept between lookups; every change of its names is seen at
// the next lookup, however soon.
TEST(PathsTest, FilIMappeSeesEveryChangeOfAQuietFolder) {
    test::TempEnvironment env;
    const QString d = env.dataFolder();
    env.writeFile("data/status.dat", "x");
    // The folder's last change a day back, as a set folder is when it is opened.
    const auto stille = [&] {
        const timespec tider[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 86400, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(d).constData(), tider, 0), 0);
    };
    struct Trin {
        const char* hvad;
        std::function<bool()> aendr;
        const char* fundet; // the spelling found for "kort.dat", none when missing
    };
    const Trin trin[] = {
        {"made", [&] { return QFile(d + "Kort.DAT").open(QIODevice::WriteOnly); }, "Kort.DAT"},
        {"renamed", [&] { return QFile::rename(d + "Kort.DAT", d + "KORT.dat"); }, "KORT.dat"},
        {"removed", [&] { return QFile::remove(d + "KORT.dat"); }, nullptr},
    };
    stille();
    EXPECT_FALSE(FilFindesIMappe(d, "kort.dat"));
    for (const Trin& t : trin) {
        ASSERT_TRUE(t.aendr()) << t.hvad;
        EXPECT_EQ(FilFindesIMappe(d, "kort.dat"), t.fundet != nullptr) << t.hvad;
        EXPECT_EQ(FilIMappe(d, "kort.dat"), d + (t.fundet ? t.fundet : "kort.dat")) << t.hvad;
        stille();
        EXPECT_EQ(FilIMappe(d, "KORT.DAT"), d + (t.fundet ? t.fundet : "KORT.DAT")) << t.hvad;
    }
}

// A set-file lookup never leads out of its folder: a name with a separator or a dot name is the
// caller's fault and is refused naming it; a file that is a link is refused naming the file.
TEST(PathsTest, FilIMappeStaysInsideTheFolder) {
    test::TempEnvironment env;
    const QString d = env.dataFolder();
    const QString udenfor = env.writeFile("udenfor.dat", "urørt");
    for (const char* navn : {"../udenfor.dat", "..", ".", "", "a/b.dat", "..\\udenfor.dat", "/etc/passwd"}) {
        try {
            FilIMappe(d, QString::fromUtf8(navn));
            ADD_FAILURE() << "accepted: " << navn;
        } catch (const FileError& e) {
            EXPECT_TRUE(e.message().startsWith(QLatin1Char('"') + QString::fromUtf8(navn) +
                                               QStringLiteral("\" er ikke et gyldigt filnavn i mappen ")))
                << e.message().toStdString();
        }
    }
    // A link, found by its exact name, in another letter case, or dangling.
    ASSERT_TRUE(QFile::link(udenfor, d + "status.dat"));
    ASSERT_TRUE(QFile::link(d + "findes-ikke", d + "Tom.dat"));
    for (const char* navn : {"status.dat", "STATUS.DAT", "tom.dat"}) {
        try {
            FilIMappe(d, QString::fromUtf8(navn));
            ADD_FAILURE() << "link accepted: " << navn;
        } catch (const FileError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("er en genvej (et symbolsk link)")))
                << e.message().toStdString();
        }
    }
    EXPECT_TRUE(FilFindesIMappe(d, "status.dat")); // there, but not to be used
    EXPECT_THROW(FilFindesIMappe(d, "../udenfor.dat"), FileError);
    EXPECT_EQ(env.readFile("udenfor.dat"), QByteArray("urørt"));
    // A name with two dots inside is an ordinary name.
    EXPECT_EQ(FilIMappe(d, "kladde..dat"), d + "kladde..dat");
}

TEST(PathsTest, GetFileSizeByName) {
    test::TempEnvironment env;
    EXPECT_EQ(GetFileSizeByName(env.writeFile("s.dat", QByteArray(96 * 3, 'x'))), 288);
    EXPECT_EQ(GetFileSizeByName(env.root() + "mangler.dat"), -1);
}

TEST(PathsTest, TempMappeEndsInSeparator) {
    EXPECT_TRUE(TempMappe().endsWith('/'));
    EXPECT_TRUE(FolderExists(TempMappe()));
}

// The sockets' folder is never one other users share: a runtime folder that is a link or open to
// others is passed over, and the fallback in the temporary folder is made 0700 or, when found, must
// already be the user's own and closed.
TEST(PathsTest, EgenSokkelmappeIsTheUsersOwn) {
    test::TempEnvironment env;
    const QString t = env.root() + "tmp";
    const QString egen = t + "/kvistborg-" + QString::number(::geteuid());
    const auto mappe = [&](const QString& sti, QFile::Permissions rettigheder) {
        EXPECT_TRUE(QDir().mkpath(sti));
        EXPECT_TRUE(QFile::setPermissions(sti, rettigheder));
        return sti;
    };
    const QFile::Permissions lukket = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QFile::Permissions aaben = lukket | QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::WriteOther;
    mappe(t, aaben);
    const QString koersel = mappe(env.root() + "run", lukket);
    EXPECT_EQ(EgenSokkelmappe(koersel, t), env.root() + "run");
    ASSERT_TRUE(QFile::link(koersel, env.root() + "runlink"));
    const struct {
        const char* navn;
        QString koersel;
    } tilfaelde[] = {{"ingen koerselsmappe", QString()},
                     {"aaben koerselsmappe", mappe(env.root() + "aaben", aaben)},
                     {"koerselsmappe som link", env.root() + "runlink"},
                     {"manglende koerselsmappe", env.root() + "mangler"}};
    for (const auto& c : tilfaelde) {
        SCOPED_TRACE(c.navn);
        QDir(egen).removeRecursively();
        EXPECT_EQ(EgenSokkelmappe(c.koersel, t), egen);
        EXPECT_EQ(QFileInfo(egen).permissions() & aaben, lukket);
        EXPECT_EQ(EgenSokkelmappe(c.koersel, t), egen); // found again: it is ours and closed
    }
    // A fallback name somebody made first, open or as a link, is refused: no socket at all.
    QDir(egen).removeRecursively();
    mappe(egen, aaben);
    EXPECT_EQ(EgenSokkelmappe(QString(), t), QString());
    QDir(egen).removeRecursively();
    mappe(t + "/andens", lukket);
    ASSERT_TRUE(QFile::link(t + "/andens", egen));
    EXPECT_EQ(EgenSokkelmappe(QString(), t), QString());
    QFile::remove(egen);
    // Another user's folder under the name (only root can give a folder away).
    if (::geteuid() == 0) {
        mappe(egen, lukket);
        ASSERT_EQ(::chown(QFile::encodeName(egen).constData(), 65534, 65534), 0);
        EXPECT_EQ(EgenSokkelmappe(QString(), t), QString());
    }
}
