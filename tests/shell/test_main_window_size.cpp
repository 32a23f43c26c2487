// The main window's first size, chosen before a set is open: wide enough for the journal, the page
// a set opens on, to show every column of its grid and its tool rows whole beside the page buttons,
// as far as the screen has room, and never off the screen.
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "foundation/controls/impstringgrid.h"
#include "ledger/forms/frm_kladde.h"
#include "platform/gui/window_place.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

class HovedvinduetsStoerrelseTest : public test::HovedvindueTest {
protected:
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }
};

} // namespace

TEST_F(HovedvinduetsStoerrelseTest, TheFirstSizeShowsTheJournalWholeAndStaysOnTheScreen) {
    lavRegnskab(QStringLiteral("Størrelse"));
    startMedSaet1();
    // A new user's window: no place stored, the size chosen before the set opens.
    window = std::make_unique<TfrmKvist>();
    const QSize foerste = window->size();
    const int behov = window->KladdensFuldeBredde();
    EXPECT_GT(behov, 790) << "the journal's columns need more than the old first width";
    const QRect skaerm = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect inde = skaerm.marginsRemoved(Vinduesramme(*window));
    EXPECT_EQ(foerste.width(), std::min(behov, inde.width()));
    EXPECT_TRUE(inde.contains(window->geometry())) << window->geometry().x() << "," << window->geometry().y();

    // Shown at that width (a screen with room for it), the journal needs no sideways scrolling and
    // no tool row hides a button.
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->RegnskabAabent(); }, 5000));
    visKladdesiden();
    window->resize(behov, foerste.height());
    const TImpStringgrid* grid = window->KladdeSide()->Grid();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == behov && grid->isVisible(); }));
    QApplication::processEvents();
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << grid->viewport()->width();
    for (const QToolBar* tb : window->KladdeSide()->findChildren<QToolBar*>()) {
        if (!tb->isVisible()) continue;
        const auto* udvid = tb->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        EXPECT_TRUE(!udvid || !udvid->isVisible()) << tb->objectName().toStdString();
    }
    // Narrower, as at the old first size, the grid does scroll: the measure above is no accident.
    window->resize(790, foerste.height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == 790; }));
    QApplication::processEvents();
    EXPECT_GT(grid->horizontalScrollBar()->maximum(), 0);
}
