// Every page of the main window and the dialogs that used to keep a size of their own fit an
// 800 x 600 screen: at 790 x 560 and at the window's one minimum size nothing is drawn over
// anything else, nothing lies outside the window or the screen, and no text is cut without "…"
// (a page or a dialog's fields too big for the room scroll).
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "cards_items/forms/card_page.h"
#include "cards_items/forms/frm_kort.h"
#include "foundation/comma_text.h"
#include "common/dialog_svarer.h"
#include "common/screen_size.h"
#include "layouts/forms/frm_design_egensk.h"
#include "lifecycle/forms/frm_afslut.h"
#include "platform/gui/window_place.h"
#include "shell/forms/frm_about.h"
#include "shell/forms/frm_om.h"
#include "shell/geometri.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

const QRect kSkaerm(0, 0, 800, 600);
constexpr int kOverblik = 3; // the overview page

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
            // The overview's chart is never squeezed to a strip: it keeps its month names under a
            // row of bars a line high, the month list above giving way to a row.
            if (side == kOverblik) {
                const auto* diagram = window->findChild<QWidget*>(QStringLiteral("schMdOversigt"));
                ASSERT_NE(diagram, nullptr);
                EXPECT_TRUE(diagram->isVisible());
                EXPECT_GE(diagram->height(), 2 * diagram->fontMetrics().height() + 12);
            }
        }
    }
}

// The card list keeps room for its names at the window's first width on an 800 x 600 screen (names
// end in "…" inside their column, never under the list's edge): the data sheet and then the groups
// give way, down to their least widths at the window's minimum (the sheet's values then end in "…",
// the groups keep their names), and they come back to the widths given them where there is room
// again. Where even that leaves the list too little room (at the window's minimum), the name column
// gives way inside the list, and takes its width back with the room.
TEST_F(VinduetPasserTest, TheCardListKeepsRoomForItsNamesAndThePanelsComeBack) {
    KortLister& kort = window->regnskab().Kort;
    for (const char* navn : {"Kunde Aalborg Storkøbenhavn ApS", "Brødrene Hansens Tømrerforretning"}) {
        QStringList f(AntalKortfelter);
        f[KfNr] = QString::number(kort.KortListe.size() + 1);
        f[KfNavn] = QString::fromUtf8(navn);
        kort.KortListe.append(SkrivKommatekst(f));
    }
    window->VisSide(4, true);
    auto* side = window->findChild<TKartoteksside*>();
    auto* liste = window->findChild<QTreeView*>(QStringLiteral("lwKartotek"));
    auto* datablad = window->findChild<QWidget*>(QStringLiteral("srlDatablad"));
    auto* grupper = window->findChild<QWidget*>(QStringLiteral("panGrupper"));
    ASSERT_TRUE(side && liste && datablad && grupper);
    side->IndlaesKortliste();
    ASSERT_GE(liste->model()->rowCount(), 2);
    giv(window.get(), QSize(1400, 560));
    const int databladBredde = datablad->width(), grupperBredde = grupper->width();
    const int navnebredde = liste->columnWidth(0);
    EXPECT_GE(liste->viewport()->width(), navnebredde);
    for (const QSize s : {QSize(790, 560), window->minimumSize(), QSize(1400, 560)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(s.width()).arg(s.height()).toStdString());
        giv(window.get(), s);
        // The list inside the window, its names inside its visible part ("…" where cut).
        const QRect listen(liste->mapTo(window.get(), QPoint(0, 0)), liste->size());
        EXPECT_TRUE(window->rect().contains(listen)) << listen.right() << " i " << window->width();
        EXPECT_GE(liste->viewport()->width(), liste->columnWidth(0))
            << "datablad " << datablad->width() << ", grupper " << grupper->width();
        if (s.width() >= 790) EXPECT_EQ(liste->columnWidth(0), navnebredde);
        EXPECT_GE(datablad->width(), std::min(databladBredde, 120));
        EXPECT_GE(grupper->width(), std::min(grupperBredde, 100));
    }
    EXPECT_EQ(datablad->width(), databladBredde);
    EXPECT_EQ(grupper->width(), grupperBredde);
    EXPECT_EQ(liste->columnWidth(0), navnebredde);
}

// The dialogs that keep a size laid out by their content (the card, the new year's and the
// closing): as opened, at 790 x 560 (when they take it) and at their minimum size they fit.
TEST_F(VinduetPasserTest, TheCardAndYearEndDialogsFitTheScreenAtEverySize) {
    struct Dialog {
        const char* navn;
        std::function<void()> aabn;
        std::function<bool(QWidget*)> er;
    };
    const Dialog dialoger[] = {
        {"Nyt kartotekskort",
         [&] {
             window->VisSide(4, true);
             QAction* a = nullptr;
             for (QAction* h : window->findChildren<QAction*>())
                 if (h->text() == QStringLiteral("Nyt kartotekskort...") && h->isEnabled()) a = h;
             ASSERT_NE(a, nullptr);
             a->trigger();
         },
         [](QWidget* w) { return qobject_cast<TfrmKort*>(w) != nullptr; }},
        {"Opret nyt regnskabsår", [&] { vaelgIFilmenuen(QStringLiteral("Opret nyt regnskabsår...")); },
         [](QWidget* w) { return qobject_cast<TfrmAfslut*>(w) != nullptr; }},
        // Closing the year: the longest info text, over the VAT transfer.
        {"Afslut regnskab", [&] { vaelgIFilmenuen(QStringLiteral("Afslut regnskab...")); },
         [](QWidget* w) { return qobject_cast<TfrmAfslut*>(w) != nullptr; }},
    };
    for (const Dialog& d : dialoger) {
        SCOPED_TRACE(d.navn);
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDOK); // a warning before the dialog
        bool set = false;
        test::ModalSvarer modal([&](QWidget* w) {
            if (!d.er(w)) return;
            set = true;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
            QApplication::processEvents();
            // As opened: whole on the screen it opens on.
            {
                SCOPED_TRACE("som åbnet");
                const QStringList fund =
                    test::GeometriFund(w, w->screen()->availableGeometry(), Vinduesramme(*w));
                EXPECT_TRUE(fund.isEmpty()) << fund.join(QLatin1Char('\n')).toStdString();
            }
            // Its minimum fits an 800 x 600 screen with the frame.
            // The minimum the desktop lets the user shrink it to.
            const QSize mindst = w->minimumSize();
            EXPECT_LE(mindst.width() + Vinduesramme(*w).left() + Vinduesramme(*w).right(), 800);
            EXPECT_LE(mindst.height() + Vinduesramme(*w).top() + Vinduesramme(*w).bottom(), 600);
            QList<QSize> stoerrelser;
            if (w->maximumWidth() >= 790 && w->maximumHeight() >= 560) stoerrelser << QSize(790, 560);
            stoerrelser << mindst;
            for (const QSize s : stoerrelser) {
                SCOPED_TRACE(QStringLiteral("%1x%2").arg(s.width()).arg(s.height()).toStdString());
                giv(w, s);
                const QStringList fund = test::GeometriFund(w, kSkaerm, Vinduesramme(*w));
                EXPECT_TRUE(fund.isEmpty()) << fund.join(QLatin1Char('\n')).toStdString();
            }
            QTimer::singleShot(0, w, [w] { static_cast<QDialog*>(w)->reject(); });
        });
        d.aabn();
        ASSERT_TRUE(QTest::qWaitFor([&] { return set && !QApplication::activeModalWidget(); }, 5000));
    }
}

// The new card, on a 640 x 480 and a 1024 x 768 screen (each in a program of its own) and on this
// program's 800 x 600: it opens whole on the screen with its frame, nothing cut, its group fields
// showing the groups' names whole.
TEST_F(VinduetPasserTest, TheNewCardOpensWholeOnEveryScreenWithItsGroupsWhole) {
    const QString navn = QStringLiteral("VinduetPasserTest.TheNewCardOpensWholeOnEveryScreenWithItsGroupsWhole");
    if (test::TestensSkaerm().isEmpty())
        for (const QSize skaerm : {QSize(640, 480), QSize(1024, 768)})
            EXPECT_TRUE(test::KoerPaaSkaerm(skaerm, navn));
    const QRect skaerm = QGuiApplication::primaryScreen()->availableGeometry();
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    bool set = false;
    test::ModalSvarer modal([&](QWidget* w) {
        auto* kort = qobject_cast<TfrmKort*>(w);
        if (!kort) return;
        set = true;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        const QStringList fund = test::GeometriFund(w, skaerm, Vinduesramme(*w));
        EXPECT_TRUE(fund.isEmpty()) << fund.join(QLatin1Char('\n')).toStdString();
        for (const QLineEdit* e : {kort->txtDebGrp, kort->txtKredgrp}) {
            EXPECT_FALSE(e->text().isEmpty()) << e->objectName().toStdString();
            const int ramme = 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
            const QMargins m = e->textMargins() + e->contentsMargins();
            EXPECT_GE(e->width() - ramme - m.left() - m.right() - 4, e->fontMetrics().horizontalAdvance(e->text()))
                << e->text().toStdString() << " i " << e->width() << " px";
        }
        QTimer::singleShot(0, w, [w] { static_cast<QDialog*>(w)->reject(); });
    });
    window->VisSide(4, true);
    QAction* ny = nullptr;
    for (QAction* h : window->findChildren<QAction*>())
        if (h->text() == QStringLiteral("Nyt kartotekskort...") && h->isEnabled()) ny = h;
    ASSERT_NE(ny, nullptr);
    ny->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return set && !QApplication::activeModalWidget(); }, 5000));
}

// The windows of a fixed size (the two about boxes, the layout's properties): whole on an
// 800 x 600 screen with their frame, nothing over anything else, no text cut.
TEST(FasteVinduerTest, FixedSizeWindowsFitASmallScreenWhole) {
    TPrinterKilde printere;
    printere.printere = [] { return QStringList{QStringLiteral("Printer")}; };
    printere.aktuel = [] { return QStringLiteral("Printer"); };
    printere.bakker = [](const QString&) { return QStringList(); };
    struct Vindue {
        const char* navn;
        std::function<std::unique_ptr<QWidget>()> lav;
    };
    const Vindue vinduer[] = {
        {"Om Kvistborg", [] { return std::make_unique<TfrmAbout>(); }},
        {"Om", [] { return std::make_unique<TfrmOm>(); }},
        {"Layoutets egenskaber", [&] { return std::make_unique<TfrmDesignEgensk>(nullptr, printere); }},
    };
    for (const Vindue& v : vinduer) {
        SCOPED_TRACE(v.navn);
        std::unique_ptr<QWidget> w = v.lav();
        const QMargins ramme = Vinduesramme(*w);
        w->move(ramme.left(), ramme.top());
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QApplication::processEvents();
        const QStringList fund = test::GeometriFund(w.get(), kSkaerm, Vinduesramme(*w));
        EXPECT_TRUE(fund.isEmpty()) << fund.join(QLatin1Char('\n')).toStdString();
        w->close();
    }
}
