// Damaged card, item and debtor/creditor files at opening: each damage is named before anything is
// read into a list that is written back; "Nej" leaves the set closed and every byte as it was, "Ja"
// keeps a copy of the damaged file and opens with what can be read. A file that grew, or one the
// program wrote itself, is no damage.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "cards_items/card_groups.h"
#include "cards_items/forms/frm_kort.h"
#include "cards_items/forms/frm_vare.h"
#include "cards_items/item_edit.h"
#include "cards_items/item_records.h"
#include "common/document_fixture.h"
#include "common/fixture.h"
#include "common/order_fixture.h"
#include "common/record_fixtures.h"
#include "common/saetfiler.h"
#include "common/standard_set.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "documents/document_files.h"
#include "documents/orders.h"
#include "foundation/faktura_rec.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/debkred_postings.h"
#include "ledger/delete_account.h"
#include "ledger/lookups.h"
#include "ledger/journal.h"
#include "ledger/journal_documents.h"
#include "ledger/posting_journal.h"
#include "ledger/posting_fixture.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/backup_archive.h"
#include "lifecycle/backup_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/document_posting_run.h"
#include "documents/document_posting.h"
#include "ledger/archive_vat_codes.h"
#include "lifecycle/open_set.h"
#include "lifecycle/status_vat_damage.h"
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
            // Debtor 100001 twice, 100002 once.
            for (quint32 i = 1; i <= 3; ++i) {
                test::PostFelter p;
                p.dato = 45700;
                p.bilagsnr = i;
                p.tekst = "Faktura";
                p.konto = i == 2 ? 100002 : 100001;
                p.beloeb = 125000;
                p.nr = i;
                f.write(test::postBytes(p));
            }
        }
        ASSERT_TRUE(bogfoer(r));
        // Three cards (two debtors with their balances, a contact), a general group of all three
        // and three items, written as the window writes them.
        KortLister& k = r.Kort;
        k.KortListe << test::Kortpost({{KfNr, "3"}, {KfNavn, "Anders Kontakt"}, {KfDebitor, "0"}, {KfKreditor, "0"}})
                    << test::Kortpost({{KfNr, "1"}, {KfNavn, "Kunde 1"}, {KfAdresse, "Vej 1"}, {KfDebitornr, "100001"},
                                       {KfDebitor, "1"}, {KfKreditor, "0"}, {KfDebSaldo, "2.500,00"}})
                    << test::Kortpost({{KfNr, "2"}, {KfNavn, "Kunde 2"}, {KfAdresse, "Vej 2"}, {KfDebitornr, "100002"},
                                       {KfDebitor, "1"}, {KfKreditor, "0"}, {KfDebSaldo, "1.250,00"}});
        for (const char* nr : {"1", "2", "3"})
            k.BrugteKortnr.add(QString::fromLatin1(nr));
        for (const char* nr : {"100001", "100002"})
            k.BrugteDebKredKonti.add(QString::fromLatin1(nr));
        ASSERT_TRUE(GemKortfiler(mappe, QString(), k));
        {
            QFile ini(mappe + QStringLiteral("ini.dat"));
            ASSERT_TRUE(ini.open(QIODevice::Append));
            ini.write("\r\n[GenGrp\\Faste]\r\nId=-1\r\n");
        }
        TKortgrupper grupper;
        grupper.Generelle.push_back({QStringLiteral("Faste"), TGrpMedl{-1, {1, 2, 3}}});
        GemGruppemedlemmer(mappe, grupper);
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
        JaTilSvarer svarer({QStringLiteral("Ønsker du at bogføre kassekladden")});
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
    // A second general group, last in the members file: "Nye" (id -2) with card 2.
    void andenGruppe() const {
        {
            QFile ini(mappe + QStringLiteral("ini.dat"));
            ASSERT_TRUE(ini.open(QIODevice::Append));
            ini.write("\r\n[GenGrp\\Nye]\r\nId=-2\r\n");
        }
        TKortgrupper grupper;
        grupper.Generelle.push_back({QStringLiteral("Faste"), TGrpMedl{-1, {1, 2, 3}}});
        grupper.Generelle.push_back({QStringLiteral("Nye"), TGrpMedl{-2, {2}}});
        GemGruppemedlemmer(mappe, grupper);
    }
    // An order of customer 1 (id 1) with a line of each item, as the document editor stores them:
    // a line filled from an item carries the marker "V"; a line typed with a number no item has
    // carries none (medMaerke false).
    void ordreMedVarer(const std::vector<const char*>& varer, bool medMaerke = true) const {
        TFakturaRec ordre = test::Bilagshoved(1, 0, 0, 45700, 20000);
        ordre.Konto = 100001;
        TilfoejFakturaPost(ordre, FakturafilNavn(mappe, 0));
        const QString en = LeesKommatekst(test::EnBilagslinje(10000)).at(0);
        QStringList linjer;
        for (const char* nr : varer)
            linjer << SaetFelt(SaetFelt(en, 0, QString::fromLatin1(nr)), 11, medMaerke ? QStringLiteral("V  ") : QString());
        GemFakturalinjer(1, 0, mappe, SkrivKommatekst(linjer));
        BilagTekster tekster;
        TFakturaTekster t;
        t[0] = QStringLiteral("Kunde 1");
        GemFakturaTekster(1, 0, t, mappe, tekster);
    }
    // As a set written before the program kept records of its files (or by a generator).
    void glemFilkontrol() const {
        QStringList status = test::LaesTekstlinjer(mappe + QStringLiteral("status.dat"));
        status.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("Filkontrol_")); });
        NavnVaerdiListe(status).gem(mappe + QStringLiteral("status.dat"));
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
    // No length is damage in the card and item files (notes are as long as the user made them): a
    // line of 10 MB is named for what it lacks, its number.
    const auto langLinjeUdenNummer = [](const QByteArray& b) { return b + ',' + QByteArray(10 * 1024 * 1024, '9') + "\r\n"; };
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
        {"kartotek.dat", "10 MB linje uden kortnummer", langLinjeUdenNummer, "har et kortnummer, der ikke er et tal"},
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
        {"varer.dat", "10 MB linje uden varenummer", langLinjeUdenNummer, "har intet varenummer"},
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
        // Items kept as an older version wrote them are told, rebuilt, in the one box of the loading.
        const bool varer = fil == QStringLiteral("varer.dat");
        EXPECT_TRUE(ja.spurgt().size() == 1u ||
                    (varer && ja.spurgt().size() == 2u && ja.spurgt()[1].tekst.startsWith(QStringLiteral("Vare med id: "))))
            << ja.beskeder().join(u'|').left(800).toStdString();
        QStringList kopier = QDir(mappe).entryList({QStringLiteral("beskadiget_") + QFileInfo(fil).completeBaseName() +
                                                    QStringLiteral("_*.dat")});
        ASSERT_EQ(kopier.size(), 1);
        EXPECT_TRUE(bytes(kopier[0]) == skadet);
        // What opened is what could be read: no garbage line reached the lists (a number with
        // records whose card was lost has a card made for it).
        // Control bytes are text (older versions wrote pasted ones), so a line of random bytes that
        // reads as a card number and some text is kept as the card it reads as; no other line is.
        const bool tilfaeldige = QByteArray(t.navn) == "tilfældige bytes" && fil == QStringLiteral("kartotek.dat");
        for (const QString& kort : r.Kort.KortListe)
            EXPECT_TRUE(kort.startsWith(QLatin1Char('1')) || kort.startsWith(QLatin1Char('2')) ||
                        kort.startsWith(QLatin1Char('3')) || HentFelt(kort, KfNavn).startsWith(QStringLiteral("Genskabt kort ")) ||
                        (tilfaeldige && TryParseInteger(HentFelt(kort, KfNr), 1, 4294967295LL)))
                << kort.left(40).toStdString();
        // Every item whose number can be read is kept: so is a line of random bytes that reads as an
        // item number (the item it reads as), and an item whose currency is garbage, without it.
        const bool tilfaeldigeVarer = QByteArray(t.navn) == "tilfældige bytes" && varer;
        for (const QString& vare : r.Varer.VareListe)
            EXPECT_TRUE(QStringList({"A1", "B2", "C3"}).contains(VarenrAfLinje(vare)) ||
                        (tilfaeldigeVarer && QByteArray(skadet).replace('\0', '?').contains(toAnsi(VarenrAfLinje(vare)))) ||
                        (QByteArray(t.navn) == "valuta skrald" && VarenrAfLinje(vare) == QLatin1String("X9") &&
                         HentFelt(vare, 1) == QLatin1String("navn") && HentFelt(vare, 13).isEmpty()))
                << vare.left(40).toStdString();
        if (QByteArray(t.navn) == "valuta skrald") EXPECT_EQ(r.Varer.VareListe.size(), 4);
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
// shorter (a card and an item deleted), notes of megabytes on a card and an item, a posting run
// that makes the debtor file longer, and files replaced whole by someone else (another copy of the
// program, a restore).
TEST_F(KortVareSkadeTest, WhatTheProgramOrAnotherWroteIsNoDamage) {
    // Notes pasted past a megabyte, as the editors write them (comma text of their lines).
    const QString noter = SkrivKommatekst({QString(1300 * 1024, u'n'), QStringLiteral("Sidste linje")});
    {
        TRegnskab r;
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer));
        ASSERT_TRUE(SletKortLinje(3, r.Kort));
        r.Kort.KortListe[0] = SaetFelt(r.Kort.KortListe[0], 16, noter);
        ASSERT_TRUE(GemKortfiler(mappe, QString(), r.Kort));
        r.Varer.VareListe.removeLast();
        r.Varer.VareListe[0] = SaetFelt(r.Varer.VareListe[0], 22, noter);
        GemVarer(mappe, r.Varer.VareListe);
        ASSERT_TRUE(bogfoer(r));
    }
    // Another copy of the program writes the card file anew, shorter (an address line gone), and
    // keeps its record as every copy does.
    QStringList kort = test::LaesTekstlinjer(mappe + QStringLiteral("kartotek.dat"));
    ASSERT_EQ(kort.size(), 2);
    ASSERT_TRUE(kort[0].contains(QStringLiteral("Vej 1")));
    kort[0].replace(QStringLiteral("Vej 1"), QString());
    ASSERT_TRUE(QFile::remove(mappe + QStringLiteral("kartotek.dat")));
    {
        QFile f(mappe + QStringLiteral("kartotek.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(test::Ansi(kort[0]) + "\r\n" + test::Ansi(kort[1]) + "\r\n");
    }
    NoterSkrevneFiler(mappe, {QStringLiteral("kartotek.dat")});
    TRegnskab r;
    ScriptetSvarer svarer;
    EXPECT_TRUE(aabn(r, svarer));
    EXPECT_TRUE(svarer.spurgt().empty()) << svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(r.Kort.KortListe.size(), 2);
    EXPECT_EQ(r.Varer.VareListe.size(), 2);
    EXPECT_TRUE(HentFelt(r.Kort.KortListe.value(0), 16) == noter);
    EXPECT_TRUE(HentFelt(r.Varer.VareListe.value(0), 22) == noter);
}

// What the documents and "ini.dat" say of the item and members files is no damage where the
// program or an older version left it so: an item deleted among the others, the last item deleted
// by the program (its record says the file is as written), a line typed with a number no item has,
// a set made without items, a group given its id at the next loading, a group whose block the
// program had not yet written.
TEST_F(KortVareSkadeTest, ItemsAndGroupsTheProgramOrAnOlderVersionLeftAreNoDamage) {
    struct Tilfaelde {
        const char* navn;
        std::function<void()> goer;
    };
    const auto udenVare = [this](const char* nr) {
        QStringList varer = test::LaesTekstlinjer(mappe + QStringLiteral("varer.dat"));
        varer.removeIf([nr](const QString& l) { return l.startsWith(QString::fromLatin1(nr) + u','); });
        return varer;
    };
    const Tilfaelde tilfaelde[] = {
        {"an older version deleted an item among the others",
         [&] {
             ordreMedVarer({"A1", "B2", "C3"});
             SkrivTekstfil(mappe + QStringLiteral("varer.dat"), udenVare("B2"));
             glemFilkontrol();
         }},
        {"the program deleted the last item",
         [&] {
             ordreMedVarer({"A1", "C3"});
             GemVarer(mappe, udenVare("C3"));
         }},
        {"a line typed with a number no item has",
         [&] {
             ordreMedVarer({"A1", "ZZ9"}, false);
             glemFilkontrol();
         }},
        {"a set made without items",
         [&] {
             ordreMedVarer({"A1", "C3"});
             QFile::remove(mappe + QStringLiteral("varer.dat"));
             glemFilkontrol();
         }},
        {"a group with no id of its own and no block",
         [&] {
             QFile ini(mappe + QStringLiteral("ini.dat"));
             ASSERT_TRUE(ini.open(QIODevice::Append));
             ini.write("\r\n[GenGrp\\Uden id]\r\nNoter=x\r\n");
             ini.close();
             glemFilkontrol();
         }},
        {"a group made after the program last wrote the members",
         [&] {
             QFile ini(mappe + QStringLiteral("ini.dat"));
             ASSERT_TRUE(ini.open(QIODevice::Append));
             ini.write("\r\n[GenGrp\\Ny]\r\nId=-5\r\n");
         }},
    };
    const QMap<QString, QByteArray> hel = saetfiler();
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        for (const QString& navn : QDir(mappe).entryList(QDir::Files))
            if (navn != kRegnskabsLaasfil && !hel.contains(navn)) QFile::remove(mappe + navn);
        for (auto it = hel.begin(); it != hel.end(); ++it)
            skrivIStedet(it.key(), it.value());
        NoterSkrevneFiler(mappe, {QStringLiteral("varer.dat"), QStringLiteral("grpmedl.dat")});
        t.goer();
        TRegnskab r;
        ScriptetSvarer svarer;
        EXPECT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
        const QString spurgt = svarer.spurgt().empty() ? QString() : svarer.spurgt()[0].tekst.left(600);
        EXPECT_TRUE(spurgt.isEmpty()) << spurgt.toStdString();
        r.Laas.frigiv();
    }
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

namespace {

// "A", every character 0x01-0x1F, "B".
QString alleKontroltegn() {
    QString t = QStringLiteral("A");
    for (char16_t c = 1; c < 0x20; ++c)
        t += QChar(c);
    return t + u'B';
}

// Pastes the clipboard's text into the field as the user does.
void indsaet(QWidget* felt, const QString& tekst) {
    QApplication::clipboard()->setText(tekst);
    felt->setFocus();
    QTest::keyClick(felt, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

// Every control character 0x01-0x1F imported in an order and pasted into the card and item editors
// is stored as a blank: the files hold none, and the set opens with no damage question and
// everything that was stored.
TEST_F(KortVareSkadeTest, ControlCharactersImportedAndPastedOpenWithoutAQuestion) {
    const QString blanke = QStringLiteral("A") + QString(31, u' ') + u'B';
    {
        TRegnskab r;
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
        // An order imported with them in its line text, contact, note and a user field.
        TOrdreKontekst k = test::OrdreKontekstOver(r, mappe, 45700);
        k.GemSidsteBilagId = [this](int art, qint32 id) { GemSidsteBilagId(id, art, mappe); };
        QStringList raekke(kOrdrefelter, QStringLiteral("\xa4"));
        raekke[0] = QStringLiteral("1");
        raekke[1] = alleKontroltegn();
        raekke[3] = alleKontroltegn();
        raekke[4] = QStringLiteral("11100");
        raekke[5] = QStringLiteral("1");
        raekke[7] = QStringLiteral("100,00");
        raekke[11] = alleKontroltegn();
        raekke[22] = alleKontroltegn();
        ScriptetSvarer importSvar;
        ASSERT_EQ(OpretOrdrer(SkrivKommatekst({SkrivKommatekst(raekke)}), 0, false, true, true, k, importSvar), 1)
            << importSvar.beskeder().join(u'|').toStdString();

        // Card 1 with them pasted into its name and address, stored as the card page stores it.
        TfrmKort kort(r.Kort);
        kort.SaetSvarer(svarer);
        const int i = FindLinjeMedNr(1, r.Kort.KortListe);
        ASSERT_GE(i, 0);
        kort.Redigerer = true;
        kort.SaetKort(KortFelter(r.Kort.KortListe[i]));
        kort.LaasKontonumre();
        kort.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&kort));
        auto* navn = kort.findChild<QLineEdit*>(QStringLiteral("txtNavn"));
        auto* adresse = kort.findChild<QPlainTextEdit*>(QStringLiteral("memAdresse"));
        ASSERT_TRUE(navn && adresse);
        navn->clear();
        indsaet(navn, alleKontroltegn());
        adresse->clear();
        indsaet(adresse, alleKontroltegn());
        const QStringList f = kort.KortFraFormular();
        kort.close();
        r.Kort.KortListe.removeAt(i);
        IndsaetKortSorteret(f[KfNavn], SkrivKommatekst(f), r.Kort.KortListe);
        ASSERT_TRUE(GemKortfiler(mappe, QString(), r.Kort));

        // A new item with them pasted into its name, stored as the item editor stores it.
        TVareMiljoe m;
        m.Varer = &r.Varer;
        m.Svarer = &svarer;
        TfrmVare vare(m, TfrmVare::Art::Ny, 1);
        vare.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&vare));
        auto* varenr = vare.findChild<QLineEdit*>(QStringLiteral("txtNr"));
        auto* varenavn = vare.findChild<QLineEdit*>(QStringLiteral("txtNavn"));
        ASSERT_TRUE(varenr && varenavn);
        varenr->setFocus();
        QTest::keyClicks(varenr, QStringLiteral("D4"));
        indsaet(varenavn, alleKontroltegn());
        GemRedigeretVare(r.Varer, -1, false, vare.Aendring());
        vare.close();
        GemVarer(mappe, r.Varer.VareListe);
        r.Laas.frigiv();
    }
    for (const char* fil : {"kartotek.dat", "varer.dat", "fakturavarer_s.dat", "fakturastr_s.dat"}) {
        const QByteArray b = bytes(QString::fromLatin1(fil));
        EXPECT_FALSE(std::any_of(b.cbegin(), b.cend(), [](char c) { return c > 0 && c < 0x20 && c != '\r' && c != '\n'; }))
            << fil;
    }
    TRegnskab r;
    ScriptetSvarer intet;
    ASSERT_TRUE(aabn(r, intet)) << intet.beskeder().join(u'|').toStdString();
    EXPECT_TRUE(intet.spurgt().empty()) << intet.beskeder().join(u'|').toStdString();
    const int i = FindLinjeMedNr(1, r.Kort.KortListe);
    ASSERT_GE(i, 0);
    EXPECT_EQ(HentFelt(r.Kort.KortListe[i], KfNavn), blanke);
    // The address is lines: a line feed pasted into it breaks the line, every other one is a blank.
    const QStringList adresse = LeesKommatekst(HentFelt(r.Kort.KortListe[i], KfAdresse));
    ASSERT_FALSE(adresse.isEmpty());
    EXPECT_TRUE(adresse.first().startsWith(u'A') && adresse.last().endsWith(u'B')) << adresse.join(u'|').toStdString();
    for (const QString& l : adresse)
        EXPECT_FALSE(std::any_of(l.cbegin(), l.cend(), [](QChar c) { return c.unicode() < 0x20; })) << l.toStdString();
    const int v = FindVare(r.Varer.VareListe, QStringLiteral("D4"));
    ASSERT_GE(v, 0);
    EXPECT_EQ(HentFelt(r.Varer.VareListe[v], 1), blanke);
    ASSERT_EQ(r.Salgsbilag.size(), 1u);
    EXPECT_EQ(HentFelt(LeesKommatekst(HentFakturalinjer(r.Salgsbilag[0].Id, 0, mappe)).value(0), 1), blanke);
}

namespace {

// What the card side holds as read by an opening: cards, numbers in use, group members, items and
// debtor/creditor records.
struct Optaelling {
    qsizetype kort = 0, kortnr = 0, debkred = 0, medlemmer = 0, varer = 0, poster = 0;
    bool operator==(const Optaelling&) const = default;
};

Optaelling taelOp(const TRegnskab& r, const QString& mappe) {
    Optaelling o;
    o.kort = r.Kort.KortListe.size();
    o.kortnr = r.Kort.BrugteKortnr.lines().size();
    o.debkred = r.Kort.BrugteDebKredKonti.lines().size();
    for (const TGenerelGruppe& g : r.Kort.Grupper.Generelle)
        o.medlemmer += qsizetype(g.Data.Medlemmer.size());
    o.varer = r.Varer.VareListe.size();
    o.poster = QFileInfo(mappe + kDebKredPosteringer).size() / 96;
    return o;
}

// The count of taelOp that holds the records of the file.
qsizetype Optaelling::*taltFor(const QString& fil) {
    if (fil == QStringLiteral("kartotek.dat")) return &Optaelling::kort;
    if (fil == QStringLiteral("kortnr.dat")) return &Optaelling::kortnr;
    if (fil == QStringLiteral("dkkonti.dat")) return &Optaelling::debkred;
    if (fil == QStringLiteral("varer.dat")) return &Optaelling::varer;
    if (fil == QStringLiteral("grpmedl.dat")) return &Optaelling::medlemmer;
    return &Optaelling::poster;
}

// The records of a damaged file that can be read: its whole non-empty lines, its whole 96-byte
// records, or the members of its whole group blocks.
qsizetype laeseligePoster(const QString& fil, const QByteArray& b) {
    if (fil == kDebKredPosteringer) return b.size() / 96;
    if (fil == QStringLiteral("grpmedl.dat")) {
        qsizetype medlemmer = 0;
        for (qsizetype o = 0; o + 8 <= b.size();) {
            const qint32 n = qFromLittleEndian<qint32>(b.constData() + o + 4);
            if (n < 0 || n > (b.size() - o - 8) / 4) break;
            medlemmer += n;
            o += 8 + qsizetype(n) * 4;
        }
        return medlemmer;
    }
    qsizetype linjer = 0;
    for (const QByteArray& l : b.left(b.lastIndexOf("\r\n") + 2).split('\n'))
        if (!l.trimmed().isEmpty()) ++linjer;
    return linjer;
}

// Emptied or cut card, number, item, group and record files are named at opening wherever the
// set's files came from: a set this version never recorded (its records gone from status.dat),
// after the program's own backup and restore (every file a new one), and with a cut copy moved
// over the file. "Nej" changes nothing; "Ja" opens with every record that can be read, and a posting
// after it keeps them.
TEST_F(KortVareSkadeTest, EmptiedOrCutFilesAreNamedAfterCopiesAndRestores) {
    enum class Kilde { AldrigNoteret, Gendannet, KopiFlyttet };
    const auto tom = [](const QByteArray&) { return QByteArray(); };
    const auto vedLinjeskift = [](const QByteArray& b) { return b.left(b.lastIndexOf("\r\n", b.size() - 3) + 2); };
    const auto vedPost = [](const QByteArray& b) { return b.left(b.size() - 96); };
    const auto halvt = [](const QByteArray& b) { return b.left(b.size() / 2); };
    // The members file without its last block (id, count 1, one member).
    const auto vedGruppe = [](const QByteArray& b) { return b.left(b.size() - 12); };
    struct Tilfaelde {
        const char* fil;
        const char* navn;
        std::function<QByteArray(const QByteArray&)> skade;
        std::vector<Kilde> kilder;
        std::function<void()> forbered = {}; // the set as the program left it before the damage
        std::function<void(TRegnskab&)> efterJa = {}; // what the row's name says "Ja" gives back
    };
    const std::vector<Kilde> alle{Kilde::AldrigNoteret, Kilde::Gendannet, Kilde::KopiFlyttet};
    // A fourth card, last by name, with no records: only an unposted order of its customer names it.
    const auto kortKunOrdrenNaevner = [this] {
        KortLister k;
        k.KortListe = test::LaesTekstlinjer(mappe + QStringLiteral("kartotek.dat"));
        k.BrugteKortnr.setLines(test::LaesTekstlinjer(mappe + QStringLiteral("kortnr.dat")));
        k.BrugteDebKredKonti.setLines(test::LaesTekstlinjer(mappe + QStringLiteral("dkkonti.dat")));
        k.KortListe << test::Kortpost({{KfNr, "4"}, {KfNavn, "Zeta Kunde"}, {KfDebitornr, "100003"}, {KfDebitor, "1"},
                                       {KfKreditor, "0"}});
        k.BrugteKortnr.add(QStringLiteral("4"));
        k.BrugteDebKredKonti.add(QStringLiteral("100003"));
        ASSERT_TRUE(GemKortfiler(mappe, QString(), k));
        TFakturaRec ordre = test::Bilagshoved(2, 0, 0, 45700, 20000);
        ordre.Konto = 100003;
        TilfoejFakturaPost(ordre, FakturafilNavn(mappe, 0));
        GemFakturalinjer(2, 0, mappe, test::EnBilagslinje(10000));
        TFakturaListe salg, koeb;
        BilagTekster tekster;
        QStringList fejl;
        ASSERT_TRUE(IndlaesBilag(mappe, salg, koeb, tekster, fejl));
        TFakturaTekster t;
        t[0] = SkrivKommatekst({QStringLiteral("Zeta Kunde"), QStringLiteral("Vej 4")});
        GemFakturaTekster(2, 0, t, mappe, tekster);
    };
    // A set whose cards have no records yet.
    const auto udenPoster = [this] { QFile::remove(mappe + kDebKredPosteringer); };
    // Customer 1 paid all it owes, and the card was written after.
    const auto fuldBetaling = [this] {
        QFile f(mappe + kDebKredPosteringer);
        ASSERT_TRUE(f.open(QIODevice::Append));
        test::PostFelter p;
        p.dato = 45720;
        p.bilagsnr = 9;
        p.tekst = "Indbetaling";
        p.konto = 100001;
        p.beloeb = -250000;
        p.nr = 4;
        f.write(test::postBytes(p));
        f.close();
        QStringList kort = test::LaesTekstlinjer(mappe + QStringLiteral("kartotek.dat"));
        for (QString& l : kort)
            if (HentFelt(l, KfDebitornr) == QLatin1String("100001")) l = SaetFelt(l, KfDebSaldo, QStringLiteral("0,00"));
        SkrivTekstfil(mappe + QStringLiteral("kartotek.dat"), kort);
    };
    // The card the order names is back after "Ja", with the name the order carries, in the set's
    // first debtor group: the order posts.
    const auto ordrensKortErTilbage = [](TRegnskab& r) {
        const int k = FindKortVedDebKredNr(r.Kort.KortListe, 100003);
        ASSERT_GE(k, 0) << "the card the order names is gone";
        EXPECT_EQ(HentFelt(r.Kort.KortListe[k], KfNavn), QStringLiteral("Zeta Kunde"));
        EXPECT_EQ(HentFelt(r.Kort.KortListe[k], KfDebGruppe), FoersteKortgruppe(r.IniListe, GruppeDebitor));
        const auto ordre = std::find_if(r.Salgsbilag.begin(), r.Salgsbilag.end(), [](const TFakturaRec& b) { return b.Id == 2; });
        ASSERT_NE(ordre, r.Salgsbilag.end());
        TFakturaRec rec = *ordre;
        ScriptetSvarer svarer;
        TBilagsbogfoeringsValg valg;
        valg.IDag = rec.Dato; // posted on the day it is dated
        valg.AdvarDebitorsaldo = false;
        const auto koersel = LavBilagsbogfoering(r, svarer, valg);
        koersel->Bilag->TjekLinjer = {};
        QString fejl;
        EXPECT_TRUE(BogfoerBilag(rec, test::EnBilagslinje(10000), QString(), QString(), *koersel->Bilag, fejl))
            << fejl.toStdString() << svarer.beskeder().join(u'|').toStdString();
    };
    // The cards made again for the numbers with records are in the set's first debtor group.
    const auto genskabteKortIGruppe = [](TRegnskab& r) {
        int genskabte = 0;
        for (const QString& l : r.Kort.KortListe)
            if (HentFelt(l, KfNavn).startsWith(QStringLiteral("Genskabt kort "))) {
                ++genskabte;
                EXPECT_EQ(HentFelt(l, KfDebGruppe), FoersteKortgruppe(r.IniListe, GruppeDebitor));
            }
        EXPECT_EQ(genskabte, 2);
        EXPECT_FALSE(FoersteKortgruppe(r.IniListe, GruppeDebitor).isEmpty());
    };
    const std::vector<Kilde> noterede{Kilde::Gendannet, Kilde::KopiFlyttet};
    const Tilfaelde tilfaelde[] = {
        {"kartotek.dat", "tom", tom, alle, {}, genskabteKortIGruppe},
        {"kartotek.dat", "halveret", halvt, alle},
        {"kartotek.dat", "afskåret ved linjeskift", vedLinjeskift, alle},
        {"kortnr.dat", "tom", tom, alle},
        {"kortnr.dat", "afskåret ved linjeskift", vedLinjeskift, alle},
        {"dkkonti.dat", "tom", tom, alle},
        {"dkkonti.dat", "afskåret ved linjeskift", vedLinjeskift, alle},
        {"debkredposter.dat", "tom", tom, alle},
        {"debkredposter.dat", "afskåret ved postgrænse", vedPost, alle},
        {"varer.dat", "halveret", halvt, alle},
        {"varer.dat", "tom", tom, alle},
        {"varer.dat", "afskåret ved linjeskift", vedLinjeskift, alle},
        {"grpmedl.dat", "tom", tom, alle},
        {"grpmedl.dat", "halveret", halvt, alle},
        {"grpmedl.dat", "afskåret ved gruppegrænse", vedGruppe, alle},
        // The documents and the groups name the cards too; a zero balance is no sum of its own.
        {"kartotek.dat", "sidste kort afskåret, kun en ordre nævner det", vedLinjeskift, alle, kortKunOrdrenNaevner,
         ordrensKortErTilbage},
        {"kartotek.dat", "tom, kortene uden poster", tom, alle, udenPoster},
        {"debkredposter.dat", "en fuld betaling afskåret", vedPost, alle, fuldBetaling},
    };
    andenGruppe();
    ordreMedVarer({"A1", "C3"});
    const QMap<QString, QByteArray> hel = saetfiler();
    for (const Tilfaelde& t : tilfaelde)
        for (const Kilde kilde : t.kilder) {
            SCOPED_TRACE(std::string(t.fil) + ", " + t.navn + ", kilde " + std::to_string(int(kilde)));
            const QString fil = QString::fromLatin1(t.fil);
            for (const QString& navn : QDir(mappe).entryList(QDir::Files))
                if (navn != kRegnskabsLaasfil && !hel.contains(navn)) QFile::remove(mappe + navn);
            for (auto it = hel.begin(); it != hel.end(); ++it)
                skrivIStedet(it.key(), it.value());
            if (t.forbered) t.forbered();
            NoterSkrevneFiler(mappe, {QStringLiteral("kartotek.dat"), QStringLiteral("kortnr.dat"),
                                      QStringLiteral("dkkonti.dat"), QStringLiteral("varer.dat"),
                                      QStringLiteral("grpmedl.dat"), kDebKredPosteringer});
            Optaelling foer;
            {
                TRegnskab r;
                ScriptetSvarer intet;
                ASSERT_TRUE(aabn(r, intet));
                ASSERT_TRUE(intet.spurgt().empty()) << intet.beskeder().join(u'|').toStdString();
                foer = taelOp(r, mappe);
            }
            if (kilde == Kilde::AldrigNoteret) {
                // Nor the VAT codes of the journal archive, which this version keeps too.
                glemFilkontrol();
                NavnVaerdiListe status = NavnVaerdiListe::laes(mappe + QStringLiteral("status.dat"));
                status.saetVaerdi(kArkivMomskoderNoegle, QString());
                status.saetVaerdi(kArkivMomskoderStoerrelseNoegle, QString());
                status.gem(mappe + QStringLiteral("status.dat"));
            } else if (kilde == Kilde::Gendannet) {
                const QString ud = env.root() + QStringLiteral("kopier/");
                QDir().mkpath(ud);
                const SaetBackupNavn navn = SaetBackupFilnavn(ud, mappe, QString::fromUtf8(kSkadeSaet));
                TBackupFile bf;
                ASSERT_TRUE(OpretSaetBackup(mappe, navn.arkiv, buFileVer5, 46004.5, bf).ok);
                TBackupFile bf2;
                ScriptetSvarer svarer;
                const BackupResultat g = GendanSaetBackup(navn.arkiv, env.dataFolder(), bf2, svarer);
                ASSERT_TRUE(g.ok) << g.fejl.toStdString();
                ASSERT_EQ(QDir(g.mappe).absolutePath(), QDir(mappe).absolutePath());
                QDir(ud).removeRecursively();
            }
            const QByteArray skadet = t.skade(bytes(fil));
            if (kilde == Kilde::KopiFlyttet) {
                // cp, cut the copy, mv over the file: a new file in the file's place.
                QFile kopi(mappe + QStringLiteral("kopi.tmp"));
                ASSERT_TRUE(kopi.open(QIODevice::WriteOnly));
                kopi.write(skadet);
                kopi.close();
                ASSERT_EQ(::rename(QFile::encodeName(mappe + QStringLiteral("kopi.tmp")).constData(),
                                   QFile::encodeName(mappe + fil).constData()),
                          0);
            } else {
                skrivIStedet(fil, skadet);
            }
            // "Nej" changes nothing: no file is written, and no record of a file found whole.
            {
                const QMap<QString, QByteArray> foerNej = saetfiler();
                TRegnskab r;
                ScriptetSvarer nej;
                nej.svar(IDNO);
                EXPECT_FALSE(aabn(r, nej));
                EXPECT_TRUE(saetfiler() == foerNej) << "Nej wrote";
            }
            TRegnskab r;
            ScriptetSvarer ja;
            ja.svar(IDYES);
            ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').left(800).toStdString();
            if (ja.spurgt().empty()) {
                // Each case not named is told; the next case starts from the whole set again.
                ADD_FAILURE() << "not named";
                r.Laas.frigiv();
                continue;
            }
            const QString tekst = ja.spurgt()[0].tekst;
            EXPECT_EQ(ja.spurgt()[0].titel, QStringLiteral("Beskadigede filer"));
            EXPECT_TRUE(tekst.contains(QDir::toNativeSeparators(mappe + fil) + QStringLiteral(" er beskadiget: ")))
                << tekst.left(900).toStdString();
            // (What the row's name says "Ja" gives back may post: its records are counted apart.)
            const qsizetype aabnetMedPoster = taelOp(r, mappe).poster;
            if (t.efterJa) t.efterJa(r);
            // Every readable record is kept: what a posting leaves is what "Ja" opened with.
            const Optaelling efterJa = taelOp(r, mappe);
            EXPECT_GT(efterJa.kort + efterJa.varer + efterJa.poster, 0);
            // The damaged file's own readable records are all kept (the repair may add some).
            EXPECT_GE(efterJa.*taltFor(fil), laeseligePoster(fil, skadet)) << "readable records dropped";
            ASSERT_TRUE(GemKortfiler(mappe, QString(), r.Kort));
            ASSERT_TRUE(bogfoer(r));
            r.Laas.frigiv();
            TRegnskab igen;
            ScriptetSvarer intet;
            ASSERT_TRUE(aabn(igen, intet));
            EXPECT_TRUE(intet.spurgt().empty()) << intet.beskeder().join(u'|').left(800).toStdString();
            EXPECT_TRUE(taelOp(igen, mappe) == efterJa);
            // The numbers of a card kept stay given, and nothing readable of the others went.
            const Optaelling nu = taelOp(igen, mappe);
            if (fil != QStringLiteral("kartotek.dat")) { EXPECT_GE(nu.kort, foer.kort); }
            if (fil != QStringLiteral("varer.dat")) { EXPECT_EQ(nu.varer, foer.varer); }
            if (fil != QStringLiteral("grpmedl.dat")) { EXPECT_EQ(nu.medlemmer, foer.medlemmer); }
            if (fil != kDebKredPosteringer) { EXPECT_EQ(nu.poster, foer.poster + (efterJa.poster - aabnetMedPoster)); }
            igen.Laas.frigiv();
        }
}

// A card whose number field is damaged keeps its name, address, debtor number and balance under
// a new number, and the question names the card and the field.
TEST_F(KortVareSkadeTest, ACardWithADamagedNumberIsKept) {
    QByteArray kort = bytes(QStringLiteral("kartotek.dat"));
    const qsizetype i = kort.indexOf("\r\n2,");
    ASSERT_GT(i, 0);
    kort.replace(i + 2, 1, "x");
    skrivIStedet(QStringLiteral("kartotek.dat"), kort);
    TRegnskab r;
    ScriptetSvarer ja;
    ja.svar(IDYES);
    ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').toStdString();
    ASSERT_EQ(ja.spurgt().size(), 1u);
    EXPECT_TRUE(ja.spurgt()[0].tekst.contains(QStringLiteral("er kortet \"Kunde 2\", hvis felt kortnummer ikke er et tal")))
        << ja.spurgt()[0].tekst.toStdString();
    ASSERT_EQ(r.Kort.KortListe.size(), 3);
    const int k = FindKortVedDebKredNr(r.Kort.KortListe, 100002);
    ASSERT_GE(k, 0);
    const QStringList f = KortFelter(r.Kort.KortListe[k]);
    EXPECT_EQ(f[KfNavn], QStringLiteral("Kunde 2"));
    EXPECT_EQ(f[KfAdresse], QStringLiteral("Vej 2"));
    EXPECT_EQ(f[KfDebSaldo], QStringLiteral("1.250,00"));
    EXPECT_EQ(f[KfNr], QStringLiteral("4")); // after every number given
    EXPECT_TRUE(r.Kort.BrugteKortnr.lines().contains(QStringLiteral("4")));
    r.Laas.frigiv();
    TRegnskab igen;
    ScriptetSvarer intet;
    ASSERT_TRUE(aabn(igen, intet));
    EXPECT_TRUE(intet.spurgt().empty()) << intet.beskeder().join(u'|').toStdString();
}

// A key written twice, the stray record first: a card number, a debtor number on two cards, a
// creditor number equal to a customer's debtor number, an item number (without case). The opening
// names it; "Nej" writes nothing; "Ja" keeps every record readable, one record per key: the later
// card and item get numbers of their own, the side whose balance the records do not give gets a new
// debtor or creditor number with no balance, and the customer keeps its number, records and balance.
// The next opening asks nothing.
TEST_F(KortVareSkadeTest, AKeyWrittenTwiceIsNamedAndEveryRecordKept) {
    struct Tilfaelde {
        const char* navn;
        const char* fil;
        QString foerst; // the stray line put first in the file
        const char* hvad;
        std::function<void(const TRegnskab&)> efterJa;
        std::function<void()> forbered = {};
    };
    // Customer 1 keeps debtor number 100001, its two records' balance and its address.
    const auto kunde1Beholder = [](const TRegnskab& r) {
        const int k = FindKortVedDebKredNr(r.Kort.KortListe, 100001);
        ASSERT_GE(k, 0);
        EXPECT_EQ(HentFelt(r.Kort.KortListe[k], KfNavn), QStringLiteral("Kunde 1"));
        EXPECT_EQ(HentFelt(r.Kort.KortListe[k], KfDebSaldo), QStringLiteral("2.500,00"));
    };
    // The stray card "Falsk" is kept with the side named, a number of its own and no balance.
    const auto falskEgetNummer = [kunde1Beholder](int felt, int saldo) {
        return [=](const TRegnskab& r) {
            kunde1Beholder(r);
            const auto f = std::find_if(r.Kort.KortListe.begin(), r.Kort.KortListe.end(),
                                        [](const QString& l) { return HentFelt(l, KfNavn) == QLatin1String("Falsk"); });
            ASSERT_NE(f, r.Kort.KortListe.end());
            EXPECT_EQ(HentFelt(*f, felt), QStringLiteral("100000"));
            EXPECT_TRUE(HentFelt(*f, saldo).isEmpty() || HentFelt(*f, saldo) == QStringLiteral("0,00")) << f->toStdString();
            EXPECT_TRUE(r.Kort.BrugteDebKredKonti.contains(QStringLiteral("100000")));
        };
    };
    const Tilfaelde tilfaelde[] = {
        {"kortnummer to gange", "kartotek.dat",
         test::Kortpost({{KfNr, "1"}, {KfNavn, "Falsk"}, {KfDebitor, "0"}, {KfKreditor, "0"}}),
         "linje 3 har kortnummeret 1, der står der allerede (kortet \"Kunde 1\" beholdes med et nyt kortnummer)",
         [kunde1Beholder](const TRegnskab& r) {
             kunde1Beholder(r);
             const int k = FindKortVedDebKredNr(r.Kort.KortListe, 100001);
             EXPECT_EQ(HentFelt(r.Kort.KortListe[k], KfNr), QStringLiteral("4"));
             EXPECT_EQ(HentFelt(r.Kort.KortListe[FindLinjeMedNr(1, r.Kort.KortListe)], KfNavn), QStringLiteral("Falsk"));
             EXPECT_TRUE(r.Kort.BrugteKortnr.contains(QStringLiteral("4")));
         }},
        {"debitornummer på to kort", "kartotek.dat",
         test::Kortpost({{KfNr, "4"}, {KfNavn, "Falsk"}, {KfDebitornr, "100001"}, {KfDebitor, "1"}, {KfKreditor, "0"},
                         {KfDebSaldo, "99,00"}}),
         "debitornummeret 100001 på kortet 4 (\"Falsk\") står allerede på kortet 1 (\"Kunde 1\"), der beholder det og "
         "dets poster; kortet 4 (\"Falsk\") får debitornummeret 100000",
         falskEgetNummer(KfDebitornr, KfDebSaldo)},
        {"kreditornummer lig et debitornummer", "kartotek.dat",
         test::Kortpost({{KfNr, "4"}, {KfNavn, "Falsk"}, {KfKreditornr, "100001"}, {KfDebitor, "0"}, {KfKreditor, "1"}}),
         "kreditornummeret 100001 på kortet 4 (\"Falsk\") står allerede på kortet 1 (\"Kunde 1\"), der beholder det og "
         "dets poster; kortet 4 (\"Falsk\") får kreditornummeret 100000",
         [falskEgetNummer](const TRegnskab& r) {
             falskEgetNummer(KfKreditornr, KfKredSaldo)(r);
             // The supplier stays a supplier only.
             const int k = FindKortVedDebKredNr(r.Kort.KortListe, 100000);
             ASSERT_GE(k, 0);
             EXPECT_EQ(HentFelt(r.Kort.KortListe[k], KfDebitor), QStringLiteral("0"));
             EXPECT_TRUE(HentFelt(r.Kort.KortListe[k], KfDebitornr).isEmpty());
         }},
        // Both balances agree with the records: the customer the sales order names keeps the number.
        {"kreditornummer lig et debitornummer på en ordre", "kartotek.dat",
         test::Kortpost({{KfNr, "4"}, {KfNavn, "Falsk"}, {KfKreditornr, "100002"}, {KfDebitor, "0"}, {KfKreditor, "1"},
                         {KfKredSaldo, "1.250,00"}}),
         "kreditornummeret 100002 på kortet 4 (\"Falsk\") står allerede på kortet 2 (\"Kunde 2\"), der beholder det og "
         "dets poster; kortet 4 (\"Falsk\") får kreditornummeret 100000",
         [](const TRegnskab& r) {
             const int k = FindKortVedDebKredNr(r.Kort.KortListe, 100002);
             ASSERT_GE(k, 0);
             EXPECT_EQ(HentFelt(r.Kort.KortListe[k], KfNavn), QStringLiteral("Kunde 2"));
             EXPECT_EQ(HentFelt(r.Kort.KortListe[k], KfDebSaldo), QStringLiteral("1.250,00"));
             const int f = FindKortVedDebKredNr(r.Kort.KortListe, 100000);
             ASSERT_GE(f, 0);
             EXPECT_EQ(HentFelt(r.Kort.KortListe[f], KfNavn), QStringLiteral("Falsk"));
             EXPECT_TRUE(HentFelt(r.Kort.KortListe[f], KfKredSaldo).isEmpty() ||
                         HentFelt(r.Kort.KortListe[f], KfKredSaldo) == QStringLiteral("0,00"));
         },
         [this] {
             TFakturaRec ordre = test::Bilagshoved(1, 0, 0, 45700, 20000);
             ordre.Konto = 100002;
             TilfoejFakturaPost(ordre, FakturafilNavn(mappe, 0));
             GemFakturalinjer(1, 0, mappe, test::EnBilagslinje(10000));
             BilagTekster tekster;
             TFakturaTekster t;
             t[0] = QStringLiteral("Kunde 2");
             GemFakturaTekster(1, 0, t, mappe, tekster);
         }},
        {"varenummer to gange", "varer.dat", test::Varepost({{0, QStringLiteral("b2")}, {1, QStringLiteral("Falsk")}}),
         "linje 3 har varenummeret \"B2\", der står der allerede (varen beholdes som varenummer \"B2-2\")",
         [](const TRegnskab& r) {
             QStringList numre;
             for (const QString& v : r.Varer.VareListe)
                 numre << VarenrAfLinje(v);
             EXPECT_EQ(numre, (QStringList{"b2", "A1", "B2-2", "C3"}));
             EXPECT_EQ(HentFelt(r.Varer.VareListe[0], 1), QStringLiteral("Falsk"));
         }},
        // The first item as an older version wrote it (no flags yet): the opening repairs such a
        // record in a sound file, so a number written twice must not cost it.
        {"varenummer to gange, den første fra en ældre version", "varer.dat",
         test::Varepost({{0, QStringLiteral("b2")}, {1, QStringLiteral("Gammel")}, {31, QString()}}),
         "linje 3 har varenummeret \"B2\", der står der allerede (varen beholdes som varenummer \"B2-2\")",
         [](const TRegnskab& r) {
             QStringList numre;
             for (const QString& v : r.Varer.VareListe)
                 numre << VarenrAfLinje(v);
             EXPECT_EQ(numre, (QStringList{"b2", "A1", "B2-2", "C3"}));
         }},
    };
    const QMap<QString, QByteArray> hel = saetfiler();
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        for (const QString& navn : QDir(mappe).entryList(QDir::Files))
            if (navn != kRegnskabsLaasfil && !hel.contains(navn)) QFile::remove(mappe + navn);
        for (auto it = hel.begin(); it != hel.end(); ++it)
            skrivIStedet(it.key(), it.value());
        const QString fil = QString::fromLatin1(t.fil);
        if (t.forbered) t.forbered();
        // Written as the program writes its files: the stray line is no cut or torn line.
        SkrivTekstfil(mappe + fil, QStringList{t.foerst} + test::LaesTekstlinjer(mappe + fil));
        if (HentFelt(t.foerst, KfNr) == QLatin1String("4") && fil == QStringLiteral("kartotek.dat")) {
            QStringList numre = test::LaesTekstlinjer(mappe + QStringLiteral("kortnr.dat"));
            numre << QStringLiteral("4");
            SkrivTekstfil(mappe + QStringLiteral("kortnr.dat"), numre);
        }
        NoterSkrevneFiler(mappe, {fil, QStringLiteral("kortnr.dat")});
        const QMap<QString, QByteArray> foer = saetfiler();
        {
            TRegnskab r;
            ScriptetSvarer nej;
            nej.svar(IDNO);
            EXPECT_FALSE(aabn(r, nej));
            if (nej.spurgt().size() != 1u) {
                // Each case not named is told; the next starts from the whole set again.
                ADD_FAILURE() << "not named";
                r.Laas.frigiv();
                continue;
            }
            const QString tekst = nej.spurgt()[0].tekst;
            EXPECT_TRUE(tekst.contains(QDir::toNativeSeparators(mappe + fil) + QStringLiteral(" er beskadiget: ")))
                << tekst.toStdString();
            EXPECT_TRUE(tekst.contains(QString::fromUtf8(t.hvad))) << tekst.toStdString();
            EXPECT_TRUE(saetfiler() == foer) << "Nej wrote";
        }
        TRegnskab r;
        ScriptetSvarer ja;
        ja.svar(IDYES);
        ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').toStdString();
        // The one question; an older version's record is repaired and reported as such.
        ASSERT_GE(ja.spurgt().size(), 1u);
        for (size_t i = 1; i < ja.spurgt().size(); ++i)
            EXPECT_TRUE(ja.spurgt()[i].tekst.startsWith(QStringLiteral("Vare med id: "))) << ja.spurgt()[i].tekst.toStdString();
        // Every record is kept: 4 cards, 4 items, and each key is one record's.
        EXPECT_EQ(r.Kort.KortListe.size(), fil == QStringLiteral("kartotek.dat") ? 4 : 3);
        EXPECT_EQ(r.Varer.VareListe.size(), fil == QStringLiteral("varer.dat") ? 4 : 3);
        QSet<QString> kortnumre, debkred, varenumre;
        for (const QString& l : r.Kort.KortListe) {
            EXPECT_FALSE(kortnumre.contains(HentFelt(l, KfNr))) << l.toStdString();
            kortnumre.insert(HentFelt(l, KfNr));
            for (int felt : {int(KfDebitornr), int(KfKreditornr)})
                if (!HentFelt(l, felt).isEmpty()) {
                    EXPECT_FALSE(debkred.contains(HentFelt(l, felt))) << l.toStdString();
                    debkred.insert(HentFelt(l, felt));
                }
        }
        for (const QString& v : r.Varer.VareListe) {
            EXPECT_FALSE(varenumre.contains(VarenrAfLinje(v).toLower())) << v.toStdString();
            varenumre.insert(VarenrAfLinje(v).toLower());
        }
        t.efterJa(r);
        EXPECT_EQ(QDir(mappe).entryList({QStringLiteral("beskadiget_") + QFileInfo(fil).completeBaseName() +
                                         QStringLiteral("_*.dat")})
                      .size(),
                  1);
        r.Laas.frigiv();
        TRegnskab igen;
        ScriptetSvarer intet;
        ASSERT_TRUE(aabn(igen, intet));
        EXPECT_TRUE(intet.spurgt().empty()) << intet.beskeder().join(u'|').toStdString();
        igen.Laas.frigiv();
    }
}

// A creditor number a customer card has too (the customer's line first), and a number with purchase
// records and no card: "Ja" leaves the number, its records and its purchase document with a
// supplier in a creditor group (the documents say whose the number is, whichever balance agrees
// with the records), the supplier's purchase order then posts, the customer gets a number of its
// own with no balance and no turnover of either side, and no card is made again as a customer.
TEST_F(KortVareSkadeTest, ASuppliersNumberStaysWithASupplier) {
    struct Tilfaelde {
        const char* navn;
        QString kunde, leverandoer; // the customer's line (first) and the supplier's (last)
        const char* koeb;           // the supplier's turnover after "Ja"
    };
    const Tilfaelde tilfaelde[] = {
        {"leverandørens saldo passer",
         test::Kortpost({{KfNr, "4"}, {KfNavn, "Falsk"}, {KfDebitornr, "200001"}, {KfDebitor, "1"}, {KfKreditor, "0"},
                         {KfDebGruppe, "Kunder"}, {KfSalg, "640,00"}}),
         test::Kortpost({{KfNr, "5"}, {KfNavn, "Leverandør"}, {KfKreditornr, "200001"}, {KfDebitor, "0"},
                         {KfKreditor, "1"}, {KfKredGruppe, "Leverandører"}, {KfKredSaldo, "-1.000,00"}}),
         ""},
        // Only the customer's balance is the sum of the purchase records.
        {"kundens saldo passer",
         test::Kortpost({{KfNr, "4"}, {KfNavn, "Falsk"}, {KfDebitornr, "200001"}, {KfDebitor, "1"}, {KfKreditor, "0"},
                         {KfDebGruppe, "Kunder"}, {KfDebSaldo, "-1.000,00"}}),
         test::Kortpost({{KfNr, "5"}, {KfNavn, "Leverandør"}, {KfKreditornr, "200001"}, {KfDebitor, "0"},
                         {KfKreditor, "1"}, {KfKredGruppe, "Leverandører"}, {KfKoeb, "800,00"}}),
         "800,00"},
        // The customer's line carries the supplier's card number and creditor amounts too.
        {"kunden har leverandørens kortnummer og kreditorbeløb",
         test::Kortpost({{KfNr, "5"}, {KfNavn, "Falsk"}, {KfDebitornr, "200001"}, {KfDebitor, "1"}, {KfKreditor, "0"},
                         {KfDebGruppe, "Kunder"}, {KfKredSaldo, "-1.000,00"}, {KfKoeb, "800,00"}}),
         test::Kortpost({{KfNr, "5"}, {KfNavn, "Leverandør"}, {KfKreditornr, "200001"}, {KfDebitor, "0"},
                         {KfKreditor, "1"}, {KfKredGruppe, "Leverandører"}, {KfKredSaldo, "-1.000,00"},
                         {KfKoeb, "800,00"}}),
         "800,00"},
    };
    const QMap<QString, QByteArray> hel = saetfiler();
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        for (const QString& navn : QDir(mappe).entryList(QDir::Files))
            if (navn != kRegnskabsLaasfil && !hel.contains(navn)) QFile::remove(mappe + navn);
        for (auto it = hel.begin(); it != hel.end(); ++it)
            skrivIStedet(it.key(), it.value());
        QByteArray nye;
        for (const auto& [konto, nr] : {std::pair<qint32, quint32>{200001, 40}, {300001, 41}}) {
            test::PostFelter p;
            p.dato = 45710;
            p.bilagsnr = nr;
            p.tekst = "Køb";
            p.konto = konto;
            p.beloeb = -100000;
            p.nr = nr;
            nye += test::postBytes(p);
        }
        skrivIStedet(kDebKredPosteringer, hel.value(kDebKredPosteringer) + nye);
        for (const auto& [id, konto] : {std::pair<qint32, quint32>{1, 200001}, {2, 300001}}) {
            TFakturaRec ordre = test::Bilagshoved(id, 2, 0, 45710, 80000);
            ordre.Konto = konto;
            ordre.KredFakNr = 7000 + quint32(id);
            TilfoejFakturaPost(ordre, FakturafilNavn(mappe, 2));
            GemFakturalinjer(id, 2, mappe, test::EnBilagslinje(80000));
        }
        QStringList kort = test::LaesTekstlinjer(mappe + QStringLiteral("kartotek.dat"));
        kort.prepend(t.kunde);
        kort.append(t.leverandoer);
        SkrivTekstfil(mappe + QStringLiteral("kartotek.dat"), kort);
        SkrivTekstfil(mappe + QStringLiteral("kortnr.dat"), {"1", "2", "3", "4", "5"});
        SkrivTekstfil(mappe + QStringLiteral("dkkonti.dat"), {"100001", "100002", "200001", "300001"});
        NoterSkrevneFiler(mappe, {QStringLiteral("kartotek.dat"), QStringLiteral("kortnr.dat"),
                                  QStringLiteral("dkkonti.dat"), kDebKredPosteringer});

        TRegnskab r;
        ScriptetSvarer ja;
        ja.svar(IDYES);
        ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').toStdString();
        const QStringList& k = r.Kort.KortListe;
        const int lev = FindKortVedDebKredNr(k, 200001);
        ASSERT_GE(lev, 0);
        EXPECT_EQ(HentFelt(k[lev], KfNavn), QStringLiteral("Leverandør"));
        EXPECT_EQ(HentFelt(k[lev], KfKreditornr), QStringLiteral("200001"));
        EXPECT_EQ(HentFelt(k[lev], KfKredSaldo), QStringLiteral("-1.000,00"));
        EXPECT_EQ(HentFelt(k[lev], KfKoeb), QString::fromUtf8(t.koeb));
        const int falsk = FindKortVedDebKredNr(k, 100000);
        ASSERT_GE(falsk, 0);
        EXPECT_EQ(HentFelt(k[falsk], KfNavn), QStringLiteral("Falsk"));
        EXPECT_EQ(HentFelt(k[falsk], KfDebitornr), QStringLiteral("100000"));
        for (const int felt : {int(KfDebSaldo), int(KfKredSaldo), int(KfSalg), int(KfKoeb)})
            EXPECT_TRUE(HentFelt(k[falsk], felt).isEmpty() || HentFelt(k[falsk], felt) == QStringLiteral("0,00"))
                << felt << ": " << k[falsk].toStdString();
        const int genskabt = FindKortVedDebKredNr(k, 300001);
        ASSERT_GE(genskabt, 0);
        EXPECT_EQ(HentFelt(k[genskabt], KfNavn), QStringLiteral("Genskabt kort 300001"));
        EXPECT_EQ(HentFelt(k[genskabt], KfKreditornr), QStringLiteral("300001"));
        EXPECT_EQ(HentFelt(k[genskabt], KfKreditor), QStringLiteral("1"));
        EXPECT_EQ(HentFelt(k[genskabt], KfDebitor), QStringLiteral("0"));
        EXPECT_EQ(HentFelt(k[genskabt], KfKredGruppe), FoersteKortgruppe(r.IniListe, GruppeKreditor));
        EXPECT_FALSE(HentFelt(k[genskabt], KfKredGruppe).isEmpty());
        EXPECT_EQ(HentFelt(k[genskabt], KfKredSaldo), QStringLiteral("-1.000,00"));
        EXPECT_EQ(k.size(), 6);
        // The supplier's purchase order posts, on the supplier's card.
        const auto ordre = std::find_if(r.Koebsbilag.begin(), r.Koebsbilag.end(), [](const TFakturaRec& b) { return b.Id == 1; });
        ASSERT_NE(ordre, r.Koebsbilag.end());
        TFakturaRec rec = *ordre;
        ScriptetSvarer svarer;
        TBilagsbogfoeringsValg valg;
        valg.IDag = rec.Dato;
        const auto koersel = LavBilagsbogfoering(r, svarer, valg);
        koersel->Bilag->TjekLinjer = {};
        QString fejl;
        EXPECT_TRUE(BogfoerBilag(rec, test::EnBilagslinje(80000), QString(), QString(), *koersel->Bilag, fejl))
            << fejl.toStdString() << svarer.beskeder().join(u'|').toStdString();
        const int efter = FindKortVedDebKredNr(r.Kort.KortListe, 200001);
        ASSERT_GE(efter, 0);
        EXPECT_EQ(HentFelt(r.Kort.KortListe[efter], KfNavn), QStringLiteral("Leverandør"));
        EXPECT_EQ(HentFelt(r.Kort.KortListe[efter], KfKredSaldo), QStringLiteral("-2.000,00"));
        r.Laas.frigiv();
    }
}

// A group key written twice, the stray record first: a debtor group's section (the tree showed both
// entries with its terms, the real one unreachable), two general groups of one id (deleting one
// emptied the other) and a members block twice (the later won). Named with the file and the key;
// "Nej" changes nothing; "Ja" keeps a copy and every record, the later under a name and id of its
// own, and each group then reads and deletes its own record. The next opening asks nothing.
TEST_F(KortVareSkadeTest, AGroupKeyWrittenTwiceIsNamedAndEveryRecordKept) {
    const auto blok = [](qint32 id, std::vector<quint32> medl) {
        TKortgrupper g;
        g.UkendteBlokke.push_back({id, std::move(medl)});
        return GruppemedlemmerBytes(g);
    };
    const auto medlemmer = [](const TRegnskab& r, const char* navn) {
        const int g = GenerelGruppeVedNavn(r.Kort.Grupper, QString::fromUtf8(navn));
        return g < 0 ? std::vector<quint32>{99} : r.Kort.Grupper.Generelle[size_t(g)].Data.Medlemmer;
    };
    struct Tilfaelde {
        const char* navn;
        const char* ini;        // put before the set's groups
        QByteArray grpmedl;     // the members file
        const char* fil;
        std::vector<const char*> hvad; // what the question says of the group files
        std::function<void(TRegnskab&)> efterJa;
    };
    const QByteArray faste = blok(-1, {1, 2, 3});
    // The set's own customer group, whose section a stray one is put before.
    TIniStrList saettetsIni;
    saettetsIni.LoadFromFile(mappe + QStringLiteral("ini.dat"));
    const TGruppebetingelser kunder = LaesGruppebetingelser(saettetsIni, GruppeDebitor, "Kunder", "DKK", 0);
    ASSERT_NE(kunder.Samlekonto, "1010");
    const Tilfaelde tilfaelde[] = {
        {"en debitorgruppe to gange",
         "[DebGrp\\Kunder]\r\nType=D\r\nAntal dage=99\r\nSamlekonto=1010\r\nValuta=EUR\r\n\r\n", faste, "ini.dat",
         {"afsnittet [DebGrp\\Kunder] står der to gange (linje 1 og ",
          "det senere beholdes som gruppen \"Kunder (2)\", og kortene i gruppen \"Kunder\" beholder betingelserne fra "
          "linje 1; flyt dem til \"Kunder (2)\", hvis dens betingelser er de rigtige"},
         [kunder](TRegnskab& r) {
             EXPECT_TRUE(r.Kort.Grupper.Debitorgrupper.contains("Kunder"));
             EXPECT_TRUE(r.Kort.Grupper.Debitorgrupper.contains("Kunder (2)"));
             const TGruppebetingelser falsk = LaesGruppebetingelser(r.IniListe, GruppeDebitor, "Kunder", "DKK", 0);
             const TGruppebetingelser rigtig = LaesGruppebetingelser(r.IniListe, GruppeDebitor, "Kunder (2)", "DKK", 0);
             EXPECT_EQ(falsk.Samlekonto, "1010");
             EXPECT_EQ(falsk.AntalDage, "99");
             EXPECT_EQ(rigtig.Samlekonto, kunder.Samlekonto);
             EXPECT_EQ(rigtig.AntalDage, kunder.AntalDage);
             EXPECT_EQ(rigtig.Valuta, kunder.Valuta);
         }},
        {"en kreditorgruppe to gange i anden skrift",
         "[KredGrp\\Lev]\r\nType=K\r\nSamlekonto=1010\r\n\r\n[KredGrp\\LEV]\r\nType=K\r\nSamlekonto=6800\r\n\r\n",
         faste, "ini.dat",
         {"afsnittet [KredGrp\\LEV] står der to gange (linje 1 og 5); det senere beholdes som gruppen \"LEV (2)\""},
         [](TRegnskab& r) {
             EXPECT_EQ(LaesGruppebetingelser(r.IniListe, GruppeKreditor, "LEV (2)", "DKK", 0).Samlekonto, "6800");
             EXPECT_EQ(LaesGruppebetingelser(r.IniListe, GruppeKreditor, "Lev", "DKK", 0).Samlekonto, "1010");
         }},
        // As the program wrote two groups of one id: a block each, in tree order.
        {"to generelle grupper med ét id", "[GenGrp\\Alle]\r\nId=-1\r\n\r\n", blok(-1, {3}) + faste, "ini.dat",
         {"de generelle grupper \"Alle\" og \"Faste\" har begge Id=-1; \"Faste\" får Id=-2",
          "blokken for gruppen \"Faste\" har id -1 ligesom blokken for \"Alle\"; den får id -2"},
         [medlemmer](TRegnskab& r) {
             EXPECT_EQ(medlemmer(r, "Alle"), (std::vector<quint32>{3}));
             EXPECT_EQ(medlemmer(r, "Faste"), (std::vector<quint32>{1, 2, 3}));
             EXPECT_TRUE(SletKortgruppe(r.IniListe, r.Kort.Grupper, GruppeGenerel, "Alle"));
             EXPECT_EQ(medlemmer(r, "Faste"), (std::vector<quint32>{1, 2, 3}));
             EXPECT_TRUE(r.IniListe.SectionExists("GenGrp\\Faste"));
         }},
        {"en medlemsblok to gange", "", blok(-1, {3}) + faste, "grpmedl.dat",
         {"gruppen \"Faste\" (id -1) har to blokke; den senere beholdes som den nye generelle gruppe \"Faste (2)\"",
          "afsnittet [GenGrp\\Faste (2)] tilføjes for den senere blok med id -1 i grpmedl.dat"},
         [medlemmer](TRegnskab& r) {
             EXPECT_EQ(medlemmer(r, "Faste"), (std::vector<quint32>{3}));
             EXPECT_EQ(medlemmer(r, "Faste (2)"), (std::vector<quint32>{1, 2, 3}));
             EXPECT_TRUE(SletKortgruppe(r.IniListe, r.Kort.Grupper, GruppeGenerel, "Faste (2)"));
             EXPECT_EQ(medlemmer(r, "Faste"), (std::vector<quint32>{3}));
         }},
        // A stray customer group and two general groups of one id, each with its block: the later
        // group's block gets the group's new id, so both files change.
        {"en debitorgruppe to gange og to generelle grupper med ét id",
         "[DebGrp\\Kunder]\r\nType=D\r\nAntal dage=99\r\nSamlekonto=1010\r\nValuta=EUR\r\n\r\n"
         "[GenGrp\\Alfa]\r\nId=-4\r\n\r\n[GenGrp\\Beta]\r\nId=-4\r\n\r\n",
         blok(-4, {1}) + blok(-4, {2}) + faste, "grpmedl.dat",
         {"afsnittet [DebGrp\\Kunder] står der to gange (linje 1 og ",
          "de generelle grupper \"Alfa\" og \"Beta\" har begge Id=-4; \"Beta\" får Id=-2",
          "blokken for gruppen \"Beta\" har id -4 ligesom blokken for \"Alfa\"; den får id -2"},
         [medlemmer](TRegnskab& r) {
             EXPECT_EQ(medlemmer(r, "Alfa"), (std::vector<quint32>{1}));
             EXPECT_EQ(medlemmer(r, "Beta"), (std::vector<quint32>{2}));
             EXPECT_EQ(medlemmer(r, "Faste"), (std::vector<quint32>{1, 2, 3}));
             EXPECT_TRUE(SletKortgruppe(r.IniListe, r.Kort.Grupper, GruppeGenerel, "Alfa"));
             EXPECT_EQ(medlemmer(r, "Beta"), (std::vector<quint32>{2}));
         }},
    };
    const QMap<QString, QByteArray> hel = saetfiler();
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        for (const QString& navn : QDir(mappe).entryList(QDir::Files))
            if (navn != kRegnskabsLaasfil && !hel.contains(navn)) QFile::remove(mappe + navn);
        for (auto it = hel.begin(); it != hel.end(); ++it)
            skrivIStedet(it.key(), it.value());
        // Written as the program writes its files: no cut file.
        QStringList foran = QString::fromUtf8(t.ini).split(QStringLiteral("\r\n"));
        foran.removeLast();
        SkrivTekstfil(mappe + QStringLiteral("ini.dat"), foran + test::LaesTekstlinjer(mappe + QStringLiteral("ini.dat")));
        skrivIStedet(QStringLiteral("grpmedl.dat"), t.grpmedl);
        NoterSkrevneFiler(mappe, {QStringLiteral("ini.dat"), QStringLiteral("grpmedl.dat")});
        const QString fil = QString::fromLatin1(t.fil);
        const QMap<QString, QByteArray> foer = saetfiler();
        {
            TRegnskab r;
            ScriptetSvarer nej;
            nej.svar(IDNO);
            EXPECT_FALSE(aabn(r, nej));
            if (nej.spurgt().size() != 1u) {
                ADD_FAILURE() << "not named";
                r.Laas.frigiv();
                continue;
            }
            const QString tekst = nej.spurgt()[0].tekst;
            EXPECT_TRUE(tekst.contains(QDir::toNativeSeparators(mappe + fil) + QStringLiteral(" er beskadiget: ")))
                << tekst.toStdString();
            for (const char* hvad : t.hvad)
                EXPECT_TRUE(tekst.contains(QString::fromUtf8(hvad))) << hvad << "\n" << tekst.toStdString();
            EXPECT_TRUE(saetfiler() == foer) << "Nej wrote";
        }
        TRegnskab r;
        ScriptetSvarer ja;
        ja.svar(IDYES);
        ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').toStdString();
        ASSERT_EQ(ja.spurgt().size(), 1u) << ja.beskeder().join(u'|').toStdString();
        // Each group file "Ja" changed was named, and its bytes are kept beside it.
        for (const QString& gruppefil : {QStringLiteral("ini.dat"), QStringLiteral("grpmedl.dat")}) {
            if (bytes(gruppefil) == foer.value(gruppefil)) continue;
            EXPECT_TRUE(ja.spurgt()[0].tekst.contains(QDir::toNativeSeparators(mappe + gruppefil) +
                                                      QStringLiteral(" er beskadiget: ")))
                << gruppefil.toStdString() << " changed unnamed";
            const QStringList kopier = QDir(mappe).entryList(
                {QStringLiteral("beskadiget_") + QFileInfo(gruppefil).completeBaseName() + QStringLiteral("_*.dat")});
            ASSERT_EQ(kopier.size(), 1) << gruppefil.toStdString() << " changed without a copy";
            EXPECT_TRUE(bytes(kopier[0]) == foer.value(gruppefil)) << gruppefil.toStdString();
        }
        t.efterJa(r);
        EXPECT_EQ(QDir(mappe).entryList({QStringLiteral("beskadiget_") + QFileInfo(fil).completeBaseName() +
                                         QStringLiteral("_*.dat")})
                      .size(),
                  1);
        r.Laas.frigiv();
        TRegnskab igen;
        ScriptetSvarer intet;
        ASSERT_TRUE(aabn(igen, intet));
        EXPECT_TRUE(intet.spurgt().empty()) << intet.beskeder().join(u'|').toStdString();
        igen.Laas.frigiv();
    }
}

// A key written twice in the chart, the VAT codes or status.dat, the stray line first as a tool or
// a hand would put it: named at opening with the file and the key, "Nej" leaves every byte as it
// was, "Ja" keeps every record, each under a key of its own, and the commands then act on the
// record of the row chosen.
TEST_F(KortVareSkadeTest, AChartVatOrStatusKeyWrittenTwiceIsNamedAndEveryRecordKept) {
    const QStringList kontoplan = test::LaesTekstlinjer(mappe + QStringLiteral("kontoplan.dat"));
    const QStringList moms = test::LaesTekstlinjer(mappe + QStringLiteral("moms.dat"));
    const QString serieNoegle = SerieSidsteNrNoegle(1);
    const QString serieNr = LaesStatusVaerdiIMappe(mappe, serieNoegle);
    ASSERT_FALSE(serieNr.isEmpty());
    const qsizetype salg = kontoplan.indexOf(QRegularExpression(QStringLiteral("11100,.*")));
    const qsizetype u25 = moms.indexOf(QRegularExpression(QStringLiteral("U25,.*")));
    ASSERT_GE(salg, 0);
    ASSERT_GE(u25, 0);
    const QString salgsnavn = HentFelt(kontoplan[salg], 1);
    const QString u25Konto = HentFelt(moms[u25], 3);
    struct Tilfaelde {
        const char* navn;
        const char* fil;
        QString foerst; // the stray line put first in the file
        QString hvad;
        std::function<void(TRegnskab&)> efterJa;
    };
    const Tilfaelde tilfaelde[] = {
        {"kontonummer to gange", "kontoplan.dat", QStringLiteral("11100,\"Falsk konto\",Drift,,,,,\"0,00\",,1,0"),
         QStringLiteral("linje %1 har kontonummeret 11100, der står der allerede (linje 1); kontoen \"%2\" (linje %1) "
                        "beholder nummeret og dets poster, og kontoen \"Falsk konto\" (linje 1) får nummeret 11101")
             .arg(salg + 2)
             .arg(salgsnavn),
         [&](TRegnskab& r) {
             QMap<QString, QString> navne;
             for (const TKontoplanRaekke& k : r.Kontoplanen.raekker())
                 if (k.caption == QLatin1String("11100") || k.caption == QLatin1String("11101")) navne[k.caption] = k.sub[kkNavn];
             EXPECT_EQ(navne.value(QStringLiteral("11100")), salgsnavn);
             EXPECT_EQ(navne.value(QStringLiteral("11101")), QStringLiteral("Falsk konto"));
             // "Slet" on the stray row takes that row; the account with postings is refused by its own.
             EXPECT_FALSE(SletKontoAfvisning(mappe, 11100, salgsnavn, r.Egenskaber).isEmpty());
             EXPECT_TRUE(SletKontoAfvisning(mappe, 11101, QStringLiteral("Falsk konto"), r.Egenskaber).isEmpty());
             ASSERT_TRUE(FjernKontoplanlinje(mappe, QStringLiteral("11101")));
             const QStringList efter = test::LaesTekstlinjer(mappe + QStringLiteral("kontoplan.dat"));
             EXPECT_EQ(efter, kontoplan);
         }},
        {"momskode og startdato to gange", "moms.dat",
         SaetFelt(SaetFelt(SaetFelt(moms[u25], 1, QStringLiteral("10")), 3, QStringLiteral("12100")), 4,
                  QStringLiteral("Falsk")),
         QStringLiteral("linje %1 har momskoden \"U25\" med startdatoen %2, der står der allerede (linje 1); linje %1 "
                        "beholder koden, og linje 1 får koden \"U25-2\"")
             .arg(u25 + 2)
             .arg(SerialToDateText(HentFelt(moms[u25], 2))),
         [&](TRegnskab& r) {
             // Sales post at the code's own rate to its own account; the stray row is a code of its own.
             const Momskoder& m = r.Egenskaber.Moms;
             EXPECT_EQ(MomssatsForKode(m, false, QStringLiteral("U25"), 45700), 250000);
             EXPECT_EQ(HentFelt(m.filLinjer()[MomsLinjeForKode(m, QStringLiteral("U25"))], 3), u25Konto);
             EXPECT_EQ(MomssatsForKode(m, false, QStringLiteral("U25-2"), 45700), 100000);
             const int falsk = m.findKode(QStringLiteral("Falsk"));
             ASSERT_GE(falsk, 0);
             EXPECT_EQ(m.koder[size_t(falsk)].salgskode, QStringLiteral("U25-2"));
         }},
        {"nøgle to gange i status.dat", "status.dat", serieNoegle + QStringLiteral("=3"),
         QStringLiteral("har nøglen %1, der står der allerede (linje 1 med værdien \"3\", som læses i stedet); værdien "
                        "\"%2\" beholdes")
             .arg(serieNoegle, serieNr),
         [&](TRegnskab& r) {
             EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, serieNoegle), serieNr);
             EXPECT_EQ(r.Kladde.SidsteBilagsnrISerie(1, true), serieNr.toLongLong());
             const QStringList status = test::LaesTekstlinjer(mappe + QStringLiteral("status.dat"));
             EXPECT_EQ(status.filter(QRegularExpression(QStringLiteral("^") + serieNoegle + QStringLiteral("="),
                                                        QRegularExpression::CaseInsensitiveOption))
                           .size(),
                       1);
         }},
    };
    const QMap<QString, QByteArray> hel = saetfiler();
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        for (const QString& navn : QDir(mappe).entryList(QDir::Files))
            if (navn != kRegnskabsLaasfil && !hel.contains(navn)) QFile::remove(mappe + navn);
        for (auto it = hel.begin(); it != hel.end(); ++it)
            skrivIStedet(it.key(), it.value());
        const QString fil = QString::fromLatin1(t.fil);
        SkrivTekstfil(mappe + fil, QStringList{t.foerst} + test::LaesTekstlinjer(mappe + fil));
        if (fil != QLatin1String("status.dat")) NoterSkrevneFiler(mappe, {fil});
        const QMap<QString, QByteArray> foer = saetfiler();
        {
            TRegnskab r;
            ScriptetSvarer nej;
            nej.svar(IDNO);
            EXPECT_FALSE(aabn(r, nej));
            if (nej.spurgt().size() != 1u) {
                ADD_FAILURE() << "not named: " << nej.beskeder().join(u'|').toStdString();
                r.Laas.frigiv();
                continue;
            }
            const QString tekst = nej.spurgt()[0].tekst;
            EXPECT_TRUE(tekst.contains(QDir::toNativeSeparators(mappe + fil) + QStringLiteral(" er beskadiget: ")))
                << tekst.toStdString();
            EXPECT_TRUE(tekst.contains(t.hvad)) << tekst.toStdString();
            EXPECT_TRUE(saetfiler() == foer) << "Nej wrote";
        }
        TRegnskab r;
        ScriptetSvarer ja;
        ja.svar(IDYES);
        ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').toStdString();
        EXPECT_EQ(ja.spurgt().size(), 1u) << ja.beskeder().join(u'|').toStdString();
        // The file as it was is kept beside it.
        const QStringList kopier = QDir(mappe).entryList({QStringLiteral("beskadiget_") + QFileInfo(fil).completeBaseName() +
                                                          QStringLiteral("_*.dat")});
        ASSERT_EQ(kopier.size(), 1);
        EXPECT_EQ(bytes(kopier[0]), foer.value(fil));
        t.efterJa(r);
        r.Laas.frigiv();
        TRegnskab igen;
        ScriptetSvarer intet;
        ASSERT_TRUE(aabn(igen, intet));
        EXPECT_TRUE(intet.spurgt().empty()) << intet.beskeder().join(u'|').toStdString();
        igen.Laas.frigiv();
    }
}

// "Ja" keeps every item whose number can be read, whatever else the item file lost: an item an
// older version wrote (no flags; repaired as the loading repairs it in a sound file) beside a cut
// last line, a line of garbage, a number written twice or a file cut at a line end, and an item
// with garbage in its currency or NUL bytes in its notes, kept with its other fields. Each item
// keeps its fields.
TEST_F(KortVareSkadeTest, EveryItemWhoseNumberCanBeReadIsKeptWhateverElseTheFileLost) {
    // As an older version wrote an item: no flags, fewer fields.
    const QString aeldre = SkrivKommatekst({QStringLiteral("D4"), QStringLiteral("Gammel vare"), QStringLiteral("stk"),
                                            QStringLiteral("1.250,00"), QStringLiteral("1000")});
    const QString fremmed = test::Varepost({{0, QStringLiteral("F6")}, {1, QStringLiteral("Fremmed vare")},
                                            {3, QStringLiteral("10,00")}, {13, QString::fromLatin1("\xA4q!")},
                                            {14, SkrivKommatekst({SkrivKommatekst({QStringLiteral("EUR"), QStringLiteral("2,00")}),
                                                                  SkrivKommatekst({QStringLiteral("\x01x"), QStringLiteral("3,00")})})}});
    const QByteArray afskaaret = "E5,Afsk\xE5ret va";
    // An item whose notes a block of zeros hit, in place.
    QByteArray medNul = test::Ansi(test::Varepost({{0, QStringLiteral("H8")}, {1, QStringLiteral("Nulvare")},
                                                   {22, QStringLiteral("NoterXXmere")}})) + "\r\n";
    medNul.replace("XX", QByteArray(2, '\0'));
    struct Tilfaelde {
        const char* navn;
        QStringList linjer;      // the lines after the set's three items, as the program writes them
        QByteArray hale;         // bytes after them: damage done in place
        bool afkortEfter = false; // the file as written, then cut after its first lines, in place
        const char* hvad;
        QStringList numre;       // the items "Ja" keeps, in order
    };
    const Tilfaelde tilfaelde[] = {
        {"en ældre versions vare og en afskåret sidste linje", {aeldre}, afskaaret, false, "er afskåret",
         {"A1", "B2", "C3", "D4"}},
        {"en ældre versions vare og linjer af skrald", {aeldre}, QByteArray("\0\0\0\0\0,\0\r\n,\x81\x82,,\r\n", 16),
         false, "indeholder tegn", {"A1", "B2", "C3", "D4"}},
        {"en ældre versions vare, et varenummer to gange og en afskåret sidste linje",
         {test::Varepost({{0, QStringLiteral("b2")}, {1, QStringLiteral("Anden B")}}), aeldre}, afskaaret, false,
         "beholdes som varenummer", {"A1", "B2", "C3", "b2-2", "D4"}},
        {"en ældre versions vare i en fil afkortet ved et linjeskift",
         {aeldre, test::Varepost({{0, QStringLiteral("G7")}})}, {}, true, "filen er afkortet til",
         {"A1", "B2", "C3", "D4"}},
        {"skrald i en vares valuta og en afskåret sidste linje", {fremmed}, afskaaret, false,
         "har en valuta, der ikke er en valutakode", {"A1", "B2", "C3", "F6"}},
        {"NUL i en vares noter og en afskåret sidste linje", {}, medNul + afskaaret, false,
         "de er erstattet af \"?\", og linjen beholdes", {"A1", "B2", "C3", "H8"}},
    };
    const QMap<QString, QByteArray> hel = saetfiler();
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        for (const QString& navn : QDir(mappe).entryList(QDir::Files))
            if (navn != kRegnskabsLaasfil && !hel.contains(navn)) QFile::remove(mappe + navn);
        for (auto it = hel.begin(); it != hel.end(); ++it)
            skrivIStedet(it.key(), it.value());
        const QString varer = QStringLiteral("varer.dat");
        // The lines as the program writes them, with their record; the damage after.
        SkrivTekstfil(mappe + varer, test::LaesTekstlinjer(mappe + varer) + t.linjer);
        NoterSkrevneFiler(mappe, {varer});
        if (t.afkortEfter) {
            const QByteArray b = bytes(varer);
            skrivIStedet(varer, b.left(b.lastIndexOf("\r\n", b.size() - 3) + 2));
        }
        if (!t.hale.isEmpty()) skrivIStedet(varer, bytes(varer) + t.hale);
        TRegnskab r;
        ScriptetSvarer ja;
        ja.svar(IDYES);
        ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').toStdString();
        ASSERT_GE(ja.spurgt().size(), 1u);
        EXPECT_TRUE(ja.spurgt()[0].tekst.contains(QDir::toNativeSeparators(mappe + varer) + QStringLiteral(" er beskadiget: ")))
            << ja.spurgt()[0].tekst.toStdString();
        EXPECT_TRUE(ja.spurgt()[0].tekst.contains(QString::fromUtf8(t.hvad))) << ja.spurgt()[0].tekst.toStdString();
        QStringList numre;
        for (const QString& v : r.Varer.VareListe)
            numre << VarenrAfLinje(v);
        EXPECT_EQ(numre.join(u' ').toStdString(), t.numre.join(u' ').toStdString());
        const auto vare = [&r](const char* nr) {
            for (const QString& v : r.Varer.VareListe)
                if (VarenrAfLinje(v) == QLatin1String(nr)) return LeesKommatekst(v);
            return QStringList();
        };
        // The set's own items whole, the older version's repaired with every field it had.
        EXPECT_EQ(vare("A1").value(13), QStringLiteral("EUR"));
        EXPECT_EQ(vare("A1").value(31), QStringLiteral("111"));
        if (t.numre.contains(QStringLiteral("D4"))) {
            const QStringList d = vare("D4");
            EXPECT_EQ(d.mid(0, 5).join(u'|').toStdString(), "D4|Gammel vare|stk|1.250,00|1000");
            EXPECT_EQ(d.value(31), QStringLiteral("011"));
        }
        if (t.numre.contains(QStringLiteral("b2-2"))) EXPECT_EQ(vare("b2-2").value(1), QStringLiteral("Anden B"));
        if (t.numre.contains(QStringLiteral("F6"))) {
            // Without the currency that is no currency code and the price in it; all else kept.
            const QStringList f = vare("F6");
            EXPECT_EQ(f.value(1), QStringLiteral("Fremmed vare"));
            EXPECT_EQ(f.value(3), QStringLiteral("10,00"));
            EXPECT_TRUE(f.value(13).isEmpty()) << f.value(13).toStdString();
            EXPECT_EQ(LeesKommatekst(f.value(14)), QStringList{SkrivKommatekst({QStringLiteral("EUR"), QStringLiteral("2,00")})});
            EXPECT_EQ(f.value(31), QStringLiteral("111"));
        }
        if (t.numre.contains(QStringLiteral("H8"))) {
            EXPECT_EQ(vare("H8").value(1), QStringLiteral("Nulvare"));
            EXPECT_EQ(vare("H8").value(22), QStringLiteral("Noter??mere"));
        }
        EXPECT_EQ(QDir(mappe).entryList({QStringLiteral("beskadiget_varer_*.dat")}).size(), 1);
        r.Laas.frigiv();
        TRegnskab igen;
        ScriptetSvarer intet;
        ASSERT_TRUE(aabn(igen, intet));
        EXPECT_TRUE(intet.spurgt().empty()) << intet.beskeder().join(u'|').toStdString();
        EXPECT_EQ(igen.Varer.VareListe.size(), t.numre.size());
        igen.Laas.frigiv();
    }
}

// A VAT row an older version wrote with a control character in its name is no damage, and "Ja"
// keeps it beside a cut last line or a line of NUL bytes, where the row and its code were lost.
TEST_F(KortVareSkadeTest, AVatRowWithAControlCharacterIsKeptWhateverElseTheFileLost) {
    const QString raekke = SkrivKommatekst({QStringLiteral("U7"), QStringLiteral("7"), QString(), QString(),
                                            QStringLiteral("Gammel") + QChar(0x0B) + QStringLiteral("moms"),
                                            QStringLiteral("S"), QStringLiteral("0")});
    struct Tilfaelde {
        const char* navn;
        QByteArray hale; // after the row: damage done in place
        const char* hvad; // empty: no damage
    };
    const Tilfaelde tilfaelde[] = {
        {"alene", {}, ""},
        {"og en afskåret sidste linje", "X1,2", "afskåret"},
        {"og en linje af NUL", QByteArray("\0\0\0\r\n", 5), "indeholder tegn, der ikke hører til en tekst"},
    };
    const QString moms = QStringLiteral("moms.dat");
    const QMap<QString, QByteArray> hel = saetfiler();
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        for (const QString& navn : QDir(mappe).entryList(QDir::Files))
            if (navn != kRegnskabsLaasfil && !hel.contains(navn)) QFile::remove(mappe + navn);
        for (auto it = hel.begin(); it != hel.end(); ++it)
            skrivIStedet(it.key(), it.value());
        skrivIStedet(moms, hel.value(moms) + test::Ansi(raekke) + "\r\n" + t.hale);
        TRegnskab r;
        ScriptetSvarer ja;
        ja.svar(IDYES);
        ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').toStdString();
        if (*t.hvad == '\0') {
            EXPECT_TRUE(ja.spurgt().empty()) << ja.beskeder().join(u'|').toStdString();
        } else {
            ASSERT_EQ(ja.spurgt().size(), 1u) << ja.beskeder().join(u'|').toStdString();
            EXPECT_TRUE(ja.spurgt()[0].tekst.contains(QDir::toNativeSeparators(mappe + moms) + QStringLiteral(" er beskadiget: ")))
                << ja.spurgt()[0].tekst.toStdString();
            EXPECT_TRUE(ja.spurgt()[0].tekst.contains(QString::fromUtf8(t.hvad))) << ja.spurgt()[0].tekst.toStdString();
        }
        EXPECT_TRUE(test::LaesTekstlinjer(mappe + moms).contains(raekke)) << bytes(moms).toStdString();
        r.Laas.frigiv();
        TRegnskab igen;
        ScriptetSvarer intet;
        ASSERT_TRUE(aabn(igen, intet));
        EXPECT_TRUE(intet.spurgt().empty()) << intet.beskeder().join(u'|').toStdString();
        igen.Laas.frigiv();
    }
}

// status.dat cut after its "Id" line loses the counters after it, and cut inside its last line
// keeps a cut value: both are named at opening, and "Ja" counts the counters again from the
// posting and document files, never below what the set has used. Every key the cut lost is named,
// also those no file can give again (the last run's moment, the last VAT settlement).
TEST_F(KortVareSkadeTest, StatusCutAfterIdOrInsideItsLastLineIsNamedAndRecounted) {
    // A sales invoice with id 7 and number 12, and one with id 8 posted (number 13), so their
    // counters are ones the set has given.
    {
        TFakturaRec rec;
        rec.Id = 7;
        rec.Fakturanr = 12;
        QByteArray b(TFakturaRec::Stoerrelse, '\0');
        rec.skriv(b.data());
        QFile f(mappe + QStringLiteral("fakturaer_s.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("SidsteSFakID"), QStringLiteral("8"));
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("SidsteFaktura"), QStringLiteral("12"));
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("HoejesteFak"), QStringLiteral("12"));
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("MomsAfregDato"), QStringLiteral("45700"));
    // Another invoice posted after the last journal run, on a later day: its records are the last
    // posted, but the date a new journal line starts with stays that of the last journal line.
    {
        TRegnskab r;
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
        TBilagsbogfoeringsValg valg;
        valg.IDag = 45760;
        valg.AdvarDebitorsaldo = false;
        // Customer 1 in the debtor group of the chart.
        const int kunde = FindKortVedDebKredNr(r.Kort.KortListe, 100001);
        ASSERT_GE(kunde, 0);
        r.Kort.KortListe[kunde] = SaetFelt(r.Kort.KortListe[kunde], KfDebGruppe, QStringLiteral("Kunder"));
        ASSERT_TRUE(GemKortfiler(mappe, QString(), r.Kort));
        const auto koersel = LavBilagsbogfoering(r, svarer, valg);
        // (The line routines' own checks are not what this is about.)
        koersel->Bilag->TjekLinjer = {};
        TFakturaRec rec;
        rec.Id = 8;
        rec.Type = 0;
        rec.Konto = 100001;
        rec.Dato = 45760; // 11-04-2025
        rec.Forfald = 45774;
        rec.Brutto = rec.Saldo = 125000;
        rec.Moms = 25000;
        rec.Kurs = 100;
        rec.Valuta = QStringLiteral("DKK");
        QStringList f(19);
        f[1] = QStringLiteral("Vare");
        f[2] = QStringLiteral("11100");
        f[3] = QStringLiteral("1");
        f[7] = QStringLiteral("250,00");
        f[8] = QStringLiteral("1.000,00");
        f[9] = QStringLiteral("1.250,00");
        const QString linjer = SkrivKommatekst({SkrivKommatekst(f)});
        r.Salgsbilag.push_back(rec);
        SkrivFakturafil(FakturafilNavn(mappe, 0), r.Salgsbilag);
        GemFakturalinjer(rec.Id, rec.Type, mappe, linjer);
        QString fejl;
        ASSERT_TRUE(BogfoerBilag(rec, linjer, QString(), QString(), *koersel->Bilag, fejl))
            << fejl.toStdString() << svarer.beskeder().join(u'|').toStdString();
        r.Laas.frigiv();
        ASSERT_EQ(test::LaesNavnVaerdier(mappe + QStringLiteral("status.dat")).value(QStringLiteral("PostDato")),
                  QStringLiteral("16-03-2025"));
    }
    const QMap<QString, QString> hel = test::LaesNavnVaerdier(mappe + QStringLiteral("status.dat"));
    const QString id = hel.value(QStringLiteral("Id"));
    ASSERT_FALSE(id.isEmpty());
    QStringList linjer = test::LaesTekstlinjer(mappe + QStringLiteral("status.dat"));
    const qsizetype idLinje = linjer.indexOf(QStringLiteral("Id=") + id);
    ASSERT_GE(idLinje, 0);
    struct Tilfaelde {
        const char* navn;
        QByteArray bytes;
        const char* hvad;
    };
    // Cut after "Id", with the keys the runs, the invoicing and the VAT panel keep after it.
    const QStringList tabes{QStringLiteral("MomsAfregDato"), QStringLiteral("PostDato"), QStringLiteral("SidsteBF"),
                            QStringLiteral("SidsteFaktura"), QStringLiteral("HoejesteFak")};
    for (const QString& n : tabes)
        ASSERT_FALSE(hel.value(n).isEmpty()) << n.toStdString();
    QStringList efterId = linjer.mid(0, idLinje + 1);
    efterId.removeIf([&](const QString& l) { return tabes.contains(l.section(u'=', 0, 0)); });
    QStringList sidstAfskaaret = linjer;
    sidstAfskaaret.removeAt(idLinje);
    QByteArray afskaaret = test::Ansi(sidstAfskaaret.join(QStringLiteral("\r\n"))) + "\r\nId=" + test::Ansi(id.left(id.size() - 1));
    const Tilfaelde tilfaelde[] = {
        {"afskåret efter Id", test::Ansi(efterId.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")),
         "SidsteDato, selv om regnskabet har brugt dem"},
        {"afskåret i sidste linje", afskaaret, "er afskåret"},
    };
    const QByteArray original = bytes(QStringLiteral("status.dat"));
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        skrivIStedet(QStringLiteral("status.dat"), t.bytes);
        for (const QString& navn : QDir(mappe).entryList({QStringLiteral("beskadiget_*")}))
            QFile::remove(mappe + navn);
        {
            TRegnskab r;
            ScriptetSvarer nej;
            nej.svar(IDNO);
            EXPECT_FALSE(aabn(r, nej));
            EXPECT_FALSE(nej.spurgt().empty()) << "not named";
            if (!nej.spurgt().empty()) {
                EXPECT_TRUE(nej.spurgt()[0].tekst.contains(QString::fromUtf8(t.hvad))) << nej.spurgt()[0].tekst.toStdString();
            }
            EXPECT_TRUE(bytes(QStringLiteral("status.dat")) == t.bytes) << "Nej wrote";
        }
        TRegnskab r;
        ScriptetSvarer ja;
        ja.svar(IDYES);
        ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').toStdString();
        const QMap<QString, QString> nu = test::LaesNavnVaerdier(mappe + QStringLiteral("status.dat"));
        EXPECT_EQ(nu.value(QStringLiteral("Id")), id);
        EXPECT_EQ(nu.value(QStringLiteral("SidsteSFakID")), QStringLiteral("8"));
        EXPECT_EQ(nu.value(QStringLiteral("SidsteDato")), hel.value(QStringLiteral("SidsteDato")));
        if (QByteArray(t.navn) == "afskåret efter Id") {
            ASSERT_FALSE(ja.spurgt().empty());
            const QString spurgt = ja.spurgt()[0].tekst;
            for (const QString& n : tabes)
                EXPECT_TRUE(spurgt.contains(n)) << n.toStdString() << ": " << spurgt.toStdString();
            EXPECT_TRUE(spurgt.contains(QStringLiteral("SidsteBF, MomsAfregDato kan ikke findes igen"))) << spurgt.toStdString();
            // What the posting and document files give is found again.
            EXPECT_EQ(nu.value(QStringLiteral("SidsteFaktura")), QStringLiteral("13"));
            EXPECT_EQ(nu.value(QStringLiteral("HoejesteFak")), QStringLiteral("13"));
            EXPECT_EQ(nu.value(QStringLiteral("PostDato")), QStringLiteral("16-03-2025"));
            EXPECT_EQ(r.Egenskaber.SidsteFaktura, QStringLiteral("13"));
        }
        r.Laas.frigiv();
        skrivIStedet(QStringLiteral("status.dat"), original);
    }
}

} // namespace

namespace {

struct UdenSkadeSag {
    int kontoplan;
    const char* debitorgruppe;
};

void PrintTo(const UdenSkadeSag& s, std::ostream* os) {
    *os << "kontoplan " << s.kontoplan;
}

class UdenFalskAlarmTest : public ::testing::TestWithParam<UdenSkadeSag> {
protected:
    test::TempEnvironment env;
    QString mappe;

    bool aabn(TRegnskab& r, ScriptetSvarer& svarer) {
        int version = 0;
        return ForberedAabning(mappe, QString::fromUtf8(kSkadeSaet), false, version, svarer, &r.Adgangskode) &&
               AabnRegnskab(QString::fromUtf8(kSkadeSaet), mappe, false, r, {globals().DataMappe, globals().ProgramVersion},
                            svarer)
                   .aabnet;
    }
    // Opens the set as the window does and fails on any question about damaged files.
    void aabnerUdenSpoergsmaal(const char* hvornaar) {
        SCOPED_TRACE(hvornaar);
        TRegnskab r;
        ScriptetSvarer svarer;
        EXPECT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(svarer.spurgt().empty()) << svarer.beskeder().join(u'|').toStdString();
        for (const auto& s : svarer.spurgt())
            EXPECT_NE(s.titel, QStringLiteral("Beskadigede filer")) << s.tekst.toStdString();
        EXPECT_FALSE(svarer.beskeder().join(u'|').contains(QStringLiteral("beskadiget")))
            << svarer.beskeder().join(u'|').toStdString();
    }
    // One journal line on the debtor 100001, posted as the journal page posts it.
    static void bogfoerDebitor(TRegnskab& r, const char* beloeb) {
        JaTilSvarer svarer({QStringLiteral("Ønsker du at bogføre kassekladden")});
        TKladde& k = r.Kladde;
        // As the main window sets it when the set opens.
        k.Opslag.Samlekonto = [&r](qint64 nr) { return int(SamlekontoForDebKredNr(r.Kort.KortListe, r.IniListe, nr)); };
        k.Celler().setRowCount(2);
        k.Celler().clearRow(1);
        k.SaetCelle(KladdeKolDato, 1, QStringLiteral("15-03-2025"));
        k.SaetCelle(KladdeKolBilag, 1, QStringLiteral("1"));
        k.SaetCelle(KladdeKolTekst, 1, QStringLiteral("Indbetaling"));
        k.SaetCelle(k.Kol().Afstem, 1, QStringLiteral("Bank, driftskonto"));
        k.SaetCelle(k.Kol().Debet, 1, QString::fromUtf8(beloeb));
        k.SaetCelle(k.Kol().Konto, 1, QStringLiteral("100001"));
        k.NummererRaekker();
        k.GenopbygLinjeSummer();
        ASSERT_TRUE(k.GemKladde(svarer));
        TBogfoeringsKontekst ktx = BogfoeringsKontekst(r, svarer);
        QString fejl;
        ktx.VisFejllinjer = [&fejl](const QString& t) { fejl += t; };
        // As the main window fills the run's hooks: the collective account, the card's balance.
        ktx.SamlekontoForDebKredNr = [&r](quint32 nr) { return SamlekontoForDebKredNr(r.Kort.KortListe, r.IniListe, nr); };
        ktx.OpdaterKortSaldo = [&r](quint32 nr, qint64 beloeb) { OpdaterKortSaldo(r.Kort, nr, beloeb); };
        ASSERT_TRUE(BogfoerKassekladde(ktx)) << svarer.beskeder().join(u'|').toStdString() << fejl.toStdString();
    }
};

// Every set the program writes itself opens without a question about damaged files: new from each
// standard chart, with cards, a group and items, after postings on a debtor (also when the window
// had not yet saved the cards the run changed), after a card was deleted, and after the program's
// own backup and restore.
TEST_P(UdenFalskAlarmTest, TheProgramsOwnSetsOpenWithoutADamageQuestion) {
    globals().DataMappe = env.dataFolder();
    ScriptetSvarer stille;
    TOpretRegnskab v = test::StandardSaet(QString::fromUtf8(kSkadeSaet), env.dataFolder(), 45658, 46022,
                                          QStringLiteral("DKK"));
    v.kontoplanArt = GetParam().kontoplan;
    QString stempel;
    ASSERT_TRUE(OpretRegnskab(v, mappe, stempel, stille));
    {
        QFile f(mappe + QStringLiteral("regnskab.dat"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("Firmanavn=Skade ApS\r\n");
        QFile ini(mappe + QStringLiteral("ini.dat"));
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write("\r\n[GenGrp\\Faste]\r\nId=-1\r\n");
    }
    aabnerUdenSpoergsmaal("ny");
    {
        TRegnskab r;
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer));
        KortLister& k = r.Kort;
        k.KortListe << test::Kortpost({{KfNr, "1"}, {KfNavn, "Kunde"}, {KfDebGruppe, GetParam().debitorgruppe},
                                       {KfDebitornr, "100001"}, {KfDebitor, "1"}, {KfKreditor, "0"}})
                    << test::Kortpost({{KfNr, "2"}, {KfNavn, "Kontakt"}, {KfDebitor, "0"}, {KfKreditor, "0"}});
        k.BrugteKortnr.add(QStringLiteral("1"));
        k.BrugteKortnr.add(QStringLiteral("2"));
        k.BrugteDebKredKonti.add(QStringLiteral("100001"));
        ASSERT_TRUE(GemKortfiler(mappe, QString(), k));
        TKortgrupper grupper;
        grupper.Generelle.push_back({QStringLiteral("Faste"), TGrpMedl{-1, {1, 2}}});
        GemGruppemedlemmer(mappe, grupper);
        GemVarer(mappe, {test::Varepost({{0, QStringLiteral("A1")}}), test::Varepost({{0, QStringLiteral("B2")}})});
    }
    aabnerUdenSpoergsmaal("med kort, gruppe og varer");
    {
        TRegnskab r;
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer));
        bogfoerDebitor(r, "300,00");
        ASSERT_TRUE(GemKortfiler(mappe, QString(), r.Kort));
    }
    aabnerUdenSpoergsmaal("efter bogføring");
    {
        // A second run whose changed balance the window had not yet written when it stopped.
        TRegnskab r;
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
        ASSERT_FALSE(r.Kort.KortListe.isEmpty());
        EXPECT_EQ(HentFelt(r.Kort.KortListe[FindKortVedDebKredNr(r.Kort.KortListe, 100001)], KfDebSaldo),
                  QStringLiteral("300,00"));
        bogfoerDebitor(r, "-125,50");
    }
    aabnerUdenSpoergsmaal("efter bogføring uden gemte kort");
    {
        TRegnskab r;
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer));
        ASSERT_TRUE(SletKortLinje(2, r.Kort));
        ASSERT_TRUE(GemKortfiler(mappe, QString(), r.Kort));
        r.Varer.VareListe.removeLast();
        GemVarer(mappe, r.Varer.VareListe);
        GemGruppemedlemmer(mappe, r.Kort.Grupper);
    }
    aabnerUdenSpoergsmaal("efter sletning");
    {
        const QString ud = env.root() + QStringLiteral("kopier/");
        QDir().mkpath(ud);
        const SaetBackupNavn navn = SaetBackupFilnavn(ud, mappe, QString::fromUtf8(kSkadeSaet));
        TBackupFile bf;
        ASSERT_TRUE(OpretSaetBackup(mappe, navn.arkiv, buFileVer5, 46004.5, bf).ok);
        TBackupFile bf2;
        ScriptetSvarer svarer;
        ASSERT_TRUE(GendanSaetBackup(navn.arkiv, env.dataFolder(), bf2, svarer).ok);
    }
    aabnerUdenSpoergsmaal("efter sikkerhedskopi og gendannelse");

    // A new set copying the cards (not the debtor records) of this one, whose card has a balance:
    // the copy's cards start from its own records, and its first posting is no damage.
    TOpretRegnskab kopi = v;
    kopi.navn = QStringLiteral("Kopi ApS");
    kopi.kildeMappe = mappe;
    kopi.kontoplanArt = KontoplanKopi;
    kopi.kartotek = true;
    QString kopiMappe;
    ASSERT_TRUE(OpretRegnskab(kopi, kopiMappe, stempel, stille));
    ASSERT_EQ(KortFelter(test::LaesTekstlinjer(kopiMappe + QStringLiteral("kartotek.dat")).value(0)).at(KfDebSaldo),
              QStringLiteral("300,00"));
    mappe = kopiMappe;
    aabnerUdenSpoergsmaal("kopi med kort");
    {
        TRegnskab r;
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer));
        const int kort = FindKortVedDebKredNr(r.Kort.KortListe, 100001);
        ASSERT_GE(kort, 0);
        EXPECT_EQ(HentFelt(r.Kort.KortListe[kort], KfDebSaldo), QStringLiteral("0,00"));
        bogfoerDebitor(r, "1.250,00");
        ASSERT_TRUE(GemKortfiler(mappe, QString(), r.Kort));
        EXPECT_EQ(HentFelt(r.Kort.KortListe[kort], KfDebSaldo), QStringLiteral("1.250,00"));
    }
    aabnerUdenSpoergsmaal("kopi med kort efter bogføring");
}

INSTANTIATE_TEST_SUITE_P(Kontoplaner, UdenFalskAlarmTest,
                         ::testing::Values(UdenSkadeSag{KontoplanStandard, "Kunder"},
                                           UdenSkadeSag{KontoplanForening, "Medlemmer"}));

} // namespace

namespace {

// The VAT codes the posted lines use are kept with the set by the posting run, in its own status
// write: the opening names a code moms.dat lacks from them, without reading the journal archive.
// A set whose status.dat does not hold them (an older version's) is checked from the archive, and
// its next run stores the archive's codes with its own.
TEST_F(KortVareSkadeTest, PostedVatCodesAreKeptWithTheSetAndTheArchiveReadOnlyWithoutThem) {
    const QString statusfil = mappe + QStringLiteral("status.dat");
    const auto brugte = [&] {
        return TArkivMomskoder::fraVaerdi(test::LaesNavnVaerdier(statusfil).value(kArkivMomskoderNoegle)).koder();
    };
    const auto udenNoeglen = [&] {
        NavnVaerdiListe s = NavnVaerdiListe::laes(statusfil);
        s.saetVaerdi(kArkivMomskoderNoegle, QString());
        s.gem(statusfil);
    };
    const auto tilArkivet = [&](const QString& kode) {
        QFile f(mappe + QStringLiteral("kladder.dat"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("45731,9,\"Gammel linje\",\"Bank, driftskonto\",\"100,00\",11100," + kode.toLatin1() + ",,0,\r\n");
    };
    const auto momsfund = [&] {
        for (const TSaetfilSkade& s : FindStatusOgMomsSkader(mappe))
            if (QFileInfo(s.fil).fileName() == QLatin1String("moms.dat")) return s.hvad;
        return QString();
    };
    ASSERT_EQ(brugte(), (QStringList{QStringLiteral("U25"), QStringLiteral("I25")}));
    // A code of moms.dat the set-up's run did not use, posted by an older version that kept no codes.
    const QByteArray moms = bytes(QStringLiteral("moms.dat"));
    QString anden;
    QByteArray udenAnden;
    for (const QByteArray& l : moms.split('\n')) {
        const QString kode = HentFelt(QString::fromLatin1(l), 0).trimmed();
        if (anden.isEmpty() && !kode.isEmpty() && kode != QLatin1String("U25") && kode != QLatin1String("I25"))
            anden = kode;
        else if (!l.isEmpty())
            udenAnden += l + '\n';
    }
    ASSERT_FALSE(anden.isEmpty());
    udenNoeglen();
    tilArkivet(anden);
    EXPECT_EQ(momsfund(), QString());
    {
        TRegnskab r;
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
        ASSERT_TRUE(bogfoer(r));
        r.Laas.frigiv();
    }
    EXPECT_EQ(brugte(), (QStringList{QStringLiteral("U25"), QStringLiteral("I25"), anden}));

    // moms.dat without that code: named from the kept codes, which are those of the archive as it
    // stands (a code changed in place, the size kept, is not looked for).
    skrivIStedet(QStringLiteral("moms.dat"), udenAnden);
    const QByteArray arkiv = bytes(QStringLiteral("kladder.dat"));
    const qsizetype u25 = arkiv.lastIndexOf(",U25,");
    ASSERT_GE(u25, 0);
    skrivIStedet(QStringLiteral("kladder.dat"), QByteArray(arkiv).replace(u25, 5, ",Q25,"));
    const QString medNoegle = momsfund();
    EXPECT_TRUE(medNoegle.contains(QStringLiteral("momskoderne %1 er brugt i bogførte kassekladdelinjer (kladder.dat)")
                                       .arg(anden)))
        << medNoegle.toStdString();
    EXPECT_FALSE(medNoegle.contains(QStringLiteral("Q25"))) << medNoegle.toStdString();
    skrivIStedet(QStringLiteral("kladder.dat"), arkiv);
    // An archive grown behind the kept codes' back (a program that does not keep them posted) is
    // read again, and its new code is named.
    tilArkivet(QStringLiteral("X99"));
    const QString grown = momsfund();
    EXPECT_TRUE(grown.contains(QStringLiteral("momskoderne %1, X99 er brugt").arg(anden))) << grown.toStdString();
    udenNoeglen();
    const QString fraArkivet = momsfund();
    EXPECT_TRUE(fraArkivet.contains(QStringLiteral("momskoderne %1, X99 er brugt").arg(anden))) << fraArkivet.toStdString();
}

// A set whose kept codes do not hold (an older version posted into it): the opening reads the
// archive once and keeps its codes with its size, so the next one goes by them; the next run
// adds its own to them.
TEST_F(KortVareSkadeTest, TheOpeningKeepsTheArchivesCodesItHadToRead) {
    const QString statusfil = mappe + QStringLiteral("status.dat");
    const auto noegler = [&] { return test::LaesNavnVaerdier(statusfil); };
    // A line an older version posted, with a code of moms.dat the set-up's run did not use.
    QString anden;
    for (const QByteArray& l : bytes(QStringLiteral("moms.dat")).split('\n')) {
        const QString kode = HentFelt(QString::fromLatin1(l), 0).trimmed();
        if (!kode.isEmpty() && kode != QLatin1String("U25") && kode != QLatin1String("I25")) {
            anden = kode;
            break;
        }
    }
    ASSERT_FALSE(anden.isEmpty());
    {
        QFile f(mappe + QStringLiteral("kladder.dat"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("45731,9,\"Gammel linje\",\"Bank, driftskonto\",\"100,00\",11100," + anden.toLatin1() + ",,0,\r\n");
    }
    const QStringList alle{QStringLiteral("U25"), QStringLiteral("I25"), anden};
    // Older sets: the key without its size, or no key at all.
    for (const bool medKoder : {true, false}) {
        SCOPED_TRACE(medKoder ? "koder uden størrelse" : "ingen koder");
        NavnVaerdiListe s = NavnVaerdiListe::laes(statusfil);
        if (!medKoder) s.saetVaerdi(kArkivMomskoderNoegle, QString());
        s.saetVaerdi(kArkivMomskoderStoerrelseNoegle, QString());
        s.gem(statusfil);
        TRegnskab r;
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
        r.Laas.frigiv();
        EXPECT_EQ(TArkivMomskoder::fraVaerdi(noegler().value(kArkivMomskoderNoegle)).koder(), alle);
        EXPECT_EQ(noegler().value(kArkivMomskoderStoerrelseNoegle),
                  QString::number(QFileInfo(mappe + QStringLiteral("kladder.dat")).size()));
    }
    // The run after it goes by them and adds its codes and the archive's new size.
    {
        TRegnskab r;
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer));
        ASSERT_TRUE(bogfoer(r));
        r.Laas.frigiv();
    }
    EXPECT_EQ(TArkivMomskoder::fraVaerdi(noegler().value(kArkivMomskoderNoegle)).koder(), alle);
    EXPECT_EQ(noegler().value(kArkivMomskoderStoerrelseNoegle),
              QString::number(QFileInfo(mappe + QStringLiteral("kladder.dat")).size()));
}

// An item file no version recorded, found whole by the documents' item lines, is recorded as it
// stands: the documents' lines are not read for it again, and a cut the documents cannot show (an
// item no document names) is named from the record.
TEST_F(KortVareSkadeTest, AnItemFileFoundWholeIsRecorded) {
    ordreMedVarer({"A1"});
    glemFilkontrol();
    {
        TRegnskab r;
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(svarer.spurgt().empty());
        r.Laas.frigiv();
    }
    EXPECT_FALSE(test::LaesNavnVaerdier(mappe + QStringLiteral("status.dat"))
                     .value(FilkontrolNoegle(QStringLiteral("varer.dat")))
                     .isEmpty());
    const QByteArray varer = bytes(QStringLiteral("varer.dat"));
    const qsizetype c3 = varer.indexOf("C3,");
    ASSERT_GT(c3, 0);
    skrivIStedet(QStringLiteral("varer.dat"), varer.left(c3));
    TRegnskab r;
    ScriptetSvarer svarer;
    EXPECT_FALSE(aabn(r, svarer));
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_TRUE(svarer.spurgt()[0].tekst.contains(QStringLiteral("varer.dat er beskadiget: filen er afkortet til")))
        << svarer.spurgt()[0].tekst.toStdString();
}

} // namespace
