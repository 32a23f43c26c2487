// One set backed up into an archive and its descriptor, and restored from them: what is written,
// what comes back, and that a failed or refused restore leaves the set as it was.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <random>

#include "common/fixture.h"
#include "common/full_disk.h"
#include "common/saetfiler.h"
#include "common/standard_set.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/faktura_rec.h"
#include "foundation/message_box.h"
#include "ledger/control_file_write.h"
#include "ledger/integrity.h"
#include "lifecycle/arkiv_laeser.h"
#include "lifecycle/backup_archive.h"
#include "lifecycle/backup_set.h"
#include "lifecycle/backup_texts.h"
#include "lifecycle/create_set.h"
#include "sets/set_files.h"

using namespace kvist;
using kvist::test::FilerIMappe;
using kvist::test::laesFil;

namespace {

// A set folder's files by lower-case name (a restore writes the names in lower case), without the
// lock file that only says the set is open.
QMap<QString, QByteArray> smaaNavne(const QMap<QString, QByteArray>& filer) {
    QMap<QString, QByteArray> ud;
    for (auto it = filer.begin(); it != filer.end(); ++it)
        if (it.key() != "kvist.laas") ud[it.key().toLower()] = it.value();
    return ud;
}

// Gives each test an environment of its own with one standard set, made in SetUp, and an empty
// folder outside the data folder for archives. Tests change the set's files directly and compare
// snapshots of the folder.
class SaetBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScriptetSvarer stille;
        // The name holds a slash and a colon on purpose: neither may end up in the archive's file
        // name, but both must survive in the title and the descriptor.
        TOpretRegnskab v = test::StandardSaet(QStringLiteral("Bager/Hansen: ApS"), env.dataFolder());
        QString stempel;
        // Fills in mappe, the folder of the new set. It ends in a slash, so the tests append file
        // names to it directly.
        ASSERT_TRUE(OpretRegnskab(v, mappe, stempel, stille));
        QDir().mkpath(ud());
    }
    QString ud() const { return env.root() + "ud/"; }

    // Takes the next unused archive name and backs the set up under it. The id is a day number
    // with the time as a fraction; a fixed value lets tests state the descriptor exactly, where
    // 46004.5 is written as 46004,5.
    BackupResultat tagBackup(double id = 46004.5) {
        const SaetBackupNavn navn = SaetBackupFilnavn(ud(), mappe, LaesRegnskabVaerdiIMappe(mappe, "Navn"));
        TBackupFile bf;
        return OpretSaetBackup(mappe, navn.arkiv, buFileVer5, id, bf);
    }

    test::TempEnvironment env;
    QString mappe;
};

} // namespace

TEST_F(SaetBackupTest, ABackupIsTheArchiveAndItsDescriptor) {
    // Taken before the backup, because the backup afterwards notes itself in the set as SidsteBU.
    // The archive must match this earlier state.
    const auto saet = smaaNavne(FilerIMappe(mappe));
    const BackupResultat r = tagBackup();
    ASSERT_TRUE(r.ok) << r.fejl.toStdString();
    const QString dato = SerialToQDate(Today()).toString("yyMMdd");
    // The parts are the set's folder number, the name without slash and colon, the day and a
    // running number.
    EXPECT_EQ(r.arkiv, ud() + "1_BagerHansen ApS_" + dato + "_1.bck");
    const QString idFil = ud() + "1_BagerHansen ApS_" + dato + "_1.ID";
    // Checked as exact bytes: each line ends in CR LF and the decimal sign is a comma. The name
    // keeps the characters that the file name had to drop.
    const QByteArray forventet = "VER=2\r\nFIL_VER=5\r\nNAVN=Bager/Hansen: ApS\r\nOPRETTET=" +
                                 LaesRegnskabVaerdiIMappe(mappe, "Oprettet").toLatin1() +
                                 "\r\nID=46004,5\r\n" + "DISKNR=1\r\nDATASTI=" + mappe.toUtf8() + "\r\n";
    EXPECT_EQ(laesFil(idFil), forventet);
    EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, "SidsteBU"), "46004,5");
    // Only the two files are left in the folder, and the archive holds every file of the set.
    EXPECT_EQ(QDir(ud()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    const auto a = test::LaesUafhaengigt(r.arkiv.toStdString());
    EXPECT_EQ(a.titel, "Bager/Hansen: ApS");
    // The lock file is left out of saet, so this also fails if the archive had packed one.
    ASSERT_EQ(a.filer.size(), size_t(saet.size()));
    for (const auto& f : a.filer) {
        const QString navn = QString::fromStdString(f.navn.substr(f.navn.find_last_of('/') + 1));
        // value() gives an empty array for an unknown name, so a file with contents that the set
        // does not have fails here.
        EXPECT_EQ(QByteArray::fromStdString(f.data), saet.value(navn)) << f.navn;
    }
    // A second backup on the same day takes the next number.
    EXPECT_TRUE(tagBackup().arkiv.endsWith("_2.bck"));
}

TEST_F(SaetBackupTest, TheTwentiethNameIsOfferedOnlyAsAReplacement) {
    for (int n = 1; n <= 20; ++n) {
        const SaetBackupNavn navn = SaetBackupFilnavn(ud(), mappe, "Firma");
        // n never reaches 21 inside the loop, so each of the twenty names must be offered as new.
        // The case where it is a replacement comes after the loop.
        EXPECT_EQ(navn.erstatter, n == 21);
        QFile f(navn.arkiv);
        // An empty file is enough to make the name taken for the next round.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // With all twenty names taken, the last one is offered again, now marked as a replacement.
    const SaetBackupNavn navn = SaetBackupFilnavn(ud(), mappe, "Firma");
    EXPECT_TRUE(navn.erstatter);
    EXPECT_TRUE(navn.arkiv.endsWith("_20.bck"));
}

TEST_F(SaetBackupTest, DeletedSetComesBackByteForByteAndPassesItsCheck) {
    // The last posted journal, whose name has capitals the archive does not keep.
    {
        QFile f(mappe + "kladde.BAK");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("01-02-2025,1,Husleje\r\n");
    }
    // Kept with the capitals as they are on disk, and taken before the backup adds SidsteBU, which
    // the archive does not hold.
    const auto foer = FilerIMappe(mappe);
    const BackupResultat b = tagBackup();
    ASSERT_TRUE(b.ok);
    ASSERT_TRUE(QDir(mappe).removeRecursively());

    ScriptetSvarer svarer;
    TBackupFile bf;
    const BackupResultat r = GendanSaetBackup(b.arkiv, env.dataFolder(), bf, svarer);
    ASSERT_TRUE(r.ok) << r.fejl.toStdString();
    // Folder 1 is free after the deletion, and the set gets it back.
    EXPECT_EQ(r.mappe, mappe);
    EXPECT_EQ(r.navn, "Bager/Hansen: ApS");
    auto efter = FilerIMappe(mappe);
    // Compared in lower case, since a restore writes lower-case names. The check below covers the
    // one name that must get its capitals back.
    EXPECT_EQ(smaaNavne(efter), smaaNavne(foer));
    EXPECT_TRUE(QDir(mappe).entryList(QDir::Files).contains("kladde.BAK")) << QDir(mappe).entryList().join(' ').toStdString();
    EXPECT_EQ(TjekRegnskabsfiler(mappe, nullptr).kode, rfOK);
    // Nothing of the way in is left beside the sets.
    EXPECT_EQ(QDir(env.dataFolder()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"1"});
    // There is no set to overwrite, so nothing may be asked.
    EXPECT_TRUE(svarer.spurgt().empty());
}

TEST_F(SaetBackupTest, RestoreReplacesTheSetAndKeepsTheOldFilesInBackup) {
    const auto foer = FilerIMappe(mappe);
    const BackupResultat b = tagBackup();
    ASSERT_TRUE(b.ok);
    const QByteArray kladde = "ændret efter sikkerhedskopien";
    {
        QFile f(mappe + "ekstra.dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kladde);
    }
    // The state the restore is about to replace: it has ekstra.dat and the SidsteBU note, neither
    // of which is in foer. The two snapshots therefore tell the restored set from the replaced
    // one.
    const auto erstattes = FilerIMappe(mappe);
    // What the user keeps in "Backup": an archive and its descriptor, and a folder of their own.
    const QString backup = env.dataFolder() + "Backup/";
    QDir().mkpath(backup + "egen");
    QFile::copy(b.arkiv, backup + "gemt.bck");
    QFile::copy(BackupIdFilnavn(b.arkiv), backup + "gemt.ID");
    {
        QFile f(backup + "egen/noter.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mine noter");
    }
    const auto backupFoer = FilerIMappe(backup);
    ScriptetSvarer svarer;
    TBackupFile bf;
    std::vector<int> luk;
    // The callback is told which folder is about to be replaced, so that the caller can close the
    // set. Returning true lets the restore go on.
    const BackupResultat r = GendanSaetBackup(b.arkiv, env.dataFolder(), bf, svarer, [&](const QString& m) {
        luk.push_back(1);
        EXPECT_EQ(m, mappe);
        return true;
    });
    ASSERT_TRUE(r.ok) << r.fejl.toStdString();
    EXPECT_EQ(luk.size(), 1u);
    EXPECT_EQ(smaaNavne(FilerIMappe(mappe)), smaaNavne(foer));
    // The replaced set is whole in a folder of its own under "Backup", named after it and the
    // moment; everything else there is as it was, byte for byte.
    ASSERT_TRUE(r.erstattet.startsWith(backup + "1_BagerHansen ApS_")) << r.erstattet.toStdString();
    EXPECT_EQ(smaaNavne(FilerIMappe(r.erstattet)), smaaNavne(erstattes));
    auto backupEfter = FilerIMappe(backup);
    // Removes the entries of the newly made folder from the listing, so that what remains can be
    // compared with the earlier one. erase returns the next position, so the iterator must not be
    // advanced as well.
    for (auto it = backupEfter.begin(); it != backupEfter.end();)
        it = it.key().startsWith(QDir(r.erstattet).dirName() + "/") ? backupEfter.erase(it) : std::next(it);
    EXPECT_EQ(backupEfter, backupFoer);
    // A second restore keeps the first one's folder too.
    ScriptetSvarer igen;
    TBackupFile bf2;
    const BackupResultat r2 = GendanSaetBackup(b.arkiv, env.dataFolder(), bf2, igen);
    ASSERT_TRUE(r2.ok) << r2.fejl.toStdString();
    // The folder name includes the moment, but two restores can follow each other closely. They
    // must still get different folders, or the first replaced set would be mixed with the second.
    EXPECT_NE(r2.erstattet, r.erstattet);
    EXPECT_EQ(smaaNavne(FilerIMappe(r.erstattet)), smaaNavne(erstattes));
    // Only the set and the Backup folder may remain after two restores.
    EXPECT_EQ(QDir(env.dataFolder()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"1", "Backup"}));
}

TEST_F(SaetBackupTest, ADamagedArchiveLeavesTheSetAsItWas) {
    const BackupResultat b = tagBackup();
    ASSERT_TRUE(b.ok);
    QByteArray bytes = laesFil(b.arkiv);
    // Cuts off the last third. The descriptor is untouched, so the damage lies in the archive
    // alone.
    bytes.truncate(bytes.size() * 2 / 3);
    {
        QFile f(b.arkiv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    {
        // A file the archive does not have: if the restore had replaced the set before it found
        // the damage, this file would be missing.
        QFile f(mappe + "ekstra.dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("bliver");
    }
    const auto foer = smaaNavne(FilerIMappe(mappe));
    ScriptetSvarer svarer;
    TBackupFile bf;
    const BackupResultat r = GendanSaetBackup(b.arkiv, env.dataFolder(), bf, svarer);
    EXPECT_FALSE(r.ok);
    // A damaged archive is an error with a message, not a stop by the user.
    EXPECT_FALSE(r.afbrudt);
    EXPECT_TRUE(r.fejl.startsWith(txt::IkkeGyldigBackupfil() + ": " + b.arkiv)) << r.fejl.toStdString();
    EXPECT_EQ(smaaNavne(FilerIMappe(mappe)), foer);
    // No Backup folder either: the old set was not moved aside before the archive proved
    // unreadable.
    EXPECT_EQ(QDir(env.dataFolder()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"1"});
}

TEST_F(SaetBackupTest, APasswordProtectedSetAsksForItsPasswordBeforeItIsReplaced) {
    // Must come before the backup, so that the control file with the password is in the archive as
    // well as in the set.
    SkrivKontrolfil(mappe, QStringLiteral("hemmelig"));
    const BackupResultat b = tagBackup();
    ASSERT_TRUE(b.ok);
    {
        QFile f(mappe + "ekstra.dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("bliver");
    }
    const auto foer = smaaNavne(FilerIMappe(mappe));

    // First no answer at all in the password box, then a wrong one. Both must end in the same way.
    for (const auto& forkert : {std::optional<QString>(), std::optional<QString>(QStringLiteral("gaet"))}) {
        ScriptetSvarer svarer;
        svarer.svarIndBoks(forkert);
        // Answers the message that follows the password box. The two questions counted below are
        // the box and this message.
        svarer.svar(IDOK);
        TBackupFile bf;
        const BackupResultat r = GendanSaetBackup(b.arkiv, env.dataFolder(), bf, svarer);
        EXPECT_FALSE(r.ok);
        // Giving no password or a wrong one counts as a stop and not as a failed restore, and the
        // set keeps ekstra.dat.
        EXPECT_TRUE(r.afbrudt);
        EXPECT_EQ(smaaNavne(FilerIMappe(mappe)), foer);
        ASSERT_EQ(svarer.spurgt().size(), 2u);
        EXPECT_TRUE(svarer.spurgt()[0].kodeord);
        EXPECT_EQ(svarer.spurgt()[1].tekst, "Forkert adgangskode.Regnskabet kan ikke åbnes.");
    }
    ScriptetSvarer svarer;
    svarer.svarIndBoks(QStringLiteral("hemmelig"));
    TBackupFile bf;
    EXPECT_TRUE(GendanSaetBackup(b.arkiv, env.dataFolder(), bf, svarer).ok);
    // ekstra.dat was written after the backup, so its absence shows that the set really was
    // replaced.
    EXPECT_FALSE(QFileInfo::exists(mappe + "ekstra.dat"));
}

TEST_F(SaetBackupTest, AnUnknownSetGoesIntoANewFolder) {
    const BackupResultat b = tagBackup();
    ASSERT_TRUE(b.ok);
    // The set in folder 1 no longer has the creation stamp given in the descriptor, so it is not
    // taken for the same set. The restore must leave it alone and use the next number, 2.
    SkrivRegnskabVaerdiIMappe(mappe, "Oprettet", "12345,5");
    ScriptetSvarer svarer;
    TBackupFile bf;
    const BackupResultat r = GendanSaetBackup(b.arkiv, env.dataFolder(), bf, svarer);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.mappe, env.dataFolder() + "2/");
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, "Oprettet"), "12345,5");
}

TEST_F(SaetBackupTest, TheCheckShowsTheArchiveFirstAndPassesTheSecondTime) {
    const BackupResultat b = tagBackup(46004.25);
    ASSERT_TRUE(b.ok);
    ScriptetSvarer svarer;
    QString husk, besked;
    // The first call returns false even for a good archive: it puts the description in besked and
    // the backup's id in husk. The caller shows the text and calls again.
    EXPECT_FALSE(TjekBackup(b.arkiv, husk, besked, svarer));
    const QString oprettet = DateToStr(StrToFloat(LaesRegnskabVaerdiIMappe(mappe, "Oprettet")));
    EXPECT_EQ(besked,
              b.arkiv + " indeholder følgende sikkerhedskopi:\r\rRegnskab: Bager/Hansen: ApS, oprettet " +
                  oprettet + "\rSikkerhedskopieret: " + DateToStr(46004) +
                  "\rSikkerhedskopiversion: 2\rFilversion: 5\r\rKlik OK for at påbegynde gendannelsen af "
                  "regnskabet.\rADVARSEL! Den eksisterende version af regnskabet overskrives!");
    EXPECT_EQ(husk, "46004,25");
    // husk now matches the id of this backup, so the description has been seen and the same call
    // lets the restore begin.
    EXPECT_TRUE(TjekBackup(b.arkiv, husk, besked, svarer));

    // An older descriptor is refused; a newer file version asks first.
    const QString idFil = BackupIdFilnavn(b.arkiv);
    const QByteArray id = laesFil(idFil);
    // Each row replaces one piece of text in the descriptor and gives the answers to script.
    // begynder is the start of the expected message, or nullptr where the ordinary description is
    // expected.
    struct Tilfaelde {
        const char* navn;
        QByteArray fra, til;
        std::vector<int> svar;
        const char* begynder;
    } tabel[] = {
        {"ældre", "VER=2", "VER=1", {}, "Sikkerhedskopien er et ældre format"},
        {"nyere, afbryd", "FIL_VER=5", "FIL_VER=6", {IDYES}, "Kvistborg fandt ikke en gyldig sikkerhedskopi"},
        {"nyere, fortsæt", "FIL_VER=5", "FIL_VER=6", {IDNO}, nullptr},
    };
    for (const auto& t : tabel) {
        SCOPED_TRACE(t.navn);
        QByteArray nyt = id;
        // VER=2 occurs once, since the file version line reads FIL_VER=5. Replacing the whole of
        // FIL_VER=5 likewise leaves the first line alone.
        nyt.replace(t.fra, t.til);
        QFile f(idFil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(nyt);
        f.close();
        ScriptetSvarer s;
        for (int k : t.svar)
            s.svar(k);
        // Starts empty in each round, so even the row that goes on gets false, with the
        // description to show first.
        QString h;
        const bool ok = TjekBackup(b.arkiv, h, besked, s);
        EXPECT_FALSE(ok);
        if (t.begynder)
            EXPECT_TRUE(besked.startsWith(QString::fromUtf8(t.begynder))) << besked.toStdString();
        else
            EXPECT_TRUE(besked.contains("Filversion: 6")) << besked.toStdString();
        // As many questions as scripted answers: none for the older descriptor, one for each newer
        // one.
        EXPECT_EQ(s.spurgt().size(), t.svar.size());
    }
    // The archive itself is still there; without its descriptor it does not count as a backup.
    QFile::remove(idFil);
    QString h;
    EXPECT_FALSE(TjekBackup(b.arkiv, h, besked, svarer));
    EXPECT_EQ(besked, "Kvistborg fandt ikke en gyldig sikkerhedskopi på den angivne placering " + b.arkiv +
                          ".\r\rAngiv den korrekte fil og klik OK for at genoptage gendannelsen.");
}

TEST_F(SaetBackupTest, AFailedBackupLeavesNeitherArchiveNorDescriptor) {
    // The disk fills up while the archive is written: a set with a file that does not shrink.
    {
        QFile f(mappe + "bilag.bin");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        std::mt19937 g(5);
        // 100,000 bytes that do not shrink cannot fit on the 60,000 byte disk below, so the
        // failure comes during the archive. The fixed seed makes the run the same each time.
        for (int i = 0; i < 100000; ++i)
            f.putChar(char(g()));
    }
    const int svar = test::MedFuldDisk(60000, [&] {
        const BackupResultat r = tagBackup();
        // The outcome as one number: 0 for a backup that succeeded, 1 for the expected write error
        // and 2 for another error.
        return r.ok ? 0 : r.fejl.startsWith(txt::KanIkkeSkriveTilBackupfil()) ? 1 : 2;
    });
    EXPECT_EQ(svar, 1);
    EXPECT_TRUE(QDir(ud()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // SidsteBU may only be noted once the backup is complete. Otherwise the set would claim a
    // backup that does not exist.
    EXPECT_TRUE(LaesStatusVaerdiIMappe(mappe, "SidsteBU").isEmpty());
}

TEST_F(SaetBackupTest, TheLinkedNextYearCountsOnFromItsDocumentsAndTheRestoredYear) {
    // Set 2 is the next year of set 1; it has sales documents up to number 9 (id 4) and a purchase
    // document 7 (id 2); the restored year has handed out invoice 12 (its own "HoejesteFak" is unset).
    ScriptetSvarer stille;
    TOpretRegnskab v = test::StandardSaet(QStringLiteral("Næste år"), env.dataFolder(), 46023, 46387);
    QString naeste, stempel;
    ASSERT_TRUE(OpretRegnskab(v, naeste, stempel, stille));
    // The creation stamp of the next year is what links the two sets. It is written before the
    // backup, so the archive carries the link and the invoice number as well.
    SkrivStatusVaerdiIMappe(mappe, "NyOpretDato", LaesRegnskabVaerdiIMappe(naeste, "Oprettet"));
    SkrivStatusVaerdiIMappe(mappe, "SidsteFaktura", "12");
    // Builds a document file from pairs of number and id, one record after the other, with the
    // other fields left as a new record has them.
    const auto dokumenter = [](std::initializer_list<std::pair<int, int>> nrOgId) {
        QByteArray b;
        for (const auto& [nr, id] : nrOgId) {
            TFakturaRec r;
            r.Fakturanr = nr;
            r.Id = id;
            b += r.tilBytes();
        }
        return b;
    };
    // The sales record with number 0 and id 2 must not affect the result: the highest number is 9
    // and the highest id is 4.
    for (const auto& [fil, bytes] : {std::pair{"fakturaer_s.dat", dokumenter({{5, 3}, {9, 4}, {0, 2}})},
                                     std::pair{"fakturaer_k.dat", dokumenter({{7, 2}})}}) {
        QFile f(naeste + fil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const BackupResultat b = tagBackup();
    ASSERT_TRUE(b.ok);

    ScriptetSvarer svarer;
    svarer.svar(IDYES); // the set is linked to a next year: go on
    TBackupFile bf;
    ASSERT_TRUE(GendanSaetBackup(b.arkiv, env.dataFolder(), bf, svarer).ok);
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_TRUE(svarer.spurgt()[0].tekst.startsWith(
        "Regnskabet du er ved at overskrive hænger sammen med et andet (nyt)"));
    // SidsteFaktura is the higher of the restored year's 12 and the documents' 9, while
    // HoejesteFak stays at the 9 found in the documents. GlSidsteFaktura takes the 12 of the
    // restored year. Purchases are counted separately and give number 7 and id 2.
    const struct {
        const char* noegle;
        const char* vaerdi;
    } forventet[] = {{"SidsteFaktura", "12"}, {"HoejesteFak", "9"},  {"SidsteSFakID", "4"},
                     {"SidsteKoebsFak", "7"}, {"SidsteKFakID", "2"}, {"GlSidsteFaktura", "12"}};
    for (const auto& f : forventet)
        EXPECT_EQ(LaesStatusVaerdiIMappe(naeste, f.noegle), f.vaerdi) << f.noegle;
}
