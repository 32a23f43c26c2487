// The main window's first size, chosen before a set is open: the screen's width, at most 790, and
// never off the screen; the journal, the page a set opens on, scrolls sideways in it.
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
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

TEST_F(HovedvinduetsStoerrelseTest, TheFirstSizeIsTheScreensWidthAtMost790AndTheJournalScrollsInIt) {
    lavRegnskab(QStringLiteral("Størrelse"));
    startMedSaet1();
    // A new user's window: no place stored, the size chosen before the set opens.
    window = std::make_unique<TfrmKvist>();
    const QSize foerste = window->size();
    const QRect skaerm = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect inde = skaerm.marginsRemoved(Vinduesramme(*window));
    EXPECT_EQ(foerste.width(), std::min(790, inde.width()));
    EXPECT_TRUE(inde.contains(window->geometry())) << window->geometry().x() << "," << window->geometry().y();

    // The journal's columns need more than that: its grid scrolls sideways and the window keeps
    // its width.
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->RegnskabAabent(); }, 5000));
    visKladdesiden();
    window->resize(790, foerste.height());
    const TImpStringgrid* grid = window->KladdeSide()->Grid();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == 790 && grid->isVisible(); }));
    QApplication::processEvents();
    EXPECT_GT(grid->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(window->width(), 790);
}
