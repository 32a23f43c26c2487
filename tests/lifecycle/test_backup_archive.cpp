/*
 * Checks the archive format from several sides: what TBackupFile::Backup writes is compared byte
 * for byte, read by a separate reader (LaesUafhaengigt) or unpacked again with Restore. The
 * fixture tests work in a temporary folder of their own and fill it with seeded noise, which does
 * not shrink, or repetitive text, which does. Sizes are picked to give a known number of chunks,
 * volumes or percentages, so changing one means working out the expected numbers again. Tests of a
 * full disk, a stop or a refusal put an old archive at the target first and require its bytes and
 * the folder listing to be unchanged. The name functions are tested last, without files.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <zlib.h>

#include <random>
#include <sys/stat.h>

#include "common/fixture.h"
#include "common/full_disk.h"
#include "lifecycle/arkiv_laeser.h"
#include "lifecycle/backup_archive.h"

using namespace kvist;
using kvist::test::laesFil;

namespace {

// The generator's sequence is fixed by the C++ standard, so the same length and seed give the same
// bytes on each call. Tests use this to build the expected contents a second time instead of
// keeping a copy.
QByteArray tilfaeldige(qsizetype n, unsigned froe) {
    std::mt19937 g(froe);
    QByteArray b(n, Qt::Uninitialized);
    // Takes the low eight bits of each draw. The array starts uninitialised, so this loop has to
    // reach every byte.
    for (char& c : b)
        c = char(g() & 0xFF);
    return b;
}

// Appends numbered lines until at least n bytes are there and then cuts to exactly n, so the last
// line may end in the middle.
QByteArray tekstbytes(qsizetype n) {
    QByteArray b;
    int i = 0;
    while (b.size() < n)
        b += "Postering " + QByteArray::number(i++) + ";Husleje;1000,00\r\n";
    b.truncate(n);
    return b;
}

// Packs a number as the archive stores it, lowest byte first: 5 becomes 05 00 00 00.
QByteArray i32(qint32 v) {
    char c[4];
    qToLittleEndian(v, c);
    // The explicit length keeps the zero bytes; without it the array would end at the first one.
    return QByteArray(c, 4);
}

// Packs at zlib level 1. The layout test compares the result with a chunk in the archive, so the
// level here has to give the same stream as the one Backup uses.
QByteArray zlib1(const QByteArray& b) {
    // n goes in as the room available, the worst case for this input, and comes back from
    // compress2 as the length really written. That is why the array is cut afterwards.
    uLongf n = compressBound(uLong(b.size()));
    QByteArray ud(qsizetype(n), Qt::Uninitialized);
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(ud.data()), &n,
                        reinterpret_cast<const Bytef*>(b.constData()), uLong(b.size()), 1),
              Z_OK);
    ud.truncate(qsizetype(n));
    return ud;
}

// Keys each file by what follows the last slash. In a name without a slash, find_last_of returns
// npos and adding 1 wraps to 0, so the whole name becomes the key. Two files with the same last
// component would leave only the later one.
std::map<std::string, std::string> somKort(const kvist::test::UafhArkiv& a) {
    std::map<std::string, std::string> m;
    for (const auto& f : a.filer)
        m[f.navn.substr(f.navn.find_last_of('/') + 1)] = f.data;
    return m;
}

// GoogleTest builds a new fixture object for each test, so no test sees another's files, and the
// folder is deleted with the object.
class TBackupFileTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // Ends in a slash, so relative names can be appended directly.
    QString rod() const { return tmp.path() + QLatin1Char('/'); }
    // Creates the folders on the way, replaces a file that is already there and returns the full
    // path. It checks with EXPECT because ASSERT can only be used in a function that returns void.
    QString skriv(const QString& rel, const QByteArray& bytes) {
        const QString sti = rod() + rel;
        QDir().mkpath(QFileInfo(sti).absolutePath());
        QFile f(sti);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        return sti;
    }
    // Lists hidden files too, so a temporary file whose name begins with a dot would show up as a
    // leftover. The list is sorted by name and leaves out folders.
    QStringList filerI(const QString& rel) const {
        return QDir(rod() + rel).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

} // namespace

TEST_F(TBackupFileTest, AnIndependentReaderListsAndUnpacksWhatItWrites) {
    const QByteArray tekst = tekstbytes(40000);
    // Together with the 40,000 bytes of text and the empty file this makes the 60,000 bytes and
    // three files that the header must declare.
    const QByteArray stoej = tilfaeldige(20000, 7);
    skriv("saet/Kontoplan.DAT", tekst);
    skriv("saet/stoej.bin", stoej);
    skriv("saet/tom.dat", {});
    TBackupFile bf;
    bf.BackupTitle = QStringLiteral("Hørsholm Tømrer ApS");
    const QString arkiv = rod() + "ud/a.bck";
    QDir().mkpath(rod() + "ud");
    ASSERT_TRUE(bf.Backup({rod() + "saet/*.*"}, arkiv)) << bf.Fejlmeddelelse().toStdString();

    const auto a = kvist::test::LaesUafhaengigt(arkiv.toStdString());
    EXPECT_EQ(a.titel, std::string("H\xF8rsholm T\xF8mrer ApS")); // Windows-1252
    EXPECT_EQ(a.total, 60000);
    EXPECT_EQ(a.antal, 3);
    // Stops the test here if the count is wrong, since the checks below index into the list.
    ASSERT_EQ(a.filer.size(), 3u);
    // Names are full paths with A to Z in lower case.
    EXPECT_EQ(a.filer[0].navn, (rod() + "saet/kontoplan.dat").toLower().toStdString());
    const auto m = somKort(a);
    EXPECT_EQ(m.at("kontoplan.dat"), tekst.toStdString());
    EXPECT_EQ(m.at("stoej.bin"), stoej.toStdString());
    EXPECT_EQ(m.at("tom.dat"), std::string());

    // 40,000 bytes are three pieces: 16,384, 16,384 and 7,232, each a whole zlib stream.
    const auto& kontoplan = a.filer[0];
    EXPECT_EQ(kontoplan.stykker, (std::vector<size_t>{16384, 16384, 7232}));
    for (int32_t n : kontoplan.laengder)
        EXPECT_GT(n, 0);
    // Random bytes do not shrink into 16,384 bytes: stored raw, with a negative length. The short
    // last piece still fits once packed (a little larger than it was), so it is a zlib stream.
    const auto& stoejFil = a.filer[1];
    // 20,000 bytes are cut into 16,384 and 3,616, hence two chunks.
    ASSERT_EQ(stoejFil.laengder.size(), 2u);
    EXPECT_EQ(stoejFil.laengder[0], -16384);
    EXPECT_GT(stoejFil.laengder[1], 3616);
    // An empty file is a run without chunks.
    EXPECT_TRUE(a.filer[2].laengder.empty());
    EXPECT_EQ(a.filer[2].koersler.size(), 1u);
    // Nothing but the archive is left in its folder.
    EXPECT_EQ(filerI("ud"), QStringList{"a.bck"});
}

TEST_F(TBackupFileTest, BytesFollowTheLayoutExactly) {
    const QByteArray indhold = tekstbytes(300);
    const QString fil = skriv("Saet/Status.dat", indhold);
    // The DOS stamp counts seconds in steps of two, so an even second is needed for the date to
    // come back unchanged below.
    const QDateTime dato(QDate(2026, 3, 14), QTime(9, 26, 54));
    {
        QFile f(fil);
        // setFileTime needs an open file. ReadWrite keeps the contents, while WriteOnly alone
        // would empty the file.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(dato, QFileDevice::FileModificationTime));
    }
    TBackupFile bf;
    bf.BackupTitle = QStringLiteral("Æbler");
    const QString arkiv = rod() + "x.bck";
    ASSERT_TRUE(bf.Backup({fil}, arkiv));

    const QByteArray navn = (rod() + "saet/status.dat").toLower().toLatin1();
    const QByteArray pakket = zlib1(indhold);
    // The date goes in the upper 16 bits and the time in the lower. 2026 is year 46, so the date
    // is 46 * 512 + 3 * 32 + 14 = 23662. The time is 9 * 2048 + 26 * 32 + 27 = 19291, where 27 is
    // 54 seconds halved.
    const quint32 dos = (quint32(2026 - 1980) << 9 | 3 << 5 | 14) << 16 | (9u << 11 | 26u << 5 | 27u);
    QByteArray forventet;
    // The header is title length, title, total bytes and number of files. The title counts 5
    // because Æ is a single byte in Windows-1252. The literal is split because b is a hex digit:
    // written together, the escape would swallow it.
    forventet += i32(5) +
                 QByteArray("\xC6"
                            "bler") +
                 i32(300) + i32(1);
    // A file entry is name length, name and DOS stamp, with no terminator after the name.
    forventet += i32(qint32(navn.size())) + navn + i32(qint32(dos));
    // The run starts with a four-byte mark whose last byte is zero, so its length is given. Then
    // come chunk length and chunk, and a chunk length of 0 ends the run.
    forventet += QByteArray("EC2\0", 4) + i32(qint32(pakket.size())) + pakket + i32(0);
    // Where the next name length would stand, a 0 ends the archive.
    forventet += i32(0);
    // Compared as hex, so that a failure prints something readable instead of raw bytes.
    EXPECT_EQ(laesFil(arkiv).toHex().toStdString(), forventet.toHex().toStdString());
    EXPECT_EQ(DosDatoTid(dato), qint32(dos));
    EXPECT_EQ(FraDosDatoTid(qint32(dos)), dato);
}

TEST_F(TBackupFileTest, AnArchiveWithoutFilesIsHeaderAndEndMark) {
    QDir().mkpath(rod() + "tom");
    TBackupFile bf;
    bf.BackupTitle = QStringLiteral("Tom");
    ASSERT_TRUE(bf.Backup({rod() + "tom/*.*"}, rod() + "t.bck"));
    // Three zeros follow the title: total bytes, number of files and the end mark. The whole
    // archive is 4 + 3 + 12 = 19 bytes.
    EXPECT_EQ(laesFil(rod() + "t.bck"), i32(3) + "Tom" + i32(0) + i32(0) + i32(0));
    EXPECT_TRUE(bf.Indhold(rod() + "t.bck").empty());
    EXPECT_EQ(bf.Fejlkode(), bfIngen);
}

TEST_F(TBackupFileTest, VolumesSplitAFileAndAreReadBackWhole) {
    // 60,000 bytes a volume hold three chunks of 16,388 bytes: 120,000 bytes of noise take three.
    const QByteArray stor = tilfaeldige(120000, 3);
    const QByteArray lille = tekstbytes(5000);
    skriv("saet/a_stor.bin", stor);
    skriv("saet/b_lille.txt", lille);
    TBackupFile bf;
    bf.MaxSize = 60000;
    std::vector<int> bedt;
    // Returning true lets the backup go on to the volume asked for; the numbers are kept to check
    // which ones were asked for and in what order.
    bf.OnNeedDisk = [&](int nr) {
        bedt.push_back(nr);
        return true;
    };
    const QString arkiv = rod() + "ud/m.bck";
    QDir().mkpath(rod() + "ud");
    ASSERT_TRUE(bf.Backup({rod() + "saet/*.*"}, arkiv)) << bf.Fejlmeddelelse().toStdString();
    // 120,000 bytes are seven chunks of 16,384 and one of 5,312, which fall 3, 3 and 2 on the
    // volumes. A fourth full chunk would bring a volume to 65,552 bytes. The first volume is not
    // asked for.
    EXPECT_EQ(bedt, (std::vector<int>{2, 3}));
    EXPECT_EQ(filerI("ud"), (QStringList{"m.002", "m.003", "m.bck"}));
    for (const QString& v : {QStringLiteral("m.bck"), QStringLiteral("m.002")})
        EXPECT_LE(QFileInfo(rod() + "ud/" + v).size(), 60000) << v.toStdString();

    // Volume 1 ends with the run end and the continuation entry; volume 2 starts with a run.
    const QByteArray v1 = laesFil(arkiv);
    // The continuation entry has the form of a name: the length 12 and then the twelve characters,
    // with nothing after them in the volume.
    EXPECT_TRUE(v1.endsWith(i32(0) + i32(12) + "NEXT:DISK002"));
    EXPECT_TRUE(laesFil(rod() + "ud/m.002").startsWith(QByteArray("EC2\0", 4)));

    const auto a = kvist::test::LaesUafhaengigt(arkiv.toStdString());
    EXPECT_EQ(a.bind, 3);
    const auto m = somKort(a);
    EXPECT_EQ(m.at("a_stor.bin"), stor.toStdString());
    EXPECT_EQ(m.at("b_lille.txt"), lille.toStdString());
    // The large file is cut into three runs, one in each volume it spans.
    EXPECT_EQ(a.filer[0].koersler, (std::vector<int>{1, 2, 3}));

    // The program's own reader asks for the volumes and restores the files whole.
    TBackupFile gendan;
    std::vector<int> laest;
    gendan.OnNeedDisk = [&](int nr) {
        laest.push_back(nr);
        return true;
    };
    ASSERT_TRUE(gendan.Restore(arkiv, rod() + "ind")) << gendan.Fejlmeddelelse().toStdString();
    EXPECT_EQ(laest, (std::vector<int>{2, 3}));
    EXPECT_EQ(laesFil(rod() + "ind/a_stor.bin"), stor);
    EXPECT_EQ(laesFil(rod() + "ind/b_lille.txt"), lille);

    // A missing volume is a Danish error naming it.
    QFile::remove(rod() + "ud/m.003");
    // This reader has no OnNeedDisk. It still gets past volume 2 on its own, since the message
    // names volume 3 as the one it could not read.
    TBackupFile uden;
    EXPECT_FALSE(uden.Restore(arkiv, rod() + "ind2"));
    EXPECT_EQ(uden.Fejlkode(), bfKanIkkeLaeseBackupfil);
    EXPECT_TRUE(uden.Fejlmeddelelse().contains("m.003")) << uden.Fejlmeddelelse().toStdString();
}

TEST_F(TBackupFileTest, RestoreKeepsDatesAndHonoursTheRestoreMode) {
    skriv("saet/a.dat", "ny a");
    skriv("saet/b.dat", "ny b");
    // Noon has an even number of seconds, so the two-second DOS stamp gives the same time back.
    const QDateTime dato(QDate(2025, 6, 1), QTime(12, 0, 0));
    for (const char* n : {"saet/a.dat", "saet/b.dat"}) {
        QFile f(rod() + n);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(dato, QFileDevice::FileModificationTime);
    }
    TBackupFile bf;
    ASSERT_TRUE(bf.Backup({rod() + "saet/*.*"}, rod() + "r.bck"));

    struct Tilfaelde {
        const char* navn;
        TRestoreMode mode;
        const char* forventetA; // a.dat exists before, older than the archive
        const char* forventetB; // b.dat does not exist before
    };
    // a.dat is in the target beforehand and a year older than the archived one, so the two modes
    // that look at age replace it, and only rmNoOverwrite keeps the old text. b.dat is not there,
    // so the two modes for existing files must not create it; nullptr says so.
    const Tilfaelde tabel[] = {
        {"alle", TRestoreMode::rmAll, "ny a", "ny b"},
        {"ingenOverskrivning", TRestoreMode::rmNoOverwrite, "gammel", "ny b"},
        {"nyere", TRestoreMode::rmNewer, "ny a", "ny b"},
        {"eksisterende", TRestoreMode::rmExisting, "ny a", nullptr},
        {"eksisterendeNyere", TRestoreMode::rmExistingNewer, "ny a", nullptr},
    };
    for (const auto& t : tabel) {
        SCOPED_TRACE(t.navn);
        // Each mode gets a folder of its own, so no row sees files restored by the one before it.
        const QString mappe = rod() + t.navn + "/";
        skriv(QString(t.navn) + "/a.dat", "gammel");
        {
            QFile f(mappe + "a.dat");
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // Must come after the file is written, since writing sets the time to now and would
            // make the old file the newer one.
            f.setFileTime(dato.addYears(-1), QFileDevice::FileModificationTime);
        }
        TBackupFile g;
        g.RestoreMode = t.mode;
        ASSERT_TRUE(g.Restore(rod() + "r.bck", mappe));
        EXPECT_EQ(laesFil(mappe + "a.dat"), QByteArray(t.forventetA));
        EXPECT_EQ(QFileInfo::exists(mappe + "b.dat"), t.forventetB != nullptr);
        if (t.forventetB) {
            EXPECT_EQ(laesFil(mappe + "b.dat"), QByteArray(t.forventetB));
            EXPECT_EQ(QFileInfo(mappe + "b.dat").lastModified(), dato);
        }
    }
}

TEST_F(TBackupFileTest, TheFileListComesFirstAndIsNeverRestored) {
    skriv("saet/a.dat", "aaaa");
    TBackupFile bf;
    bf.SaveFileID = true;
    ASSERT_TRUE(bf.Backup({rod() + "saet/*.*"}, rod() + "l.bck"));
    const auto a = kvist::test::LaesUafhaengigt((rod() + "l.bck").toStdString());
    ASSERT_EQ(a.filer.size(), 2u);
    EXPECT_EQ(a.filer[0].navn, "FILE:LIST");
    // The list is left out of the number of files but included in the total bytes: the header says
    // 1 file, and 4 bytes plus the length of the list.
    EXPECT_EQ(a.antal, 1);
    EXPECT_EQ(a.total, 4 + qint32(a.filer[0].data.size()));
    const std::string linje = a.filer[0].data;
    // The list holds the path as it is on disk, up to the first tab, while the entry names in the
    // archive are in lower case. The line ends with the size of a.dat, 4 bytes.
    EXPECT_EQ(linje.substr(0, linje.find('\t')), (rod() + "saet/a.dat").toStdString());
    EXPECT_TRUE(linje.ends_with("=4\r\n")) << linje;
    TBackupFile g;
    ASSERT_TRUE(g.Restore(rod() + "l.bck", rod() + "ind"));
    EXPECT_EQ(filerI("ind"), QStringList{"a.dat"});
}

TEST_F(TBackupFileTest, SubFoldersAreCollectedFirstWithSlashS) {
    skriv("d/rod.dat", "1");
    skriv("d/under/u.dat", "2");
    skriv("d/under/dybere/v.dat", "3");
    skriv("d/andet.txt", "4");
    // rod.dat matches the first pattern and is named by the second, yet it is left out because it
    // is also the last argument. andet.txt fails the pattern, and the deepest folder comes first.
    const QStringList filer =
        TBackupFile::CollectBackupFiles({rod() + "d/*.dat /s", rod() + "d/rod.dat"}, rod() + "d/rod.dat");
    EXPECT_EQ(filer, (QStringList{rod() + "d/under/dybere/v.dat", rod() + "d/under/u.dat"}));
}

TEST_F(TBackupFileTest, AFailedOrStoppedBackupLeavesNothingAndKeepsAnOldArchive) {
    // Noise does not shrink, so 200,000 bytes are sure to overrun the 50,000 the disk is given.
    skriv("saet/a.bin", tilfaeldige(200000, 11));
    const QString arkiv = skriv("ud/g.bck", "den gamle sikkerhedskopi");

    // A disk that fills up half-way.
    const int svar = kvist::test::MedFuldDisk(50000, [&] {
        TBackupFile bf;
        const bool ok = bf.Backup({rod() + "saet/*.*"}, arkiv);
        // The callback hands back one number, so success is 0 and a failure is its error code.
        return ok ? 0 : bf.Fejlkode();
    });
    EXPECT_EQ(svar, bfKanIkkeSkriveBackupfil);
    // The old archive can only survive if Backup leaves it alone until the new one is complete.
    EXPECT_EQ(laesFil(arkiv), QByteArray("den gamle sikkerhedskopi"));
    EXPECT_EQ(filerI("ud"), QStringList{"g.bck"});

    // The user stops it: false, no error, nothing left.
    TBackupFile bf;
    int kald = 0;
    // The first two calls answer true and the third false, so the stop comes once work has begun.
    bf.OnProgress = [&](const QString&, int) { return ++kald < 3; };
    QString fejl;
    bf.OnError = [&](int, const QString& t) { fejl = t; };
    EXPECT_FALSE(bf.Backup({rod() + "saet/*.*"}, arkiv));
    EXPECT_TRUE(bf.Afbrudt());
    EXPECT_EQ(bf.Fejlkode(), bfIngen);
    EXPECT_TRUE(fejl.isEmpty());
    EXPECT_EQ(laesFil(arkiv), QByteArray("den gamle sikkerhedskopi"));
    EXPECT_EQ(filerI("ud"), QStringList{"g.bck"});
}

// A file of the folder that cannot be read (here a pipe) stops the backup with an error that names
// that file and why, not the archive being written.
TEST_F(TBackupFileTest, AFileThatCannotBeReadIsNamedInTheError) {
    skriv("saet/a.dat", "a");
    const QString roer = rod() + QStringLiteral("saet/rør.dat");
    // A pipe matches the pattern like a file, but opening one for reading normally waits for a
    // writer. The error has to come without such a wait, or the test would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(roer).constData(), 0600), 0);
    TBackupFile bf;
    QString fejl;
    bf.OnError = [&](int, const QString& t) { fejl = t; };
    EXPECT_FALSE(bf.Backup({rod() + "saet/*.*"}, rod() + "p.bck"));
    EXPECT_EQ(bf.Fejlkode(), bfKanIkkeLaeseFil);
    // A carriage return separates the file from the reason; the second r in the literal already
    // belongs to the file name.
    EXPECT_EQ(fejl, QStringLiteral("Kan ikke læse fil: ") + roer + QStringLiteral("\rrør.dat er ikke en almindelig fil."));
    EXPECT_FALSE(QFileInfo::exists(rod() + "p.bck"));
}

// A restore refuses more than UdpakLoft in all, and little more than the header declares: the
// backup never writes what its restore refuses. It refuses beyond the ceiling with a Danish message
// and leaves nothing, and a file that grew while it was packed is declared with its growth.
// Before, both backups returned true and only the restore said no.
TEST_F(TBackupFileTest, ABackupItsRestoreWouldRefuseIsNeverWritten) {
    // The ceiling below is 256 * 1024 = 262,144 bytes. The first row ends at 140,000 and is
    // accepted, the second starts above the ceiling, and the third passes it only by growing to
    // 340,000.
    const struct {
        const char* navn;
        qsizetype stoerrelse;
        qsizetype vokser; // bytes added to the file after its first chunk was packed
        bool taget;
    } tabel[] = {
        {"filen vokser mens den pakkes", 40000, 100000, true},
        {"over loftet fra start", 300000, 0, false},
        {"vokser over loftet mens den pakkes", 40000, 300000, false},
    };
    for (const auto& t : tabel) {
        SCOPED_TRACE(t.navn);
        // Clears everything from the previous row, including the folder itself, which is why it is
        // created again.
        QDir(rod()).removeRecursively();
        QDir().mkpath(rod());
        const QString fil = skriv("saet/a.bin", tilfaeldige(t.stoerrelse, 7));
        const QString arkiv = skriv("ud/g.bck", "den gamle sikkerhedskopi");
        TBackupFile bf;
        bf.UdpakLoft = 256 * 1024;
        // vokset belongs to the stored callback and lasts from call to call, so the file grows
        // once and not at each report. The name is compared without regard to case because the
        // archive uses lower case.
        bf.OnProgress = [&, vokset = false](const QString& navn, int) mutable {
            if (!vokset && navn.compare(fil, Qt::CaseInsensitive) == 0 && t.vokser > 0) {
                QFile f(fil);
                EXPECT_TRUE(f.open(QIODevice::Append));
                f.write(tilfaeldige(t.vokser, 8));
                vokset = true;
            }
            return true;
        };
        // Built again from the same two seeds: the first part as written to begin with, the second
        // as appended by the callback.
        const QByteArray hele = tilfaeldige(t.stoerrelse, 7) + (t.vokser > 0 ? tilfaeldige(t.vokser, 8) : QByteArray());
        ASSERT_EQ(bf.Backup({rod() + "saet/*.*"}, arkiv), t.taget) << bf.Fejlmeddelelse().toStdString();
        if (!t.taget) {
            EXPECT_TRUE(bf.Fejlmeddelelse().contains("det meste en sikkerhedskopi kan rumme"))
                << bf.Fejlmeddelelse().toStdString();
            EXPECT_EQ(laesFil(arkiv), QByteArray("den gamle sikkerhedskopi"));
            EXPECT_EQ(filerI("ud"), QStringList{"g.bck"});
            // A refused backup has left only the old file, which is no archive to restore from.
            continue;
        }
        TBackupFile gendan;
        gendan.UdpakLoft = bf.UdpakLoft;
        // With no excess allowed, the first row can only be restored if the header declares all
        // 140,000 bytes and not the 40,000 the file had at the start.
        gendan.TilladtOverskud = 0;
        ASSERT_TRUE(gendan.Restore(arkiv, rod() + "ind")) << gendan.Fejlmeddelelse().toStdString();
        // Compared inside EXPECT_TRUE so that a failure does not print 140,000 bytes.
        EXPECT_TRUE(laesFil(rod() + "ind/a.bin") == hele);
    }
}

TEST_F(TBackupFileTest, ProgressRunsFromZeroToHundred) {
    skriv("saet/a.dat", tekstbytes(50000));
    TBackupFile bf;
    std::vector<int> procenter;
    bf.OnProgress = [&](const QString&, int p) {
        procenter.push_back(p);
        return true;
    };
    ASSERT_TRUE(bf.Backup({rod() + "saet/*.*"}, rod() + "p.bck"));
    // The chunks end at 16,384, 32,768, 49,152 and 50,000 bytes, which is 32.8, 65.5, 98.3 and 100
    // percent, rounded down. The report at 0 comes before them and a final 100 after them.
    EXPECT_EQ(procenter, (std::vector<int>{0, 32, 65, 98, 100, 100}));
}

TEST_F(TBackupFileTest, RestoreNeverFollowsALinkAtATargetName) {
    skriv("saet/kontoplan.dat", "fra arkivet");
    TBackupFile bf;
    ASSERT_TRUE(bf.Backup({rod() + "saet/*.*"}, rod() + "s.bck"));
    const QString offer = skriv("udenfor/hemmelig.txt", "uroert");
    QDir().mkpath(rod() + "ind");
    // The first argument is what the link points to, the second the link itself. It bears the very
    // name the archive would restore to, so writing through it would change the file outside.
    ASSERT_TRUE(QFile::link(offer, rod() + "ind/kontoplan.dat"));
    TBackupFile g;
    EXPECT_FALSE(g.Restore(rod() + "s.bck", rod() + "ind"));
    EXPECT_EQ(g.Fejlkode(), bfKanIkkeLaeseFil);
    EXPECT_EQ(laesFil(offer), QByteArray("uroert"));
}

TEST(BackupNavneTest, TargetNamesAreTheLastComponentOrNothing) {
    const struct {
        const char* gemt;
        const char* maal;
    } tabel[] = {
        {"c:\\kvist\\3\\kontoplan.dat", "kontoplan.dat"},
        {"/home/a/3/status.dat", "status.dat"},
        {"../../etc/passwd", "passwd"},
        {"kontoplan.dat", "kontoplan.dat"},
        {"", ""},
        {"..", ""},
        {"/a/..", ""},
        {"a\\.", ""},
        {"c:kontoplan.dat", ""},
        {"mappe/", ""},
        {"ny\nlinje", ""},
    };
    for (const auto& t : tabel)
        EXPECT_EQ(BackupMaalnavn(QString::fromLatin1(t.gemt)), QString::fromLatin1(t.maal)) << t.gemt;
    // The volume number takes the place of the extension, with three digits.
    EXPECT_EQ(BackupBindNavn("/x/3_Firma_261213_1.bck", 2), "/x/3_Firma_261213_1.002");
    // The dot belongs to the folder, not to an extension, so the number is appended and x.y stays
    // whole.
    EXPECT_EQ(BackupBindNavn("/x.y/arkiv", 12), "/x.y/arkiv.012");
}
