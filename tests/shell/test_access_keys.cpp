// Every menu of the main window, on every page and with no set open, its pop-up menus, and the
// report window's menus: each entry a user can see has an access key ("&" before a letter), and no
// two entries of one menu share one.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <map>

#include "common/dialog_svarer.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/message_box.h"
#include "ledger/journal.h"
#include "platform/gui/message_boxes.h"
#include "cases_calendar/forms/frm_kal.h"
#include "layouts/forms/frm_designer.h"
#include "reports/forms/frm_kontokort.h"
#include "reports/forms/frm_rapport.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

// The access key of a caption: the character after a single "&" (lower case), or none.
QChar adgangstast(const QString& tekst) {
    for (qsizetype i = 0; i + 1 < tekst.size(); ++i) {
        if (tekst[i] != u'&') continue;
        if (tekst[i + 1] == u'&') {
            ++i;
            continue;
        }
        return tekst[i + 1].toLower();
    }
    return {};
}

// The faults of one menu's visible entries, and of its visible sub-menus (each shown as a user
// opens it, then aabent run as the window's idle moments run while it is open), each named by its
// path.
void tjekMenu(const QString& sti, const QList<QAction*>& handlinger, QStringList& fejl,
              const std::function<void()>& aabent = {}) {
    std::map<QChar, QString> brugt;
    for (QAction* a : handlinger) {
        if (QMenu* m = a->menu(); m && a->isVisible()) {
            m->popup(QPoint(0, 0));
            if (aabent) aabent();
        }
        if (!a->isVisible() || a->isSeparator() || a->text().isEmpty()) continue;
        const QString navn = sti + u'>' + a->text();
        const QChar t = adgangstast(a->text());
        if (t.isNull() || t.isSpace()) {
            QStringList alle;
            for (QAction* b : handlinger)
                if (b->isVisible() && !b->isSeparator()) alle << b->text();
            fejl << navn + QStringLiteral(": ingen adgangstast (") + alle.join(QStringLiteral(" | ")) + u')';
        }
        else if (auto [it, ny] = brugt.emplace(t, a->text()); !ny)
            fejl << navn + QStringLiteral(": samme adgangstast som ") + it->second;
        if (QMenu* m = a->menu(); m && a->isVisible()) {
            tjekMenu(navn, m->actions(), fejl, aabent);
            m->hide();
        }
    }
}

class AdgangstasterTest : public test::HovedvindueTest {
protected:
    void TearDown() override {
        if (window && window->RegnskabAabent()) {
            ScriptetSvarer stille;
            InstalleretSvarer installeret(stille);
            stille.svar(IDNO);
            window->close();
        }
        HovedvindueTest::TearDown();
    }
    // The rules run again while a menu is open, as they do at every idle moment, and may set the
    // captions they name (the page's "Slet" and "Opdater" entries) without taking the keys away.
    QStringList fejlPaaSiden(const QString& side) {
        window->OpdaterHandlinger();
        QStringList fejl;
        tjekMenu(side, window->menuBar()->actions(), fejl, [this] { window->OpdaterHandlinger(); });
        return fejl;
    }
    // The window's pop-up menus (those the menu bar does not reach), each shown as a right click
    // shows it.
    QStringList fejlIPopupMenuer(const QString& side) {
        window->OpdaterHandlinger();
        QSet<QMenu*> iMenulinjen;
        for (QMenu* m : window->menuBar()->findChildren<QMenu*>())
            iMenulinjen.insert(m);
        QStringList fejl;
        for (QMenu* m : window->findChildren<QMenu*>()) {
            if (iMenulinjen.contains(m) || qobject_cast<QMenu*>(m->parent())) continue;
            m->popup(QPoint(0, 0));
            window->OpdaterHandlinger();
            tjekMenu(side + u' ' + m->objectName(), m->actions(), fejl, [this] { window->OpdaterHandlinger(); });
            m->hide();
        }
        // The pop-ups the page's lists fill as they open them (their entries follow the rows
        // chosen): with no row chosen and with the first one chosen, each as a right click opens it.
        for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) {
            if (!v->isVisibleTo(window.get()) || v->contextMenuPolicy() != Qt::CustomContextMenu || !v->model()) continue;
            for (const bool valgt : {false, true}) {
                v->clearSelection();
                if (valgt) {
                    if (v->model()->rowCount() == 0) continue;
                    v->setCurrentIndex(v->model()->index(0, 0));
                }
                const QString hvor = side + u' ' + v->objectName() + (valgt ? QStringLiteral(" valgt") : QStringLiteral(" intet valgt"));
                bool set = false;
                QTimer::singleShot(0, window.get(), [&] {
                    if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                        window->OpdaterHandlinger();
                        tjekMenu(hvor, m->actions(), fejl, [this] { window->OpdaterHandlinger(); });
                        m->close();
                    }
                    set = true;
                });
                emit v->customContextMenuRequested(QPoint(2, 2));
                EXPECT_TRUE(QTest::qWaitFor([&] { return set; }));
            }
        }
        return fejl;
    }
    QString aabnSaet() {
        const QString mappe = lavRegnskab(QStringLiteral("Taster ApS"), {kontantsalg(11100, -5000), kontantsalg(58000, 5000)});
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        for (int i = 0; i < 4; ++i)
            svar.svar(IDNO);
        EXPECT_TRUE(window->AabnRegnskabIVindue(QStringLiteral("Taster ApS"), mappe));
        return mappe;
    }
};

} // namespace

TEST_F(AdgangstasterTest, EveryMenuEntryHasItsOwnAccessKeyOnEveryPage) {
    window = std::make_unique<TfrmKvist>();
    QStringList fejl = fejlPaaSiden(QStringLiteral("uden regnskab"));

    const QString mappe = lavRegnskab(QStringLiteral("Taster ApS"), {kontantsalg(11100, -5000), kontantsalg(58000, 5000)});
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    for (int i = 0; i < 4; ++i)
        svar.svar(IDNO);
    ASSERT_TRUE(window->AabnRegnskabIVindue(QStringLiteral("Taster ApS"), mappe));
    window->show();
    for (int side = 0; side < TfrmKvist::AntalSider; ++side) {
        window->VisSide(side, true);
        fejl << fejlPaaSiden(QStringLiteral("side %1").arg(side));
    }
    fejl.removeDuplicates();
    EXPECT_TRUE(fejl.isEmpty()) << fejl.join(u'\n').toStdString();
    // Closed, the menus give the captions back as the program names them.
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("actEgenskaber"))->text(), QStringLiteral("Egenskaber for regnskab"));
}

// The program's messages send the user to entries of "Filer" by name ("Menuen Filer -> Ny", "Se
// Filer, Egenskaber for regnskab", "Gå i stedet til Filer, Opret nyt regnskabsår", "Filer ->
// Opdater nyt regnskabsår", "\"Overfør efterposteringer\" i menuen \"Filer\"", "kan åbnes i menuen
// Filer"): each is an entry of "Filer" itself, not of one of its sub-menus, under that name.
TEST_F(AdgangstasterTest, TheFileEntriesTheMessagesNameStandInTheFileMenuItself) {
    window = std::make_unique<TfrmKvist>();
    auto* filer = window->findChild<QMenu*>(QStringLiteral("mnuFiler"));
    ASSERT_NE(filer, nullptr);
    QStringList navne;
    for (QAction* a : filer->actions()) {
        QString t = a->text();
        t.remove(u'&');
        if (t.endsWith(QStringLiteral("..."))) t.chop(3);
        navne << t;
    }
    for (const char* navn : {"Ny", "Åbn regnskab", "Egenskaber for regnskab", "Opret nyt regnskabsår",
                             "Opdater nyt regnskabsår", "Overfør efterposteringer"})
        EXPECT_TRUE(navne.contains(QString::fromUtf8(navn))) << navn << ": " << navne.join(u'|').toStdString();
}

TEST_F(AdgangstasterTest, EveryPopUpMenuEntryHasItsOwnAccessKeyOnEveryPage) {
    window = std::make_unique<TfrmKvist>();
    aabnSaet();
    QStringList fejl;
    for (int side = 0; side < TfrmKvist::AntalSider; ++side) {
        window->VisSide(side, true);
        fejl << fejlIPopupMenuer(QStringLiteral("side %1").arg(side));
    }
    fejl.removeDuplicates();
    EXPECT_TRUE(fejl.isEmpty()) << fejl.join(u'\n').toStdString();
}

// A right click on a cell of another column opens the journal's pop-up menu before the action rules
// have seen the new column; the entries they then show for it ("Tekst...", "Rediger
// standardtekster...") get keys of their own too, and the captions are given back when it closes.
TEST_F(AdgangstasterTest, EntriesShownWhileAPopUpIsOpenGetTheirOwnAccessKeys) {
    window = std::make_unique<TfrmKvist>();
    aabnSaet();
    window->show();
    window->VisSide(1, true);
    auto* grid = window->findChild<TImpStringgrid*>(QStringLiteral("isgKladde"));
    auto* pop = window->findChild<QMenu*>(QStringLiteral("popKassekladde"));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(grid->FocusCell(KladdeKolBilag, 1));
    window->OpdaterHandlinger();
    const QModelIndex tekst = grid->model()->index(0, KladdeKolTekst - grid->FixedCols());
    const QPoint p = grid->visualRect(tekst).center();
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, p);
    QContextMenuEvent hoejreklik(QContextMenuEvent::Mouse, p, grid->viewport()->mapToGlobal(p));
    QApplication::sendEvent(grid->viewport(), &hoejreklik);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pop->isVisible(); }, 2000));
    ASSERT_EQ(grid->currentIndex(), tekst);
    window->OpdaterHandlinger();
    QAction* vaelg = window->findChild<QAction*>(QStringLiteral("actVaelg"));
    ASSERT_TRUE(vaelg->isVisible());
    ASSERT_TRUE(window->findChild<QAction*>(QStringLiteral("popRedigerStandardtekster"))->isVisible());
    QStringList fejl;
    tjekMenu(QStringLiteral("popKassekladde"), pop->actions(), fejl);
    pop->hide();
    EXPECT_TRUE(fejl.isEmpty()) << fejl.join(u'\n').toStdString();
    EXPECT_EQ(vaelg->text(), QStringLiteral("Tekst..."));
}

TEST_F(AdgangstasterTest, TheReportWindowsMenusGiveEachEntryItsOwnAccessKey) {
    window = std::make_unique<TfrmKvist>();
    aabnSaet();
    QStringList fejl;
    bool vist = false;
    test::ModalSvarer svarer([&](QWidget* w) {
        auto* rapport = qobject_cast<TfrmRapport*>(w);
        if (!rapport) return;
        vist = true;
        auto* linje = rapport->findChild<QMenuBar*>(QStringLiteral("mnuRapport"));
        if (linje) tjekMenu(QStringLiteral("rapport"), linje->actions(), fejl);
        for (QMenu* m : rapport->findChildren<QMenu*>(QStringLiteral("popPeriode"))) {
            m->popup(QPoint(0, 0));
            tjekMenu(QStringLiteral("rapport popPeriode"), m->actions(), fejl);
            m->hide();
        }
        QTimer::singleShot(0, rapport, [rapport] { rapport->reject(); });
    });
    window->findChild<QAction*>(QStringLiteral("actBalance"))->trigger();
    EXPECT_TRUE(vist);
    EXPECT_TRUE(fejl.isEmpty()) << fejl.join(u'\n').toStdString();
}

// The menus and pop-ups of the postings window, the account card, the calendar and the designer:
// each entry a user sees has a letter of its own, and the calendar's and designer's "Luk" shows the
// Escape that closes the window.
TEST_F(AdgangstasterTest, TheOtherWindowsMenusGiveEachEntryItsOwnAccessKey) {
    lavRegnskab(QStringLiteral("Taster ApS"), {kontantsalg(11100, -5000), kontantsalg(58000, 5000)});
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    QStringList fejl;
    const auto tjekVindue = [&](QWidget* w, const QString& navn, bool lukMedEsc = false) {
        for (QMenuBar* linje : w->findChildren<QMenuBar*>())
            tjekMenu(navn, linje->actions(), fejl);
        for (QMenu* m : w->findChildren<QMenu*>()) {
            if (m->menuAction()->associatedObjects().size() > 0 && !qobject_cast<QMenuBar*>(m->parentWidget()) &&
                m->parentWidget() != w)
                continue; // a sub-menu: checked through its menu
            m->popup(QPoint(0, 0));
            tjekMenu(navn + u'>' + m->objectName(), m->actions(), fejl);
            m->hide();
        }
        // "Luk" closes the window as Escape does, and shows that key beside it.
        for (QAction* a : w->findChildren<QAction*>())
            if (lukMedEsc && QString(a->text()).remove(u'&') == QLatin1String("Luk") && a->shortcut() != QKeySequence(Qt::Key_Escape))
                fejl << navn + QStringLiteral(">Luk viser ikke Esc (") + a->shortcut().toString() + u')';
    };
    bool vist = false;
    test::ModalSvarer svarer([&](QWidget* w) {
        if (!w->inherits("kvist::TfrmPoster")) return;
        vist = true;
        tjekVindue(w, QStringLiteral("posteringer"));
        QTimer::singleShot(0, w, [w] { w->close(); });
    });
    window->findChild<QAction*>(QStringLiteral("actPosteringsjournal"))->trigger();
    EXPECT_TRUE(vist);
    window->VisKontokort(58000);
    TfrmKontokort* kort = TfrmKontokort::Vindue(window.get());
    ASSERT_NE(kort, nullptr);
    tjekVindue(kort, QStringLiteral("kontokort"));
    kort->hide();
    TfrmKal kal(TKalenderKroge{});
    tjekVindue(&kal, QStringLiteral("kalender"), true);
    TfrmDesigner designer(TDesignerTilstand::Formular);
    tjekVindue(&designer, QStringLiteral("designer"), true);
    EXPECT_TRUE(fejl.isEmpty()) << fejl.join(u'\n').toStdString();
}

// Alt and a letter opens the menu bar's menu with that letter: no label or button of a page the
// window shows answers the same Alt key, or the menu could not be opened with it on that page.
TEST_F(AdgangstasterTest, NoPageTakesTheAltKeyOfAMenuBarMenu) {
    window = std::make_unique<TfrmKvist>();
    aabnSaet();
    window->show();
    std::map<QChar, QString> menulinjen;
    for (QAction* a : window->menuBar()->actions())
        if (a->isVisible() && !adgangstast(a->text()).isNull()) menulinjen.emplace(adgangstast(a->text()), a->text());
    QStringList fejl;
    for (int side = 0; side < TfrmKvist::AntalSider; ++side) {
        window->VisSide(side, true);
        window->OpdaterHandlinger();
        const auto tjek = [&](QWidget* w, const QString& tekst) {
            if (!w->isVisibleTo(window.get()) || w->window() != window.get()) return;
            if (auto it = menulinjen.find(adgangstast(tekst)); it != menulinjen.end())
                fejl << QStringLiteral("side %1 %2 \"%3\": samme Alt-tast som menuen %4")
                            .arg(side).arg(w->objectName(), tekst, it->second);
        };
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->buddy()) tjek(l, l->text());
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            tjek(b, b->text());
    }
    fejl.removeDuplicates();
    EXPECT_TRUE(fejl.isEmpty()) << fejl.join(u'\n').toStdString();
}
