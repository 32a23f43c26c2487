// Every window fits its screen as it is shown (InstallerSkaermtilpasning, installed by the tests'
// main as by the program): a dialog higher or wider than the screen gets its fields in a scroll
// area with its OK and Annuller below it, keeps its focus and the order Tab takes, and a minimum
// set on a window is lowered to the screen's room; a pop-up shown partly off the screen is moved
// onto it.

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "platform/gui/naming.h"
#include "platform/gui/whole_scroll_area.h"
#include "platform/gui/window_place.h"

using namespace kvist;

namespace {

// A dialog of rows of fields, each as wide as bredde, with OK and Annuller below; the fields in a
// scroll area of its own when medRulleflade.
std::unique_ptr<QDialog> felter(int raekker, int bredde, bool medRulleflade) {
    auto d = std::make_unique<QDialog>();
    auto* hoved = new QVBoxLayout(d.get());
    auto* form = new QFormLayout;
    for (int i = 0; i < raekker; ++i) {
        auto* e = new QLineEdit(d.get());
        e->setObjectName(QStringLiteral("txtFelt%1").arg(i));
        e->setMinimumWidth(bredde);
        form->addRow(QStringLiteral("Felt %1:").arg(i), e);
    }
    if (medRulleflade) {
        auto* rulle = new THelRulleflade(d.get());
        auto* indhold = new QWidget;
        indhold->setLayout(form);
        rulle->setWidget(indhold);
        hoved->addWidget(rulle, 1);
    } else {
        hoved->addLayout(form);
    }
    QPushButton *ok = nullptr, *annuller = nullptr;
    hoved->addLayout(okAnnullerRaekke(d.get(), ok, annuller));
    return d;
}

// The fields in the order Tab takes them.
QStringList tabOrden(QWidget& d) {
    QStringList ud;
    QWidget* w = &d;
    for (int i = 0; i < 200; ++i) {
        w = w->nextInFocusChain();
        if (w == &d) break;
        if (qobject_cast<QLineEdit*>(w)) ud << w->objectName();
    }
    return ud;
}

TEST(SkaermtilpasningTest, EveryDialogFitsTheScreenWithItsButtonsBelowItsFields) {
    struct Tilfaelde {
        const char* navn;
        std::function<std::unique_ptr<QDialog>()> lav;
        int rulleflader; // the scroll areas the dialog shows with
    };
    const Tilfaelde tilfaelde[] = {
        {"40 felter under hinanden", [] { return felter(40, 200, false); }, 1},
        {"felter bredere end skærmen", [] { return felter(3, 1200, false); }, 1},
        {"felter bredere end skærmen i egen rulleflade", [] { return felter(3, 1200, true); }, 1},
        {"et mindste mål større end skærmen",
         [] {
             auto d = felter(2, 100, false);
             d->setMinimumSize(1000, 800);
             return d;
         },
         0},
    };
    const QRect rum = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        std::unique_ptr<QDialog> d = t.lav();
        // The fields in an order of their own, and the focus in one of them.
        QList<QLineEdit*> e = d->findChildren<QLineEdit*>();
        ASSERT_GE(e.size(), 2);
        QWidget::setTabOrder(e.last(), e.first());
        QStringList foer = tabOrden(*d);
        e.last()->setFocus();
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        const QMargins ramme = Vinduesramme(*d);
        EXPECT_TRUE(rum.contains(d->geometry().marginsAdded(ramme)))
            << d->x() << "," << d->y() << " " << d->width() << "x" << d->height();
        const QSize mindst = d->minimumSize().expandedTo(d->minimumSizeHint()).grownBy(ramme);
        EXPECT_LE(mindst.width(), rum.width());
        EXPECT_LE(mindst.height(), rum.height());
        // A scroll area holds fields that do not fit; OK and Annuller stand below it, inside the
        // window.
        EXPECT_EQ(d->findChildren<THelRulleflade*>().size(), t.rulleflader);
        for (const char* navn : {"btnOK", "btnAnnuller"}) {
            auto* b = d->findChild<QPushButton*>(QString::fromLatin1(navn));
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->isVisible()) << navn;
            EXPECT_EQ(b->parentWidget(), d.get()) << navn;
            EXPECT_TRUE(d->rect().contains(QRect(b->mapTo(d.get(), QPoint(0, 0)), b->size()))) << navn;
        }
        for (QLineEdit* f : e)
            EXPECT_FALSE(f->isHidden()) << f->objectName().toStdString();
        EXPECT_EQ(tabOrden(*d), foer);
        EXPECT_EQ(d->focusWidget(), e.last());
        // Fields wider than the screen scroll sideways.
        if (e.first()->minimumWidth() > rum.width()) {
            auto* rulle = d->findChild<THelRulleflade*>();
            ASSERT_NE(rulle, nullptr);
            EXPECT_GT(rulle->horizontalScrollBar()->maximum(), 0);
        }
        d->close();
    }
}

// A dialog that fits is left as it was laid out: no scroll area, the size it was given.
TEST(SkaermtilpasningTest, ADialogThatFitsIsLeftAsItIs) {
    std::unique_ptr<QDialog> d = felter(3, 150, false);
    d->resize(400, 250);
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    QApplication::processEvents();
    EXPECT_TRUE(d->findChildren<THelRulleflade*>().isEmpty());
    EXPECT_EQ(d->size(), QSize(400, 250));
}

// A pop-up (as a drop-down calendar placed by a size it outgrows) shown across an edge of the
// screen lies whole on it as it shows, with no frame counted about it.
TEST(SkaermtilpasningTest, APopUpAcrossTheScreensEdgeIsMovedOntoIt) {
    const QRect rum = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QPoint hjoerne : {QPoint(rum.right() - 100, 40), QPoint(40, rum.bottom() - 50)}) {
        SCOPED_TRACE(hjoerne.x());
        QWidget popup(nullptr, Qt::Popup);
        popup.setGeometry(QRect(hjoerne, QSize(240, 160)));
        popup.show();
        // Whole on the screen as it shows (a key can close it before the event loop runs) and after.
        EXPECT_TRUE(rum.contains(popup.geometry())) << popup.x() << "," << popup.y();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
        QApplication::processEvents();
        EXPECT_TRUE(rum.contains(popup.geometry())) << popup.x() << "," << popup.y();
        EXPECT_EQ(popup.size(), QSize(240, 160));
        // Moved no further than onto the screen.
        EXPECT_TRUE(popup.geometry().right() == rum.right() || popup.geometry().bottom() == rum.bottom());
        popup.close();
    }
}

} // namespace
