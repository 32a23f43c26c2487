// Damaged card, item and debtor/creditor files at opening: each damage is named before anything is
// read into a list that is written back; "Nej" leaves the set closed and every byte as it was, "Ja"
// keeps a copy of the damaged file and opens with what can be read. A file that grew, or one the
// program wrote itself, is no damage.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "cards_items/item_records.h"
#include "common/fixture.h"
#include "common/record_fixtures.h"
#include "common/saetfiler.h"
#include "common/standard_set.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/debkred_postings.h"
#include "ledger/journal.h"
#include "ledger/posting_journal.h"
#include "ledger/posting_fixture.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/open_set.h"
#include "foundation/comma_text.h"
#include "sets/set_file_check.h"
#include "sets/set_files.h"

using namespace kvist;

namespace {

constexpr const char* kSkadeSaet = "Skade ApS";

struct KortVareSkadeTest : ::testing::Test {
    test::TempEnvironment env;
    QString mappe;

    void SetUp() override {
        globals().DataMappe = env.dataFolder();
        ScriptetSvarer stille;
        TOpretRegnskab v = test::StandardSaet(QString::fromUtf8(kSkadeSaet), env.dataFolder(), 45658, 46022,
                                              QStringLiteral("DKK"));
        QString stempel;
        ASSERT_TRUE(OpretRegnskab(v, mappe, stempel, stille));
        {
            QFile f(mappe + QStringLiteral("regnskab.dat"));
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("Firmanavn=Skade ApS\r\n");
        }
        // Three debtor records in a set that has opened once, then a posting run, which notes the
        // file as it leaves it.
        TRegnskab r;
        {
            ScriptetSvarer svarer;
            ASSERT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
        }
        {
            QFile f(mappe + kDebKredPosteringer);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            for (quint32 i = 1; i <= 3; ++i) {
                test::PostFelter p;
                p.dato = 45700;
                p.bilagsnr = i;
                p.tekst = "Faktura";
                p.konto = 100000 + qint32(i);
                p.beloeb = 125000;
                p.nr = i;
                f.write(test::postBytes(p));
            }
        }
        ASSERT_TRUE(bogfoer(r));
        // Three cards and three items, written as the window writes them.
        KortLister& k = r.Kort;
        for (const char* nr : {"1", "2", "3"}) {
            k.KortListe << test::Kortpost({{KfNr, nr}, {KfNavn, "Kunde"}, {KfDebitornr, nr}, {KfDebitor, "1"}});
            k.BrugteKortnr.add(QString::fromLatin1(nr));
            k.BrugteDebKredKonti.add(QString::fromLatin1(nr));
        }
        ASSERT_TRUE(GemKortfiler(mappe, QString(), k));
        GemVarer(mappe, {test::Varepost({{0, QStringLiteral("A1")}, {13, QStringLiteral("EUR")}}),
                         test::Varepost({{0, QStringLiteral("B2")}}), test::Varepost({{0, QStringLiteral("C3")}})});
    }

    bool aabn(TRegnskab& r, BeskedSvarer& svarer) {
        int version = 0;
        return ForberedAabning(mappe, QString::fromUtf8(kSkadeSaet), false, version, svarer, &r.Adgangskode) &&
               AabnRegnskab(QString::fromUtf8(kSkadeSaet), mappe, false, r, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet;
    }

    // Two journal lines of their own, posted.
    static bool bogfoer(TRegnskab& r) {
        StilleSvarer svarer(StilleSvarer::Politik::Standardknap);
        TKladde& k = r.Kladde;
        k.Celler().setRowCount(3);
        const char* linjer[2][7] = {
            {"15-03-2025", "7", "Salg", "Bank, driftskonto", "1.250,00", "11100", "U25"},
            {"16-03-2025", "8", "Køb", "Bank, driftskonto", "-500,00", "12100", "I25"}};
        for (int i = 0; i < 2; ++i) {
            const int row = i + 1;
            k.Celler().clearRow(row);
            k.SaetCelle(KladdeKolDato, row, QString::fromUtf8(linjer[i][0]));
            k.SaetCelle(KladdeKolBilag, row, QString::fromUtf8(linjer[i][1]));
            k.SaetCelle(KladdeKolTekst, row, QString::fromUtf8(linjer[i][2]));
            k.SaetCelle(k.Kol().Afstem, row, QString::fromUtf8(linjer[i][3]));
            k.SaetCelle(k.Kol().Debet, row, QString::fromUtf8(linjer[i][4]));
            k.SaetCelle(k.Kol().Konto, row, QString::fromUtf8(linjer[i][5]));
            k.SaetCelle(k.Kol().Moms, row, QString::fromUtf8(linjer[i][6]));
        }
        k.NummererRaekker();
        k.GenopbygLinjeSummer();
        if (!k.GemKladde(svarer)) return false;
        TBogfoeringsKontekst ktx = BogfoeringsKontekst(r, svarer);
        const bool ok = BogfoerKassekladde(ktx);
        EXPECT_TRUE(ok) << svarer.beskeder().join(u'|').toStdString();
        return ok;
    }

    QByteArray bytes(const QString& fil) const {
        QFile f(mappe + fil);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Damage done in place, as a disk or a tool does it: the file keeps its identity.
    void skrivIStedet(const QString& fil, const QByteArray& b) const {
        QFile f(mappe + fil);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(0));
        ASSERT_EQ(f.write(b), b.size());
    }
    // The files of the set but the lock file and the log.
    QMap<QString, QByteArray> saetfiler() const {
        QMap<QString, QByteArray> ud = test::FilerIMappe(mappe);
        ud.remove(kRegnskabsLaasfil);
        return ud;
    }
};

QByteArray tilfaeldigeBytes(int n, quint32 froe) {
    QRandomGenerator rng(froe);
    QByteArray b(n, '\0');
    for (char& c : b)
        c = static_cast<char>(rng.bounded(256));
    return b;
}

// Every kind of damage of every file: named at opening (file and what), "Nej" changes nothing,
// "Ja" keeps a copy and opens, and the next opening asks nothing.
TEST_F(KortVareSkadeTest, EachDamageIsNamedAndChosenByTheUser) {
    using Skade = std::function<QByteArray(const QByteArray&)>;
    const auto halvLinje = [](const QByteArray& b) { return b.left(b.size() - 5); };
    // Cut just after a line end: every line left is sound.
    const auto vedLinjeskift = [](const QByteArray& b) { return b.left(b.lastIndexOf("\r\n", b.size() - 3) + 2); };
    const auto tom = [](const QByteArray&) { return QByteArray(); };
    const auto skrald = [](const QByteArray&) { return tilfaeldigeBytes(4096, 63); };
    const auto langLinje = [](const QByteArray& b) { return b + QByteArray(10 * 1024 * 1024, '9') + "\r\n"; };
    struct Tilfaelde {
        const char* fil;
        const char* navn;
        Skade skade;
        const char* hvad;
    };
    const Tilfaelde tilfaelde[] = {
        {"kartotek.dat", "tom", tom, "filen er tom, men programmet skrev den sidst med"},
        {"kartotek.dat", "afskåret", halvLinje, "er afskåret"},
        {"kartotek.dat", "afskåret ved linjeskift", vedLinjeskift, "filen er afkortet til"},
        {"kartotek.dat", "tilfældige bytes", skrald, "indeholder tegn, der ikke hører til en tekst"},
        {"kartotek.dat", "10 MB linje", langLinje, "tegn lang"},
        {"kortnr.dat", "tom", tom, "filen er tom"},
        {"kortnr.dat", "afskåret ved linjeskift", vedLinjeskift, "filen er afkortet til"},
        {"kortnr.dat", "tilfældige bytes", skrald, "indeholder tegn"},
        {"kortnr.dat", "10 MB linje", langLinje, "tegn lang"},
        {"dkkonti.dat", "tom", tom, "filen er tom"},
        {"dkkonti.dat", "afskåret", halvLinje, "afskåret"},
        {"dkkonti.dat", "tilfældige bytes", skrald, "indeholder tegn"},
        {"varer.dat", "tom", tom, "filen er tom"},
        {"varer.dat", "afskåret ved linjeskift", vedLinjeskift, "filen er afkortet til"},
        {"varer.dat", "afskåret", halvLinje, "afskåret"},
        {"varer.dat", "tilfældige bytes", skrald, "indeholder tegn"},
        {"varer.dat", "10 MB linje", langLinje, "tegn lang"},
        {"varer.dat", "valuta skrald", [](const QByteArray& b) { return b + "X9,navn,,,,,,,,,,,,\x80q!,\r\n"; },
         "har en valuta, der ikke er en valutakode"},
        {"debkredposter.dat", "tom", tom, "filen er tom, men programmet skrev den sidst med 288 bytes"},
        {"debkredposter.dat", "afskåret ved postgrænse", [](const QByteArray& b) { return b.left(96); },
         "filen er afkortet til 96 bytes, men programmet skrev den sidst med 288 bytes"},
    };
    const QMap<QString, QByteArray> hel = saetfiler();
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(std::string(t.fil) + ", " + t.navn);
        const QString fil = QString::fromLatin1(t.fil);
        // Each case starts from the whole set; the files are put back in place.
        for (auto it = hel.begin(); it != hel.end(); ++it)
            if (!it.key().startsWith(QStringLiteral("beskadiget_"))) skrivIStedet(it.key(), it.value());
        for (const QString& navn : QDir(mappe).entryList({QStringLiteral("beskadiget_*")}))
            QFile::remove(mappe + navn);
        // A "Ja" before made some of them anew: the files as the program last wrote them.
        NoterSkrevneFiler(mappe, {QStringLiteral("kartotek.dat"), QStringLiteral("kortnr.dat"),
                                  QStringLiteral("dkkonti.dat"), QStringLiteral("varer.dat"), kDebKredPosteringer});
        const QByteArray skadet = t.skade(hel.value(fil));
        skrivIStedet(fil, skadet);
        const QMap<QString, QByteArray> foer = saetfiler();
        {
            TRegnskab r;
            ScriptetSvarer nej;
            nej.svar(IDNO);
            EXPECT_FALSE(aabn(r, nej));
            ASSERT_EQ(nej.spurgt().size(), 1u) << nej.beskeder().join(u'|').left(800).toStdString();
            const QString tekst = nej.spurgt()[0].tekst;
            EXPECT_EQ(nej.spurgt()[0].titel, QStringLiteral("Beskadigede filer"));
            EXPECT_TRUE(tekst.contains(QDir::toNativeSeparators(mappe + fil) + QStringLiteral(" er beskadiget: ")))
                << tekst.left(800).toStdString();
            EXPECT_TRUE(tekst.contains(QString::fromUtf8(t.hvad))) << tekst.left(800).toStdString();
            EXPECT_LT(tekst.size(), 3000);
            EXPECT_TRUE(saetfiler() == foer) << "Nej wrote";
        }
        TRegnskab r;
        ScriptetSvarer ja;
        ja.svar(IDYES);
        ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').left(800).toStdString();
        // One question; no box per damaged line and no rate asked for a code read from the damage.
        EXPECT_EQ(ja.spurgt().size(), 1u) << ja.beskeder().join(u'|').left(800).toStdString();
        QStringList kopier = QDir(mappe).entryList({QStringLiteral("beskadiget_") + QFileInfo(fil).completeBaseName() +
                                                    QStringLiteral("_*.dat")});
        ASSERT_EQ(kopier.size(), 1);
        EXPECT_TRUE(bytes(kopier[0]) == skadet);
        // What opened is what could be read: no garbage line reached the lists.
        for (const QString& kort : r.Kort.KortListe)
            EXPECT_TRUE(kort.startsWith(QLatin1Char('1')) || kort.startsWith(QLatin1Char('2')) ||
                        kort.startsWith(QLatin1Char('3')))
                << kort.left(40).toStdString();
        for (const QString& vare : r.Varer.VareListe)
            EXPECT_TRUE(QStringList({"A1", "B2", "C3"}).contains(VarenrAfLinje(vare))) << vare.left(40).toStdString();
        // The cards and their numbers written after the repair keep all that was read.
        ASSERT_TRUE(GemKortfiler(mappe, QString(), r.Kort));
        r.Laas.frigiv();
        TRegnskab igen;
        ScriptetSvarer intet;
        EXPECT_TRUE(aabn(igen, intet)) << intet.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(intet.spurgt().empty()) << intet.beskeder().join(u'|').left(800).toStdString();
    }
}

// What the program writes itself is never taken for damage: the cards, numbers and items written
// shorter (a card and an item deleted), a posting run that makes the debtor file longer, and files
// replaced whole by someone else (another copy of the program, a restore).
TEST_F(KortVareSkadeTest, WhatTheProgramOrAnotherWroteIsNoDamage) {
    {
        TRegnskab r;
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer));
        ASSERT_TRUE(SletKortLinje(3, r.Kort));
        ASSERT_TRUE(GemKortfiler(mappe, QString(), r.Kort));
        r.Varer.VareListe.removeLast();
        GemVarer(mappe, r.Varer.VareListe);
        ASSERT_TRUE(bogfoer(r));
    }
    // A peer writes the card file anew, shorter: another file, judged by its contents alone.
    const QStringList kort = test::LaesTekstlinjer(mappe + QStringLiteral("kartotek.dat"));
    ASSERT_TRUE(QFile::remove(mappe + QStringLiteral("kartotek.dat")));
    {
        QFile f(mappe + QStringLiteral("kartotek.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(test::Ansi(kort.first()) + "\r\n");
    }
    TRegnskab r;
    ScriptetSvarer svarer;
    EXPECT_TRUE(aabn(r, svarer));
    EXPECT_TRUE(svarer.spurgt().empty()) << svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(r.Kort.KortListe.size(), 1);
    EXPECT_EQ(r.Varer.VareListe.size(), 2);
}

// Items rebuilt from an older layout are told in one box, not one per item.
TEST_F(KortVareSkadeTest, RebuiltItemsAreToldInOneBox) {
    QStringList linjer;
    for (int i = 0; i < 29; ++i)
        linjer << QStringLiteral("V%1,Vare %1,,100,1000").arg(i);
    GemVarer(mappe, linjer);
    TRegnskab r;
    ScriptetSvarer svarer;
    ASSERT_TRUE(aabn(r, svarer));
    ASSERT_EQ(svarer.beskeder().size(), 1) << svarer.beskeder().join(u'|').left(800).toStdString();
    EXPECT_EQ(svarer.beskeder()[0].count(QStringLiteral("er blevet beskadiget")), 10);
    EXPECT_TRUE(svarer.beskeder()[0].endsWith(QStringLiteral("og 19 flere")));
    EXPECT_EQ(r.Varer.VareListe.size(), 29);
}

} // namespace

namespace {

// status.dat or moms.dat cut just after a line end reads as a whole file. The keys every posting
// run leaves, and the VAT codes the posted lines use, tell it: named at opening; "Ja" counts the
// line Id and the voucher number again from the posting files, so the next run goes on from them.
TEST_F(KortVareSkadeTest, StatusOrVatCutAtALineEndIsNamedAndTheCountersRecounted) {
    const QMap<QString, QByteArray> hel = saetfiler();
    const QByteArray status = hel.value(QStringLiteral("status.dat"));
    const QByteArray moms = hel.value(QStringLiteral("moms.dat"));
    const QMap<QString, QString> foer = test::LaesNavnVaerdier(mappe + QStringLiteral("status.dat"));
    ASSERT_TRUE(foer.contains(QStringLiteral("Id")));
    ASSERT_NE(foer.value(QStringLiteral("Id")), QStringLiteral("0"));
    const qsizetype idLinje = status.indexOf("\r\nId=");
    ASSERT_GT(idLinje, 0);
    const qsizetype i25 = moms.indexOf("\r\nI25,");
    ASSERT_GT(i25, 0);
    struct Tilfaelde {
        const char* navn;
        const char* fil;
        QByteArray bytes;
        const char* hvad;
    };
    const Tilfaelde tilfaelde[] = {
        {"status afkortet ved linjeskift", "status.dat", status.left(idLinje + 2), "mangler nøglerne Id"},
        {"status tom", "status.dat", QByteArray(), "filen er tom"},
        {"moms afkortet ved linjeskift", "moms.dat", moms.left(i25 + 2),
         "momskoderne I25 er brugt i bogførte kassekladdelinjer (kladder.dat), men findes ikke i filen"},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        for (auto it = hel.begin(); it != hel.end(); ++it)
            skrivIStedet(it.key(), it.value());
        for (const QString& navn : QDir(mappe).entryList({QStringLiteral("beskadiget_*")}))
            QFile::remove(mappe + navn);
        skrivIStedet(QString::fromLatin1(t.fil), t.bytes);
        // Cut at a line end, status.dat reads whole: its counters are counted again at once, and
        // the user told. Otherwise the user chooses first.
        const bool fortaelles = QByteArray(t.navn) == "status afkortet ved linjeskift";
        if (!fortaelles) {
            TRegnskab r;
            ScriptetSvarer nej;
            nej.svar(IDNO);
            EXPECT_FALSE(aabn(r, nej));
            ASSERT_EQ(nej.spurgt().size(), 1u) << nej.beskeder().join(u'|').toStdString();
            EXPECT_TRUE(nej.spurgt()[0].tekst.contains(QString::fromUtf8(t.hvad))) << nej.spurgt()[0].tekst.toStdString();
        }
        TRegnskab r;
        ScriptetSvarer ja;
        ja.svar(IDYES);
        ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').toStdString();
        ASSERT_EQ(ja.spurgt().size(), 1u) << ja.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(ja.spurgt()[0].tekst.contains(QString::fromUtf8(t.hvad))) << ja.spurgt()[0].tekst.toStdString();
        if (fortaelles) {
            EXPECT_TRUE(ja.spurgt()[0].tekst.contains(QDir::toNativeSeparators(mappe) + QStringLiteral("status.dat")));
        }
        const QMap<QString, QString> nu = test::LaesNavnVaerdier(mappe + QStringLiteral("status.dat"));
        if (QByteArray(t.fil) == "status.dat") {
            // Counted again, never from 0.
            EXPECT_EQ(nu.value(QStringLiteral("Id")), foer.value(QStringLiteral("Id")));
            EXPECT_EQ(nu.value(QStringLiteral("Bilagsnr")), QStringLiteral("8"));
            EXPECT_EQ(nu.value(QStringLiteral("AntalPoster")), foer.value(QStringLiteral("AntalPoster")));
            // The next run numbers its lines after the last one posted.
            ASSERT_TRUE(bogfoer(r));
            QSet<quint16> idEr;
            int poster = 0;
            for (const QString& navn : QDir(mappe).entryList({QStringLiteral("[0-9]*.dat")}))
                for (const test::RaaPostering& p : test::LaesPosteringsfil(mappe + navn)) {
                    ++poster;
                    idEr.insert(p.Id);
                }
            EXPECT_EQ(idEr.size(), 4) << "line Ids used twice";
            EXPECT_GT(poster, 0);
        }
        r.Laas.frigiv();
    }
}

} // namespace

// A card name or item text with a vertical tab or 0x1F, as an older version wrote a pasted text,
// is text: the set opens with no question and every card and item.
TEST_F(KortVareSkadeTest, ControlBytesAnOlderVersionWroteAreNoDamage) {
    {
        TRegnskab r;
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer));
        r.Kort.KortListe[0] = SaetFelt(r.Kort.KortListe[0], KfNavn, QStringLiteral("Kunde\x0b\x1f A"));
        ASSERT_TRUE(GemKortfiler(mappe, QString(), r.Kort));
        r.Varer.VareListe[0] = SaetFelt(r.Varer.VareListe[0], 1, QStringLiteral("Vare\x0b\x01\x1f"));
        GemVarer(mappe, r.Varer.VareListe);
    }
    ASSERT_TRUE(bytes(QStringLiteral("kartotek.dat")).contains('\x0b'));
    ASSERT_TRUE(bytes(QStringLiteral("varer.dat")).contains('\x1f'));
    TRegnskab r;
    ScriptetSvarer svarer;
    ASSERT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
    EXPECT_TRUE(svarer.spurgt().empty()) << svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(r.Kort.KortListe.size(), 3);
    EXPECT_EQ(r.Varer.VareListe.size(), 3);
}
