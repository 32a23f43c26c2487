// The document editor's lines grid driven with the keyboard: what each key does in a cell and what
// each column takes, the pick lists and the pop-up menu, a line computed as the cursor leaves it,
// pasting and undoing, a stock warning typed past, and Esc before typed lines are lost.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QTreeWidget>
#include <QCheckBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "common/access_keys.h"
#include "common/cell_shown.h"
#include "common/dialog_svarer.h"
#include "documents/document_lines.h"
#include "documents/forms/frm_faktura.h"
#include "foundation/comma_text.h"
#include "ledger/chart.h"
#include "ledger/engine_fixture.h"
#include "ledger/forms/frm_konti.h"
#include "documents/faktura_vindue_fixture.h"

using namespace kvist;
using kvist::test::AabentSaet;
using kvist::test::FakturaVindueTest;

// Keys of the lines grid: F6 repeats the cell above, F3 works out a price expression, F9 in the
// unit column opens the unit list (Down and Enter take an entry); a sale below cost is asked about.
TEST_F(FakturaVindueTest, GridKeysPickListAndSaleBelowCost) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    linje(QStringLiteral("V2"), QString(), QStringLiteral("1"));
    // Row 2: the unit from the row above, then a price typed as an expression.
    ASSERT_TRUE(f.isgVarer->FocusCell(5, 2));
    tast(Qt::Key_F6);
    EXPECT_EQ(f.isgVarer->Cells(5, 2), "stk.");
    ASSERT_TRUE(f.isgVarer->FocusCell(2, 2));
    skriv(QStringLiteral("Fragt"));
    ASSERT_TRUE(f.isgVarer->FocusCell(6, 2));
    skriv(QStringLiteral("100+25"));
    tast(Qt::Key_F3);
    EXPECT_EQ(f.isgVarer->Cells(6, 2), "125,00");
    // The unit list: 61 units, at most 12 rows high.
    ASSERT_TRUE(f.isgVarer->FocusCell(5, 2));
    tast(Qt::Key_F9);
    ASSERT_TRUE(f.lstCelleliste->isVisible());
    EXPECT_EQ(f.lstCelleliste->count(), 61);
    EXPECT_EQ(f.lstCelleliste->currentItem()->text(), "stk.");
    tast(Qt::Key_Down);
    tast(Qt::Key_Return);
    EXPECT_FALSE(f.lstCelleliste->isVisible());
    EXPECT_EQ(f.isgVarer->Cells(5, 2), QString::fromUtf8("sæk"));

    // The item's price below its cost: asked, and No stores nothing.
    ASSERT_TRUE(f.isgVarer->FocusCell(6, 1));
    f.isgVarer->setCells(6, 1, QStringLiteral("5,00"));
    f.isgVarer->InplaceEditor()->setText(QStringLiteral("5,00"));
    tast(Qt::Key_Delete); // marks the line changed
    f.isgVarer->setCells(6, 1, QStringLiteral("5,00"));
    ASSERT_TRUE(f.isgVarer->FocusCell(1, 2));
    EXPECT_EQ(f.isgVarer->Cells(9, 1), "5,00");
    s.svarer.nulstil();
    s.svarer.svar(IDYES); // the freight line has no account: go on
    s.svarer.svar(IDNO);
    f.btnOK->click();
    EXPECT_NE(f.result(), QDialog::Accepted);
    ASSERT_EQ(s.svarer.beskeder().size(), 2);
    EXPECT_EQ(s.svarer.beskeder()[1],
              QString::fromUtf8("\r\nLinje 1, salg med tab: Købspris 10,00, salgspris 5,00.\r\nØnsker du at fortsætte?"));
    EXPECT_TRUE(s.regnskab->Salgsbilag.empty());
}

// A quantity typed past a stock warning: the warning takes the focus as a message box does, and
// the digits typed after it add to the quantity instead of replacing it.
TEST_F(FakturaVindueTest, DigitsTypedAfterAStockWarningAddToTheQuantity) {
    k.AdvarLager = true;
    struct Boks : ScriptetSvarer {
        QWidget* tilbage = nullptr;

    protected:
        int besked(const QString& tekst, const QString& titel, unsigned flag) override {
            QDialog boks;
            boks.show();
            boks.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&boks));
            boks.close();
            tilbage->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(tilbage));
            return ScriptetSvarer::besked(tekst, titel, flag);
        }
    } svar;
    TfrmFaktura f(k, 0, svar);
    svar.tilbage = &f;
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    skriv(QStringLiteral("V1"));
    for (int i = 0; i < 3; ++i) // text, account, quantity
        tast(Qt::Key_Return);
    ASSERT_EQ(f.isgVarer->Col(), 4);
    skriv(QStringLiteral("120"));
    ASSERT_NE(f.isgVarer->InplaceEditor(), nullptr);
    EXPECT_EQ(f.isgVarer->InplaceEditor()->text(), "120");
    ASSERT_FALSE(svar.beskeder().isEmpty());
    EXPECT_TRUE(svar.beskeder().last().contains(QStringLiteral("Der skal leveres 120"))) << svar.beskeder().join(u'|').toStdString();
    tast(Qt::Key_Return);
    EXPECT_EQ(f.isgVarer->Cells(4, 1), "120");
}

// Look-ups typed in the lines grid: Ctrl+F8 reads the item column as a barcode (a barcode no item
// has offers the item number instead); a quantity above the stock warns as it is typed, once; a
// number in the text column is that standard text; a letter in the account column is the account
// of that shortcut.
TEST_F(FakturaVindueTest, BarcodesStockWarningsStandardTextsAndAccountShortcuts) {
    QStringList v2 = LeesKommatekst(varer.VareListe[1]);
    v2[26] = QStringLiteral("5701234");
    varer.VareListe[1] = SkrivKommatekst(v2);
    Kontoplan& kp = s.regnskab->Kontoplanen;
    for (int i = 0; i < kp.antal(); ++i)
        if (kp.raekke(i).caption == QLatin1String("11100")) {
            const TKontoplanRaekke& r = kp.raekke(i);
            QStringList f(11);
            f[kfNr] = r.caption;
            f[kfNavn] = r.sub[kkNavn];
            f[kfType] = r.sub[kkType];
            f[kfMoms] = r.sub[kkMoms];
            f[kfGenvej] = QStringLiteral("S");
            kp.udfyldKontolinje(f, i);
        }
    k.AdvarLager = true;
    QStringList brugt;
    k.Standardtekster = [] {
        return QList<std::pair<QString, QString>>{{QStringLiteral("Fragt"), QString()},
                                                  {QStringLiteral("Montage"), QString()}};
    };
    k.BrugtStandardtekst = [&](const QString& t) { brugt << t; };

    TfrmFaktura f(k, 0, s.svarer);
    f.txtDebKred->setText(QStringLiteral("1"));
    f.HentKort();
    ASSERT_NO_FATAL_FAILURE(vis(f));
    ASSERT_NO_FATAL_FAILURE(tilGitter(f));
    tast(Qt::Key_F8, Qt::ControlModifier);
    EXPECT_TRUE(f.Stregkodeopslag());
    EXPECT_EQ(f.isgVarer->Cells(1, 0), " Varenr.|||");
    skriv(QStringLiteral("5701234"));
    tast(Qt::Key_Return);
    EXPECT_EQ(f.isgVarer->Cells(1, 1), "V2");
    EXPECT_EQ(f.isgVarer->Cells(2, 1), QString::fromUtf8("Møtrik"));

    f.isgVarer->setRowCount(4);
    ASSERT_TRUE(f.isgVarer->FocusCell(1, 2));
    s.svarer.nulstil();
    s.svarer.svar(IDYES);
    skriv(QStringLiteral("V1"));
    tast(Qt::Key_Return);
    ASSERT_EQ(s.svarer.beskeder().size(), 1);
    EXPECT_TRUE(s.svarer.beskeder()[0].contains(QStringLiteral("kunne ikke finde en vare med stregkoden \"V1\"")))
        << s.svarer.beskeder()[0].toStdString();
    EXPECT_FALSE(f.Stregkodeopslag());
    EXPECT_EQ(f.isgVarer->Cells(1, 0), " Varenr.");
    EXPECT_EQ(f.isgVarer->Cells(2, 2), "Skrue");

    // Twelve of the ten in stock: one warning while typing, not again for the same quantity.
    ASSERT_TRUE(f.isgVarer->FocusCell(4, 2));
    s.svarer.nulstil();
    skriv(QStringLiteral("12"));
    tast(Qt::Key_Left);
    ASSERT_EQ(s.svarer.beskeder().size(), 1) << s.svarer.beskeder().join(u'|').toStdString();
    EXPECT_TRUE(s.svarer.beskeder()[0].contains(QStringLiteral("beholdningen er 10"))) << s.svarer.beskeder()[0].toStdString();

    ASSERT_TRUE(f.isgVarer->FocusCell(2, 3));
    skriv(QStringLiteral("2"));
    tast(Qt::Key_Return);
    EXPECT_EQ(f.isgVarer->Cells(2, 3), "Montage");
    EXPECT_EQ(brugt, QStringList{"Montage"});
    ASSERT_EQ(f.isgVarer->Col(), 3);
    skriv(QStringLiteral("s"));
    EXPECT_EQ(f.isgVarer->Cells(3, 3), "11100");
    EXPECT_EQ(f.isgVarer->InplaceEditor()->text(), "11100");
    skriv(QStringLiteral(" x"));
    EXPECT_EQ(f.isgVarer->InplaceEditor()->text(), "11100") << "a blank and an unknown letter type nothing";
}

// A discount typed and Tab: the cursor leaves for the case column (the computed columns cannot be
// entered), the line and the totals are computed at once and are what OK stores; Shift+Tab goes
// back to the discount, and the arrow keys step over the same columns.
TEST_F(FakturaVindueTest, TabFromTheDiscountLandsOnTheCaseAndComputesTheLine) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    skriv(QStringLiteral("V1"));
    for (int i = 0; i < 3; ++i) // text, account, quantity
        tast(Qt::Key_Return);
    skriv(QStringLiteral("20"));
    for (int i = 0; i < 3; ++i) // unit, price, discount
        tast(Qt::Key_Return);
    ASSERT_EQ(f.isgVarer->Col(), 7);
    EXPECT_EQ(f.lblNetto->text(), "1.999,80");
    skriv(QStringLiteral("10%"));
    tast(Qt::Key_Tab);
    EXPECT_EQ(f.isgVarer->Col(), 14);
    EXPECT_EQ(f.isgVarer->Cells(9, 1), "1.799,82");
    EXPECT_EQ(f.lblNetto->text(), "1.799,82");
    EXPECT_EQ(f.lblBrutto->text(), "2.249,78");
    tast(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(f.isgVarer->Col(), 7);
    tast(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(f.isgVarer->Col(), 14);
    tast(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(f.isgVarer->Col(), 7);
    s.svarer.nulstil();
    f.btnOK->click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(f.GemtBilag().Brutto, 224978);
}

// The lines grid's pop-up menu by the right mouse button, Shift+F10 and the menu key, in the
// menu's order, and each entry with its key doing its work.
TEST_F(FakturaVindueTest, ThePopUpMenuOffersTheLineCommands) {
    int standardtekster = 0, regnet = 0;
    k.RedigerStandardtekster = [&](QWidget*) { ++standardtekster; };
    QAction lommeregner(QStringLiteral("Lommeregner"));
    QObject::connect(&lommeregner, &QAction::triggered, [&] { ++regnet; });
    k.Lommeregner = &lommeregner;
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    linje(QStringLiteral("V1"), QString(), QStringLiteral("1"));
    linje(QStringLiteral("V2"), QString(), QStringLiteral("1"));

    // A right click on the account of line 2 picks that cell and opens the menu there.
    const QRect celle = f.isgVarer->CellRect(3, 2);
    QContextMenuEvent hoejre(QContextMenuEvent::Mouse, celle.center(), f.isgVarer->viewport()->mapToGlobal(celle.center()));
    QApplication::sendEvent(f.isgVarer->viewport(), &hoejre);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.popVarer->isVisible(); }));
    EXPECT_EQ(f.isgVarer->Col(), 3);
    EXPECT_EQ(f.isgVarer->Row(), 2);
    // What the menu shows of each entry: its caption and its key, named after a tab in the caption
    // or else as Qt's Danish translation names the shortcut.
    QStringList menu;
    for (QAction* a : f.popVarer->actions())
        if (a->isVisible())
            menu << (a->isSeparator()                ? QStringLiteral("-")
                     : a->text().contains(u'\t') ? QString(a->text()).replace(u'\t', u'|')
                                                   : a->text() + u'|' + a->shortcut().toString(QKeySequence::NativeText));
    EXPECT_EQ(menu, QString::fromUtf8("Konto...|F9;-;Ny linie|Ctrl+L;Indsæt linie|Insert;Slet linie|F4;Lav opslag på "
                                      "stregkode|Ctrl+F8;Angiv beløb inkl. moms|;Fratræk moms|Ctrl+Skift+M;Rediger "
                                      "standardtekster...|;Lommeregner|")
                        .split(u';'));
    EXPECT_EQ(f.actIndsaetLinie->shortcut(), QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(f.actFratraekMoms->shortcut(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_M));
    // "Indsæt linie" chosen with the mouse: an empty line above line 2.
    QTest::mouseClick(f.popVarer, Qt::LeftButton, Qt::NoModifier, f.popVarer->actionGeometry(f.actIndsaetLinie).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.popVarer->isVisible(); }));
    TLinjeRaekker r = RaekkerFraLinjer(f.HentLinjer());
    ASSERT_EQ(f.isgVarer->RowCount(), 5);
    EXPECT_EQ(f.isgVarer->Cells(1, 2), QString());
    EXPECT_EQ(f.isgVarer->Cells(1, 3), "V2");
    EXPECT_EQ(f.isgVarer->Row(), 2);

    // Shift+F10 and the menu key open it at the current cell; Esc closes it.
    ASSERT_TRUE(f.isgVarer->FocusCell(1, 3));
    tast(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.popVarer->isVisible(); }));
    EXPECT_EQ(f.actVaelg->text(), "Vare...");
    QTest::keyClick(f.popVarer, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.popVarer->isVisible(); }));
    f.isgVarer->setFocus();
    tast(Qt::Key_Menu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.popVarer->isVisible(); }));
    QTest::keyClick(f.popVarer, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.popVarer->isVisible(); }));
    f.isgVarer->setFocus();

    // F4 deletes the line after asking; Ctrl+L adds one at the end and goes there.
    ASSERT_TRUE(f.isgVarer->FocusCell(2, 2));
    s.svarer.nulstil();
    s.svarer.svar(IDYES);
    tast(Qt::Key_F4);
    EXPECT_EQ(s.svarer.beskeder(), QStringList{"Slet linje 2?"});
    EXPECT_EQ(f.isgVarer->Cells(1, 2), "V2");
    ASSERT_EQ(f.isgVarer->RowCount(), 4);
    tast(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(f.isgVarer->RowCount(), 5);
    EXPECT_EQ(f.isgVarer->Row(), 4);
    EXPECT_EQ(f.isgVarer->Col(), 1);

    // Shift+Ctrl+M takes the VAT out of the price: 99,99 incl. 25 % is 79,99.
    ASSERT_TRUE(f.isgVarer->FocusCell(6, 1));
    tast(Qt::Key_M, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(f.isgVarer->Cells(6, 1), "79,99");
    EXPECT_EQ(f.isgVarer->Cells(9, 1), "79,99");
    EXPECT_EQ(f.lblNetto->text(), "113,32");
    // Without an account it tells what is missing.
    f.isgVarer->setCells(3, 2, QString());
    ASSERT_TRUE(f.isgVarer->FocusCell(6, 2));
    s.svarer.nulstil();
    tast(Qt::Key_M, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(s.svarer.spurgt().size(), 1u);
    EXPECT_EQ(s.svarer.spurgt()[0].tekst,
              QString::fromUtf8("Der skal angives en posteringskonto i kolonnen \"Konto\", før der kan beregnes moms."));
    EXPECT_EQ(s.svarer.spurgt()[0].titel, "Angiv konto");
    EXPECT_EQ(f.isgVarer->Cells(6, 2), "33,33");

    f.popRedigerstandardtekster->trigger();
    EXPECT_EQ(standardtekster, 1);
    ASSERT_TRUE(f.popVarer->actions().contains(&lommeregner));
    lommeregner.trigger();
    EXPECT_EQ(regnet, 1);
}

// F9 picks what the column holds: an account from the chart started on the cell's account, a case,
// and several items at once, each below the lines the one before it brought, the lines below
// moved down, none written over.
TEST_F(FakturaVindueTest, F9PicksAccountsCasesAndSeveralItems) {
    QStringList soegt;
    k.VaelgVarer = [&](const QString& soeg, bool, const QString&, const QString&, QWidget*) {
        soegt << soeg;
        return QStringList{"S", "V2"};
    };
    k.VaelgSag = [](QWidget*) { return QStringLiteral("7"); };
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    linje(QString(), QStringLiteral("Fragt"), QString());
    linje(QString(), QStringLiteral("Emballage"), QString());
    ASSERT_TRUE(f.isgVarer->FocusCell(1, 2));
    tast(Qt::Key_Insert);
    ASSERT_EQ(f.isgVarer->Cells(2, 3), "Emballage");
    tast(Qt::Key_F9);
    EXPECT_EQ(soegt, QStringList{""});
    // The set and its two components, then the nut, then the packing moved down.
    QStringList nr;
    for (int r = 1; r < f.isgVarer->RowCount(); ++r)
        nr << f.isgVarer->Cells(1, r) + u'/' + f.isgVarer->Cells(2, r);
    EXPECT_EQ(nr.mid(0, 6), QString::fromUtf8("/Fragt;S/Sæt;V1/Skrue;V2/Møtrik;V2/Møtrik;/Emballage").split(u';'));
    EXPECT_EQ(f.isgVarer->Row(), 5);
    EXPECT_EQ(f.lblNetto->text(), "266,64"); // 2 x 99,99 + 33,33 + 33,33

    // The account column: the chart's picker starts on the line's account; the chosen one is taken.
    ASSERT_TRUE(f.isgVarer->FocusCell(3, 5));
    QStringList start;
    QString valgt;
    test::ModalSvarer modal([&](QWidget* w) {
        auto* konti = qobject_cast<TfrmKonti*>(w);
        if (!konti) return;
        for (const QTreeWidgetItem* i : konti->lwKonti->selectedItems())
            start << i->text(0);
        // Another operating account than the line's.
        for (int i = 0; i < konti->lwKonti->topLevelItemCount() && valgt.isEmpty(); ++i) {
            QTreeWidgetItem* r = konti->lwKonti->topLevelItem(i);
            if (konti->KontoTilladt(r) && r->text(0) != QLatin1String("11100") && !r->text(0).isEmpty()) {
                valgt = r->text(0);
                konti->VaelgKonto(valgt);
            }
        }
        konti->btnOK->click();
    });
    tast(Qt::Key_F9);
    EXPECT_EQ(modal.vist, QStringList{"kvist::TfrmKonti"});
    EXPECT_EQ(start, QStringList{"11100"});
    ASSERT_FALSE(valgt.isEmpty());
    EXPECT_EQ(f.isgVarer->Cells(3, 5), valgt);
    EXPECT_EQ(f.isgVarer->InplaceEditor()->text(), valgt);

    // The window manager gives the editor back its activation after the picker.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_TRUE(f.isgVarer->FocusCell(14, 5));
    EXPECT_EQ(f.actVaelg->text(), "Sag...");
    tast(Qt::Key_F9);
    EXPECT_EQ(f.isgVarer->Cells(14, 5), "7");
}

// What a column takes from the keyboard: figures where figures belong, one operator in a price.
TEST_F(FakturaVindueTest, EachColumnTakesOnlyItsOwnCharacters) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    ASSERT_NO_FATAL_FAILURE(tilGitter(f));
    struct Tilfaelde {
        int kolonne;
        const char* skrevet;
        const char* celle;
    };
    const Tilfaelde tilfaelde[] = {
        {4, "2x,5 %", "2,5"},        {4, "-3", "-3"},          {6, "1a00+2+5", "100+25"},
        {6, "-10*2", "-10*2"},       {6, "1.250,5k", "1.250,5"}, {7, "1x0%", "10%"},
        {7, "12,5-", "12,5"},        {2, "Fragt 10%", "Fragt 10%"}};
    for (const Tilfaelde& t : tilfaelde) {
        ASSERT_TRUE(f.isgVarer->FocusCell(t.kolonne, 1));
        f.isgVarer->InplaceEditor()->selectAll();
        tast(Qt::Key_Backspace);
        skriv(QString::fromUtf8(t.skrevet));
        EXPECT_EQ(f.isgVarer->InplaceEditor()->text(), QString::fromUtf8(t.celle)) << t.skrevet;
    }
    // Leaving the price works its expression out and shows two decimals; a discount without "%"
    // too, one with "%" stays as typed.
    struct Forladt {
        int kolonne;
        const char* skrevet;
        const char* celle;
    };
    const Forladt forladt[] = {{6, "100+25", "125,00"}, {6, "12,345", "12,35"}, {6, "-12,345", "-12,35"},
                               {6, "1.250,5", "1.250,50"}, {7, "10", "10,00"},  {7, "10%", "10%"}};
    for (const Forladt& t : forladt) {
        ASSERT_TRUE(f.isgVarer->FocusCell(t.kolonne, 1));
        f.isgVarer->InplaceEditor()->selectAll();
        tast(Qt::Key_Backspace);
        skriv(QString::fromUtf8(t.skrevet));
        tast(Qt::Key_Tab);
        EXPECT_EQ(f.isgVarer->Cells(t.kolonne, 1), QString::fromUtf8(t.celle)) << t.skrevet;
    }
}

// Tab at the end of the last line starts a new line at its item column.
TEST_F(FakturaVindueTest, TabAtTheEndOfTheLastLineStartsANewLine) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    ASSERT_NO_FATAL_FAILURE(tilGitter(f));
    skriv(QStringLiteral("V1"));
    for (int i = 0; i < 7; ++i) // text, account, quantity, unit, price, discount, case
        tast(Qt::Key_Tab);
    ASSERT_EQ(f.isgVarer->Col(), 14);
    ASSERT_EQ(f.isgVarer->Row(), 1);
    tast(Qt::Key_Tab);
    EXPECT_EQ(f.isgVarer->RowCount(), 3);
    EXPECT_EQ(f.isgVarer->Row(), 2);
    EXPECT_EQ(f.isgVarer->Col(), 1);
    EXPECT_TRUE(f.isgVarer->hasFocus() || f.isgVarer->isAncestorOf(QApplication::focusWidget()));
    skriv(QStringLiteral("V2"));
    tast(Qt::Key_Return);
    EXPECT_EQ(f.isgVarer->Cells(2, 2), QString::fromUtf8("Møtrik"));
}

// With "Vis standardtekster automatisk" a letter in the text column opens the standard texts on the
// one it begins; Down writes the next into the cell, Esc puts back what the cell held. Without the
// setting typing opens nothing.
TEST_F(FakturaVindueTest, StandardTextsOpenAsTheTextIsTypedWhenTheSettingSaysSo) {
    k.Standardtekster = [] {
        return QList<std::pair<QString, QString>>{{QStringLiteral("Fragt"), QString()},
                                                  {QStringLiteral("Montage"), QString()}};
    };
    for (const bool auto_ : {true, false}) {
        k.AutoStdTekster = auto_;
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        ASSERT_NO_FATAL_FAILURE(tilGitter(f));
        ASSERT_TRUE(f.isgVarer->FocusCell(2, 1));
        skriv(QStringLiteral("mo"));
        EXPECT_EQ(f.lstCelleliste->isVisible(), auto_);
        EXPECT_EQ(f.isgVarer->Cells(2, 1), "mo");
        if (!auto_) continue;
        EXPECT_EQ(f.lstCelleliste->currentItem()->text(), "Montage");
        tast(Qt::Key_Down);
        EXPECT_EQ(f.isgVarer->Cells(2, 1), "Fragt");
        tast(Qt::Key_Escape);
        EXPECT_FALSE(f.lstCelleliste->isVisible());
        EXPECT_TRUE(f.isVisible()) << "Esc closed the list, not the window";
        EXPECT_EQ(f.isgVarer->Cells(2, 1), "");
    }
}

// Esc in a cell of the grid is the window's Annuller, and so is its close button: a new document
// with nothing typed closes unasked; typed lines are asked about first, with the text of the
// program's other unsaved changes, or, where storing would post, a text that says so. Annuller
// keeps the window and its lines, Nej closes storing nothing, Ja stores as OK does; Enter answers
// Annuller. While a pick list or a cell's editor is open, Esc closes only the list or the editor
// (what was typed in it kept, and so also an editor nothing was typed in: one opened by a click and
// F2, or by Tab), and afterwards is Annuller again.
TEST_F(FakturaVindueTest, EscAndTheCloseButtonAskBeforeTypedLinesAreLost) {
    {
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
        s.svarer.nulstil();
        tast(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }));
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_TRUE(s.svarer.beskeder().isEmpty()) << s.svarer.beskeder().join(u'|').toStdString();
    }
    // The cell editor open before the first Esc: a price typed, or a cell left as it was.
    enum class Editor { Skrevet, KlikOgF2, Tab };
    struct Tilfaelde {
        const char* navn;
        bool liste;    // a pick list opened and closed with Esc first
        bool lukknap;  // the window's close button in place of Esc
        bool bogfoer;  // "Bogfør" ticked
        int svar;      // the answer to the question
        bool aaben;    // the window is still open afterwards
        size_t gemte;  // the documents stored
        Editor editor = Editor::Skrevet;
    };
    const Tilfaelde tilfaelde[] = {
        {"Esc, Annuller", false, false, false, IDCANCEL, true, 0},
        {"Esc efter listen, Nej", true, false, false, IDNO, false, 0},
        {"lukkeknap, Annuller", false, true, false, IDCANCEL, true, 0},
        {"lukkeknap, Nej", false, true, false, IDNO, false, 0},
        {"Esc, Ja", false, false, false, IDYES, false, 1},
        {"Esc med Bogfør, Annuller", false, false, true, IDCANCEL, true, 0},
        {"Esc i teksten efter klik og F2, Annuller", false, false, false, IDCANCEL, true, 0, Editor::KlikOgF2},
        {"Esc i rabatten efter Tab, Nej", false, false, false, IDNO, false, 0, Editor::Tab},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        s.regnskab->Salgsbilag.clear();
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
        f.chkBogfoer->setChecked(t.bogfoer);
        linje(QStringLiteral("V1"), QString(), QStringLiteral("2"));
        if (t.liste) {
            ASSERT_TRUE(f.isgVarer->FocusCell(5, 1));
            tast(Qt::Key_F9);
            ASSERT_TRUE(f.lstCelleliste->isVisible());
            tast(Qt::Key_Escape);
            EXPECT_FALSE(f.lstCelleliste->isVisible());
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.isgVarer->Cells(5, 1), "stk.");
        }
        if (t.editor == Editor::Skrevet) {
            // A price typed and not yet left is a typed line too.
            ASSERT_TRUE(f.isgVarer->FocusCell(6, 1));
            skriv(QStringLiteral("120"));
        } else if (t.editor == Editor::KlikOgF2) {
            QTest::mouseClick(f.isgVarer->viewport(), Qt::LeftButton, {}, f.isgVarer->CellRect(2, 1).center());
            tast(Qt::Key_F2);
            ASSERT_EQ(f.isgVarer->Col(), 2);
        } else {
            ASSERT_TRUE(f.isgVarer->FocusCell(6, 1));
            tast(Qt::Key_Tab);
            ASSERT_EQ(f.isgVarer->Col(), 7) << "Tab from the price to the discount";
        }
        ASSERT_EQ(f.isgVarer->Row(), 1);
        const QString foer = f.HentLinjer();
        s.svarer.nulstil();
        if (!t.lukknap) {
            // The first Esc closes the cell's editor only.
            ASSERT_TRUE(f.isgVarer->EditorMode());
            ASSERT_EQ(QApplication::focusWidget(), f.isgVarer->InplaceEditor());
            ASSERT_EQ(f.isgVarer->InplaceEditor()->isModified(), t.editor == Editor::Skrevet);
            tast(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.isgVarer->EditorMode(); }));
            QApplication::processEvents();
            EXPECT_TRUE(s.svarer.spurgt().empty()) << s.svarer.beskeder().join(u'|').toStdString();
            EXPECT_TRUE(f.isVisible());
            EXPECT_TRUE(s.regnskab->Salgsbilag.empty());
            if (t.editor == Editor::Skrevet)
                EXPECT_EQ(f.isgVarer->Cells(6, 1), "120,00") << "the price typed is taken in";
            else
                EXPECT_EQ(f.HentLinjer(), foer) << "an untouched cell stays as it was";
        }
        const QString linjer = f.HentLinjer();
        s.svarer.svar(t.svar);
        if (t.lukknap)
            f.close();
        else
            tast(Qt::Key_Escape);
        // The button's shortcut clicks it once its press has been drawn.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !s.svarer.spurgt().empty(); }));
        EXPECT_EQ(s.svarer.spurgt().size(), 1u) << s.svarer.beskeder().join(u'|').toStdString();
        const BeskedSpoergsmaal& q = s.svarer.spurgt().front();
        EXPECT_EQ(q.tekst, (t.bogfoer ? QStringLiteral("Ønsker du at gemme ændringerne i %1 og bogføre bilaget?")
                                      : QStringLiteral("Ønsker du at gemme ændringerne i %1?"))
                               .arg(f.windowTitle()));
        EXPECT_EQ(q.flag & MB_TYPEMASK, unsigned(MB_YESNOCANCEL));
        EXPECT_EQ(q.flag & MB_DEFMASK, unsigned(MB_DEFBUTTON3)) << "Enter answers Annuller";
        EXPECT_EQ(f.isVisible(), t.aaben);
        EXPECT_EQ(s.regnskab->Salgsbilag.size(), t.gemte);
        if (t.aaben) {
            EXPECT_EQ(f.HentLinjer(), linjer);
            s.svarer.svar(IDNO);
            f.reject();
        } else {
            EXPECT_EQ(f.result(), t.svar == IDYES ? QDialog::Accepted : QDialog::Rejected);
        }
    }
}

// The unit list (Ctrl+Enter or F9 in the unit column) keeps Up, Down and Enter: Up and Down move
// round it, Enter takes the highlighted unit; what is typed moves the highlight to the first unit
// beginning with it.
TEST_F(FakturaVindueTest, TheUnitListKeepsUpDownAndEnterAndFollowsWhatIsTyped) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    ASSERT_TRUE(f.isgVarer->FocusCell(5, 1));
    tast(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(f.lstCelleliste->isVisible());
    const auto fremhaevet = [&] { return f.lstCelleliste->currentItem() ? f.lstCelleliste->currentItem()->text() : QString(); };
    EXPECT_EQ(fremhaevet(), "batch");
    // Every unit shows whole ("gensidigt definieret" the longest), twelve at a time.
    EXPECT_GE(f.lstCelleliste->viewport()->width(),
              f.lstCelleliste->fontMetrics().horizontalAdvance(QString::fromUtf8("gensidigt definieret")));
    EXPECT_GE(f.lstCelleliste->viewport()->height(), 12 * f.lstCelleliste->sizeHintForRow(0));
    tast(Qt::Key_Up);
    EXPECT_EQ(fremhaevet(), QString::fromUtf8("år"));
    tast(Qt::Key_Down);
    EXPECT_EQ(fremhaevet(), "batch");
    struct Tilfaelde {
        const char* skrevet;
        const char* fremhaevet;
    };
    for (const Tilfaelde& t : {Tilfaelde{"k", "karton"}, Tilfaelde{"g", "kg"}}) {
        skriv(QString::fromUtf8(t.skrevet));
        EXPECT_EQ(fremhaevet(), QString::fromUtf8(t.fremhaevet)) << t.skrevet;
        EXPECT_TRUE(f.lstCelleliste->isVisible());
    }
    tast(Qt::Key_Down);
    EXPECT_EQ(fremhaevet(), "km");
    tast(Qt::Key_Return);
    EXPECT_FALSE(f.lstCelleliste->isVisible());
    EXPECT_EQ(f.isgVarer->Cells(5, 1), "km");
    EXPECT_EQ(f.isgVarer->Col(), 5);
    EXPECT_TRUE(f.isVisible());
    // A key with Ctrl closes the list: Ctrl+Left goes on to the quantity without it.
    tast(Qt::Key_F9);
    ASSERT_TRUE(f.lstCelleliste->isVisible());
    tast(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_FALSE(f.lstCelleliste->isVisible());
    EXPECT_EQ(f.isgVarer->Col(), 4);
    EXPECT_EQ(f.isgVarer->Cells(5, 1), "km");
}

// Down on the last line appends a line and goes to its item column, on an empty last line too;
// the empty lines are not stored.
TEST_F(FakturaVindueTest, DownOnTheLastLineAppendsALine) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    ASSERT_TRUE(f.isgVarer->FocusCell(3, 1));
    for (const int raekker : {3, 4}) {
        tast(Qt::Key_Down);
        EXPECT_EQ(f.isgVarer->RowCount(), raekker);
        EXPECT_EQ(f.isgVarer->Row(), raekker - 1);
        EXPECT_EQ(f.isgVarer->Col(), 1);
    }
    tast(Qt::Key_Up);
    EXPECT_EQ(f.isgVarer->Row(), 2);
    EXPECT_EQ(f.isgVarer->RowCount(), 4);
    skriv(QStringLiteral("V2"));
    tast(Qt::Key_Return);
    EXPECT_EQ(f.lblNetto->text(), "33,33");
    const TLinjeRaekker r = RaekkerFraLinjer(f.HentLinjer());
    ASSERT_EQ(r.size(), 1) << f.HentLinjer().toStdString();
    EXPECT_EQ(r[0].at(0), "V2");
}

namespace {

// Puts the clipboard's text back as it was.
struct KlipholderVagt {
    QString foer = QGuiApplication::clipboard()->text();
    ~KlipholderVagt() { QGuiApplication::clipboard()->setText(foer); }
};

} // namespace

// Line breaks pasted into a cell do not stay: leaving the cell turns a carriage return into "," and
// a line feed into a blank, in every column that can be entered.
TEST_F(FakturaVindueTest, PastedLineBreaksBecomeOneLine) {
    KlipholderVagt vagt;
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    struct Tilfaelde {
        int kolonne;
        const char* klip;
        const char* celle;
    };
    const Tilfaelde tilfaelde[] = {{2, "Levering\r\nfredag", "Levering, fredag"},
                                   {2, "a\nb\nc", "a b c"},
                                   {2, "a\rb", "a,b"},
                                   {5, "stk.\n", "stk. "},
                                   {14, "12\r\n", "12, "}};
    f.isgVarer->setRowCount(int(std::size(tilfaelde)) + 1);
    int r = 1;
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.klip);
        ASSERT_TRUE(f.isgVarer->FocusCell(t.kolonne, r));
        QGuiApplication::clipboard()->setText(QString::fromUtf8(t.klip));
        tast(Qt::Key_V, Qt::ControlModifier);
        tast(Qt::Key_Tab);
        EXPECT_EQ(f.isgVarer->Cells(t.kolonne, r), QString::fromUtf8(t.celle));
        ++r;
    }
}

// Leaving the grid for another control of the window computes the changed line and the totals at
// once and makes the cell one line.
TEST_F(FakturaVindueTest, LeavingTheGridComputesTheChangedLine) {
    KlipholderVagt vagt;
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    linje(QStringLiteral("V1"), QString(), QStringLiteral("2"));
    EXPECT_EQ(f.lblNetto->text(), "199,98");
    ASSERT_TRUE(f.isgVarer->FocusCell(4, 1));
    skriv(QStringLiteral("3"));
    tast(Qt::Key_N, Qt::AltModifier); // "&Note:"
    ASSERT_TRUE(f.memNote->hasFocus());
    EXPECT_EQ(f.isgVarer->Cells(9, 1), "299,97");
    EXPECT_EQ(f.lblNetto->text(), "299,97");
    EXPECT_EQ(f.lblBrutto->text(), "374,96");

    ASSERT_NO_FATAL_FAILURE(tilGitter(f));
    ASSERT_TRUE(f.isgVarer->FocusCell(2, 2));
    QGuiApplication::clipboard()->setText(QStringLiteral("Fragt\r\nog emballage"));
    tast(Qt::Key_V, Qt::ControlModifier);
    tast(Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(f.memNote->hasFocus());
    EXPECT_EQ(f.isgVarer->Cells(2, 2), "Fragt, og emballage");
}

// Pasting, cutting and undoing in a figure cell change the line as typing does: the next cell move
// computes it.
TEST_F(FakturaVindueTest, PasteCutAndUndoChangeTheLine) {
    KlipholderVagt vagt;
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    linje(QStringLiteral("V1"), QString(), QStringLiteral("2"));
    ASSERT_EQ(f.isgVarer->Cells(9, 1), "199,98");
    const auto tilAntal = [&] {
        ASSERT_TRUE(f.isgVarer->FocusCell(4, 1));
        ASSERT_TRUE(f.isgVarer->InplaceEditor());
        f.isgVarer->InplaceEditor()->selectAll();
    };
    ASSERT_NO_FATAL_FAILURE(tilAntal());
    QGuiApplication::clipboard()->setText(QStringLiteral("3"));
    tast(Qt::Key_V, Qt::ControlModifier);
    tast(Qt::Key_Tab);
    EXPECT_EQ(f.isgVarer->Cells(9, 1), "299,97");
    EXPECT_EQ(f.lblNetto->text(), "299,97");

    ASSERT_NO_FATAL_FAILURE(tilAntal());
    tast(Qt::Key_X, Qt::ControlModifier); // an empty quantity is 1
    tast(Qt::Key_Tab);
    EXPECT_EQ(f.isgVarer->Cells(9, 1), "99,99");

    // Typed, computed on leaving the grid, then undone in the cell.
    ASSERT_NO_FATAL_FAILURE(tilAntal());
    skriv(QStringLiteral("5"));
    tast(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(f.isgVarer->Cells(9, 1), "499,95");
    tast(Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isgVarer->EditorMode() && f.isgVarer->InplaceEditor()->hasFocus(); }));
    ASSERT_EQ(f.isgVarer->Col(), 4);
    ASSERT_TRUE(f.isgVarer->InplaceEditor()->isUndoAvailable());
    tast(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(f.isgVarer->InplaceEditor()->text(), "");
    tast(Qt::Key_Tab);
    EXPECT_EQ(f.isgVarer->Cells(9, 1), "99,99");
}

// A quantity typed past the stock warns as it is typed, and a Tab typed on may reach the warning's
// box before the grid. Closing the warning leaves the line showing that quantity and its amount,
// and the Tab (or Shift+Tab) moves on as it would have without the warning.
TEST_F(FakturaVindueTest, ATabTypedIntoTheStockWarningMovesOnOnceItIsClosed) {
    k.AdvarLager = true;
    struct Boks : ScriptetSvarer {
        QWidget* tilbage = nullptr;
        Qt::Key tast = Qt::Key_unknown;
        Qt::KeyboardModifiers mods;

    protected:
        int besked(const QString& tekst, const QString& titel, unsigned flag) override {
            QDialog boks;
            auto* ok = new QPushButton(QStringLiteral("OK"), &boks);
            new QPushButton(QStringLiteral("Hjælp"), &boks);
            boks.show();
            boks.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&boks));
            ok->setFocus();
            if (tast != Qt::Key_unknown) QTest::keyClick(QApplication::focusWidget(), tast, mods);
            boks.close();
            tilbage->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(tilbage));
            return ScriptetSvarer::besked(tekst, titel, flag);
        }
    };
    const struct {
        Qt::Key tast;
        Qt::KeyboardModifiers mods;
        int kolonne; // where the cursor ends
    } tilfaelde[] = {{Qt::Key_Tab, Qt::NoModifier, 5}, {Qt::Key_Tab, Qt::ShiftModifier, 3},
                     {Qt::Key_Backtab, Qt::ShiftModifier, 3}, {Qt::Key_unknown, Qt::NoModifier, 4}};
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.kolonne);
        Boks svar;
        svar.tast = t.tast;
        svar.mods = t.mods;
        TfrmFaktura f(k, 0, svar);
        svar.tilbage = &f;
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
        skriv(QStringLiteral("V1"));
        for (int i = 0; i < 3; ++i) // text, account, quantity
            tast(Qt::Key_Return);
        ASSERT_EQ(f.isgVarer->Col(), 4);
        ASSERT_EQ(f.isgVarer->Cells(9, 1), "99,99");
        skriv(QStringLiteral("12"));
        ASSERT_EQ(svar.beskeder().size(), 1) << svar.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.isgVarer->Col() == t.kolonne; })) << f.isgVarer->Col();
        EXPECT_EQ(f.isgVarer->Row(), 1);
        EXPECT_EQ(f.isgVarer->Cells(4, 1), "12");
        EXPECT_EQ(f.isgVarer->Cells(9, 1), QString::fromUtf8("1.199,88"));
        EXPECT_EQ(f.lblNetto->text(), QString::fromUtf8("1.199,88"));
        EXPECT_EQ(svar.beskeder().size(), 1) << "warned once";
        f.reject();
    }
}
