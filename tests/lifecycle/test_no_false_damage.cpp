// What the program wrote, or another copy of it or an older version, is no damage: the set opens
// without a question about its card, item and group files, whatever texts and control characters
// were typed, pasted or imported into them.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "cards_items/card_groups.h"
#include "cards_items/forms/frm_kort.h"
#include "cards_items/forms/frm_vare.h"
#include "cards_items/item_edit.h"
#include "cards_items/item_records.h"
#include "common/fixture.h"
#include "common/order_fixture.h"
#include "common/record_fixtures.h"
#include "common/saetfiler.h"
#include "common/standard_set.h"
#include "foundation/comma_text.h"
#include "documents/document_files.h"
#include "documents/orders.h"
#include "foundation/faktura_rec.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/journal.h"
#include "ledger/journal_documents.h"
#include "ledger/posting_journal.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/backup_archive.h"
#include "lifecycle/backup_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/open_set.h"
#include "sets/set_file_check.h"
#include "lifecycle/skade_fixture.h"

using namespace kvist;
using kvist::test::KortVareSkadeTest;
using kvist::test::kSkadeSaet;

namespace {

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
        gendan(hel);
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
