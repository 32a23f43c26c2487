#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "common/fixture.h"
#include "common/full_disk.h"
#include "foundation/file_lock.h"
#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "sets/data_folder.h"
#include "sets/folder_steps.h"
#include "sets/set_files.h"

using namespace kvist;

namespace {

// A set folder "data/<nr>/" with a regnskab.dat of the given bytes (empty bytes: no file).
QString lavSaet(const test::TempEnvironment& env, const QString& nr, const QByteArray& regnskab) {
    QDir().mkpath(env.dataFolder() + nr);
    if (!regnskab.isEmpty()) env.writeFile("data/" + nr + "/regnskab.dat", regnskab);
    return env.dataFolder() + nr + "/";
}

// A new set folder as a new set gets it: an empty folder filled aside and put in by its step.
QString nySaetmappe(const QString& data) {
    TMappetrin trin(data);
    if (trin.nyMappe().isEmpty()) return {};
    return trin.saetIndSomNytSaet();
}

} // namespace

// ---- Name=Value files ----

TEST(NavnVaerdiFilTest, RoundTripsBytesExactly) {
    test::TempEnvironment env;
    // Danish letters in Windows-1252, a value holding "=" and commas, an empty line kept.
    const QByteArray fixture = "Navn=T\xF8mrer \xC5g\xE5rd\r\n"
                               "Adresse=\"Vej 1\",\"2000 Frederiksberg\"\r\n"
                               "Afdelinger=A=1,B=2\r\n"
                               "\r\n"
                               "Start=45292\r\n";
    const QString fil = env.writeFile("regnskab.dat", fixture);
    NavnVaerdiListe l = NavnVaerdiListe::laes(fil);
    EXPECT_EQ(l.vaerdi("Navn"), QStringLiteral("Tømrer Ågård"));
    EXPECT_EQ(l.vaerdi("afdelinger"), QStringLiteral("A=1,B=2"));
    l.gem(fil);
    EXPECT_EQ(env.readFile("regnskab.dat"), fixture);
}

TEST(NavnVaerdiFilTest, ReadsLfAndCrLineEnds) {
    const NavnVaerdiListe l = NavnVaerdiListe::fraBytes("a=1\nb=2\rc=3");
    EXPECT_EQ(l.linjer(), (QStringList{"a=1", "b=2", "c=3"}));
    EXPECT_EQ(l.bytes(), QByteArray("a=1\r\nb=2\r\nc=3\r\n"));
}

TEST(NavnVaerdiFilTest, SetAppendsReplacesAndEmptyRemoves) {
    NavnVaerdiListe l(QStringList{"A=1", "Ingen lighedstegn", "B=2"});
    l.saetVaerdi("b", "3"); // other case names the same key; the stored name is the new spelling
    l.saetVaerdi("C", "x=y");
    l.saetVaerdi("A", "");
    l.saetVaerdi("Mangler", ""); // removing a missing key changes nothing
    EXPECT_EQ(l.linjer(), (QStringList{"Ingen lighedstegn", "b=3", "C=x=y"}));
    EXPECT_EQ(l.vaerdi("Ingen lighedstegn"), QString()); // a line without "=" has no name
}

// A name written twice in regnskab.dat: every reader takes the first line, and a write changes it
// and leaves the name once. Emptying a field brought the later, never shown value back before.
TEST(NavnVaerdiFilTest, ANameWrittenTwiceReadsAndWritesTheFirstLine) {
    struct Tilfaelde {
        const char* navn;
        QString vaerdi;
        QByteArray efter;
    };
    const QByteArray fil = "Firmanavn=Ny A/S\r\nNavn=Firma\r\nFIRMANAVN=Gammel ApS\r\nVaregrupper=A,B\r\n";
    const std::vector<Tilfaelde> tilfaelde{
        {"emptied", QString(), "Navn=Firma\r\nVaregrupper=A,B\r\n"},
        {"changed", QStringLiteral("Nyere A/S"), "Firmanavn=Nyere A/S\r\nNavn=Firma\r\nVaregrupper=A,B\r\n"},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        test::TempEnvironment env;
        const QString mappe = lavSaet(env, "1", fil);
        EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, "Firmanavn"), QStringLiteral("Ny A/S"));
        SkrivRegnskabVaerdiIMappe(mappe, "Firmanavn", t.vaerdi);
        EXPECT_EQ(env.readFile("data/1/regnskab.dat"), t.efter);
        EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, "Firmanavn"), t.vaerdi);
    }
}

TEST(NavnVaerdiFilTest, SortsDanishIgnoringCase) {
    NavnVaerdiListe l(QStringList{"Æble=1", "zebra=2", "Bilagsnr=3", "afstemKonto=4", "Øre=5", "Åben=6"});
    l.sorter();
    EXPECT_EQ(l.linjer(),
              (QStringList{"afstemKonto=4", "Bilagsnr=3", "zebra=2", "Æble=1", "Øre=5", "Åben=6"}));
}

TEST(NavnVaerdiFilTest, WriteIntoFolderWithoutStatusCreatesSingleLine) {
    test::TempEnvironment env;
    const QString mappe = lavSaet(env, "1", {});
    SkrivStatusVaerdiIMappe(mappe, "AntalPoster", "17");
    EXPECT_EQ(env.readFile("data/1/status.dat"), QByteArray("AntalPoster=17\r\n"));
    SkrivStatusVaerdiIMappe(mappe, "antalposter", "");
    EXPECT_EQ(env.readFile("data/1/status.dat"), QByteArray());
    EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, "AntalPoster"), QString());
}

TEST(NavnVaerdiFilTest, ReadingNeverCreatesAndKeepsCallersValue) {
    test::TempEnvironment env;
    const QString mappe = lavSaet(env, "1", {});
    QString v = "uændret";
    EXPECT_FALSE(LaesVaerdi(mappe + "regnskab.dat", "Navn", v));
    EXPECT_EQ(v, QStringLiteral("uændret"));
    EXPECT_FALSE(QFileInfo::exists(mappe + "regnskab.dat"));
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, "Navn"), QString());
}

TEST(NavnVaerdiFilTest, WriteIntoMissingFolderThrows) {
    test::TempEnvironment env;
    EXPECT_THROW(SkrivVaerdi(env.root() + "mangler/status.dat", "A", "1"), FileError);
}

TEST(NavnVaerdiFilTest, FolderWithAndWithoutSeparatorAndAnyFileCase) {
    test::TempEnvironment env;
    lavSaet(env, "3", {});
    env.writeFile("data/3/REGNSKAB.DAT", "Navn=Store bogstaver\r\n");
    const QString uden = env.dataFolder() + "3";
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(uden, "Navn"), QStringLiteral("Store bogstaver"));
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(uden + "/", "Navn"), QStringLiteral("Store bogstaver"));
    // Writing goes into the file that is there, not into a second one spelled differently.
    SkrivRegnskabVaerdiIMappe(uden, "Navn", "Ny");
    EXPECT_EQ(QDir(uden).entryList(QDir::Files), QStringList{"REGNSKAB.DAT"});
    EXPECT_EQ(env.readFile("data/3/REGNSKAB.DAT"), QByteArray("Navn=Ny\r\n"));
}

TEST(NavnVaerdiFilTest, IntegerReadingFallsBackToDefault) {
    struct Case {
        const char* tekst;
        int forventet;
    } cases[] = {{"42", 42}, {"-3", -3}, {"", 7}, {"12a", 7}, {"a12", 7}, {"1,5", 7}};
    for (const auto& c : cases)
        EXPECT_EQ(TekstTilHeltal(QString::fromUtf8(c.tekst), 7), c.forventet) << c.tekst;
}

// ---- Data folder and set folders ----

TEST(DataMappeTest, OnlyOwnFoldersGiveEmptyList) {
    test::TempEnvironment env;
    for (const char* m : {"Formularer", "Backup", "Brugerdata", "Dokumenter"})
        QDir().mkpath(env.dataFolder() + m);
    QStringList liste{"gammelt"};
    EXPECT_EQ(HentRegnskabsliste(env.dataFolder(), "Navn", liste, false), 0);
    EXPECT_TRUE(liste.isEmpty());
}

// Without a data folder nothing is listed or made in the working folder.
TEST(DataMappeTest, WithoutADataFolderTheWorkingFolderIsLeftAlone) {
    test::TempEnvironment env;
    const QString foer = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(env.dataFolder()));
    lavSaet(env, "1", "Navn=Forening\r\n");
    QStringList liste{"gammelt"};
    const int antal = HentRegnskabsliste(QString(), "Navn", liste, false);
    const QString ny = nySaetmappe(QString());
    ASSERT_TRUE(QDir::setCurrent(foer));
    EXPECT_EQ(antal, 0);
    EXPECT_TRUE(liste.isEmpty());
    EXPECT_EQ(ny, QString());
    EXPECT_EQ(QDir(env.dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"1"});
}

TEST(DataMappeTest, ListsSetsByNameLeavingOutFoldersWithoutKey) {
    test::TempEnvironment env;
    lavSaet(env, "1", "Navn=Forening\r\nOprettet=45000,5\r\n");
    lavSaet(env, "2", {});                           // no regnskab.dat
    lavSaet(env, "4", "Firmanavn=Uden navn\r\n");    // no "Navn"
    lavSaet(env, "x7", "Navn=Ikke et regnskab\r\n"); // folder name is no integer
    lavSaet(env, "-1", "Navn=Eksempel\r\n");
    QDir().mkpath(env.dataFolder() + "5/regnskab.dat"); // cannot be read as a file
    QStringList liste;
    EXPECT_EQ(HentRegnskabsliste(env.dataFolder(), "Navn", liste, false), 2);
    liste.sort();
    EXPECT_EQ(liste, (QStringList{"Eksempel=-1", "Forening=1"}));

    EXPECT_EQ(HentRegnskabsliste(env.dataFolder(), "Oprettet", liste, true), 1);
    EXPECT_EQ(liste, QStringList{"45000,5=Forening"});
}

TEST(DataMappeTest, DuplicateNamesGetNumberedAndStored) {
    test::TempEnvironment env;
    lavSaet(env, "1", "Navn=Klub\r\n");
    lavSaet(env, "2", "Navn=KLUB\r\n");
    lavSaet(env, "3", "Navn=klub\r\n");
    QStringList liste;
    ASSERT_EQ(HentRegnskabsliste(env.dataFolder(), "Navn", liste, false), 3);
    // The one listed last keeps the name; earlier ones get " (2)" and " (3)".
    QStringList raekke; // the order of the folder listing
    ListSubFolders(env.dataFolder(), raekke);
    const QString sidst = raekke.last(), midt = raekke.at(1), foerst = raekke.first();
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(env.dataFolder() + sidst, "Navn").toLower(), "klub");
    EXPECT_TRUE(LaesRegnskabVaerdiIMappe(env.dataFolder() + midt, "Navn").endsWith(" (2)"));
    EXPECT_TRUE(LaesRegnskabVaerdiIMappe(env.dataFolder() + foerst, "Navn").endsWith(" (3)"));
    // Listing again changes nothing more.
    QStringList igen;
    HentRegnskabsliste(env.dataFolder(), "Navn", igen, false);
    EXPECT_EQ(igen, liste);
}

// A name may hold "=": it is compared whole, so "K=1" twice is a duplicate and "K" is not one of them.
TEST(DataMappeTest, ANameHoldingAnEqualsSignIsComparedWhole) {
    test::TempEnvironment env;
    lavSaet(env, "1", "Navn=K=1\r\n");
    lavSaet(env, "2", "Navn=k=1\r\n");
    lavSaet(env, "3", "Navn=K\r\n");
    QStringList liste;
    ASSERT_EQ(HentRegnskabsliste(env.dataFolder(), "Navn", liste, false), 3);
    QStringList navne;
    for (const QString& mappe : {"1", "2", "3"})
        navne << LaesRegnskabVaerdiIMappe(env.dataFolder() + mappe, "Navn").toLower();
    navne.sort();
    EXPECT_EQ(navne, (QStringList{"k", "k=1", "k=1 (2)"})) << liste.join(u'|').toStdString();
    EXPECT_TRUE(liste.contains("K=3")) << liste.join(u'|').toStdString();
}

TEST(DataMappeTest, ListingByStampNeverRenames) {
    test::TempEnvironment env;
    lavSaet(env, "1", "Navn=A\r\nOprettet=45000\r\n");
    lavSaet(env, "2", "Navn=B\r\nOprettet=45000\r\n");
    QStringList liste;
    EXPECT_EQ(HentRegnskabsliste(env.dataFolder(), "Oprettet", liste, true), 2);
    liste.sort();
    EXPECT_EQ(liste, (QStringList{"45000=A", "45000=B"}));
    EXPECT_EQ(env.readFile("data/1/regnskab.dat"), QByteArray("Navn=A\r\nOprettet=45000\r\n"));
}

TEST(DataMappeTest, NewSetTakesLowestFreeNumber) {
    test::TempEnvironment env;
    for (const char* m : {"1", "2", "4", "0", "-1"})
        QDir().mkpath(env.dataFolder() + m);
    const QString tredje = nySaetmappe(env.dataFolder());
    EXPECT_EQ(tredje, env.dataFolder() + "3/");
    EXPECT_TRUE(QFileInfo(tredje).isDir());
    EXPECT_EQ(nySaetmappe(env.dataFolder()), env.dataFolder() + "5/");
    // The data folder given without its separator gives the same paths.
    QString uden = env.dataFolder();
    uden.chop(1);
    EXPECT_EQ(nySaetmappe(uden), env.dataFolder() + "6/");
    EXPECT_EQ(RegnskabsMappe(uden, 12), env.dataFolder() + "12/");
    EXPECT_EQ(nySaetmappe(env.dataFolder()), env.dataFolder() + "7/");
}

// A set file that is a link is refused for reading and writing, naming the file, and what it
// points at is left alone.
TEST(NavnVaerdiFilTest, ALinkIsNeitherReadNorWritten) {
    test::TempEnvironment env;
    const QString mappe = lavSaet(env, "1", "Navn=Et\r\n");
    const QString udenfor = env.writeFile("udenfor.dat", "Navn=Fremmed\r\n");
    ASSERT_TRUE(QFile::link(udenfor, mappe + "status.dat"));
    const QString link = QStringLiteral("Filen %1 er en genvej").arg(mappe + "status.dat");
    auto afvist = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (const FileError& e) {
            return e.message().startsWith(link);
        }
        return false;
    };
    EXPECT_TRUE(afvist([&] { SkrivStatusVaerdiIMappe(mappe, "Id", "7"); }));
    EXPECT_TRUE(afvist([&] { LaesStatusVaerdiIMappe(mappe, "Navn"); }));
    EXPECT_TRUE(afvist([&] { NavnVaerdiListe::laes(mappe + "status.dat"); }));
    EXPECT_TRUE(afvist([&] { NavnVaerdiListe({"Id=1"}).gem(mappe + "status.dat"); }));
    EXPECT_TRUE(afvist([&] { SkrivVaerdi(mappe + "status.dat", "Id", "7"); }));
    QString v;
    EXPECT_TRUE(afvist([&] { LaesVaerdi(mappe + "status.dat", "Navn", v); }));
    EXPECT_EQ(env.readFile("udenfor.dat"), QByteArray("Navn=Fremmed\r\n"));
    EXPECT_TRUE(QFileInfo(mappe + "status.dat").isSymLink());
}

// A stored folder name is a set only when it names a numbered folder of the data folder itself.
TEST(DataMappeTest, StoredFolderNameMustBeANumberedFolderOfTheDataFolder) {
    test::TempEnvironment env;
    lavSaet(env, "1", "Navn=Et\r\n");
    lavSaet(env, "-1", "Navn=Eksempel\r\n");
    QDir().mkpath(env.root() + "x/1");
    env.writeFile("x/1/regnskab.dat", "Navn=Udenfor\r\n");
    ASSERT_TRUE(QFile::link(env.root() + "x/1", env.dataFolder() + "7"));
    const struct {
        const char* gemt;
        bool gyldig;
    } sager[] = {{"1", true},  {"-1", true},   {"../x/1", false}, {"1/../../x/1", false},
                 {"", false},  {" 1", false},  {"+1", false},     {"7", false},
                 {"8", false}, {"abc", false}, {"/etc", false},   {"..", false}};
    for (const auto& s : sager) {
        const QString mappe = GemtRegnskabsmappe(env.dataFolder(), QString::fromUtf8(s.gemt));
        EXPECT_EQ(mappe, s.gyldig ? env.dataFolder() + s.gemt + "/" : QString()) << s.gemt;
    }
    // The link is no set in the list either.
    QStringList liste;
    EXPECT_EQ(HentRegnskabsliste(env.dataFolder(), "Navn", liste, false), 2);
    EXPECT_FALSE(liste.join(',').contains("Udenfor"));
}

// The lock that says a set is open: a second holder is refused naming the set; a lock file that is a
// link is refused naming it; a file of the folder held by another gives the folder message.
TEST(RegnskabsLaasTest, MessagesNameTheSetOrTheFile) {
    test::TempEnvironment env;
    globals().DataMappe = env.dataFolder(); // the log of the failed file lock goes there
    const QString mappe = lavSaet(env, "3", "Navn=Tre\r\n");
    {
        FilLaas foerste, anden;
        QString fejl;
        ASSERT_TRUE(LaasRegnskab(mappe, "Tre", foerste, fejl));
        EXPECT_FALSE(LaasRegnskab(mappe, "Tre", anden, fejl));
        EXPECT_EQ(fejl, QStringLiteral("Regnskabet \"Tre\" er åbent i et andet program, måske på en anden "
                                       "computer. Luk regnskabet dér, og prøv igen."));
    }
    FilLaas laas;
    QString fejl;
    EXPECT_TRUE(LaasRegnskab(mappe, "Tre", laas, fejl)); // a lock file left behind holds nothing
    laas.frigiv();
    QFile::remove(mappe + kRegnskabsLaasfil);
    ASSERT_TRUE(QFile::link(env.root() + "andet", mappe + kRegnskabsLaasfil));
    EXPECT_FALSE(LaasRegnskab(mappe, "Tre", laas, fejl));
    EXPECT_TRUE(fejl.startsWith(QStringLiteral("Filen %1 er en genvej").arg(mappe + kRegnskabsLaasfil)));
    EXPECT_FALSE(QFileInfo::exists(env.root() + "andet"));

    FilLaas fil;
    ASSERT_TRUE(fil.laas(mappe + "regnskab.dat"));
    QFile::remove(mappe + kRegnskabsLaasfil);
    const MappeLaasFejl f = FindFilLaasFejl(mappe);
    EXPECT_EQ(f.udfald, LaasUdfald::Optaget);
    EXPECT_TRUE(FilLaasBesked(f, mappe).startsWith(
        "Der opstod en fejl. Kvistborg kan ikke gemme data i en eller flere filer i mappen:\r\r" + mappe));
}

// A lock file the system will not open for another reason (here: no descriptor left, as when too many
// files are open) is named with the system's cause, for the set's lock and for a file of the folder.
TEST(RegnskabsLaasTest, ASystemFaultIsNamedWithItsCause) {
    test::TempEnvironment env;
    globals().DataMappe = env.dataFolder();
    const QString mappe = lavSaet(env, "4", "Navn=Fire\r\n");
    const test::Barneudfald b = test::KoerIBarn(false, [&] {
        const MappeLaasFejl uden{LaasUdfald::Fejl, mappe + "1000.dat", EMFILE};
        const QString folder = FilLaasBesked(uden, mappe);
        // No new descriptor at all: the open of the lock file fails as with too many open files.
        const rlimit graense{0, 0};
        setrlimit(RLIMIT_NOFILE, &graense);
        FilLaas laas;
        QString fejl;
        const bool laast = LaasRegnskab(mappe, "Fire", laas, fejl);
        return (QString::number(laast) + u'|' + fejl + u'|' + folder).toUtf8();
    });
    ASSERT_TRUE(b.afsluttet);
    EXPECT_EQ(QString::fromUtf8(b.svar), "0|Filen " + mappe + kRegnskabsLaasfil +
                                             " kan ikke skrives: der er for mange åbne filer.|Filen " + mappe +
                                             "1000.dat kan ikke skrives: der er for mange åbne filer.");
}

TEST(DataMappeTest, ReadOnlySampleSets) {
    struct Case {
        const char* mappe;
        bool skrivebeskyttet;
    } cases[] = {{"/d/0/", true},   {"/d/-2/", true},   {"/d/-7", true},      {"/d/1/", false},
                 {"/d/12/", false}, {"/d/abc/", false}, {"/d/Backup/", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ErSkrivebeskyttetMappe(c.mappe), c.skrivebeskyttet) << c.mappe;
}
