// The stock and price dialog driven by keys: a change typed and committed with OK, the log and the
// records; a percentage run with rounding; the next-year question's Cancel keeping the dialog open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include "cards_items/forms/frm_lageraendring.h"
#include "cards_items/item_lists.h"
#include "common/fixture.h"
#include "common/qt_print.h"
#include "common/record_fixtures.h"
#include "foundation/comma_text.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "platform/reg_ini.h"

using namespace kvist;

namespace {

class FrmLagerAendringTest : public ::testing::Test {
protected:
    FrmLagerAendringTest() {
        varer.VareListe = {test::Varepost({{0, "A1"}, {1, "Skrue"}, {3, "20,00"}, {6, "11,25"}, {15, "5"}}),
                           test::Varepost({{0, "B2"}, {1, "Bolt"}, {3, "30,00"}, {6, "10,00"}, {15, "-2"}})};
        varer.VisteVarer = varer.VareListe;
        k.Varer = &varer;
        k.Mappe = env.dataFolder();
        k.Basisvaluta = "DKK";
        k.Knude = "Skruer";
        k.Nu = [] { return 46000.5; };
        k.Svarer = &svarer;
    }
    // Types the text into a cell through its editor, replacing what it held.
    static void skriv(TImpStringgrid* g, int kolonne, int raekke, const QString& tekst) {
        ASSERT_TRUE(g->FocusCell(kolonne, raekke));
        g->setFocus();
        g->ShowEditor();
        QLineEdit* e = reinterpret_cast<QLineEdit*>(g->InplaceEditor());
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClicks(e, tekst);
    }

    test::TempEnvironment env;
    VareLister varer;
    ScriptetSvarer svarer;
    TLagerAendringKontekst k;
};

} // namespace

TEST_F(FrmLagerAendringTest, AChangeTypedIsLoggedAndWrittenOnOK) {
    TfrmLagerAendring d(k, 0);
    d.show();
    // Shown, the grid starts at its first columns: the item's number can be read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.isgVarer->horizontalScrollBar()->value() == 0; }, 2000));
    EXPECT_GE(d.isgVarer->columnViewportPosition(1), 0);
    // Every title is shown whole.
    const QFontMetrics fm(d.isgVarer->horizontalHeader()->font());
    for (int c = 1; c < d.isgVarer->ColCount(); ++c)
        EXPECT_GT(d.isgVarer->ColWidths(c), fm.horizontalAdvance(d.isgVarer->Column(c).Title().Caption().trimmed()))
            << c;
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Regulér lager - Skruer"));
    EXPECT_TRUE(d.optAendring->isChecked());
    skriv(d.isgVarer, LkAendring, 1, "-8x"); // the letter is filtered out
    QTest::keyClick(d.isgVarer->InplaceEditor(), Qt::Key_Return);
    EXPECT_EQ(d.isgVarer->Cells(LkNyBeholdning, 1), "0");
    EXPECT_EQ(d.isgVarer->Cells(LkNyRestordre, 1), "3");
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(HentFelt(varer.VareListe[0], 15), "-3");
    EXPECT_EQ(HentFelt(varer.VareListe[1], 15), "-2");
    EXPECT_EQ(LaesTekstfil(env.dataFolder() + "lagerreg.dat"),
              (QStringList{"***", "46000,5", "7",
                           QString::fromUtf8("\" \",Nr.,Navn,Beholdning,Restordre,Ændring,\"Ny beholdning\",\"Ny restordre\""),
                           "1,A1,Skrue,5,0,-8,0,3"}));
}

// A column widened for a large figure of this run is stored at the width it was given, so the
// dialog does not open with it wide for every later run.
TEST_F(FrmLagerAendringTest, AColumnWidenedForAFigureIsStoredAtItsGivenWidth) {
    varer.VareListe[0] = test::Varepost({{0, "A1"}, {1, "Skrue"}, {3, "20,00"}, {6, "11,25"}, {15, "123456789012345"}});
    varer.VisteVarer = varer.VareListe;
    int bred = -1;
    {
        TfrmLagerAendring d(k, 0);
        d.show();
        for (int c = 1; c < d.isgVarer->ColCount() && bred < 0; ++c)
            if (d.isgVarer->ColWidths(c) > d.isgVarer->BrugerBredde(c)) bred = c;
        ASSERT_GT(bred, 0) << "no column widened for the figure";
        const int givet = d.isgVarer->BrugerBredde(bred);
        d.reject();
        EXPECT_EQ(RegIni().readInteger("Varer", QStringLiteral("LKol%1").arg(bred), 0), givet);
    }
}

TEST_F(FrmLagerAendringTest, TheNextYearQuestionsCancelKeepsTheDialogOpen) {
    k.NytAarTilknyttet = true;
    // The carry reads what the regulation's step noted for the next year.
    QList<QStringList> overfoert;
    k.OverfoerTilNytAar = [&] { overfoert = LaesLagerTilNytAar(env.dataFolder()); };
    TfrmLagerAendring d(k, 0);
    d.show();
    d.optBeholdning->click();
    skriv(d.isgVarer, LkNyBeholdning, 2, "4");
    svarer.svar(IDCANCEL);
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.isgVarer->Cells(LkAendring, 2), "6");
    EXPECT_FALSE(QFile::exists(env.dataFolder() + "lagerreg.dat"));
    svarer.svar(IDYES);
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(HentFelt(varer.VareListe[1], 15), "4");
    ASSERT_EQ(overfoert.size(), 1);
    ASSERT_EQ(overfoert[0].size(), 5);
    EXPECT_EQ(overfoert[0][4], "2,B2,Bolt,0,2,6,4,0");
}

TEST_F(FrmLagerAendringTest, APercentageRunRoundsAndOKWritesThePrices) {
    k.ImporterPriser = [](QWidget*, TLagerGitter&, bool, const QString&) { return false; };
    TfrmLagerAendring d(k, 1);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_TRUE(d.grpPriser->isVisible());
    // Every field of the price box has its label beside it, the import button too.
    const std::pair<QString, QWidget*> ledetekster[] = {{"&Procentsats:", d.txtProcent},
                                                        {"&Valuta:", d.cmbValuta},
                                                        {QString::fromUtf8("&Afrund til nærmeste:"), d.txtAfrund},
                                                        {"Fra fil:", d.btnImport}};
    for (const auto& [tekst, felt] : ledetekster) {
        const QLabel* fundet = nullptr;
        for (const QLabel* l : d.grpPriser->findChildren<QLabel*>())
            if (l->buddy() == felt) fundet = l;
        ASSERT_NE(fundet, nullptr) << tekst.toStdString();
        EXPECT_EQ(fundet->text(), tekst);
        EXPECT_TRUE(fundet->isVisible()) << tekst.toStdString();
        EXPECT_LT(fundet->geometry().right(), felt->geometry().left()) << tekst.toStdString();
    }
    EXPECT_FALSE(d.cmbValuta->isEnabled()) << "one currency only";
    QTest::keyClicks(d.txtProcent, "0");
    d.txtAfrund->setFocus();
    d.txtAfrund->selectAll();
    QTest::keyClicks(d.txtAfrund, "0,5");
    QTest::keyClick(d.txtAfrund, Qt::Key_Tab);
    EXPECT_EQ(d.txtAfrund->text(), "0,50");
    QTest::mouseClick(d.btnJusterPris, Qt::LeftButton);
    EXPECT_EQ(d.isgVarer->Cells(PkKoebNy, 1), "11,00") << "11,25 rounded to 0,50: the half goes down";
    EXPECT_EQ(d.isgVarer->Cells(PkKoebNy, 2), "10,00");
    skriv(d.isgVarer, PkSalgNy, 1, "21,5");
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(HentFelt(varer.VareListe[0], 6), "11,00");
    EXPECT_EQ(HentFelt(varer.VareListe[0], 3), "21,50");
    EXPECT_EQ(LaesTekstfil(env.dataFolder() + "prisjust.dat").size(), 6);
}

// Esc in the grid cancels the dialog, as it does from every other control.
TEST_F(FrmLagerAendringTest, EscInTheGridCancels) {
    TfrmLagerAendring d(k, 0);
    d.show();
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.isgVarer->setFocus();
    QWidget* fokus = QApplication::focusWidget() ? QApplication::focusWidget() : d.isgVarer;
    QTest::keyClick(fokus, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 2000));
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

// At the first size (none stored) both grids show every column in sight without scrolling, beside
// the buttons: each cell's text whole within its column, the name whole or ended in "…". A screen
// too narrow for that gets a window as wide as it is.
TEST_F(FrmLagerAendringTest, EveryColumnIsInSightAtTheFirstSize) {
    for (int tilstand : {0, 1}) {
        TfrmLagerAendring d(k, tilstand);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        TImpStringgrid* g = d.isgVarer;
        const int margen = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
        // The window and its frame as wide as the screen.
        if (d.width() + 24 >= d.screen()->availableGeometry().width()) {
            EXPECT_GT(g->horizontalScrollBar()->maximum(), 0) << tilstand;
            d.hide();
            continue;
        }
        const QAbstractItemModel* m = g->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(0, c);
            const auto helt = [&] {
                const QRect celle = g->visualRect(i);
                const bool iSyne = celle.left() >= 0 && celle.right() < g->viewport()->width();
                const bool plads = g->fontMetrics().horizontalAdvance(i.data().toString()) + 2 * margen <= celle.width();
                return iSyne && (plads || (c == 1 && g->textElideMode() != Qt::ElideNone));
            };
            EXPECT_TRUE(QTest::qWaitFor(helt)) << tilstand << " " << m->headerData(c, Qt::Horizontal).toString().toStdString()
                                                << " " << i.data().toString().toStdString() << " " << d.width();
        }
        d.hide(); // not closed: the first size stays unstored for the next mode
    }
}
