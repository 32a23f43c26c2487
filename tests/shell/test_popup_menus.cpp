// The pop-up menus of the reconciliation list over the journal and of the chart of accounts, opened
// by a right click, the menu key and Shift+F10 in the main window over a real set.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "common/popup_probe.h"
#include "foundation/message_box.h"
#include "ledger/chart.h"
#include "ledger/forms/chart_list.h"
#include "ledger/forms/chart_page.h"
#include "reports/forms/frm_kontokort.h"
#include "ledger/forms/journal_page.h"
#include "ledger/forms/reconciliation_panel.h"
#include "platform/gui/message_boxes.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

class PopupMenuTest : public test::HovedvindueTest {
protected:
    void TearDown() override {
        if (window) {
            for (QMenu* m : window->findChildren<QMenu*>())
                m->close();
            ScriptetSvarer stille;
            InstalleretSvarer installeret(stille);
            stille.svar(IDNO);
            window->close();
        }
        HovedvindueTest::TearDown();
    }

    TfrmKvist& aabn() {
        window = std::make_unique<TfrmKvist>();
        const QString mappe = lavRegnskab(QStringLiteral("Menu ApS"));
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        for (int i = 0; i < 4; ++i)
            svar.svar(IDNO); // no backup offers or upgrades
        EXPECT_TRUE(window->AabnRegnskabIVindue(QStringLiteral("Menu ApS"), mappe));
        window->show();
        return *window;
    }

    static void hoejreklik(QAbstractItemView* liste, const QPoint& pos) {
        QContextMenuEvent e(QContextMenuEvent::Mouse, pos, liste->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(liste->viewport(), &e);
    }

    // The captions as the program names them: the menu marks an access key in each while shown.
    static QStringList synlige(const QMenu* menu) {
        QStringList t;
        for (QAction* a : menu->actions())
            if (a->isVisible()) t << QString(a->text()).remove(u'&');
        return t;
    }
};

// A right click on the tool bar or the menu bar offers nothing: the tool bar is always shown.
TEST_F(PopupMenuTest, TheToolBarAndMenuBarOfferNoMenu) {
    TfrmKvist& w = aabn();
    auto* bar = w.findChild<QToolBar*>("tbMain");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(test::PopupVedHoejreklik(bar, QPoint(bar->width() - 3, bar->height() / 2)), QStringList());
    EXPECT_EQ(test::PopupVedHoejreklik(w.menuBar(), QPoint(w.menuBar()->width() - 3, 3)), QStringList());
    EXPECT_TRUE(bar->isVisible());
}

// The "Filer" menu on every page: each entry shown has a letter of its own, and an entry shown on
// every page keeps its letter from page to page.
TEST_F(PopupMenuTest, TheFileMenuKeepsItsLettersFromPageToPage) {
    lavRegnskab(QStringLiteral("Menu ApS"));
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    TfrmKvist& w = *window;
    auto* filer = w.findChild<QMenu*>("mnuFiler");
    ASSERT_NE(filer, nullptr);
    std::map<QString, std::set<QChar>> bogstaver; // caption -> the letters it had
    std::map<QString, int> sider;                 // caption -> pages it was shown on
    for (int side = 0; side <= 9; ++side) {
        SCOPED_TRACE(side);
        w.VisSide(side, true);
        QApplication::processEvents();
        filer->popup(w.mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return filer->isVisible(); }, 2000));
        std::map<QChar, QString> brugt;
        for (QAction* a : filer->actions()) {
            if (!a->isVisible() || a->isSeparator()) continue;
            const QString t = a->text();
            const qsizetype i = t.indexOf(u'&');
            ASSERT_TRUE(i >= 0 && i + 1 < t.size()) << side << ": " << t.toStdString();
            const QChar b = t[i + 1].toLower();
            EXPECT_FALSE(brugt.count(b)) << side << ": " << t.toStdString() << " / " << brugt[b].toStdString();
            brugt[b] = t;
            const QString navn = QString(t).remove(u'&');
            bogstaver[navn].insert(b);
            ++sider[navn];
        }
        filer->close();
    }
    for (const auto& [navn, b] : bogstaver)
        if (sider[navn] == 10) EXPECT_EQ(b.size(), 1u) << navn.toStdString();
}

TEST_F(PopupMenuTest, ReconciliationListOffersTheCardOfTheClickedAccount) {
    TfrmKvist& w = aabn();
    w.VisSide(1, true);
    TAfstemPanel* panel = w.Kassekladdeside()->AfstemPanel();
    QTreeWidget* liste = panel->Liste();
    QMenu* menu = panel->Menu();
    ASSERT_EQ(menu->objectName(), "popAfstem");
    QTreeWidgetItem* bank = nullptr;
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        if (liste->topLevelItem(i)->text(2) == "58000") bank = liste->topLevelItem(i);
    ASSERT_NE(bank, nullptr);

    // Nothing selected: the menu has no entry for that and stays closed.
    liste->clearSelection();
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_FALSE(menu->isVisible());

    // A right click on the bank's row selects it and offers its card.
    hoejreklik(liste, liste->visualItemRect(bank).center());
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(bank->isSelected());
    EXPECT_EQ(synlige(menu), QStringList{"Kontokort"});
    menu->close();

    // The menu key opens it too; its entry shows the bank's account card.
    QTest::keyClick(liste, Qt::Key_Menu);
    ASSERT_TRUE(menu->isVisible());
    menu->actions().first()->trigger();
    menu->close();
    TfrmKontokort* kort = TfrmKontokort::Vindue(&w);
    EXPECT_TRUE(kort->isVisible());
    EXPECT_EQ(kort->Konto(), 58000);
    kort->hide();
}

TEST_F(PopupMenuTest, ChartListMenuFollowsTheSelection) {
    TfrmKvist& w = aabn();
    w.VisSide(2, true);
    auto* liste = w.findChild<KontoplanListe*>(QStringLiteral("lwKontoplan"));
    ASSERT_NE(liste, nullptr);
    auto* menu = w.findChild<QMenu*>(QStringLiteral("popKontoplan"));
    ASSERT_NE(menu, nullptr);
    const auto raekke = [&](const QString& konto) {
        for (int r = 0; r < liste->model()->rowCount(); ++r)
            if (liste->model()->index(r, 0).data().toString().trimmed() == konto) return r;
        return -1;
    };
    const int bank = raekke("58000");
    ASSERT_GE(bank, 0);

    // Without a selection only the entries that need no account.
    liste->clearSelection();
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(synlige(menu), (QStringList{"Ny konto...", "Vis alle kontonumre i kontoplan", "Udskriv kontokort fra/til..."}));
    menu->close();

    // A right click on the bank's row: the six entries for an account, the card among them.
    // Column 0 is hidden: the click lands on the row's number.
    liste->scrollTo(liste->model()->index(bank, 1));
    hoejreklik(liste, liste->visualRect(liste->model()->index(bank, 1)).center());
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(liste->valgteRaekker(), QList<int>{bank});
    EXPECT_EQ(synlige(menu), (QStringList{"Kontokort", "Egenskaber...", "Slet", "Indsæt linje",
                                          "Indsæt permanent sideskift", "Ny konto...", "Udskriv kontokort fra/til..."}));
    QAction* kontokort = menu->findChild<QAction*>(QStringLiteral("popKontokort"));
    ASSERT_NE(kontokort, nullptr);
    EXPECT_TRUE(kontokort->isEnabled());
    kontokort->trigger();
    menu->close();
    TfrmKontokort* kort = TfrmKontokort::Vindue(&w);
    EXPECT_TRUE(kort->isVisible());
    EXPECT_EQ(kort->Konto(), 58000);
    kort->hide();

    // Two rows selected: no single account, so no card.
    liste->selectionModel()->select(liste->model()->index(bank - 1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(liste, Qt::Key_Menu);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_FALSE(kontokort->isEnabled());
    menu->close();
}

// The account card from the keyboard and the mouse in the journal's reconciliation list and in the
// chart: Alt+F5 (named in the status bar), Enter and a double click; Insert puts a blank line in the
// chart.
TEST_F(PopupMenuTest, AccountCardKeysOfTheLedgerLists) {
    // The window opens the set at its first showing, as at a start, and takes the keys.
    lavRegnskab(QStringLiteral("Menu ApS"));
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    TfrmKvist& w = *window;
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* hint = w.findChild<QLabel*>(QStringLiteral("stbMainPanel0"));
    ASSERT_NE(hint, nullptr);
    // The card the last key or click showed (-1 for none, 0 for the card without an account);
    // hidden again, the main window active.
    const auto kortet = [&]() -> qint64 {
        TfrmKontokort* kort = TfrmKontokort::Vindue(&w);
        const qint64 konto = !kort->isVisible()                                           ? -1
                             : kort->windowTitle() == "Kontokort - [Ingen konto valgt]" ? 0
                                                                                          : kort->Konto();
        kort->hide();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return konto;
    };

    w.VisSide(1, true);
    QAction* visAfstem = w.findChild<QAction*>(QStringLiteral("actAfstem"));
    if (!visAfstem->isChecked()) visAfstem->trigger();
    QTreeWidget* afstem = w.Kassekladdeside()->AfstemPanel()->Liste();
    QTreeWidgetItem* bank = nullptr;
    for (int i = 0; i < afstem->topLevelItemCount(); ++i)
        if (afstem->topLevelItem(i)->text(2) == "58000") bank = afstem->topLevelItem(i);
    ASSERT_NE(bank, nullptr);
    afstem->setFocus();
    afstem->setCurrentItem(bank);
    QApplication::processEvents();
    EXPECT_EQ(hint->text(), "Vis kontokort: Alt+F5.");
    QTest::keyClick(afstem, Qt::Key_F5, Qt::AltModifier);
    EXPECT_EQ(kortet(), 58000);
    afstem->setFocus();
    QTest::keyClick(afstem, Qt::Key_Return);
    EXPECT_EQ(kortet(), 58000);
    afstem->scrollToItem(bank);
    const QPoint p(afstem->columnWidth(0) + afstem->columnWidth(1) / 2, afstem->visualItemRect(bank).center().y());
    QTest::mouseClick(afstem->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(afstem->viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(kortet(), 58000);

    w.VisSide(2, true);
    auto* liste = w.findChild<KontoplanListe*>(QStringLiteral("lwKontoplan"));
    const auto raekke = [&](const QString& konto) {
        for (int i = 0; i < w.kontoplan().antal(); ++i)
            if (w.kontoplan().raekke(i).caption == konto) return i;
        return -1;
    };
    ASSERT_GE(raekke("58000"), 0);
    liste->setFocus();
    liste->vaelgRaekke(raekke("58000"));
    QApplication::processEvents();
    EXPECT_TRUE(hint->text().startsWith("Vis kontokort: Alt+F5. ")) << hint->text().toStdString();
    QTest::keyClick(liste, Qt::Key_F5, Qt::AltModifier);
    EXPECT_EQ(kortet(), 58000);
    // A sum account has no postings: the card comes up without an account.
    int sum = -1;
    for (int i = 0; i < w.kontoplan().antal() && sum < 0; ++i)
        if (KontotypeIndeks(w.kontoplan().raekke(i).sub[kkType]) == 2) sum = i;
    ASSERT_GE(sum, 0);
    liste->setFocus();
    liste->vaelgRaekke(sum);
    QApplication::processEvents();
    QTest::keyClick(liste, Qt::Key_F5, Qt::AltModifier);
    EXPECT_EQ(kortet(), 0);

    // Insert: a blank line above the selected account; with none selected, nothing (the hidden
    // journal's "Indsæt linje" keeps its key to itself).
    const int linjer = w.regnskab().Kladde.AntalLinjer();
    const int antal = w.kontoplan().antal();
    liste->setFocus();
    liste->clearSelection();
    QApplication::processEvents();
    QTest::keyClick(liste, Qt::Key_Insert);
    EXPECT_EQ(w.kontoplan().antal(), antal);
    EXPECT_EQ(w.regnskab().Kladde.AntalLinjer(), linjer);
    const int foer = raekke("58000");
    liste->setFocus();
    liste->vaelgRaekke(foer);
    QApplication::processEvents();
    QTest::keyClick(liste, Qt::Key_Insert);
    EXPECT_EQ(w.kontoplan().antal(), antal + 1);
    EXPECT_EQ(raekke("58000"), foer + 1);
    EXPECT_TRUE(w.kontoplan().raekke(foer).sub[kkNavn].isEmpty());
}

} // namespace
