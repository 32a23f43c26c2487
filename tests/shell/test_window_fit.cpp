// Every page of the main window fits an 800 x 600 screen: at 790 x 560 and at the window's one
// minimum size nothing is drawn over anything else, nothing lies outside the window or the screen,
// and no text is cut without "…" (a page too big for the room scrolls).
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/gui/window_place.h"
#include "shell/geometri.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

const QRect kSkaerm(0, 0, 800, 600);

class VinduetPasserTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        lavRegnskab(QStringLiteral("Pasform"));
        startMedSaet1();
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        ASSERT_TRUE(visVindue()) << svar.beskeder().join('|').toStdString();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    // The window at the size given, its frame in the screen's top left corner, laid out.
    static void giv(QWidget* w, QSize s) {
        const QMargins ramme = Vinduesramme(*w);
        w->resize(s);
        w->move(ramme.left(), ramme.top());
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() == s; }, 2000))
            << s.width() << "x" << s.height() << " gav " << w->width() << "x" << w->height();
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }
};

} // namespace

TEST_F(VinduetPasserTest, EveryPageIsWholeAt790x560AndAtTheOneMinimumSize) {
    // The first width is the screen's, at most 790, whatever the journal's columns would need.
    EXPECT_LE(window->width(), 790);
    // The overview with every panel shown: the fullest page.
    for (const char* navn : {"actVisTop5", "actVisTal", "actDiagram"}) {
        auto* a = window->findChild<QAction*>(QString::fromLatin1(navn));
        ASSERT_NE(a, nullptr) << navn;
        if (!a->isChecked()) a->trigger();
    }
    // One minimum for every page, small enough for an 800 x 600 screen with the frame.
    const QMargins ramme = Vinduesramme(*window);
    QSize mindst;
    for (int side = 0; side < TfrmKvist::AntalSider; ++side) {
        window->VisSide(side, true);
        QApplication::processEvents();
        if (side == 0) mindst = window->minimumSize();
        EXPECT_EQ(window->minimumSize(), mindst) << "side " << side;
    }
    EXPECT_LE(mindst.width() + ramme.left() + ramme.right(), 800);
    EXPECT_LE(mindst.height() + ramme.top() + ramme.bottom(), 600);
    EXPECT_GE(mindst.width(), 200);
    EXPECT_GE(mindst.height(), 200);

    for (const QSize stoerrelse : {QSize(790, 560), mindst}) {
        for (int side = 0; side < TfrmKvist::AntalSider; ++side) {
            SCOPED_TRACE(QStringLiteral("side %1 ved %2x%3")
                             .arg(side)
                             .arg(stoerrelse.width())
                             .arg(stoerrelse.height())
                             .toStdString());
            window->VisSide(side, true);
            giv(window.get(), stoerrelse);
            // Showing a page never makes the window wider or higher.
            EXPECT_EQ(window->size(), stoerrelse);
            const QStringList fund = test::GeometriFund(window.get(), kSkaerm, Vinduesramme(*window));
            EXPECT_TRUE(fund.isEmpty()) << fund.join(QLatin1Char('\n')).toStdString();
            // At 790 x 560 every page's fields and panels give way: no page scrolls.
            if (stoerrelse.width() == 790) {
                const auto* rulle = window->findChild<QScrollArea*>(QStringLiteral("srlSider"));
                ASSERT_NE(rulle, nullptr);
                EXPECT_EQ(rulle->horizontalScrollBar()->maximum(), 0);
                EXPECT_EQ(rulle->verticalScrollBar()->maximum(), 0);
            }
        }
    }
}
