// Damaged and hostile backup archives fed to the archive reader. Archives arrive by e-mail, so
// whatever their bytes: no crash and no undefined behaviour (the suite runs under the sanitizers),
// no hang, nothing written outside the folder restored into, and a Danish message naming the
// archive whenever it is refused. The mutations come from a fixed seed.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <zlib.h>

#include <limits>
#include <map>
#include <random>

#include "lifecycle/backup_archive.h"
#include "lifecycle/backup_texts.h"

using namespace kvist;

namespace {

constexpr unsigned Froe = 20261213;

QByteArray i32(qint32 v) {
    char c[4];
    qToLittleEndian(v, c);
    return QByteArray(c, 4);
}

QByteArray pak(const QByteArray& b, int niveau = 1) {
    uLongf n = compressBound(uLong(b.size()));
    QByteArray ud(qsizetype(n), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(ud.data()), &n, reinterpret_cast<const Bytef*>(b.constData()),
              uLong(b.size()), niveau);
    ud.truncate(qsizetype(n));
    return ud;
}

// Archive bytes put together by hand, as a hostile sender would.
struct Arkiv {
    QByteArray b;
    explicit Arkiv(qint32 total = 1000) { b = i32(1) + "T" + i32(total) + i32(1); }
    Arkiv& indgang(const QByteArray& navn) {
        b += i32(qint32(navn.size())) + navn + i32(0x5A8D4C00);
        return *this;
    }
    Arkiv& koersel() {
        b += QByteArray("EC2\0", 4);
        return *this;
    }
    Arkiv& stykke(const QByteArray& data, bool pakket = true, int niveau = 1) {
        const QByteArray d = pakket ? pak(data, niveau) : data;
        b += i32(pakket ? qint32(d.size()) : -qint32(d.size())) + d;
        return *this;
    }
    Arkiv& raa(const QByteArray& bytes) {
        b += bytes;
        return *this;
    }
    Arkiv& slut() {
        b += i32(0);
        return *this;
    }
};

using Filer = std::map<QString, QByteArray>;

Filer alleFiler(const QString& mappe) {
    Filer ud;
    QDirIterator it(mappe, QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile file(f);
        ud[QDir(mappe).relativeFilePath(f)] =
            QFileInfo(f).isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<mappe>");
    }
    return ud;
}

class ArkivFuzzTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(rod() + "ind");
        // Something that a path escaping the target folder would reach.
        skriv(rod() + "udenfor.dat", "uroert");
    }
    QString rod() const { return tmp.path() + QLatin1Char('/'); }
    static void skriv(const QString& sti, const QByteArray& b) {
        QFile f(sti);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    }

    // Restores the bytes into a fresh folder "ind". Checks that nothing outside "ind" changed, that
    // "ind" holds plain files only, and that a refusal comes with a Danish message naming the
    // archive. Gives whether the restore succeeded.
    bool gendan(const QByteArray& bytes, const std::string& hvad, qint64 overskud = 64LL * 1024 * 1024) {
        const QString arkiv = rod() + "a.bck";
        skriv(arkiv, bytes);
        QDir(rod() + "ind").removeRecursively();
        Filer udenfor = alleFiler(rod());
        udenfor.erase("a.bck");
        TBackupFile bf;
        bf.TilladtOverskud = overskud;
        const bool ok = bf.Restore(arkiv, rod() + "ind");
        Filer efter = alleFiler(rod());
        Filer ind;
        for (auto it = efter.begin(); it != efter.end();) {
            if (it->first.startsWith("ind/")) {
                ind.insert(*it);
                it = efter.erase(it);
            } else if (it->first == "ind" || it->first == "a.bck") {
                it = efter.erase(it);
            } else {
                ++it;
            }
        }
        EXPECT_EQ(efter, udenfor) << hvad;
        for (const auto& [navn, indhold] : ind) {
            EXPECT_EQ(navn.count('/'), 1) << hvad << ": " << navn.toStdString();
            EXPECT_NE(indhold, QByteArray("<mappe>")) << hvad << ": " << navn.toStdString();
        }
        if (!ok) {
            EXPECT_NE(bf.Fejlkode(), bfIngen) << hvad;
            EXPECT_TRUE(bf.Fejlmeddelelse().startsWith(BackupFejltekst(bf.Fejlkode()) + ": " + arkiv))
                << hvad << ": " << bf.Fejlmeddelelse().toStdString();
        }
        // The listing reads the same bytes the same way.
        TBackupFile liste;
        liste.TilladtOverskud = overskud;
        const auto indhold = liste.Indhold(arkiv);
        if (!ok && bf.Fejlkode() != bfKanIkkeLaeseFil) {
            EXPECT_TRUE(indhold.empty()) << hvad;
            EXPECT_NE(liste.Fejlkode(), bfIngen) << hvad;
        }
        return ok;
    }

    QTemporaryDir tmp;
};

} // namespace

TEST_F(ArkivFuzzTest, HostileArchivesAreRefusedWithADanishMessage) {
    const QByteArray data = "Kvistborg kontoplan\r\n";
    const QByteArray bombe(200000, 'x'); // shrinks to a few hundred bytes
    const struct {
        const char* navn;
        QByteArray bytes;
    } tabel[] = {
        {"tom fil", {}},
        {"negativ titellaengde", i32(-5) + "T" + i32(0) + i32(0) + i32(0)},
        {"kaempe titellaengde", i32(0x7FFFFFFF) + "T"},
        {"navnet ..", Arkiv().indgang("..").koersel().stykke(data).slut().slut().b},
        {"navnet .", Arkiv().indgang("c:\\kvist\\.").koersel().slut().slut().b},
        {"navn med drevbogstav", Arkiv().indgang("c:kontoplan.dat").koersel().slut().slut().b},
        {"navn der ender med skilletegn", Arkiv().indgang("/etc/").koersel().slut().slut().b},
        {"navn med linjeskift", Arkiv().indgang("a\nb").koersel().slut().slut().b},
        {"kaempe navnelaengde", Arkiv().raa(i32(0x7FFFFFFF) + "abc").b},
        {"mangler markering", Arkiv().indgang("a.dat").raa("EC3").raa(QByteArray(1, '\0')).slut().slut().b},
        {"kaempe stykke", Arkiv().indgang("a.dat").koersel().raa(i32(1 << 30) + "xyz").b},
        {"mindste negative stykke", Arkiv().indgang("a.dat").koersel().raa(i32(qint32(0x80000000))).b},
        {"raa stykke for stort",
         Arkiv().indgang("a.dat").koersel().stykke(QByteArray(16385, 'r'), false).slut().slut().b},
        {"stykke der pakkes ud til mere end 16384",
         Arkiv().indgang("a.dat").koersel().stykke(bombe).slut().slut().b},
        {"ugyldig zlib", Arkiv().indgang("a.dat").koersel().raa(i32(6) + "ikkezl").slut().slut().b},
        {"zlib med affald efter", Arkiv()
                                      .indgang("a.dat")
                                      .koersel()
                                      .raa(i32(qint32(pak(data).size() + 2)) + pak(data) + "!!")
                                      .slut()
                                      .slut()
                                      .b},
        {"fortsaettelse foerst", Arkiv().indgang("NEXT:DISK002").slut().b},
        {"fortsaettelse til bind 1", Arkiv().indgang("a.dat").koersel().slut().indgang("NEXT:DISK001").b},
        {"fortsaettelse uden cifre", Arkiv().indgang("a.dat").koersel().slut().indgang("NEXT:DISKabc").b},
        {"fortsaettelse til manglende bind",
         Arkiv().indgang("a.dat").koersel().slut().indgang("NEXT:DISK002").b},
        {"uden slutmaerke", Arkiv().indgang("a.dat").koersel().stykke(data).slut().b},
    };
    for (const auto& t : tabel)
        EXPECT_FALSE(gendan(t.bytes, t.navn)) << t.navn;
    // Paths in names go nowhere but into the folder, under their last component.
    EXPECT_TRUE(gendan(Arkiv()
                           .indgang("../../udenfor.dat")
                           .koersel()
                           .stykke(data)
                           .slut()
                           .indgang("/etc/passwd")
                           .koersel()
                           .stykke(data)
                           .slut()
                           .slut()
                           .b,
                       "stier i navne"));
    EXPECT_EQ(QDir(rod() + "ind").entryList(QDir::Files), (QStringList{"passwd", "udenfor.dat"}));
}

TEST_F(ArkivFuzzTest, UnpackingBeyondTheDeclaredTotalStops) {
    // Small pieces that each unpack to 16,384 bytes, far more than the header's 1,000 bytes.
    Arkiv a(1000);
    a.indgang("a.dat").koersel();
    for (int i = 0; i < 64; ++i)
        a.stykke(QByteArray(16384, 'z'));
    a.slut().slut();
    EXPECT_FALSE(gendan(a.b, "for meget", 100000));
    EXPECT_TRUE(gendan(a.b, "inden for graensen", 2 * 1024 * 1024));
}

TEST_F(ArkivFuzzTest, AHeaderThatSaysNothingOrLiesStillCapsTheUnpacking) {
    // Pieces of zeros packed as tightly as zlib can (about 1/380), declared as unknown (-1), as the
    // writer's "2 GB or more", or as a big lie.
    const QByteArray nuller(16384, '\0');
    for (const qint32 total : {-1, std::numeric_limits<qint32>::max(), 100000000}) {
        Arkiv a(total);
        a.indgang("a.dat").koersel();
        for (int i = 0; i < 200; ++i)
            a.stykke(nuller, true, 9);
        a.slut().slut();
        const std::string hvad = "total " + std::to_string(total);
        EXPECT_FALSE(gendan(a.b, hvad)) << hvad;
        EXPECT_LE(QFileInfo(rod() + "ind/a.dat").size(), 200 * a.b.size()) << hvad;
    }
    // What our own writer packs best, a file of zeros, is no bomb.
    QTemporaryDir kilde;
    skriv(kilde.path() + "/nul.dat", QByteArray(4 * 1024 * 1024, '\0'));
    TBackupFile bf;
    ASSERT_TRUE(bf.Backup({kilde.path() + "/nul.dat"}, kilde.path() + "/x.bck"));
    QFile f(kilde.path() + "/x.bck");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray egen = f.readAll();
    EXPECT_TRUE(gendan(egen, "egen nulfil"));
    // Without a title the total stands at byte 4; unknown, the archive's size caps it alone.
    egen.replace(4, 4, i32(-1));
    EXPECT_TRUE(gendan(egen, "egen nulfil uden total"));
}

TEST_F(ArkivFuzzTest, AFixedCeilingHoldsWhatTheHeaderSays) {
    // Raw pieces (nothing to unpack beyond the archive's own size) over a lowered ceiling.
    std::mt19937 g(Froe);
    QByteArray stoej(16384, Qt::Uninitialized);
    for (char& c : stoej)
        c = char(g());
    for (const qint32 total : {-1, std::numeric_limits<qint32>::max(), 3000000}) {
        Arkiv a(total);
        a.indgang("a.dat").koersel();
        for (int i = 0; i < 130; ++i)
            a.stykke(stoej, false);
        a.slut().slut();
        const QString arkiv = rod() + "loft.bck";
        skriv(arkiv, a.b);
        QDir(rod() + "ind").removeRecursively();
        TBackupFile bf;
        bf.UdpakLoft = 1024 * 1024;
        EXPECT_FALSE(bf.Restore(arkiv, rod() + "ind")) << total;
        EXPECT_TRUE(bf.Fejlmeddelelse().contains("det meste en sikkerhedskopi må pakke ud til"))
            << bf.Fejlmeddelelse().toStdString();
        EXPECT_LE(QFileInfo(rod() + "ind/a.dat").size(), 1024 * 1024 + 16384);
        bf.UdpakLoft = 4 * 1024 * 1024;
        EXPECT_TRUE(bf.Restore(arkiv, rod() + "ind")) << bf.Fejlmeddelelse().toStdString();
    }
}

TEST_F(ArkivFuzzTest, AVolumeThatPointsBackAtItselfEnds) {
    // a.002 continues in volume 2 again: a loop a hostile pair of files could make.
    const QByteArray bind2 = QByteArray("EC2\0", 4) + i32(0) + i32(12) + "NEXT:DISK002";
    skriv(rod() + "a.002", bind2);
    EXPECT_FALSE(gendan(Arkiv().indgang("a.dat").koersel().slut().indgang("NEXT:DISK002").b, "loekke"));
    QFile::remove(rod() + "a.002");
}

TEST_F(ArkivFuzzTest, TruncatedAndBitFlippedArchivesNeverEscapeOrCrash) {
    // A real archive of a few files, one of them over several chunks and one that does not shrink.
    QTemporaryDir kilde;
    std::mt19937 g(Froe);
    QByteArray stoej(30000, Qt::Uninitialized);
    for (char& c : stoej)
        c = char(g());
    QByteArray tekst;
    for (int i = 0; tekst.size() < 40000; ++i)
        tekst += "Linje " + QByteArray::number(i) + "\r\n";
    skriv(kilde.path() + "/kontoplan.dat", tekst);
    skriv(kilde.path() + "/stoej.bin", stoej);
    skriv(kilde.path() + "/tom.dat", {});
    TBackupFile bf;
    const QString original = kilde.path() + "/x.bck";
    ASSERT_TRUE(bf.Backup({kilde.path() + "/*.dat", kilde.path() + "/*.bin"}, original));
    QFile f(original);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray helt = f.readAll();
    ASSERT_TRUE(gendan(helt, "helt"));

    // Every cut before the end mark is refused.
    std::uniform_int_distribution<qsizetype> sted(0, helt.size() - 1);
    for (int i = 0; i < 60; ++i) {
        const qsizetype n = i < 8 ? i : sted(g);
        EXPECT_FALSE(gendan(helt.left(n), "afkortet til " + std::to_string(n)));
    }
    // Flipped bits: refused with a message, or restored, never anything else.
    std::uniform_int_distribution<int> bit(0, 7);
    for (int i = 0; i < 200; ++i) {
        QByteArray b = helt;
        const int antal = 1 + i % 4;
        for (int k = 0; k < antal; ++k) {
            const qsizetype p = sted(g);
            b[p] = char(b[p] ^ (1 << bit(g)));
        }
        gendan(b, "bitfejl " + std::to_string(i));
    }
    // Random bytes after a valid header.
    for (int i = 0; i < 40; ++i) {
        QByteArray b = helt.left(17);
        for (int k = 0; k < 64; ++k)
            b += char(g());
        gendan(b, "tilfaeldigt " + std::to_string(i));
    }
}
