// The journal's file at any size the program can write, and a file that cannot be read: it is
// kept, never saved over.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>

#include "common/unprivileged.h"
#include "ledger/journal.h"
#include "ledger/kladde_fixture.h"
#include "platform/gui/message_boxes.h"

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

// A limit far above any run of an opening: one still going then is a hang. The test process is
// ended with a message rather than left waiting, as a wait without end would hold the whole run.
constexpr std::chrono::minutes kHaengegraense{5};

// Runs fn, waiting on its end with a watch that ends the process at kHaengegraense.
void UdenHaeng(const std::function<void()>& fn) {
    std::mutex m;
    std::condition_variable faerdig;
    bool slut = false;
    std::thread vagt([&] {
        std::unique_lock l(m);
        if (!faerdig.wait_for(l, kHaengegraense, [&] { return slut; })) {
            std::fputs("The journal's opening hangs: the test is ended.\n", stderr);
            std::abort();
        }
    });
    fn();
    {
        const std::lock_guard l(m);
        slut = true;
    }
    faerdig.notify_one();
    vagt.join();
}

// The process's resident memory, in bytes (-1 unknown): "VmRSS" of /proc/self/status now, "VmHWM"
// the peak since it was set back to what is used now by writing 5 to /proc/self/clear_refs.
long long procStatusBytes(const char* felt) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray navn = QByteArray(felt) + ':';
    for (const QByteArray& linje : f.readAll().split('\n'))
        if (linje.startsWith(navn)) return linje.mid(navn.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}
bool nulstilRssTop() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// What a folder holds: each file's size, its inode (a file moved keeps it) and its first and last
// 64 kB (the whole of a small file; a sparse file of gigabytes is never read through).
struct TFilIMappe {
    qint64 stoerrelse = 0;
    quint64 inode = 0;
    QByteArray start, slut;
    bool operator==(const TFilIMappe&) const = default;
};
std::map<QString, TFilIMappe> mappensFiler(const QString& mappe) {
    std::map<QString, TFilIMappe> filer;
    for (const QString& navn : QDir(mappe).entryList(QDir::Files | QDir::Hidden)) {
        TFilIMappe& fil = filer[navn];
        struct stat st {};
        if (::stat(QFile::encodeName(mappe + navn).constData(), &st) == 0) fil.inode = st.st_ino;
        QFile f(mappe + navn);
        if (!f.open(QIODevice::ReadOnly)) continue;
        fil.stoerrelse = f.size();
        constexpr qint64 kStykke = 64 * 1024;
        fil.start = f.read(kStykke);
        if (fil.stoerrelse > kStykke && f.seek(std::max(kStykke, fil.stoerrelse - kStykke)))
            fil.slut = f.readAll();
    }
    return filer;
}

// A journal line as the program writes it.
QByteArray kladdelinje(int bilag, const char* tekst) {
    return "45294," + QByteArray::number(bilag) + ",\"" + tekst + "\",Bank,\"125,00\",16100,,,0,\r\n";
}

// A NUL byte is in no journal the program writes, but a crash can leave one in a line, a block of
// zeros over a part of the file, a file of zeros or a hole of gigabytes. The journal opens with
// every line that can be read, as a file of just those lines opens; the file is moved aside whole
// (not rewritten), and the message names it, the lines left out and where it was kept; nothing else
// in the folder changes, and the next save writes a new file beside it. The hole is stepped over:
// no hang and no memory for it. Before, the whole file was refused and the journal opened empty.
TEST_F(KladdefilTest, AFileWithNulBytesOpensWithEveryReadableLineAndIsKeptWhole) {
    struct Tilfaelde {
        const char* navn;
        const char* fil;
        QByteArray bytes;
        qint64 hulTil = 0;    // the file made this long by a hole of zeros after the bytes ...
        QByteArray efterHul;  // ... and these bytes written after the hole
        QStringList tekster;  // the texts of the lines read
        QString udeladte;     // the lines left out, as the message names them
    };
    const QByteArray nulILinje = kladdelinje(2, "Husleje feb").replace("Husl", QByteArray("Hu\0l", 4));
    const QString udeladt =
        QStringLiteral(" (kode 0), som ingen tekstfil fra Kvistborg indeholder, og kunne ikke læses");
    QByteArray tolvNullinjer;
    for (int i = 0; i < 12; ++i)
        tolvNullinjer += QByteArray(16, '\0') + "\r\n";
    const std::vector<Tilfaelde> tilfaelde{
        {"et NUL i én linje af tre", "kladde.dat", kladdelinje(1, "Husleje jan") + nulILinje + kladdelinje(3, "El"),
         0, {}, {"Husleje jan", "El"}, "linje 2 indeholder NUL-tegn"},
        // The zeros run over the start of a line, whose rest is no line of its own, and over the
        // reader's blocks of 1 MB.
        {"blokke af nuller mellem linjerne", "bank.kla",
         kladdelinje(1, "Husleje jan") + QByteArray(3 << 20, '\0') + "Bank,\"80,00\",16200,,,0,\r\n" +
             kladdelinje(3, "El") + QByteArray(4096, '\0') + "\r\n" + kladdelinje(5, "Vand"),
         0, {}, {"Husleje jan", "El", "Vand"}, "2 linjer indeholder NUL-tegn" + udeladt + " (linje 2 og 4)."},
        {"tolv linjer af nuller", "kladde.dat", kladdelinje(1, "Husleje jan") + tolvNullinjer + kladdelinje(14, "El"),
         0, {}, {"Husleje jan", "El"},
         "12 linjer indeholder NUL-tegn" + udeladt + " (linje 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 og 2 flere)."},
        {"en fil af nuller", "kladde.dat", QByteArray(8192, '\0'), 0, {}, {}, "linje 1 indeholder NUL-tegn"},
        {"et hul på 3 GB før de sidste linjer", "bank.kla", kladdelinje(1, "Husleje jan") + kladdelinje(2, "El"),
         qint64(3) << 30, "\r\n" + kladdelinje(4, "Vand") + kladdelinje(5, "Varme"),
         {"Husleje jan", "El", "Vand", "Varme"}, "linje 3 indeholder NUL-tegn"},
    };
    const QByteArray andenKladde = kladdelinje(7, "Anden kladde");
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        const QString fil = QString::fromLatin1(t.fil);
        const QString stamme = QFileInfo(fil).completeBaseName();
        skriv("andet.kla", andenKladde);
        skriv(fil, t.bytes);
        if (t.hulTil > 0) {
            QFile f(mappe + fil);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(t.hulTil) && f.seek(t.hulTil));
            ASSERT_EQ(f.write(t.efterHul), t.efterHul.size());
        }

        // The journal a file of just the lines that can be read gives.
        QByteArray sundeLinjer;
        for (const QByteArray& l : (t.bytes + t.efterHul).split('\n'))
            if (!l.isEmpty() && !l.contains('\0') && l.startsWith("45294,")) sundeLinjer += l + '\n';
        skriv("sund.kla", sundeLinjer);
        TKladde sund;
        forbered(sund);
        ASSERT_TRUE(sund.AabnKladde(QStringLiteral("sund.kla"), stille));
        ASSERT_TRUE(QFile::remove(mappe + "sund.kla"));
        const std::map<QString, TFilIMappe> foer = mappensFiler(mappe);

        TKladde k;
        forbered(k);
        StilleSvarer s(StilleSvarer::Politik::SomEsc);
        const bool nulstillet = nulstilRssTop();
        const long long rssFoer = procStatusBytes(nulstillet ? "VmRSS" : "VmHWM");
        UdenHaeng([&] { ASSERT_TRUE(k.AabnKladde(fil, s)); });
        const long long rssTop = procStatusBytes("VmHWM");
        if (rssFoer > 0 && rssTop > 0) {
            EXPECT_LT(rssTop - rssFoer, 512LL << 20) << "taken while the file was read";
        }

        // Every line that can be read, as a file of them alone opens.
        EXPECT_EQ(k.AntalLinjer(), sund.AntalLinjer());
        QStringList tekster;
        for (int r = 1; r <= k.AntalLinjer(); ++r) {
            if (r <= sund.AntalLinjer()) {
                EXPECT_EQ(k.Celler().rowTexts(r), sund.Celler().rowTexts(r)) << r;
            }
            if (!k.Celle(KladdeKolTekst, r).isEmpty()) tekster << k.Celle(KladdeKolTekst, r);
        }
        EXPECT_EQ(tekster, t.tekster);

        // The file moved aside as it was, and nothing else changed.
        const std::map<QString, TFilIMappe> efter = mappensFiler(mappe);
        const QStringList kopier = QDir(mappe).entryList({"beskadiget_" + stamme + "_*.dat"}, QDir::Files);
        ASSERT_EQ(kopier.size(), 1);
        std::map<QString, TFilIMappe> ventet = foer;
        ventet[kopier[0]] = foer.at(fil);
        ventet.erase(fil);
        EXPECT_TRUE(efter == ventet);
        if (t.hulTil == 0) {
            EXPECT_EQ(laes(kopier[0]), t.bytes);
        }

        const QString besked = s.beskeder().join(u'\n');
        EXPECT_TRUE(besked.contains(QStringLiteral("indlæsning af kassekladden"))) << besked.toStdString();
        const QString beskadiget =
            QStringLiteral("Filen %1 er beskadiget: %2").arg(QDir::toNativeSeparators(mappe + fil), t.udeladte);
        EXPECT_TRUE(besked.contains(beskadiget)) << besked.toStdString();
        EXPECT_TRUE(besked.contains(QDir::toNativeSeparators(mappe + kopier[0]))) << besked.toStdString();

        // The lines read are in no file of the journal's name now: they count as unsaved.
        EXPECT_EQ(k.Aendret(), !t.tekster.isEmpty());

        // The next save writes the lines read to a new file and leaves the copy alone.
        k.SaetAendret(true);
        ASSERT_TRUE(k.GemKladde(s));
        TKladde igen;
        forbered(igen);
        ASSERT_TRUE(igen.AabnKladde(fil, stille));
        QStringList gemte;
        for (int r = 1; r <= igen.AntalLinjer(); ++r)
            if (!igen.Celle(KladdeKolTekst, r).isEmpty()) gemte << igen.Celle(KladdeKolTekst, r);
        EXPECT_EQ(gemte, t.tekster);
        EXPECT_TRUE(mappensFiler(mappe).at(kopier[0]) == foer.at(fil));
        for (const QString& f : QDir(mappe).entryList(QDir::Files))
            ASSERT_TRUE(QFile::remove(mappe + f));
    }
}

// The message of a file with NUL bytes names the file and its copy by their whole paths: under deep
// folders with long names it still fits a screen of 800 x 600, the paths wrapped inside the box.
TEST_F(KladdefilTest, TheMessageOfAFileWithNulBytesFitsASmallScreen) {
    const QString dyb =
        mappe + "Hansen_og_Soens_Toemrer_og_Snedkerforretning_ApS_Vestergade/regnskabsaaret_2026_med_alle_bilag/";
    ASSERT_TRUE(QDir().mkpath(dyb));
    {
        QFile f(dyb + "kladde.dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kladdelinje(1, "Husleje jan") + QByteArray(16, '\0') + "\r\n" + kladdelinje(3, "El"));
    }
    TKladde k;
    forbered(k);
    k.RegnskabsMappe = dyb;
    ScriptetSvarer s;
    ASSERT_TRUE(k.AabnKladde(QStringLiteral("kladde.dat"), s));
    ASSERT_EQ(s.spurgt().size(), 1u);
    const BeskedSpoergsmaal& b = s.spurgt()[0];
    ASSERT_TRUE(b.tekst.contains(QStringLiteral("NUL-tegn"))) << b.tekst.toStdString();

    const QRect skaerm = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(skaerm.width(), 800); // the test screen; its height is more than 600
    std::unique_ptr<QMessageBox> box(lavBeskedBoks(b.tekst, b.titel, b.flag, nullptr));
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    EXPECT_LE(box->frameGeometry().width(), skaerm.width());
    EXPECT_LE(box->frameGeometry().height(), 600);
    auto* lbl = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(lbl, nullptr);
    EXPECT_LE(lbl->geometry().right(), box->contentsRect().right());
    // No piece of the text a line cannot break is wider than the label: none is cut at its edge.
    const QFontMetrics fm(lbl->font());
    for (const QString& stykke : lbl->text().split(QRegularExpression(QStringLiteral("[\\s\\x{200B}]+"))))
        EXPECT_LE(fm.horizontalAdvance(stykke), lbl->contentsRect().width()) << stykke.toStdString();
    // Every character of the text is still there to read.
    EXPECT_EQ(lbl->text().remove(QChar(0x200B)), b.tekst);
    box->close();
}

// The lines of a journal opened from a file with NUL bytes are shown while the file itself is moved
// aside: leaving the journal (another journal chosen, a new one started) asks to save them, as for
// a changed journal. "Annuller" keeps the journal open, "Nej" leaves the lines to the moved copy
// alone, "Ja" writes them to the journal's file. Before, nothing was asked and they were then only
// in the copy.
TEST_F(KladdefilTest, LeavingAJournalReadFromAFileMovedAsideAsksToSaveItsLines) {
    struct Tilfaelde {
        const char* hvad;
        bool nyKladde; // leaving by a new journal, else by opening "Standard"
        int svar;
    };
    const Tilfaelde tilfaelde[] = {
        {"Annuller ved valg af en anden kladde", false, IDCANCEL},
        {"Nej ved valg af en anden kladde", false, IDNO},
        {"Ja ved valg af en anden kladde", false, IDYES},
        {"Annuller ved ny kladde", true, IDCANCEL},
        {"Ja ved ny kladde", true, IDYES},
    };
    const QByteArray nulILinje = kladdelinje(2, "Husleje feb").replace("Husl", QByteArray("Hu\0l", 4));
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.hvad);
        skriv("bank.kla", kladdelinje(1, "Husleje jan") + nulILinje + kladdelinje(3, "El"));
        TKladde k;
        forbered(k);
        k.HentKladdeliste();
        ASSERT_TRUE(k.AabnKladde("bank.kla", stille));
        ASSERT_TRUE(k.Aendret());
        const std::map<QString, TFilIMappe> foer = mappensFiler(mappe);

        ScriptetSvarer svarer;
        svarer.svar(t.svar);
        const bool videre = t.nyKladde ? k.NyKladde(svarer) : k.AabnKladde("kladde.dat", svarer);
        ASSERT_FALSE(svarer.spurgt().empty());
        EXPECT_EQ(svarer.spurgt().front().tekst, "Ønsker du at gemme ændringerne i kassekladden \"bank\"?");
        EXPECT_EQ(videre, t.svar != IDCANCEL);
        if (t.svar == IDCANCEL) {
            EXPECT_EQ(k.AktuelKladdefil, "bank.kla");
            EXPECT_EQ(k.Celle(KladdeKolTekst, 2), "El");
            EXPECT_TRUE(k.Aendret());
            EXPECT_TRUE(mappensFiler(mappe) == foer);
        } else if (t.svar == IDNO) {
            EXPECT_FALSE(QFile::exists(mappe + "bank.kla"));
        } else {
            TKladde igen;
            forbered(igen);
            ASSERT_TRUE(igen.AabnKladde("bank.kla", stille));
            ASSERT_EQ(igen.AntalLinjer(), 2);
            EXPECT_EQ(igen.Celle(KladdeKolTekst, 1), "Husleje jan");
            EXPECT_EQ(igen.Celle(KladdeKolTekst, 2), "El");
        }
        for (const QString& f : QDir(mappe).entryList(QDir::Files))
            ASSERT_TRUE(QFile::remove(mappe + f));
    }
}

} // namespace
