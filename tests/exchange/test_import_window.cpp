// The import launchers of the main window as a user meets them: journal lines imported with a
// saved definition through "Kladdeposter...", the hook run once, the chart import refused in a set
// with postings, cards, items, prices, and orders through "Ordrer/fakturaer..."; Enter in the
// mapping grid of every kind.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "common/dialog_svarer.h"
#include "cards_items/card_file.h"
#include "cards_items/card_lists.h"
#include "cards_items/forms/frm_grupper.h"
#include "cards_items/forms/frm_kortvalg.h"
#include "cards_items/forms/frm_lageraendring.h"
#include "cards_items/item_records.h"
#include "cards_items/stock_adjustment.h"
#include "common/record_fixtures.h"
#include "documents/document_files.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/controls/impstringgrid.h"
#include "sets/set_files.h"
#include "exchange/forms/frm_import.h"
#include "exchange/import_definitions.h"
#include "exchange/import_kinds.h"
#include "foundation/codepage.h"
#include "ledger/journal.h"
#include "shell/forms/page_pictures.h"
#include "shell/vindue_fixture.h"

namespace kvist {
namespace {

// Runs the imports from the main window's actions to the stored result. A test first writes the
// set's files and import definitions to disk, and then opens the window, so that they are there
// when the set is loaded. The import dialog is modal and holds up the call that opens it, so the
// code answering it is installed as a ModalSvarer beforehand; message boxes are answered and
// recorded by a ScriptetSvarer in the same way. When the dialog is gone, the set in memory, the
// files and the messages are compared with what the source should give.
class ImportVindueTest : public test::HovedvindueTest {
protected:
    void TearDown() override {
        // A journal import leaves lines that are not saved, so the window is closed without saving
        // before the base class takes down the rest.
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }
};

// "Kartotekskort..." on the card page: 1,000 cards of which 10 look like stored ones; the first
// duplicate updates its card, the second is created anyway, the third is skipped with "the same
// for the rest", so the last seven are skipped without a question. The cards are written at once
// with their debtor numbers and shown as the import's result.
TEST_F(ImportVindueTest, AThousandCardsWithTenDuplicates) {
    const QString mappe = lavRegnskab(QStringLiteral("Kortfirma"));
    QByteArray kort;
    for (int i = 1; i <= 10; ++i)
        kort += QStringLiteral("%1,\"Gammel %1\",,,,,,,,,,,,,,,,,,,,0,0\r\n").arg(i).toLatin1();
    env.writeFile(QStringLiteral("data/1/kartotek.dat"), kort);
    // The number files are built again from the cards at opening.
    QFile::remove(mappe + QStringLiteral("kortnr.dat"));
    QFile::remove(mappe + QStringLiteral("dkkonti.dat"));
    QByteArray csv;
    // The first ten names differ from the stored ones in letter case, "gammel 1" against "Gammel
    // 1", and still count as duplicates. The other 990 match nothing.
    for (int i = 1; i <= 1000; ++i)
        csv += (i <= 10 ? QStringLiteral("gammel %1;%1@gammel.dk\r\n").arg(i)
                        : QStringLiteral("Ny kunde %1;ny%1@firma.dk\r\n").arg(i))
                   .toLatin1();
    const QString fil = env.writeFile(QStringLiteral("kort.csv"), csv);
    TImportDefinition d;
    d.Fil = fil;
    d.Afgraenser = 1;
    d.Citationstegn = false; // the names hold blanks
    d.Felt3 = QStringLiteral("Kunder");
    d.Option = ImportOptionstreng(0, QStringLiteral("0"));
    // The position in the list is the target column and the text is the source field, counted from
    // 1; an empty text leaves the column unmapped. Here column 1, the name, comes from field 1 and
    // column 8 from field 2.
    d.Kolonner = {QString(), QStringLiteral("1"), QString(), QString(), QString(), QString(), QString(), QString(),
                  QStringLiteral("2")};
    GemImportDefinition(mappe, ImportKartotek, QStringLiteral("Kunder"), ImportDefinitionTekst(ImportKartotek, d));
    // Names the definition the dialog starts with. The answer below chooses none, and yet it finds
    // the group "Kunder" filled in from the one stored above.
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("KartotekImport"), QStringLiteral("Kunder"));

    startMedSaet1();
    ASSERT_TRUE(visVindue());
    window->VisSide(4, true);
    QAction* importer = handling("actImportKartotek");
    ASSERT_NE(importer, nullptr);
    // The state of the action may follow the change of page a little later, so it is waited for,
    // at most two seconds, before it is used.
    ASSERT_TRUE(QTest::qWaitFor([&] { return importer->isEnabled() && importer->isVisible(); }, 2000));
    EXPECT_EQ(importer->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));

    // The lists sorted by number: the imported index follows that order.
    const std::pair<int, bool> sortering{globals().ListeSortKolonne, globals().ListeSortFaldende};
    globals().ListeSortKolonne = 1;
    globals().ListeSortFaldende = false;
    std::vector<int> svar = {DubletRet, DubletOpret, DubletSpring};
    int spurgt = 0;
    QString gruppe;
    // Has to stand before the action is triggered, since trigger() does not return until the
    // dialog is closed. The answer gets each modal window in turn and passes over those that are
    // no TfrmImport.
    test::ModalSvarer dialog([&](QWidget* modal) {
        auto* dlg = qobject_cast<TfrmImport*>(modal);
        if (!dlg) return;
        gruppe = dlg->txtGruppe->text();
        // Takes the place of the question about a duplicate, so no second window opens, and the
        // list of windows shown holds the import dialog alone.
        dlg->SpoergDublet = [&](const TKortDublet&, bool& gentag) {
            // Read before spurgt is counted up on the next line, so the third question, with
            // spurgt at 2, is the one answered for the rest. A fourth question would run past the
            // three answers and make at() throw.
            gentag = spurgt == 2;
            return svar.at(size_t(spurgt++));
        };
        dlg->btnOK->click();
    });
    importer->trigger();
    // Put back ahead of the ASSERT further down, which would leave the test early if it failed.
    globals().ListeSortKolonne = sortering.first;
    globals().ListeSortFaldende = sortering.second;
    EXPECT_EQ(dialog.vist, QStringList{QStringLiteral("kvist::TfrmImport")});
    EXPECT_EQ(gruppe, "Kunder");
    EXPECT_EQ(spurgt, 3);
    EXPECT_TRUE(window->AktuelSide()->Infolinje().contains("Resultat af import"))
        << window->AktuelSide()->Infolinje().toStdString();

    const KortLister& k = window->regnskab().Kort;
    // The 10 stored cards, 1 duplicate created anyway and 990 new ones make 1,001. The result of
    // the import counts the updated card as well but not the eight skipped: 1 + 1 + 990 = 992.
    ASSERT_EQ(k.KortListe.size(), 10 + 1 + 990);
    EXPECT_EQ(k.KortSoegeresultat.size(), 992);
    const QStringList opdateret = KortFelter(k.KortSoegeresultat.at(0));
    // The updated card keeps its number 1 but takes the spelling of the source. It had no debtor
    // number before and gets the first one, 100001; the 992 cards of the result then run to
    // 100992.
    EXPECT_EQ(opdateret.at(0), "1");
    EXPECT_EQ(opdateret.at(1), "gammel 1");
    EXPECT_EQ(opdateret.at(19), "100001");
    EXPECT_EQ(KortFelter(k.KortSoegeresultat.at(1)).at(0), "11") << "the created duplicate of card 2";
    EXPECT_EQ(KortFelter(k.KortSoegeresultat.last()).at(19), "100992");
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(KortFelter(k.KortListe.at(i)).at(0), QString::number(i + 1)) << "in number order";
    // Written at once: the cards and the number files.
    EXPECT_EQ(QString::fromLatin1(test::laesFil(mappe + QStringLiteral("kartotek.dat"))).count(QStringLiteral("\r\n")), 1001);
    EXPECT_TRUE(QString::fromLatin1(test::laesFil(mappe + QStringLiteral("dkkonti.dat"))).contains(QStringLiteral("100992")));
}

// The card import's debtor group is checked before the settings are offered for saving; the group
// is given by its chooser only (typing into its box does nothing).
TEST_F(ImportVindueTest, TheCardGroupIsCheckedFirstAndChosenByItsButton) {
    const QString mappe = lavRegnskab(QStringLiteral("Kortfirma"));
    const QString fil = env.writeFile(QStringLiteral("kort.csv"), "Ny kunde;ny@firma.dk\r\n");
    TImportDefinition d;
    d.Fil = fil;
    d.Afgraenser = 1;
    d.Citationstegn = false;
    // Felt3 is left empty in this definition, which is why the group box is empty when the dialog
    // opens.
    d.Option = ImportOptionstreng(0, QStringLiteral("0")); // debtors, no group yet
    d.Kolonner = {QString(), QStringLiteral("1"), QString(), QString(), QString(), QString(), QString(), QString(),
                  QStringLiteral("2")};
    GemImportDefinition(mappe, ImportKartotek, QStringLiteral("Kunder"), ImportDefinitionTekst(ImportKartotek, d));
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("KartotekImport"), QStringLiteral("Kunder"));
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    window->VisSide(4, true);
    QAction* importer = handling("actImportKartotek");
    ASSERT_TRUE(QTest::qWaitFor([&] { return importer->isEnabled() && importer->isVisible(); }, 2000));

    QStringList beskeder;
    test::ModalSvarer dialog([&](QWidget* modal) {
        auto* dlg = qobject_cast<TfrmImport*>(modal);
        if (!dlg) return;
        EXPECT_EQ(dlg->txtGruppe->text(), "");
        // Presses OK with a fresh script of answers and adds the messages met to beskeder. The
        // installer is declared after the script and so destroyed before it, which keeps each
        // script to its own key press.
        const auto ok = [&](std::initializer_list<int> svar) {
            ScriptetSvarer s;
            for (int v : svar) s.svar(v);
            InstalleretSvarer installeret(s);
            QTest::keyClick(dlg->btnOK, Qt::Key_Space);
            beskeder << s.beskeder();
        };
        // With no group given, OK ends in one message. The dialog stays open and puts the focus in
        // the box that has to be filled, without having asked about saving.
        ok({IDOK});
        EXPECT_EQ(dlg->focusWidget(), dlg->txtGruppe);
        QTest::keyClicks(dlg->txtGruppe, QStringLiteral("Kunder"));
        EXPECT_EQ(dlg->txtGruppe->text(), "");
        // The group button opens its chooser while the key press is still being handled, so this
        // answer must be in place first. It takes the chooser over from the outer one, whose list
        // at the end names the import dialog alone.
        test::ModalSvarer vaelger([&](QWidget* w) {
            auto* g = qobject_cast<TfrmGrupper*>(w);
            if (!g) return;
            const auto fundet = g->lstGrupper->findItems(QStringLiteral("Kunder"), Qt::MatchExactly);
            ASSERT_FALSE(fundet.isEmpty());
            g->lstGrupper->setFocus();
            g->lstGrupper->setCurrentItem(fundet.front());
            QTest::keyClick(g->lstGrupper, Qt::Key_Return);
        });
        dlg->btnGruppe->setFocus();
        QTest::keyClick(dlg->btnGruppe, Qt::Key_Space);
        EXPECT_EQ(vaelger.vist, QStringList{QStringLiteral("kvist::TfrmGrupper")});
        EXPECT_EQ(dlg->txtGruppe->text(), "Kunder");
        ok({IDNO}); // the settings are not saved; the import runs
    });
    importer->trigger();
    EXPECT_EQ(dialog.vist, QStringList{QStringLiteral("kvist::TfrmImport")});
    // Guards the two messages compared next. Further messages from the import itself are allowed,
    // so only the first two and their order are fixed.
    ASSERT_GE(beskeder.size(), 2) << beskeder.join('|').toStdString();
    EXPECT_EQ(beskeder.mid(0, 2), (QStringList{"Der skal angives en Debitorgruppe.",
                                               "Ønsker du at gemme importindstillingerne?"}));
    const KortLister& k = window->regnskab().Kort;
    ASSERT_EQ(k.KortListe.size(), 1) << beskeder.join('|').toStdString();
    EXPECT_EQ(KortFelter(k.KortListe.at(0)).at(1), "Ny kunde");
    // The group picked in the dialog is stored in field 10 of the new card, although the source
    // has no such column.
    EXPECT_EQ(KortFelter(k.KortListe.at(0)).at(10), "Kunder");
}

TEST_F(ImportVindueTest, JournalLinesWithASavedDefinitionGoBeforeTheEmptyRow) {
    // The clock is set before the set is made, so the outcome does not depend on the day the test
    // is run.
    setNowForTests(EncodeDate(2025, 6, 30) + EncodeTime(14, 30, 0));
    const QString mappe = lavRegnskab(QStringLiteral("Importfirma"));
    // Written in Windows-1252, since a source without a byte-order mark is read in that code page;
    // the letters in "Ændret" depend on it.
    const QString csv = env.writeFile(QStringLiteral("bank.csv"),
                                      toAnsi(QStringLiteral("Dato;Bilag;Tekst;Konto;Beløb\r\n"
                                                            "02-06-2025;1;Kontantsalg;58000;-1.000,00\r\n"
                                                            "02-06-2025;1;Kontantsalg;11100;1.000,00\r\n"
                                                            "03-06-2025;2;Ændret pris;11100;-12,50\r\n")));
    // The definition "Bank": semicolon without text qualifier (the texts hold blanks), one line
    // skipped, "Minus til Debet", the signed amount mapped to debit and credit.
    TImportDefinition d;
    d.Fil = csv;
    d.Afgraenser = 1;
    d.Citationstegn = false;
    // The first argument is the number of lines to skip, here the heading; the second holds the
    // options of the kind of import, one character each.
    d.Option = ImportOptionstreng(1, QStringLiteral("001"));
    // Source field 5 is given twice, for debit and for credit, and its sign decides which of them
    // is filled. With minus to debit, -1.000,00 becomes 1.000,00 in debit and 1.000,00 becomes the
    // same amount in credit.
    d.Kolonner = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QString(),
                  QStringLiteral("5"), QStringLiteral("5"), QString(), QString(), QString()};
    GemImportDefinition(mappe, ImportKladde, QStringLiteral("Bank"), ImportDefinitionTekst(ImportKladde, d));
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("KladdeImport"), QStringLiteral("Bank"));
    // The script adds a line each time it runs, so the file shows how often it ran and not just
    // that it did. Its relative path ends up in the set's folder, which must therefore be its
    // working directory.
    const QString hook = env.writeFile(QStringLiteral("data/1/kvistbatch.sh"),
                                       QByteArray("#!/bin/sh\necho importeret >> markering.txt\n"));
    QFile::setPermissions(hook, QFile::permissions(hook) | QFileDevice::ExeOwner);

    startMedSaet1();
    ASSERT_TRUE(visVindue());
    visKladdesiden();
    TKladde& kladde = window->kladde();
    // A line typed by hand, there to show where the imported ones are put: they take rows 1 to 3
    // and this one moves to row 4.
    kladde.SaetCelle(KladdeKolTekst, 1, QStringLiteral("Skrevet før"));
    ASSERT_EQ(kladde.AntalLinjer(), 1);

    // Starts at a value the dialog cannot report, so an answer that was not called is not mistaken
    // for an empty preview.
    int vist = -1;
    test::ModalSvarer svar([&](QWidget* modal) {
        auto* dlg = qobject_cast<TfrmImport*>(modal);
        if (!dlg) return;
        vist = dlg->VisteRaekker();
        dlg->btnOK->click();
    });
    QAction* importer = handling("actImportKladde");
    ASSERT_NE(importer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return importer->isEnabled(); }, 2000));
    importer->trigger();
    EXPECT_EQ(svar.vist, QStringList{QStringLiteral("kvist::TfrmImport")});
    EXPECT_EQ(vist, 3);

    ASSERT_EQ(kladde.AntalLinjer(), 4);
    const KladdeKolonner k = kladde.Kol();
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 1), QStringLiteral("Kontantsalg"));
    EXPECT_EQ(kladde.Celle(k.Debet, 1), QStringLiteral("1.000,00"));
    EXPECT_EQ(kladde.Celle(k.Kredit, 2), QStringLiteral("1.000,00"));
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 3), QStringLiteral("Ændret pris"));
    EXPECT_EQ(kladde.Celle(k.Debet, 3), QStringLiteral("12,50"));
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 4), QStringLiteral("Skrevet før"));
    EXPECT_TRUE(kladde.Aendret());
    // The sums are held beside the lines, one for each, and have to grow together with them.
    EXPECT_EQ(kladde.KladdeLinjeSummer.size(), 4u);
    // The hook runs as its own process and may still be at work. Waiting for the line break avoids
    // reading a line half written; the comparison below then shows that it ran once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::laesFil(mappe + QStringLiteral("markering.txt")).endsWith('\n'); }, 5000));
    EXPECT_EQ(test::laesFil(mappe + QStringLiteral("markering.txt")), QByteArray("importeret\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actGem")->isEnabled(); }, 2000));
}

// The chart import stays enabled in such a set and is refused with a message when it is chosen,
// not by a greyed menu item.
TEST_F(ImportVindueTest, ChartImportIsRefusedInASetWithPostingsWhileTheOtherKindsWork) {
    setNowForTests(EncodeDate(2025, 6, 30) + EncodeTime(14, 30, 0));
    // Two postings of opposite amounts, so they balance and the set counts as one with entries.
    lavRegnskab(QStringLiteral("Bogført"), {kontantsalg(11100, -100000), kontantsalg(58000, 100000)});
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    visKladdesiden();
    QAction* kontoplan = handling("actImportKontoplan");
    ASSERT_TRUE(QTest::qWaitFor([&] { return kontoplan->isEnabled(); }, 2000));
    EXPECT_TRUE(handling("actImportVarer")->isEnabled());
    EXPECT_TRUE(handling("actImportFaktura")->isEnabled());
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    kontoplan->trigger();
    EXPECT_EQ(svar.beskeder(),
              QStringList{QStringLiteral("Du kan ikke importere en kontoplan til et regnskab, hvor der allerede er bogført poster.")});
}

// A stored item for the window tests: number, name, group, sales price; purchase and sales item.
QString importVindueVare(const QString& nr, const QString& navn, const QString& gruppe, const QString& salgspris) {
    // An item has 32 fields, so all of them are laid out empty and those that matter are set by
    // their index. Field 31 is the last.
    QStringList f(32);
    f[0] = nr;
    f[1] = navn;
    f[3] = salgspris;
    f[8] = gruppe;
    f[31] = QStringLiteral("110");
    return SkrivKommatekst(f);
}

// "Varer..." with Ctrl+I on the items page and a saved definition: existing items overwritten in
// the mapped fields, new ones added, a group created in the spelling met, the missing account told
// after the import, and the items written at once.
TEST_F(ImportVindueTest, ItemsWithASavedDefinitionFromTheItemsPage) {
    const QString mappe = lavRegnskab(QStringLiteral("Varefirma"));
    env.writeFile(QStringLiteral("data/1/varer.dat"),
                  toAnsi(importVindueVare(QStringLiteral("100"), QStringLiteral("Gammel skrue"), QStringLiteral("Jern"),
                                          QStringLiteral("5,00")) +
                         QStringLiteral("\r\n")));
    SkrivRegnskabVaerdiIMappe(mappe, QStringLiteral("Varegrupper"), QStringLiteral("Jern"));
    // Each data line has its own purpose: 100 exists and has a doubled quote in its name, 200 is
    // new with an unknown group and an account missing from the chart, and the last has no number
    // and is to be dropped.
    const QString fil = env.writeFile(
        QStringLiteral("varer.csv"),
        toAnsi(QStringLiteral("Nr;Navn;Gruppe;Pris;Konto\r\n"
                              "100;\"Skrue 5\"\" lang\";Jern;12,50;\r\n"
                              "200;Søm;Beslag;0,75;9999\r\n"
                              ";Uden nummer;Beslag;1,00;\r\n")));
    TImportDefinition d;
    d.Fil = fil;
    d.Afgraenser = 1;
    // The three characters are, in order, overwrite existing items, purchase item and sales item,
    // as the check boxes read below confirm: on, off, on.
    d.Option = ImportOptionstreng(1, QStringLiteral("101"));
    d.Kolonner = {QStringLiteral("1"), QStringLiteral("2"), QString(), QStringLiteral("3"), QStringLiteral("4"),
                  QStringLiteral("5")};
    GemImportDefinition(mappe, ImportVarer, QStringLiteral("Leverandør"), ImportDefinitionTekst(ImportVarer, d));
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("VareImport"), QStringLiteral("Leverandør"));

    startMedSaet1();
    ASSERT_TRUE(visVindue());
    // Keys are sent to the window as a user would press them, and shortcuts need it to be the
    // active one.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_6, Qt::ControlModifier);
    ASSERT_EQ(window->AktuelSide()->objectName(), "panVarer");
    QAction* importer = handling("actImportVarer");
    ASSERT_TRUE(QTest::qWaitFor([&] { return importer->isEnabled() && importer->isVisible(); }, 2000));
    EXPECT_EQ(importer->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));

    ScriptetSvarer beskeder;
    InstalleretSvarer installeret(beskeder);
    int vist = -1;
    // Each starts as the opposite of what is expected, so the checks fail if the dialog was not
    // answered.
    bool overskriv = false, koeb = true, salg = false;
    test::ModalSvarer dialog([&](QWidget* modal) {
        auto* dlg = qobject_cast<TfrmImport*>(modal);
        if (!dlg) return;
        vist = dlg->VisteRaekker();
        overskriv = dlg->chkOverskrivVarer->isChecked();
        koeb = dlg->chkKoeb->isChecked();
        salg = dlg->chkSalg->isChecked();
        QTest::keyClick(dlg->btnOK, Qt::Key_Space);
    });
    QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);
    // Waits for the dialog to have been shown and to be gone again; either condition alone could
    // hold before the import has finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.vist.isEmpty() && !QApplication::activeModalWidget(); }, 5000));
    EXPECT_EQ(dialog.vist, QStringList{QStringLiteral("kvist::TfrmImport")});
    // Three data lines follow the heading, but the preview counts two, the same two that end up
    // among the items.
    EXPECT_EQ(vist, 2);
    EXPECT_TRUE(overskriv);
    EXPECT_FALSE(koeb);
    EXPECT_TRUE(salg);
    // Both remarks come in one message after the import. Item 200 is still imported, without its
    // account, while the line with no number is left out.
    EXPECT_EQ(beskeder.beskeder(),
              QStringList{QStringLiteral("1 varer indeholdt ikke varenummer og blev derfor ikke importeret.\r\r"
                                         "1 varer havde angivet en varesalgs- eller varekøbskonto, som ikke findes i "
                                         "kontoplanen. Disse varer blev importeret uden kontonumre.\rOpret de manglende "
                                         "konti, 9999,  i kontoplanen for at importere varerne med kildefilens "
                                         "kontonumre.")});

    const QStringList& varer = window->regnskab().Varer.VareListe;
    ASSERT_EQ(varer.size(), 2);
    const QStringList skrue = LeesKommatekst(varer.at(FindVare(varer, QStringLiteral("100"))));
    EXPECT_EQ(skrue.at(1), QStringLiteral("Skrue 5\" lang"));
    EXPECT_EQ(skrue.at(3), QStringLiteral("12,50"));
    EXPECT_EQ(skrue.at(8), QStringLiteral("Jern"));
    // The stored value was 110. Its first two characters now follow the check boxes, purchase off
    // and sales on, because existing items are overwritten.
    EXPECT_EQ(skrue.at(31), QStringLiteral("011"));
    EXPECT_EQ(HentFelt(varer.at(FindVare(varer, QStringLiteral("200"))), 8), QStringLiteral("Beslag"));
    // Written at once, the new group with them.
    EXPECT_EQ(LaesVaregrupper(mappe), (QStringList{QStringLiteral("Beslag"), QStringLiteral("Jern")}));
    const QByteArray fil2 = test::laesFil(mappe + QStringLiteral("varer.dat"));
    EXPECT_EQ(fil2.count("\r\n"), 2);
    EXPECT_TRUE(fil2.contains(toAnsi(QStringLiteral("Søm"))));
}

// "Leverandør:" in the item import picks the supplier among the creditor cards: the field takes the
// chosen card's number, and every imported item gets it as its supplier.
TEST_F(ImportVindueTest, TheItemsSupplierIsPickedAmongTheCreditors) {
    const QString mappe = lavRegnskab(QStringLiteral("Varefirma"));
    // Creditor cards: the creditor number is in field 20 and field 22 is 1. The debtor cards of
    // the order test use field 19 and the value 0 instead.
    env.writeFile(QStringLiteral("data/1/kartotek.dat"),
                  toAnsi(test::Kortpost({{0, "5001"}, {1, "Møbelhuset Lind ApS"}, {11, "Leverandører"}, {20, "200200"}, {22, "1"}}) +
                         QStringLiteral("\r\n") +
                         test::Kortpost({{0, "5002"}, {1, "Leverandør 01"}, {11, "Leverandører"}, {20, "200201"}, {22, "1"}}) +
                         QStringLiteral("\r\n")));
    QFile::remove(mappe + QStringLiteral("kortnr.dat"));
    QFile::remove(mappe + QStringLiteral("dkkonti.dat"));
    const QString fil = env.writeFile(QStringLiteral("varer.csv"), toAnsi(QStringLiteral("100;Skrue\r\n200;Søm\r\n")));
    TImportDefinition d;
    d.Fil = fil;
    d.Afgraenser = 1;
    // No lines are skipped, since this source has no heading. Existing items are not overwritten,
    // and the new ones are both purchase and sales items.
    d.Option = ImportOptionstreng(0, QStringLiteral("011"));
    d.Kolonner = {QStringLiteral("1"), QStringLiteral("2")};
    GemImportDefinition(mappe, ImportVarer, QStringLiteral("Leverandør"), ImportDefinitionTekst(ImportVarer, d));
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("VareImport"), QStringLiteral("Leverandør"));

    startMedSaet1();
    ASSERT_TRUE(visVindue());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_6, Qt::ControlModifier);
    ASSERT_EQ(window->AktuelSide()->objectName(), "panVarer");
    QAction* importer = handling("actImportVarer");
    ASSERT_TRUE(QTest::qWaitFor([&] { return importer->isEnabled() && importer->isVisible(); }, 2000));

    ScriptetSvarer beskeder;
    InstalleretSvarer installeret(beskeder);
    QString leverandoer;
    bool faerdig = false;
    // One answer serves both windows. The import dialog comes first and opens the picker from its
    // button, and that brings the code back here with a TfrmDebKred.
    test::ModalSvarer dialog([&](QWidget* modal) {
        if (auto* valg = qobject_cast<TfrmDebKred*>(modal)) {
            const QAbstractItemModel* m = valg->lwKort->model();
            // The row is found by name, as its place depends on how the list is sorted.
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, 0).data().toString() == QStringLiteral("Leverandør 01")) {
                    valg->lwKort->setFocus();
                    valg->lwKort->setCurrentIndex(m->index(r, 0));
                    QTest::mouseClick(valg->btnOK, Qt::LeftButton);
                    return;
                }
            // Without the card in the list the picker is closed anyway, so the test goes on to
            // fail instead of hanging.
            valg->reject();
            return;
        }
        auto* dlg = qobject_cast<TfrmImport*>(modal);
        if (!dlg) return;
        // After this answer returns, so the picker the button opens is answered in its turn.
        QTimer::singleShot(0, dlg, [&, dlg] {
            // The click does not return until the picker is closed, so the number read on the next
            // line is the one just chosen.
            QTest::mouseClick(dlg->btnKreditorNr, Qt::LeftButton);
            leverandoer = dlg->txtKreditorNr->text();
            QTest::keyClick(dlg->btnOK, Qt::Key_Space);
            faerdig = true;
        });
    });
    QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);
    // faerdig is set after OK has been pressed, so a moment without an active window before that
    // does not end the wait too early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return faerdig && !QApplication::activeModalWidget(); }, 5000))
        << dialog.vist.join(',').toStdString();
    EXPECT_EQ(dialog.vist, (QStringList{QStringLiteral("kvist::TfrmImport"), QStringLiteral("kvist::TfrmDebKred")}));
    // The field takes the card number from field 0, not the creditor number 200201 in field 20.
    EXPECT_EQ(leverandoer, QStringLiteral("5002"));
    const QStringList& varer = window->regnskab().Varer.VareListe;
    ASSERT_EQ(varer.size(), 2);
    for (const QString& v : varer)
        EXPECT_EQ(HentFelt(v, 10), QStringLiteral("5002")) << v.toStdString();
}

// "Justér priser..." on the items page, then "Import..." (Alt+I) with a stored price definition:
// the file's prices land in the new sales price column of the rows whose numbers match without
// regard to case, and OK in the price dialog stores them; a file with a price that is no amount is
// refused with its file and line named, and the grid keeps what it had.
TEST_F(ImportVindueTest, PricesFromTheAdjustmentDialog) {
    const QString mappe = lavRegnskab(QStringLiteral("Prisfirma"));
    env.writeFile(QStringLiteral("data/1/varer.dat"),
                  toAnsi(importVindueVare(QStringLiteral("ab1"), QStringLiteral("Bolt"), QString(), QStringLiteral("2,00")) +
                         QStringLiteral("\r\n") +
                         importVindueVare(QStringLiteral("B2"), QStringLiteral("Møtrik"), QString(), QStringLiteral("1,00")) +
                         QStringLiteral("\r\n")));
    // "AB1" is to find the item "ab1"; "zz9" matches none and is passed over without a message.
    const QString god = env.writeFile(QStringLiteral("priser.csv"), QByteArray("AB1;3,5\r\nzz9;4\r\n"));
    // The first line is good and the second is not, which shows that the file is taken whole or
    // not at all: the price of AB1 must not reach the grid either.
    const QString daarlig = env.writeFile(QStringLiteral("daarlig.csv"), QByteArray("AB1;3,5\r\nB2;fire\r\n"));
    TImportDefinition d;
    d.Afgraenser = 1;
    d.Kolonner = {QStringLiteral("1"), QStringLiteral("2")};
    // The two definitions differ in the file they name and in nothing else. No status value picks
    // one of them, so the answer below chooses by name.
    for (const auto& [navn, fil] : {std::pair{QStringLiteral("God"), god}, std::pair{QStringLiteral("Daarlig"), daarlig}}) {
        d.Fil = fil;
        GemImportDefinition(mappe, ImportPriser, navn, ImportDefinitionTekst(ImportPriser, d));
    }

    startMedSaet1();
    ASSERT_TRUE(visVindue());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_6, Qt::ControlModifier);
    ASSERT_EQ(window->AktuelSide()->objectName(), "panVarer");
    QAction* juster = handling("actJusterPriser");
    ASSERT_TRUE(QTest::qWaitFor([&] { return juster->isEnabled() && juster->isVisible(); }, 2000));

    ScriptetSvarer beskeder;
    InstalleretSvarer installeret(beskeder);
    // The order in which they are tried, one for each import dialog. Once the list is empty, the
    // price dialog has nothing more to import and is closed with OK.
    QStringList definitioner = {QStringLiteral("Daarlig"), QStringLiteral("God")};
    QStringList titler;
    std::vector<QStringList> gitre; // the new sales prices each time the price dialog is back
    // Called again each time the price dialog comes back from an import, so the windows alternate
    // and the grid is noted three times: at the start, after the refused file and after the good
    // one.
    test::ModalSvarer dialog([&](QWidget* modal) {
        if (auto* pris = qobject_cast<TfrmLagerAendring*>(modal)) {
            QStringList nye;
            // Row 0 holds the headings, so the items start at row 1.
            for (int r = 1; r < pris->isgVarer->RowCount(); ++r)
                nye << pris->isgVarer->Cells(PkSalgNy, r);
            gitre.push_back(nye);
            if (definitioner.isEmpty()) {
                QTest::keyClick(pris->btnOK, Qt::Key_Space);
                return;
            }
            // Chosen before the import is opened, because it decides which prices are brought in;
            // the title "Importér salgspriser, DKK" shows that it took effect.
            pris->optSalg->setChecked(true);
            // A key that opens nothing leaves the price dialog, so the test fails instead of waiting.
            QTimer::singleShot(0, pris, [pris, &titler] {
                // Each import dialog adds its title to the list, so a list longer than before
                // means that the key opened one.
                const qsizetype foer = titler.size();
                pris->activateWindow();
                if (QTest::qWaitForWindowActive(pris)) QTest::keyClick(pris->btnImport, Qt::Key_I, Qt::AltModifier);
                // The mnemonic clicks the button a moment later (animateClick).
                if (!QTest::qWaitFor([&] { return titler.size() > foer; }, 3000)) {
                    ADD_FAILURE() << "Alt+I opened nothing";
                    pris->reject();
                }
            });
            return;
        }
        auto* imp = qobject_cast<TfrmImport*>(modal);
        if (!imp) return;
        titler << imp->windowTitle();
        const QString navn = definitioner.takeFirst();
        imp->cmbImport->setCurrentIndex(imp->cmbImport->findText(navn));
        if (navn == QLatin1String("Daarlig")) {
            // The refusal keeps the dialog open; Esc leaves it.
            QTimer::singleShot(0, imp, [imp] {
                QTest::keyClick(imp->btnOK, Qt::Key_Space);
                QTest::keyClick(imp, Qt::Key_Escape);
            });
            return;
        }
        QTest::keyClick(imp->btnOK, Qt::Key_Space);
    });
    juster->trigger();
    EXPECT_EQ(dialog.vist, (QStringList{QStringLiteral("kvist::TfrmLagerAendring"), QStringLiteral("kvist::TfrmImport"),
                                        QStringLiteral("kvist::TfrmLagerAendring"), QStringLiteral("kvist::TfrmImport"),
                                        QStringLiteral("kvist::TfrmLagerAendring")}));
    EXPECT_EQ(titler, (QStringList{QStringLiteral("Importér salgspriser, DKK"), QStringLiteral("Importér salgspriser, DKK")}));
    ASSERT_EQ(gitre.size(), 3u);
    // The refused file leaves the grid as it was. The good one changes one price, written out from
    // 3,5 to 3,50, and the item missing from the file keeps its own.
    EXPECT_EQ(gitre[0], (QStringList{QStringLiteral("2,00"), QStringLiteral("1,00")}));
    EXPECT_EQ(gitre[1], gitre[0]);
    EXPECT_EQ(gitre[2], (QStringList{QStringLiteral("3,50"), QStringLiteral("1,00")}));
    EXPECT_EQ(beskeder.beskeder(),
              QStringList{QStringLiteral("Filen %1, linje 2: prisen \"fire\" er ikke et gyldigt beløb.\r\n\r\n"
                                         "Der er ikke importeret noget fra filen.")
                              .arg(daarlig)});
    const QStringList& varer = window->regnskab().Varer.VareListe;
    // The item is still found under its stored spelling, "ab1", and has the new price in field 3
    // after OK in the price dialog.
    EXPECT_EQ(HentFelt(varer.at(FindVare(varer, QStringLiteral("ab1"))), 3), QStringLiteral("3,50"));
    EXPECT_EQ(HentFelt(varer.at(FindVare(varer, QStringLiteral("B2"))), 3), QStringLiteral("1,00"));
}

// "Ordrer/fakturaer..." with Ctrl+I on the documents page: a source whose quantity is no amount is
// refused with its file and line and makes nothing; the captions follow the options; the good
// source makes two sales orders of three lines, runs the order hooks and is told.
TEST_F(ImportVindueTest, OrdersFromTheDocumentsPageByKeys) {
    const QString mappe = lavRegnskab(QStringLiteral("Ordrefirma"));
    // Two debtors with their debtor numbers in field 19 and no group; the missing group matters
    // for the due dates checked at the end.
    env.writeFile(QStringLiteral("data/1/kartotek.dat"),
                  toAnsi(test::Kortpost({{0, "1"}, {1, "Hansen ApS"}, {19, "100001"}, {21, "1"}, {22, "0"}}) +
                         QStringLiteral("\r\n") +
                         test::Kortpost({{0, "2"}, {1, "Jensen"}, {19, "100002"}, {21, "1"}, {22, "0"}}) +
                         QStringLiteral("\r\n")));
    QFile::remove(mappe + QStringLiteral("kortnr.dat"));
    QFile::remove(mappe + QStringLiteral("dkkonti.dat"));
    // The first two data lines share customer 1 and document A and become one order with two
    // lines. Customer 2 with document B gives the second order, and the line without a customer
    // gives none.
    const QString god = env.writeFile(QStringLiteral("ordrer.csv"),
                                      toAnsi(QStringLiteral("Kunde;Tekst;Antal;Pris;Bilag;Dato\r\n"
                                                            "1;\"Skrue 5\"\" lang\";2;12,50;A;2-6-2025\r\n"
                                                            "1;Møtrik;10;1,00;A;2-6-2025\r\n"
                                                            "2;Bolt;1;3,00;B;20-6-2025\r\n"
                                                            ";Skive;1;1,00;C;20-6-2025\r\n")));
    const QString daarlig = env.writeFile(QStringLiteral("daarlig.csv"),
                                          QByteArray("Kunde;Tekst;Antal;Pris;Bilag\r\n1;Bolt;1;3,00;A\r\n2;Bolt;tre;3,00;B\r\n"));
    TImportDefinition d;
    d.Afgraenser = 1;
    d.Option = ImportOptionstreng(1, QStringLiteral("000"));
    // Makes one empty text for each target column, so the assignments below can go by index.
    // Columns not set stay unmapped.
    d.Kolonner = QStringList(OrdreImportKolonner);
    d.Kolonner[0] = QStringLiteral("1");
    d.Kolonner[3] = QStringLiteral("2");
    d.Kolonner[5] = QStringLiteral("3");
    d.Kolonner[7] = QStringLiteral("4");
    d.Kolonner[17] = QStringLiteral("5");
    d.Kolonner[18] = QStringLiteral("6");
    for (const auto& [navn, fil] : {std::pair{QStringLiteral("Daarlig"), daarlig}, std::pair{QStringLiteral("Ordrer"), god}}) {
        d.Fil = fil;
        GemImportDefinition(mappe, ImportFaktura, navn, ImportDefinitionTekst(ImportFaktura, d));
    }
    // Each script writes its own name, so the file tells which ones ran. The purchase hook is set
    // up to show that an import of sales orders leaves it alone.
    for (const char* hook : {"kvistbatch_fak_imp.sh", "kvistbatch_salg_imp.sh", "kvistbatch_koeb_imp.sh"}) {
        const QString sti = env.writeFile(QStringLiteral("data/1/") + QString::fromLatin1(hook),
                                          QByteArray("#!/bin/sh\necho ") + hook + " >> markering.txt\n");
        QFile::setPermissions(sti, QFile::permissions(sti) | QFileDevice::ExeOwner);
    }

    // Made on Tuesday 10 June 2025.
    setNowForTests(EncodeDate(2025, 6, 10) + EncodeTime(9, 0, 0));
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
    ASSERT_EQ(window->AktuelSide()->objectName(), "panFaktura");
    QAction* importer = handling("actImportFaktura");
    ASSERT_TRUE(QTest::qWaitFor([&] { return importer->isEnabled() && importer->isVisible(); }, 2000));
    EXPECT_EQ(importer->text(), QStringLiteral("Ordrer/fakturaer..."));
    EXPECT_EQ(importer->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));

    ScriptetSvarer beskeder;
    InstalleretSvarer installeret(beskeder);
    QStringList definitioner = {QStringLiteral("Daarlig"), QStringLiteral("Ordrer")};
    QString titel;
    QStringList kortTitler; // column 1 as the options change
    QString bilagTitel;
    int vist = -1;
    test::ModalSvarer dialog([&](QWidget* modal) {
        auto* imp = qobject_cast<TfrmImport*>(modal);
        if (!imp) return;
        titel = imp->windowTitle();
        const QString navn = definitioner.takeFirst();
        // Picking a definition by its name fills the dialog with its settings, the file among
        // them.
        imp->cmbImport->setCurrentIndex(imp->cmbImport->findText(navn));
        if (navn == QLatin1String("Daarlig")) {
            // The refusal keeps the dialog open; the captions follow the options; Esc leaves.
            QTimer::singleShot(0, imp, [&, imp] {
                QTest::keyClick(imp->btnOK, Qt::Key_Space);
                // Column 1 is read three times: by card number, by account number, and with a
                // document type for creditors. Column 17 is read after the last change, when it
                // too speaks of the creditor.
                kortTitler << imp->isgMap->horizontalHeaderItem(0)->text();
                imp->optKontonr->setChecked(true);
                kortTitler << imp->isgMap->horizontalHeaderItem(0)->text();
                imp->cmbBilagstype->setCurrentIndex(3);
                kortTitler << imp->isgMap->horizontalHeaderItem(0)->text();
                bilagTitel = imp->isgMap->horizontalHeaderItem(17)->text();
                QTest::keyClick(imp, Qt::Key_Escape);
            });
            return;
        }
        vist = imp->VisteRaekker();
        QTest::keyClick(imp->btnOK, Qt::Key_Space);
    });
    for (int gang = 0; gang < 2; ++gang) {
        // Counted anew in each round, so the second one waits for its own dialog and is not
        // satisfied by the first.
        const qsizetype foer = dialog.vist.size();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.vist.size() > foer && !QApplication::activeModalWidget(); }, 5000));
        // After the refused file there must be no order, not even from its good first data line,
        // and no hook may have left its mark.
        if (gang == 0) {
            EXPECT_TRUE(window->regnskab().Salgsbilag.empty());
            EXPECT_FALSE(QFile::exists(mappe + QStringLiteral("markering.txt")));
        }
    }
    EXPECT_EQ(titel, QStringLiteral("Importér ordre/faktura"));
    EXPECT_EQ(kortTitler, (QStringList{" Debitornr.", " Debitorkontonr.", " Kreditorkontonr."}));
    EXPECT_EQ(bilagTitel, QStringLiteral(" Kreditors bilagsnr."));
    // All four lines after the heading are shown, the one without a customer included; it is
    // sorted out when the orders are made.
    EXPECT_EQ(vist, 4);
    EXPECT_EQ(beskeder.beskeder(),
              (QStringList{QStringLiteral("Filen %1, linje 3: beløbet \"tre\" i kolonnen \"Antal\" er ikke et gyldigt "
                                          "beløb.\r\n\r\nDer er ikke importeret noget fra filen.")
                               .arg(daarlig),
                           QStringLiteral("1 poster havde ikke angivet debitor/kreditor og blev ikke overført til en ordre."),
                           QStringLiteral("Kvistborg importerede 2 ordre(r).")}));
    // The line without a customer is told under the main window's caption.
    ASSERT_EQ(beskeder.spurgt().size(), 3u);
    EXPECT_EQ(beskeder.spurgt()[1].titel, window->windowTitle());
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - Ordrefirma"))) << window->windowTitle().toStdString();

    const TFakturaListe& salg = window->regnskab().Salgsbilag;
    ASSERT_EQ(salg.size(), 2u);
    // The source gives card numbers 1 and 2, while the orders carry the debtor numbers of those
    // cards.
    EXPECT_EQ(salg[0].Konto, 100001u);
    EXPECT_EQ(salg[1].Konto, 100002u);
    // No due date given: the cards have no group, so the order falls due on the day it is made,
    // not on its earlier date; an order dated later falls due on its own date.
    EXPECT_EQ(salg[0].Dato, EncodeDate(2025, 6, 2));
    EXPECT_EQ(salg[0].Forfald, EncodeDate(2025, 6, 10));
    EXPECT_EQ(salg[1].Dato, EncodeDate(2025, 6, 20));
    EXPECT_EQ(salg[1].Forfald, EncodeDate(2025, 6, 20));
    // The lines come as comma text within comma text: the outer level gives one text for each
    // order line, and HentFelt then takes a field out of that.
    const QStringList linjer = LeesKommatekst(HentFakturalinjer(salg[0].Id, 0, mappe));
    ASSERT_EQ(linjer.size(), 2);
    EXPECT_EQ(HentFelt(linjer.at(0), 1), QStringLiteral("Skrue 5\" lang"));
    EXPECT_EQ(HentFelt(linjer.at(1), 1), QStringLiteral("Møtrik"));
    // The documents are on the page and on disk.
    TFakturaListe paaDisk, koeb;
    BilagTekster tekster;
    QStringList fejl;
    // Read back into lists of its own, so the comparison is between the files and the documents
    // held by the window.
    ASSERT_TRUE(IndlaesBilag(mappe, paaDisk, koeb, tekster, fejl));
    EXPECT_EQ(paaDisk, salg);
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::laesFil(mappe + QStringLiteral("markering.txt")).count('\n') == 2; }, 5000));
    // The hooks are started one after the other and not waited for: their lines may come in any order.
    QList<QByteArray> koert = test::laesFil(mappe + QStringLiteral("markering.txt")).trimmed().split('\n');
    std::sort(koert.begin(), koert.end());
    EXPECT_EQ(koert, (QList<QByteArray>{"kvistbatch_fak_imp.sh", "kvistbatch_salg_imp.sh"}));
}

// Enter in the mapping grid of every kind stores the number typed and moves to the next shown
// column, from the last back to the first; it never reaches OK, so nothing is imported, nothing
// is asked and the dialog stays open until Esc.
TEST_F(ImportVindueTest, EnterInTheMappingGridMovesOnAndNeverImports) {
    const QString mappe = lavRegnskab(QStringLiteral("Enterfirma"));
    const QString kilde = env.writeFile(QStringLiteral("kilde.csv"), QByteArray("1,Tekst,3,4,5\r\n2,Mere,3,4,5\r\n"));
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    // Taken before the loop, as the state everything is compared with after all kinds have been
    // through the dialog.
    const int kladdelinjer = window->kladde().AntalLinjer();
    const QString kontoplan = QString::fromLatin1(test::laesFil(mappe + QStringLiteral("kontoplan.dat")));
    ScriptetSvarer beskeder;
    InstalleretSvarer installeret(beskeder);
    for (const TImportArtDeklaration& art : ImportArter()) {
        SCOPED_TRACE(int(art.Art));
        std::vector<int> forventet, set; // the columns after each Enter
        QString celle;
        bool aaben = true;
        test::ModalSvarer dialog([&](QWidget* modal) {
            auto* imp = qobject_cast<TfrmImport*>(modal);
            if (!imp) return;
            imp->activateWindow();
            if (!QTest::qWaitForWindowActive(imp)) {
                ADD_FAILURE() << "the dialog never became active";
                // Closes the dialog, as it would otherwise stay open and hold up the test after
                // the failure.
                imp->reject();
                return;
            }
            imp->txtFil->setText(kilde);
            QTest::keyClick(imp->txtFil, Qt::Key_Return);
            if (art.Art == ImportFaktura) imp->cmbBilagstype->setCurrentIndex(0); // sales orders: OK would import
            QTableWidget* g = imp->isgMap;
            // Which columns are shown depends on the kind, and Enter passes over the hidden ones,
            // so the expected path is worked out from the visible ones.
            std::vector<int> viste;
            for (int c = 0; c < g->columnCount(); ++c)
                if (!g->isColumnHidden(c)) viste.push_back(c);
            // The second column shown: typed into, then Enter once for every column and once more.
            // Each key goes where the dialog's focus is: the grid, or the editor of its cell.
            g->setFocus();
            g->setCurrentCell(0, viste.at(1));
            QTest::keyClick(imp->focusWidget(), Qt::Key_2);
            for (size_t i = 1; i <= viste.size() + 1; ++i) {
                // Starting from the second visible column, step i should reach number (1 + i)
                // modulo the count. With three columns the path is 2, 0, 1, 2, so it passes the
                // end once and goes on. Return and the keypad's Enter take turns, since Qt reports
                // them as different keys.
                forventet.push_back(viste.at((1 + i) % viste.size()));
                QTest::keyClick(imp->focusWidget(), i % 2 ? Qt::Key_Return : Qt::Key_Enter);
                set.push_back(g->currentColumn());
            }
            celle = g->item(0, viste.at(1))->text();
            // Noted before Esc is pressed. Accepting the dialog would have hidden it and set its
            // result to 1.
            aaben = imp->isVisible() && imp->result() == 0;
            QTest::keyClick(imp, Qt::Key_Escape);
        });
        bool accepteret = false;
        // The price import works on the grid of the price dialog, so it has its own entry point
        // and is given an empty grid here.
        if (art.Art == ImportPriser) {
            TLagerGitter g = OpretLagergitter({});
            accepteret = window->VisPrisImport(window.get(), g, false, QStringLiteral("DKK"));
        } else {
            accepteret = window->VisImport(art.Art);
        }
        EXPECT_FALSE(accepteret);
        EXPECT_EQ(dialog.vist, QStringList{QStringLiteral("kvist::TfrmImport")});
        EXPECT_TRUE(aaben);
        EXPECT_EQ(celle, QStringLiteral("2"));
        EXPECT_EQ(set, forventet);
    }
    // Checked after the loop and so for all kinds together: no message was shown, and the journal,
    // the chart, the cards, the items and the orders are as they were.
    EXPECT_TRUE(beskeder.beskeder().isEmpty()) << beskeder.beskeder().join(u'|').toStdString();
    EXPECT_EQ(window->kladde().AntalLinjer(), kladdelinjer);
    EXPECT_EQ(QString::fromLatin1(test::laesFil(mappe + QStringLiteral("kontoplan.dat"))), kontoplan);
    EXPECT_TRUE(window->regnskab().Kort.KortListe.isEmpty());
    EXPECT_TRUE(window->regnskab().Varer.VareListe.isEmpty());
    EXPECT_TRUE(window->regnskab().Salgsbilag.empty());
}

// Each import the main window opens carries the picture of the page its data goes to in its title
// bar; the chart's and the prices' keep the dialog's own.
TEST_F(ImportVindueTest, TheDialogShowsThePictureOfItsKind) {
    lavRegnskab(QStringLiteral("Billedfirma"));
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    // Icons cannot be compared with each other directly, so both are drawn at 16 by 16 and
    // compared as images.
    const auto billede = [](const QIcon& i) { return i.pixmap(16, 16).toImage(); };
    const struct {
        int art;
        // Empty where the main window is to give the dialog no picture of a page.
        std::optional<TSidebillede> side;
    } tilfaelde[] = {
        {ImportKladde, TSidebillede::Kladde}, {ImportKontoplan, std::nullopt}, {ImportKartotek, TSidebillede::Kartotek},
        {ImportVarer, TSidebillede::Varer},   {ImportPriser, std::nullopt},    {ImportFaktura, TSidebillede::Bilag},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.art);
        bool eget = false;
        QImage vist;
        test::ModalSvarer dialog([&](QWidget* modal) {
            auto* imp = qobject_cast<TfrmImport*>(modal);
            if (!imp) return;
            // Qt sets this attribute when a widget is given an icon of its own. windowIcon() alone
            // would not tell, as it falls back on another icon when none was set.
            eget = imp->testAttribute(Qt::WA_SetWindowIcon);
            vist = billede(imp->windowIcon());
            imp->reject();
        });
        if (t.art == ImportPriser) {
            TLagerGitter g = OpretLagergitter({});
            window->VisPrisImport(window.get(), g, false, QStringLiteral("DKK"));
        } else {
            window->VisImport(t.art);
        }
        EXPECT_EQ(dialog.vist, QStringList{QStringLiteral("kvist::TfrmImport")});
        EXPECT_EQ(eget, t.side.has_value());
        // The picture is compared where one is expected; for the chart and the prices the
        // attribute above is the whole check.
        if (t.side) EXPECT_EQ(vist, billede(Sidebillede(*t.side)));
    }
}

} // namespace
} // namespace kvist
