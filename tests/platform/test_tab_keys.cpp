#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

#include "platform/gui/tab_keys.h"

using namespace kvist;

// Ctrl+Tab turns the dialog's page from a drop-down list as from any other control; a drop-down
// outside a tabbed dialog keeps the key.
TEST(FanebladTasterTest, CtrlTabTurnsThePageAlsoFromADropDownList) {
    const std::unique_ptr<QObject> filter(InstallerFanebladTaster(*qApp));
    QDialog d;
    auto* faner = new QTabWidget(&d);
    auto* side1 = new QWidget;
    auto* boks = new QComboBox(side1);
    boks->addItems({"Anvend ikke stykliste", "Vis ikke stykliste på faktura"});
    auto* l1 = new QVBoxLayout(side1);
    l1->addWidget(boks);
    faner->addTab(side1, "Vare");
    faner->addTab(new QLineEdit, "Stykliste");
    auto* slukket = new QLineEdit;
    faner->addTab(slukket, "Lager");
    faner->setTabEnabled(2, false);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(faner);
    d.show();

    QTest::keyClick(boks, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(faner->currentIndex(), 1);
    EXPECT_EQ(boks->currentIndex(), 0); // the key was not taken as a letter to look for

    // Back from the first page passes over the page that is switched off.
    faner->setCurrentIndex(0);
    QTest::keyClick(boks, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(faner->currentIndex(), 1);

    QComboBox alene;
    alene.addItems({"a", "b"});
    QTest::keyClick(&alene, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(alene.currentIndex(), 0);
}
