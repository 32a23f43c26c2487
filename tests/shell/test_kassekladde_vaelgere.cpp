// The journal page's choosers in the real window: the standard texts from their list, learned or
// opening as the text is typed; an unpaid invoice found by the keys, by card number or by free text
// and put into a line; the account picker and the debtor and creditor lists; a chooser closed when
// the page is left.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "platform/reg_ini.h"
#include "ledger/forms/chart_list.h"
#include "ledger/forms/error_panel.h"
#include "ledger/debkred_postings.h"
#include "ledger/forms/frm_fakturaer.h"
#include "ledger/forms/frm_kladde.h"
#include "reports/forms/frm_kontokort.h"
#include "reports/forms/frm_poster.h"
#include "ledger/posting_count.h"
#include "ledger/standard_texts.h"
#include "shell/forms/frm_indstil.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"
#include "shell/kladde_kolonner.h"
#include "shell/kassekladde_fixture.h"

using namespace kvist;
using kvist::test::KassekladdeVejTest;

// The text column's button: with the set's standard texts handled "Automatisk" and "Vis
// standardtekster automatisk" off, the cell has an ellipsis and Ctrl+Enter opens and closes the
// list of texts; once the setting is ticked in the settings the list opens as the user types, and
// the cell has no button.
TEST_F(KassekladdeVejTest, TheTextColumnsButtonOpensTheStandardTextsUntilTheyOpenByThemselves) {
    QFile fil(mappe + "tekster.txt");
    ASSERT_TRUE(fil.open(QIODevice::WriteOnly));
    fil.write("Tekst=\" Standardtekster\",Kontantsalg\r\nKontonr.=\" Kontonr.\",11100\r\n");
    fil.close();
    ASSERT_EQ(kladde().TekstHaandtering, 0);
    EXPECT_EQ(grid()->Column(Tekst).ButtonStyle(), TImpColumnButtonStyle::cbsEllipsis);
    ASSERT_TRUE(grid()->FocusCell(Tekst, 1));
    auto* tekstEditor = grid()->InplaceEditor();
    ASSERT_NE(tekstEditor, nullptr);
    EXPECT_EQ(tekstEditor->EditStyle(), TEditStyle::esEllipsis);
    EXPECT_TRUE(hint().startsWith("Angiv tekstnummer. Vis liste: F9.")) << hint().toStdString();
    tast(Qt::Key_Return, Qt::ControlModifier);
    auto* liste = window->findChild<QListWidget*>(QStringLiteral("lbGrid"));
    ASSERT_NE(liste, nullptr);
    EXPECT_TRUE(liste->isVisible());
    EXPECT_EQ(liste->count(), 1);
    tast(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(liste->isVisible());

    bool vist = false;
    QTimer svarer;
    QObject::connect(&svarer, &QTimer::timeout, window.get(), [&] {
        auto* d = qobject_cast<TfrmIndstil*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        svarer.stop();
        vist = true;
        d->findChild<QCheckBox*>(QStringLiteral("chkAutoStdTekster"))->setChecked(true);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    svarer.start(20);
    window->findChild<QAction*>(QStringLiteral("actIndstillinger"))->trigger();
    ASSERT_TRUE(vist);
    EXPECT_EQ(grid()->Column(Tekst).ButtonStyle(), TImpColumnButtonStyle::cbsNone);
    ASSERT_TRUE(grid()->FocusCell(Tekst, 1));
    EXPECT_EQ(grid()->InplaceEditor()->EditStyle(), TEditStyle::esSimple);
    tast(Qt::Key_K);
    EXPECT_TRUE(QTest::qWaitFor([&] { return liste->isVisible(); }, 2000));
    tast(Qt::Key_Escape);
}

// The standard texts: F9 in the text column lists them sorted, Enter takes one with its account and
// VAT code; a text typed and left is learned first in the list; a text number becomes its text.
TEST_F(KassekladdeVejTest, StandardTextsFromTheListAndLearned) {
    QFile fil(mappe + "tekster.txt");
    ASSERT_TRUE(fil.open(QIODevice::WriteOnly));
    // The set's files are Windows-1252: "ø" is one byte.
    fil.write("Tekst=\" Standardtekster\",Vareindk\xf8" "b,Kontantsalg\r\nKontonr.=\" Kontonr.\",,11100\r\n");
    fil.close();
    ASSERT_TRUE(grid()->FocusCell(Tekst, 1));
    EXPECT_TRUE(hint().contains("Vis liste: F9.")) << hint().toStdString();
    tast(Qt::Key_F9);
    auto* liste = window->findChild<QListWidget*>(QStringLiteral("lbGrid"));
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(liste->isVisible());
    ASSERT_EQ(liste->count(), 2);
    EXPECT_EQ(liste->item(0)->text(), "Kontantsalg");
    EXPECT_EQ(liste->item(1)->text(), "Vareindkøb");
    // Down puts the next entry into the cell, Esc takes it back.
    tast(Qt::Key_Down);
    EXPECT_EQ(kladde().Celle(Tekst, 1), "Vareindkøb");
    tast(Qt::Key_Escape);
    EXPECT_FALSE(liste->isVisible());
    EXPECT_EQ(kladde().Celle(Tekst, 1), "");
    // The list follows the typing; Enter takes the entry with its account and VAT code.
    tast(Qt::Key_F9);
    ASSERT_TRUE(liste->isVisible());
    skriv("va");
    EXPECT_EQ(liste->currentRow(), 1);
    skriv("x");
    EXPECT_EQ(liste->currentRow(), 1) << "no entry begins so: the selection stays";
    tast(Qt::Key_Up);
    EXPECT_EQ(kladde().Celle(Tekst, 1), "Kontantsalg");
    tast(Qt::Key_Return);
    EXPECT_FALSE(liste->isVisible());
    EXPECT_EQ(kladde().Celle(Tekst, 1), "Kontantsalg");
    EXPECT_EQ(kladde().Celle(Konto, 1), "11100");
    EXPECT_EQ(kladde().Celle(Moms, 1), "U25");

    // Typed and left: learned first. A number typed: text 2 of the list.
    ASSERT_TRUE(grid()->FocusCell(Tekst, 1));
    tast(Qt::Key_Delete);
    skriv("Husleje maj");
    tast(Qt::Key_Tab);
    const QList<TStandardtekst> tekster = LaesKladdetekster(mappe);
    ASSERT_EQ(tekster.size(), 3);
    EXPECT_EQ(tekster[0].Tekst, "Husleje maj");
    EXPECT_EQ(tekster[0].Konto, "11100");
    ASSERT_TRUE(grid()->FocusCell(Tekst, 1));
    tast(Qt::Key_Delete);
    skriv("2");
    tast(Qt::Key_Tab);
    EXPECT_EQ(kladde().Celle(Tekst, 1), "Vareindkøb");
}

// A chooser opened with F9 closes when another page is shown: coming back with the keys shows the
// journal as it was left, with neither the standard texts nor the calendar still open over it.
TEST_F(KassekladdeVejTest, ChoosersCloseWhenThePageIsLeft) {
    QFile fil(mappe + "tekster.txt");
    ASSERT_TRUE(fil.open(QIODevice::WriteOnly));
    fil.write("Tekst=\" Standardtekster\",Kontantsalg\r\nKontonr.=\" Kontonr.\",11100\r\n");
    fil.close();
    const auto tekstliste = [this] { return window->findChild<QListWidget*>(QStringLiteral("lbGrid")); };
    const auto listeVist = [&] { return tekstliste() && tekstliste()->isVisible(); };
    struct Tilfaelde {
        int kolonne;
        std::function<bool()> aaben;
    };
    for (const Tilfaelde& t : {Tilfaelde{Tekst, listeVist}, Tilfaelde{Dato, [this] { return form()->KalenderVist(); }}}) {
        SCOPED_TRACE(t.kolonne);
        ASSERT_TRUE(grid()->FocusCell(t.kolonne, 1));
        tast(Qt::Key_F9);
        ASSERT_TRUE(t.aaben());
        QTest::keyClick(window.get(), Qt::Key_2, Qt::ControlModifier);
        ASSERT_EQ(window->AktivSide(), 2);
        QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
        ASSERT_EQ(window->AktivSide(), 1);
        EXPECT_FALSE(t.aaben());
        EXPECT_FALSE(listeVist());
        EXPECT_FALSE(form()->KalenderVist());
    }
}

// An unpaid sales invoice chosen with Ctrl+Shift+F fills the line: the credit, the debtor
// collective account of the customer's group, the invoice number and a text from the document; F8
// finds the journal in order and posting settles the invoice in the set's document file.
TEST_F(KassekladdeVejTest, InvoiceIntoALineChecksPostsAndSettles) {
    TFakturaRec f;
    f.Fakturanr = 17;
    f.Id = 1;
    f.Type = 0;
    f.Dato = EncodeDate(2025, 6, 1);
    f.Brutto = f.Saldo = 100000;
    f.Kurs = 100;
    f.Valuta = "DKK";
    f.Konto = 100001;
    SkrivFakturafil(mappe + "fakturaer_s.dat", {f});
    // The customer's card: name (field 1), debtor group (10) and debtor number (19).
    QStringList kort(21);
    kort[0] = "1";
    kort[1] = "\"Hansen ApS\"";
    kort[10] = "Kunder";
    kort[19] = "100001";
    window->regnskab().Kort.KortListe = {kort.join(',')};
    window->regnskab().IniListe.WriteString("DebGrp\\Kunder", "Samlekonto", "55200");
    // The picker names a document by its first address line.
    window->regnskab().Bilagstekster.SalgsbilagTekster.setLines({"1=\"\"\"Hansen ApS\"\",\"\"Strandvej 1\"\"\""});

    ASSERT_TRUE(grid()->FocusCell(Afstem, 1));
    tast(Qt::Key_F9);
    skriv("Bank");
    tast(Qt::Key_Return);
    ASSERT_EQ(kladde().Celle(Afstem, 1), "Bank, driftskonto");
    ASSERT_TRUE(grid()->FocusCell(Tekst, 1));
    QStringList vist;
    {
        test::ModalSvarer picker([&](QWidget* modal) {
            auto* dlg = qobject_cast<TfrmFakturaer*>(modal);
            if (!dlg) return;
            vist << dlg->windowTitle();
            QTreeWidget* deb = dlg->lwDeb;
            if (deb->topLevelItemCount() == 1)
                vist << deb->topLevelItem(0)->text(0) << deb->topLevelItem(0)->text(1) << deb->topLevelItem(0)->text(2);
            // Enter takes the row the list starts on.
            QTest::keyClick(deb, Qt::Key_Return);
        });
        tast(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    }
    EXPECT_EQ(vist, QStringList({"Ubetalte fakturaer", "17", "Hansen ApS", "1.000,00"}));
    EXPECT_EQ(kladde().Celle(Kredit, 1), "1.000,00");
    EXPECT_EQ(kladde().Celle(Debet, 1), "");
    EXPECT_EQ(kladde().Celle(Konto, 1), "55200");
    EXPECT_EQ(kladde().Celle(KladdeKolFaktura, 1), "17");
    EXPECT_EQ(kladde().Celle(Tekst, 1), "F17 Hansen ApS");
    EXPECT_TRUE(handling("actGem")->isEnabled());
    EXPECT_EQ(grid()->Col(), Tekst) << "the cursor stays where it was";

    // The documents page shows the invoice unpaid.
    const auto saldoPaaBilagssiden = [&] {
        window->VisSide(5, true);
        auto* bilag = window->findChild<QTreeView*>(QStringLiteral("lwFaktura"));
        QString saldo;
        for (int r = 0; bilag && r < bilag->model()->rowCount(); ++r)
            if (bilag->model()->index(r, 0).data().toString() == "17") saldo = bilag->model()->index(r, 4).data().toString();
        window->VisSide(1, true);
        return saldo;
    };
    EXPECT_EQ(saldoPaaBilagssiden(), "1.000,00");
    ASSERT_TRUE(grid()->FocusCell(Tekst, 1));

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        tast(Qt::Key_F8);
        EXPECT_EQ(svar.beskeder(), QStringList{"Kvistborg fandt ingen fejl i kassekladden."})
            << form()->FejlPanel()->Fejl().join('|').toStdString();
    }
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        for (int i = 0; i < 6; ++i) svar.svar(IDYES);
        handling("actBogfoer")->trigger();
        EXPECT_TRUE(kladde().KladdeErTom()) << svar.beskeder().join('|').toStdString();
    }
    TFakturaListe efter;
    ASSERT_EQ(LaesFakturafil(mappe + "fakturaer_s.dat", efter), 1);
    EXPECT_EQ(efter[0].Saldo, 0);
    EXPECT_EQ(window->regnskab().Salgsbilag.at(0).Saldo, 0);
    // The documents page follows at once.
    EXPECT_EQ(saldoPaaBilagssiden(), "0,00");
}

// Two customers' unpaid invoices: 17 of card 1 (debtor 100001) and 18 of card 2 (debtor 100002),
// whose line names "Skruer".
void ToKunderMedFakturaer(TfrmKvist& window, const QString& mappe) {
    std::vector<TFakturaRec> bilag(2);
    for (int i = 0; i < 2; ++i) {
        TFakturaRec& f = bilag[size_t(i)];
        f.Fakturanr = 17 + i;
        f.Id = 1 + i;
        f.Dato = EncodeDate(2025, 6, 1);
        f.Brutto = f.Saldo = 100000 * (i + 1);
        f.Kurs = 100;
        f.Valuta = "DKK";
        f.Konto = quint32(100001 + i);
    }
    SkrivFakturafil(mappe + "fakturaer_s.dat", TFakturaListe(bilag));
    SkrivTekstfil(mappe + "fakturavarer_s.dat", {"2=3,Skruer,10"});
    QStringList kort;
    for (int i = 0; i < 2; ++i) {
        QStringList felter(21);
        felter[0] = QString::number(1 + i);
        felter[1] = i == 0 ? "\"Hansen ApS\"" : "\"Jensen ApS\"";
        felter[10] = "Kunder";
        felter[19] = QString::number(100001 + i);
        kort << felter.join(',');
    }
    window.regnskab().Kort.KortListe = kort;
    window.regnskab().Bilagstekster.SalgsbilagTekster.setLines({"1=Hansen ApS,Strandvej 1", "2=Jensen ApS,Byvej 2"});
    window.regnskab().IniListe.WriteString("DebGrp\\Kunder", "Samlekonto", "55200");
}

// Ctrl+Alt+F asks for a card number, offering the line's text, and shows only that customer's
// unpaid invoices; the chosen one goes into the line.
TEST_F(KassekladdeVejTest, InvoiceFoundByCardNumberGoesIntoTheLine) {
    ToKunderMedFakturaer(*window, mappe);
    // Both searches are in the journal menu and the grid's context menu.
    for (const char* menu : {"mnuKladde", "popKassekladde"}) {
        QStringList navne;
        for (QAction* a : window->findChild<QMenu*>(QString::fromLatin1(menu))->actions()) navne << a->objectName();
        EXPECT_TRUE(navne.contains("actVaelgFakDebKredNr") && navne.contains("actVaelgFakPaaFritekst")) << menu;
    }
    ASSERT_TRUE(grid()->FocusCell(Tekst, 1));
    skriv("2");
    tast(Qt::Key_Tab);
    QStringList vist;
    ScriptetSvarer svar;
    svar.svarIndBoks(QString("2"));
    {
        InstalleretSvarer installeret(svar);
        test::ModalSvarer picker([&](QWidget* modal) {
            auto* dlg = qobject_cast<TfrmFakturaer*>(modal);
            if (!dlg) return;
            vist << dlg->windowTitle();
            for (int i = 0; i < dlg->lwDeb->topLevelItemCount(); ++i) vist << dlg->lwDeb->topLevelItem(i)->text(0);
            QTest::keyClick(dlg->lwDeb, Qt::Key_Return);
        });
        tast(Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
    }
    ASSERT_EQ(svar.spurgt().size(), 1u);
    const BeskedSpoergsmaal& boks = svar.spurgt()[0];
    EXPECT_EQ(boks.art, BeskedSpoergsmaal::Art::IndBoks);
    EXPECT_EQ(boks.titel, "Find faktura på deb./kred.nr.");
    EXPECT_EQ(boks.tekst, "Debitor-/kreditornr.:");
    EXPECT_EQ(boks.forvalgtTekst, "2");
    EXPECT_EQ((std::make_pair(boks.okTekst, boks.annullerTekst)), std::make_pair(QString("OK"), QString("Annuller")));
    EXPECT_EQ(vist, QStringList({"Ubetalte fakturaer - Debitor: Jensen ApS", "18"}));
    EXPECT_EQ(kladde().Celle(KladdeKolFaktura, 1), "18");
    EXPECT_EQ(kladde().Celle(Kredit, 1), "2.000,00");
    EXPECT_EQ(kladde().Celle(Konto, 1), "55200");

    // A number no card has, or no number, opens nothing.
    for (const QString& tekst : {QString("3"), QString("Jensen")}) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ScriptetSvarer igen;
        igen.svarIndBoks(tekst);
        InstalleretSvarer installeret(igen);
        bool aabnet = false;
        test::ModalSvarer picker([&](QWidget* modal) {
            aabnet = true;
            qobject_cast<QDialog*>(modal)->reject();
        });
        tast(Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(igen.spurgt().size(), 1u) << tekst.toStdString();
        EXPECT_FALSE(aabnet) << tekst.toStdString();
    }
}

// Ctrl+T and Ctrl+Shift+F3 search the documents' texts and lines; the picker shows what was found.
TEST_F(KassekladdeVejTest, InvoiceFoundByFreeTextShowsTheFinds) {
    ToKunderMedFakturaer(*window, mappe);
    ASSERT_TRUE(grid()->FocusCell(Tekst, 1));
    struct Case {
        Qt::KeyboardModifiers mod;
        Qt::Key key;
        QString soeg;
        QStringList vist;
    };
    const Case cases[] = {
        {Qt::ControlModifier, Qt::Key_T, "skruer", {"Ubetalte fakturaer - Søgning på \"skruer\"", "18"}},
        {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F3, "APS",
         {"Ubetalte fakturaer - Søgning på \"APS\"", "17", "18"}},
    };
    for (const Case& c : cases) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ScriptetSvarer svar;
        svar.svarIndBoks(c.soeg);
        InstalleretSvarer installeret(svar);
        QStringList vist;
        test::ModalSvarer picker([&](QWidget* modal) {
            auto* dlg = qobject_cast<TfrmFakturaer*>(modal);
            if (!dlg) return;
            vist << dlg->windowTitle();
            for (int i = 0; i < dlg->lwDeb->topLevelItemCount(); ++i) vist << dlg->lwDeb->topLevelItem(i)->text(0);
            dlg->reject();
        });
        tast(c.key, c.mod);
        EXPECT_EQ(vist, c.vist) << c.soeg.toStdString();
        ASSERT_EQ(svar.spurgt().size(), 1u);
        EXPECT_EQ(svar.spurgt()[0].titel, "Find faktura på fritekst");
        EXPECT_EQ(svar.spurgt()[0].tekst, "Angiv den tekst, du vil søge efter:");
    }
    EXPECT_EQ(kladde().Celle(KladdeKolFaktura, 1), "");
}

// "Rediger standardtekster..." in the text column opens the set's properties on their tab.
TEST_F(KassekladdeVejTest, EditStandardTextsOpensThePropertiesOnTheirTab) {
    ASSERT_TRUE(grid()->FocusCell(Tekst, 1));
    window->OpdaterHandlinger();
    QAction* rediger = handling("popRedigerStandardtekster");
    ASSERT_NE(rediger, nullptr);
    ASSERT_TRUE(rediger->isEnabled());
    QString fane;
    test::ModalSvarer svar([&](QWidget* modal) {
        if (auto* pag = modal->findChild<QTabWidget*>(QStringLiteral("pagE"))) fane = pag->tabText(pag->currentIndex());
        qobject_cast<QDialog*>(modal)->reject();
    });
    rediger->trigger();
    EXPECT_EQ(fane.remove('&'), "Standardtekster");
}

// The journal's other choosers from the keys: F9 in the invoice column opens the unpaid documents,
// Ctrl+F9 in the account column the account picker, and with "Vis standardtekster automatisk" a
// letter typed in the text column opens the standard texts by itself.
TEST_F(KassekladdeVejTest, InvoiceCellAccountPickerAndAutomaticTextList) {
    TRegIni& reg = RegIni();
    reg.writeBool("Start", "AutoStdTekster", true);
    form()->AnvendIndstillinger(reg);

    ASSERT_TRUE(grid()->FocusCell(KladdeKolFaktura, 1));
    ASSERT_EQ(grid()->Col(), KladdeKolFaktura);
    EXPECT_TRUE(hint().startsWith("Evt. faktura, som skal udlignes. Angiv nummer. Vis liste: F9."))
        << hint().toStdString();
    {
        test::ModalSvarer picker([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        tast(Qt::Key_F9);
        EXPECT_EQ(picker.vist, QStringList{"kvist::TfrmFakturaer"});
    }
    EXPECT_EQ(kladde().Celle(KladdeKolFaktura, 1), "") << "cancelled: the line stays as it was";
    EXPECT_FALSE(kladde().Aendret());

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(grid()->FocusCell(Konto, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actFinanskonti")->isEnabled(); }, 2000));
    {
        test::ModalSvarer picker([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        tast(Qt::Key_F9, Qt::ControlModifier);
        EXPECT_EQ(picker.vist, QStringList{"kvist::TfrmKonti"});
    }

    QFile fil(mappe + "tekster.txt");
    ASSERT_TRUE(fil.open(QIODevice::WriteOnly));
    fil.write("Tekst=\" Standardtekster\",Husleje,Kontantsalg\r\nKontonr.=\" Kontonr.\",,11100\r\n");
    fil.close();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(grid()->FocusCell(Tekst, 1));
    skriv("K");
    QListWidget* liste = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            liste = window->findChild<QListWidget*>(QStringLiteral("lbGrid"));
            return liste && liste->isVisible();
        },
        2000));
    EXPECT_EQ(liste->currentItem()->text(), "Kontantsalg");
    tast(Qt::Key_Return);
    EXPECT_EQ(kladde().Celle(Tekst, 1), "Kontantsalg");
    EXPECT_EQ(kladde().Celle(Konto, 1), "11100");
}

// Shift+F9 in the account column lists the customers; Enter puts the chosen one's debtor number
// into the account cell and takes the VAT code away. Ctrl+Shift+F9 lists the suppliers.
TEST_F(KassekladdeVejTest, DebtorAndCreditorListsFillTheAccountCell) {
    const auto kort = [](const char* nr, const char* navn, const char* deb, const char* kred) {
        QStringList f(23);
        f[0] = nr;
        f[1] = navn;
        f[19] = deb;
        f[20] = kred;
        f[21] = *deb ? "1" : "";
        f[22] = *kred ? "1" : "";
        return f.join(',');
    };
    window->regnskab().Kort.KortListe = {kort("1", "Hansen", "100001", ""), kort("2", "Lund", "", "200001"),
                                         kort("3", "Berg", "100002", "")};
    kladde().SaetCelle(Moms, 1, "U25");
    ASSERT_TRUE(grid()->FocusCell(Konto, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actDebKonti")->isEnabled(); }, 2000));
    QStringList navne;
    {
        test::ModalSvarer picker([&](QWidget* modal) {
            auto* liste = modal->findChild<QTreeView*>(QStringLiteral("lwKort"));
            if (!liste) return;
            navne << modal->windowTitle();
            for (int i = 0; i < liste->model()->rowCount(); ++i)
                navne << liste->model()->index(i, 0).data().toString() + "|" +
                             liste->model()->index(i, 2).data().toString();
            QTest::keyClick(liste, Qt::Key_Down);
            QTest::keyClick(liste, Qt::Key_Return);
        });
        tast(Qt::Key_F9, Qt::ShiftModifier);
    }
    EXPECT_EQ(navne, QStringList({"Debitorer", "Hansen|100001", "Berg|100002"}));
    EXPECT_EQ(kladde().Celle(Konto, 1), "100002");
    EXPECT_EQ(kladde().Celle(Moms, 1), "");
    EXPECT_TRUE(kladde().Aendret());

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    navne.clear();
    {
        test::ModalSvarer picker([&](QWidget* modal) {
            auto* liste = modal->findChild<QTreeView*>(QStringLiteral("lwKort"));
            if (!liste) return;
            navne << modal->windowTitle();
            for (int i = 0; i < liste->model()->rowCount(); ++i)
                navne << liste->model()->index(i, 0).data().toString() + "|" +
                             liste->model()->index(i, 2).data().toString();
            QTest::keyClick(liste, Qt::Key_Return);
        });
        tast(Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
    }
    EXPECT_EQ(navne, QStringList({"Kreditorer", "Lund|200001"}));
    EXPECT_EQ(kladde().Celle(Konto, 1), "200001");
}

// With "Vis menu med debitor- og kreditorkonti" the account's F9 offers the three lists; its
// "Finanskonti..." opens the account picker.
TEST_F(KassekladdeVejTest, AccountMenuOffersTheThreeLists) {
    RegIni().writeBool("Start", "DebKredMenu", true);
    ASSERT_TRUE(grid()->FocusCell(Konto, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actFinanskonti")->isEnabled(); }, 2000));
    QStringList punkter;
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions())
            punkter << a->text();
        menu->setActiveAction(menu->actions().value(0));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    test::ModalSvarer picker([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    tast(Qt::Key_F9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker.vist.isEmpty(); }, 2000));
    EXPECT_EQ(punkter, QStringList({"Finanskonti...", "Debitorkonti...", "Kreditorkonti..."}));
    EXPECT_EQ(picker.vist, QStringList{"kvist::TfrmKonti"});
    RegIni().writeBool("Start", "DebKredMenu", false);
}
