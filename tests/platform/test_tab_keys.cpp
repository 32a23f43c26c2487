#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "foundation/controls/impstringgrid.h"
#include "platform/gui/tab_keys.h"

using namespace kvist;

// Ctrl+Tab turns the dialog's page from a drop-down list and a date field as from any other control;
// such a control outside a tabbed dialog keeps the key.
TEST(FanebladTasterTest, CtrlTabTurnsThePageAlsoFromADropDownListOrADateField) {
    const std::unique_ptr<QObject> filter(InstallerFanebladTaster(*qApp));
    const std::pair<const char*, std::function<QWidget*()>> kontroller[] = {
        {"drop-down",
         [] {
             auto* boks = new QComboBox;
             boks->addItems({"Anvend ikke stykliste", "Vis ikke stykliste på faktura"});
             return boks;
         }},
        {"dato", [] { return new QDateEdit(QDate(2026, 12, 18)); }},
    };
    for (const auto& [navn, lav] : kontroller) {
        SCOPED_TRACE(navn);
        QDialog d;
        auto* faner = new QTabWidget(&d);
        auto* side1 = new QWidget;
        QWidget* felt = lav();
        auto* l1 = new QVBoxLayout(side1);
        l1->addWidget(new QLineEdit);
        l1->addWidget(felt);
        faner->addTab(side1, "Vare");
        faner->addTab(new QLineEdit, "Stykliste");
        auto* slukket = new QLineEdit;
        faner->addTab(slukket, "Lager");
        faner->setTabEnabled(2, false);
        auto* l = new QVBoxLayout(&d);
        l->addWidget(faner);
        d.show();
        felt->setFocus();

        QTest::keyClick(felt, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(faner->currentIndex(), 1);
        if (auto* boks = qobject_cast<QComboBox*>(felt)) {
            EXPECT_EQ(boks->currentIndex(), 0); // the key was not taken as a letter to look for
        }

        // Back from the first page passes over the page that is switched off.
        faner->setCurrentIndex(0);
        felt->setFocus();
        QTest::keyClick(felt, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(faner->currentIndex(), 1);
    }

    QComboBox alene;
    alene.addItems({"a", "b"});
    QTest::keyClick(&alene, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(alene.currentIndex(), 0);
}

namespace {

// A grid of 3 columns and 2 rows between two other controls, and how to choose its cell (column,
// row, counted from 0 over the cells that are not titles) and read one.
struct Gitter {
    const char* navn;
    std::function<QAbstractItemView*(QWidget*)> lav;
    std::function<void(QAbstractItemView*, int, int)> celle;
    std::function<QString(QAbstractItemView*, int, int)> tekst;
    bool redigerer; // a cell editor is open on the current cell, as in the import's mapping grid
    int titler = 0; // columns of captions before the cells, which Tab passes by
};

QTableWidget* lavTabel(QWidget* w, QAbstractItemView::EditTriggers udloesere) {
    auto* t = new QTableWidget(2, 3, w);
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 3; ++k)
            t->setItem(r, k, new QTableWidgetItem);
    t->setEditTriggers(udloesere);
    return t;
}

// As lavTabel, with a read-only caption before each row's cells and editors opening on a key, as in
// the printout's width grid.
QTableWidget* lavTabelMedTitler(QWidget* w) {
    auto* t = new QTableWidget(2, 4, w);
    for (int r = 0; r < 2; ++r) {
        auto* titel = new QTableWidgetItem(QStringLiteral("Kolonne %1").arg(r));
        titel->setFlags(Qt::ItemIsEnabled);
        t->setItem(r, 0, titel);
        for (int k = 1; k < 4; ++k)
            t->setItem(r, k, new QTableWidgetItem);
    }
    t->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                       QAbstractItemView::EditKeyPressed);
    return t;
}

// A key as the user types it, to the window with the keyboard.
void tastIGitter(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWindow* vindue = QGuiApplication::focusWindow();
    ASSERT_NE(vindue, nullptr);
    QTest::keyClick(vindue, key, mods);
}

} // namespace

// Tab moves between a grid's cells and, from its last cell, on to the next control; Shift+Tab from
// its first cell to the one before, and Ctrl+Tab leaves it from any cell; what was typed in the
// last cell is kept.
TEST(FanebladTasterTest, TabLeavesAGridFromItsLastCell) {
    const std::unique_ptr<QObject> filter(InstallerFanebladTaster(*qApp));
    const auto vaelgTabel = [](QAbstractItemView* g, int k, int r) {
        static_cast<QTableWidget*>(g)->setCurrentCell(r, k);
    };
    const auto tekstTabel = [](QAbstractItemView* g, int k, int r) {
        return static_cast<QTableWidget*>(g)->item(r, k)->text();
    };
    const Gitter gitre[] = {
        {"tabel", [](QWidget* w) { return lavTabel(w, QAbstractItemView::NoEditTriggers); }, vaelgTabel, tekstTabel,
         false},
        {"tabel med celleeditor", [](QWidget* w) { return lavTabel(w, QAbstractItemView::AllEditTriggers); }, vaelgTabel,
         tekstTabel, true},
        {"tabel med titler",
         lavTabelMedTitler,
         [](QAbstractItemView* g, int k, int r) { static_cast<QTableWidget*>(g)->setCurrentCell(r, k + 1); },
         [](QAbstractItemView* g, int k, int r) { return static_cast<QTableWidget*>(g)->item(r, k + 1)->text(); }, true,
         1},
        {"TImpStringgrid",
         [](QWidget* w) {
             auto* g = new TImpStringgrid(w);
             g->setColCount(4);
             g->setRowCount(3);
             return g;
         },
         [](QAbstractItemView* g, int k, int r) { static_cast<TImpStringgrid*>(g)->FocusCell(k + 1, r + 1); },
         [](QAbstractItemView* g, int k, int r) { return static_cast<TImpStringgrid*>(g)->Cells(k + 1, r + 1); },
         true},
    };
    for (const Gitter& t : gitre) {
        SCOPED_TRACE(t.navn);
        QDialog d;
        auto* foer = new QLineEdit(&d);
        QAbstractItemView* g = t.lav(&d);
        auto* efter = new QPushButton(QStringLiteral("OK"), &d);
        auto* l = new QVBoxLayout(&d);
        l->addWidget(foer);
        l->addWidget(g);
        l->addWidget(efter);
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &d; }));
        const auto iGitteret = [g] {
            QWidget* f = QApplication::focusWidget();
            return f && (f == g || g->isAncestorOf(f));
        };
        const auto tilCelle = [&](int k, int r) {
            g->setFocus();
            t.celle(g, k, r);
            g->setFocus();
        };

        tilCelle(0, 0);
        tastIGitter(Qt::Key_Tab);
        EXPECT_TRUE(iGitteret());
        EXPECT_EQ(g->currentIndex().column(), 1 + t.titler);
        tilCelle(2, 0);
        if (t.redigerer) QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        tastIGitter(Qt::Key_Tab); // on to the next row
        EXPECT_TRUE(iGitteret());
        EXPECT_EQ(g->currentIndex().row(), 1);
        EXPECT_EQ(g->currentIndex().column(), t.titler);
        tastIGitter(Qt::Key_Backtab, Qt::ShiftModifier); // and back
        EXPECT_TRUE(iGitteret());
        EXPECT_EQ(g->currentIndex().row(), 0);
        EXPECT_EQ(g->currentIndex().column(), 2 + t.titler);
        if (t.redigerer) {
            EXPECT_EQ(t.tekst(g, 2, 0), QStringLiteral("5"));
        }

        tilCelle(2, 1);
        if (t.redigerer) QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        tastIGitter(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), efter);
        if (t.redigerer) {
            EXPECT_EQ(t.tekst(g, 2, 1), QStringLiteral("7"));
        }

        tilCelle(0, 0);
        tastIGitter(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), foer);

        for (const auto& [key, mods, til] :
             {std::tuple{Qt::Key_Tab, Qt::KeyboardModifiers(Qt::ControlModifier), static_cast<QWidget*>(efter)},
              std::tuple{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, static_cast<QWidget*>(foer)}}) {
            tilCelle(1, 0);
            tastIGitter(key, mods);
            EXPECT_EQ(QApplication::focusWidget(), til);
        }
    }
}
