// The journal's file at any size the program can write, and a file that cannot be read: it is
// kept, never saved over.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "common/unprivileged.h"
#include "ledger/journal.h"
#include "ledger/kladde_fixture.h"

using namespace kvist;

namespace {

class KladdefilTest : public test::KladdeIMappeTest {
protected:
    // A journal of the fixture's set, as the window sets one up.
    void forbered(TKladde& k) const {
        k.RegnskabsMappe = mappe;
        k.PeriodeStart = kladde.PeriodeStart;
        k.PeriodeSlut = kladde.PeriodeSlut;
        k.OpsaetKladdeKolonner(optDebetKredit);
    }
    QByteArray laes(const QString& fil) const {
        QFile f(mappe + fil);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(mangler)");
    }
};

// An import keeps a bank's texts whole, so a journal passes 64 MB long before a million lines: it
// is opened whole, and saved again line for line as it was, with the one line changed.
TEST_F(KladdefilTest, AJournalPastSixtyFourMegabytesIsOpenedAndSavedWhole) {
    constexpr int kLinjer = 66000;
    const QByteArray fyld(1000, 'x');
    // Line n as the journal writes it; a few texts must be quoted.
    const auto linje = [&fyld](int n, const QByteArray& tekst = {}) {
        const QByteArray t = !tekst.isEmpty() ? tekst
                             : n % 1000 == 1 ? "\"Betaling " + QByteArray::number(n) + ", S\xF8ren \"\"S\"\"\""
                                             : "Betaling-" + QByteArray::number(n) + "-S\xF8ren-" + fyld;
        return "45293," + QByteArray::number(n) + ',' + t + ",Bank,\"" + (n % 2 ? "-" : "") + "1.234,56\"," +
               QByteArray::number(1000 + n % 7) + ",,,0,\r\n";
    };
    QByteArray fil;
    fil.reserve(qsizetype(kLinjer) * 1060);
    for (int n = 1; n <= kLinjer; ++n)
        fil += linje(n);
    ASSERT_GT(fil.size(), qsizetype(64) << 20);
    skriv("bank.kla", fil);

    forbered(kladde);
    ASSERT_TRUE(kladde.AabnKladde(QStringLiteral("bank.kla"), stille));
    EXPECT_EQ(stille.beskeder(), QStringList());
    ASSERT_EQ(kladde.AntalLinjer(), kLinjer);
    const KladdeKolonner k = kladde.Kol();
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 1), QStringLiteral("Betaling 1, Søren \"S\""));
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, kLinjer), QStringLiteral("Betaling-%1-Søren-").arg(kLinjer) + QString(fyld));
    EXPECT_EQ(kladde.Celle(k.Debet, 1), "1.234,56");
    EXPECT_EQ(kladde.Celle(k.Kredit, kLinjer), "1.234,56");
    EXPECT_EQ(kladde.Celle(k.Afstem, kLinjer / 2), "Bank");

    kladde.SaetCelle(KladdeKolTekst, kLinjer / 2, QStringLiteral("Rettet"));
    kladde.SaetAendret(true);
    ASSERT_TRUE(kladde.GemKladde(stille));
    const QByteArray gammel = linje(kLinjer / 2);
    const QByteArray ny = linje(kLinjer / 2, "Rettet");
    const qsizetype her = fil.indexOf("\r\n" + gammel) + 2;
    ASSERT_GT(her, 2);
    fil.replace(her, gammel.size(), ny);
    const QByteArray gemt = laes("bank.kla");
    EXPECT_EQ(gemt.size(), fil.size());
    EXPECT_TRUE(gemt == fil);
}

// A journal file the program cannot read (here: no read right) opens as a fresh journal, and the
// file is moved aside whole under a name the message gives; the next save writes a new file and
// leaves it alone.
TEST_F(KladdefilTest, AFileThatCannotBeReadIsKeptAndNeverSavedOver) {
    const QByteArray gammel = "45294,1,Husleje jan,Bank,\"125,00\",16100,,,0,\r\n45295,2,El,Bank,\"-80,00\",16200,,,0,\r\n";
    skriv("bank.kla", gammel);
    ASSERT_TRUE(QFile::setPermissions(mappe + "bank.kla", QFileDevice::WriteOwner));
    const std::optional<QByteArray> set = test::SomAlmindeligBruger(env.root(), [this] {
        TKladde k;
        forbered(k);
        StilleSvarer s(StilleSvarer::Politik::SomEsc);
        const bool laest = k.IndlaesKladdeFil(mappe + "bank.kla", s);
        k.AktuelKladdefil = QStringLiteral("bank.kla");
        k.SaetCelle(KladdeKolTekst, 1, QStringLiteral("Ny linje"));
        k.OpdaterLinjeOpsummering(1);
        const bool gemt = k.GemKladde(s);
        return QByteArray(laest ? "laest " : "ikke laest ") + QByteArray(gemt ? "gemt" : "ikke gemt") + '\n' +
               QString::number(k.AntalLinjer()).toUtf8() + '\n' + s.beskeder().join(u'\n').toUtf8();
    });
    ASSERT_TRUE(set.has_value());
    const QStringList svar = QString::fromUtf8(*set).split(u'\n');
    ASSERT_GE(svar.size(), 3) << set->toStdString();
    EXPECT_EQ(svar[0], "ikke laest gemt");
    EXPECT_EQ(svar[1], "1");
    const QStringList kopier = QDir(mappe).entryList({QStringLiteral("beskadiget_bank_*.dat")}, QDir::Files);
    ASSERT_EQ(kopier.size(), 1) << set->toStdString();
    QFile::setPermissions(mappe + kopier[0], QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(laes(kopier[0]), gammel);
    const QString besked = svar.mid(2).join(u'\n');
    EXPECT_TRUE(besked.contains(mappe + "bank.kla")) << besked.toStdString();
    EXPECT_TRUE(besked.contains(QDir::toNativeSeparators(mappe + kopier[0]))) << besked.toStdString();
    EXPECT_TRUE(laes("bank.kla").contains(",\"Ny linje\",")) << laes("bank.kla").toStdString();
}

// A NUL byte is in no journal the program writes: a file of zeros (what a crash can leave, small
// or a hole of gigabytes) or a line with one in it is named and moved aside whole, found in its
// first block (the hole is never read through), and the save writes a new file beside it. Before,
// such a file opened as one empty line, or the line lost all after its NUL, and the save replaced it.
TEST_F(KladdefilTest, AFileWithANulByteIsNamedKeptAndNeverSavedOver) {
    struct Tilfaelde {
        const char* navn;
        QByteArray bytes;
        qint64 medNuller; // the file made this long by a hole of zeros after the bytes
        qint64 nulVed;    // the byte the message names
    };
    const QByteArray linje = "45294,1,Husleje jan,Bank,\"125,00\",16100,,,0,\r\n";
    const std::vector<Tilfaelde> tilfaelde{
        {"en fil af nuller", QByteArray(4096, '\0'), 0, 1},
        {"et hul på 2 GB efter en linje", linje, qint64(2) << 30, linje.size() + 1},
        {"et NUL midt i en linje", QByteArray("45294,1,Husl\0eje,Bank,\"125,00\",16100,,,0,\r\n", 41), 0, 13},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        skriv("kladde.dat", t.bytes);
        if (t.medNuller > 0) ASSERT_TRUE(QFile(mappe + "kladde.dat").resize(t.medNuller));
        const qint64 stoerrelse = QFileInfo(mappe + "kladde.dat").size();
        TKladde k;
        forbered(k);
        StilleSvarer s(StilleSvarer::Politik::SomEsc);
        k.IndlaesKladdeFil(mappe + "kladde.dat", s);
        const QStringList kopier = QDir(mappe).entryList({QStringLiteral("beskadiget_kladde_*.dat")}, QDir::Files);
        ASSERT_EQ(kopier.size(), 1);
        const QString besked = s.beskeder().join(u'\n');
        EXPECT_TRUE(besked.contains(QStringLiteral("Filen %1 kan ikke læses: byte %2 er et NUL-tegn")
                                        .arg(QDir::toNativeSeparators(mappe + "kladde.dat"))
                                        .arg(t.nulVed)))
            << besked.toStdString();
        EXPECT_TRUE(besked.contains(QDir::toNativeSeparators(mappe + kopier[0]))) << besked.toStdString();
        EXPECT_EQ(QFileInfo(mappe + kopier[0]).size(), stoerrelse);
        if (t.medNuller == 0) EXPECT_EQ(laes(kopier[0]), t.bytes);

        k.AktuelKladdefil = QStringLiteral("kladde.dat");
        k.SaetCelle(KladdeKolTekst, 1, QStringLiteral("Ny linje"));
        k.OpdaterLinjeOpsummering(1);
        ASSERT_TRUE(k.GemKladde(s));
        EXPECT_TRUE(laes("kladde.dat").contains(",\"Ny linje\",")) << laes("kladde.dat").toStdString();
        EXPECT_EQ(QFileInfo(mappe + kopier[0]).size(), stoerrelse);
        ASSERT_TRUE(QFile::remove(mappe + kopier[0]));
    }
}

} // namespace
