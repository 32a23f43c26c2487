// The item editor and the items page's list driven from the keyboard in the real main window: the
// description and bill grids on Enter, the 128-character line, the statistics' dates, the offer
// of prices in several currencies, the list's pop-up menu, the info line while the list fills and
// the item list dialog's size, columns and group kept for the next time.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include "cards_items/forms/frm_vare.h"
#include "cards_items/forms/frm_varer.h"
#include "cards_items/forms/item_page.h"
#include "cards_items/item_records.h"
#include "common/dialog_svarer.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

namespace kvist {
namespace {

QString varekortLinje(const QString& nr, const QString& navn, const QString& gruppe, const QString& salgspris,
                      const QString& sidsteKoeb = {}, const QString& sidsteSalg = {}) {
    QStringList f(32);
    f[0] = nr;
    f[1] = navn;
    f[3] = salgspris;
    f[8] = gruppe;
    f[18] = sidsteKoeb;
    f[19] = sidsteSalg;
    f[31] = QStringLiteral("111");
    return SkrivKommatekst(f);
}

class VarekortTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        test::HovedvindueTest::SetUp();
        m_mappe = lavRegnskab(QStringLiteral("Varekortfirma"));
        QByteArray bytes;
        for (const QString& l : {varekortLinje("A1", "Skab", "Jern", "100,00", "46306,5", "46307,5"),
                                 varekortLinje("B1", "Hylde", "Jern", "20,00"),
                                 varekortLinje("C1", "Citron", "Frugt", "3,00")})
            bytes += toAnsi(l) + "\r\n";
        QFile f(AddBackslash(m_mappe) + "varer.dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        SkrivRegnskabVaerdiIMappe(m_mappe, "Varegrupper", "Jern,Frugt");
        startMedSaet1();
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_6, Qt::ControlModifier);
        side = qobject_cast<TVareside*>(window->AktuelSide());
        ASSERT_NE(side, nullptr);
    }
    void TearDown() override {
        lukUdenAtGemme();
        test::HovedvindueTest::TearDown();
    }

    // The list's focus on the row of the item number, chosen with the keys.
    void vaelgVare(const char* nr) {
        QTreeView* l = side->Liste();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        l->setFocus();
        QTest::keyClick(l, Qt::Key_End);
        QTest::keyClick(l, Qt::Key_Home);
        for (int i = 0; i < l->model()->rowCount() && l->currentIndex().data().toString() != nr; ++i)
            QTest::keyClick(l, Qt::Key_Down);
        ASSERT_EQ(l->currentIndex().data().toString(), QString::fromLatin1(nr));
        // The window's commands follow the selection once it is idle.
        QAction* egenskaber = handling("actEgenskaberGen");
        ASSERT_TRUE(QTest::qWaitFor([&] { return egenskaber && egenskaber->isEnabled(); }, 2000))
            << l->hasFocus() << " " << (QApplication::activeWindow() == window.get()) << " "
            << l->selectionModel()->selectedRows().size() << " " << egenskaber->objectName().toStdString();
    }

    // Opens the editor with the key on the list and hands it to fyld once it is up; fyld ends it.
    void medVarekort(Qt::Key tast, Qt::KeyboardModifiers mod, const std::function<void(QDialog*)>& fyld) {
        bool set = false;
        test::ModalSvarer svar([&](QWidget* w) {
            auto* d = qobject_cast<TfrmVare*>(w);
            if (!d) return;
            QTimer::singleShot(0, d, [&, d] {
                d->activateWindow();
                QApplication::setActiveWindow(d);
                (void)QTest::qWaitForWindowActive(d);
                fyld(d);
                set = true;
                if (d->isVisible()) d->reject();
            });
        });
        QTest::keyClick(side->Liste(), tast, mod);
        ASSERT_TRUE(QTest::qWaitFor([&] { return set && !QApplication::activeModalWidget(); }, 10000))
            << svar.vist.join(u' ').toStdString();
    }

    static void tast(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    }
    static void skriv(const QString& tekst) {
        for (QChar c : tekst)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    static QStringList kolonne(const QTableWidget* g, int c) {
        QStringList ud;
        for (int r = 0; r < g->rowCount(); ++r)
            ud << (g->item(r, c) ? g->item(r, c)->text() : QString());
        return ud;
    }

    QString m_mappe;
    TVareside* side = nullptr;
};

} // namespace

// Enter in the description grid goes to a new row below, numbered, so a second line is a line of
// its own; a line stops at 128 characters. Enter in the bill goes from the item number to the
// quantity, then to a new row. Both prices of the bill are in view at the dialog's own size, and
// the last purchase and sale are dates.
// An item whose shown line left the item list meanwhile is named in the error, for editing and for
// copying alike, and no editor opens.
TEST_F(VarekortTest, AnItemNoLongerInTheItemListIsNamedAndNotOpened) {
    vaelgVare("B1");
    QStringList& varer = window->regnskab().Varer.VareListe;
    const int i = FindVare(varer, QStringLiteral("B1"));
    ASSERT_GE(i, 0);
    varer[i] = varekortLinje("B1", "Reol", "Jern", "25,00");
    struct Tast {
        Qt::Key tast;
        Qt::KeyboardModifiers mod;
    };
    for (const Tast t : {Tast{Qt::Key_Return, Qt::AltModifier}, Tast{Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier}}) {
        SCOPED_TRACE(QKeySequence(t.tast | t.mod).toString().toStdString());
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        test::ModalSvarer modal([](QWidget* m) { m->close(); });
        side->Liste()->setFocus();
        QTest::keyClick(window.get(), t.tast, t.mod);
        ASSERT_EQ(svar.spurgt().size(), 1u) << svar.beskeder().join('|').toStdString();
        EXPECT_EQ(svar.spurgt().front().tekst, QStringLiteral("Kvistborg kan ikke finde \"B1\"."));
        EXPECT_EQ(svar.spurgt().front().titel, QStringLiteral("Vare"));
        EXPECT_TRUE(modal.vist.isEmpty()) << modal.vist.join(u' ').toStdString();
    }
}

TEST_F(VarekortTest, TheGridsTakeEnterAsTheNextCellAndTheStatisticsShowDates) {
    vaelgVare("A1");
    QStringList tekster, numre, stykNumre, stykVarer, stykAntal, stykNavne;
    QString koeb, salg;
    bool koebsprisSes = false;
    medVarekort(Qt::Key_Return, Qt::NoModifier, [&](QDialog* d) {
        koeb = d->findChild<QLabel*>("lblSidsteKoeb")->text();
        salg = d->findChild<QLabel*>("lblSidsteSalg")->text();
        tast(Qt::Key_Tab, Qt::ControlModifier); // "Beskrivelse og stykliste"
        tast(Qt::Key_S, Qt::AltModifier);        // "Styklistetype:"
        tast(Qt::Key_Tab);                       // the bill
        auto* styk = d->findChild<QTableWidget*>("isgStykliste");
        EXPECT_EQ(QApplication::focusWidget(), styk);
        skriv(QStringLiteral("B1"));
        tast(Qt::Key_Return);
        EXPECT_EQ(styk->currentColumn(), 2);
        EXPECT_TRUE(QTest::qWaitFor([styk] { return styk->item(0, 3) && !styk->item(0, 3)->text().isEmpty(); }, 2000));
        skriv(QStringLiteral("3"));
        tast(Qt::Key_Return);
        EXPECT_EQ(styk->currentRow(), 1);
        EXPECT_EQ(styk->currentColumn(), 1);
        stykNumre = kolonne(styk, 0);
        stykVarer = kolonne(styk, 1);
        stykAntal = kolonne(styk, 2);
        stykNavne = kolonne(styk, 3);
        const int hoejre = styk->columnViewportPosition(5) + styk->columnWidth(5);
        koebsprisSes = styk->columnWidth(5) > 0 && hoejre <= styk->viewport()->width();

        tast(Qt::Key_Tab); // the description
        auto* tekst = d->findChild<QTableWidget*>("isgTekst");
        EXPECT_EQ(QApplication::focusWidget(), tekst);
        skriv(QStringLiteral("Første linje"));
        tast(Qt::Key_Return);
        skriv(QStringLiteral("Anden linje"));
        tast(Qt::Key_Return);
        skriv(QString(130, u'x'));
        tast(Qt::Key_Return);
        tekster = kolonne(tekst, 1);
        numre = kolonne(tekst, 0);
        EXPECT_TRUE(d->isVisible()) << "Enter left the dialog";
    });
    EXPECT_EQ(koeb, QStringLiteral("11-10-2026"));
    EXPECT_EQ(salg, QStringLiteral("12-10-2026"));
    EXPECT_EQ(stykNumre, (QStringList{"1", "2"}));
    EXPECT_EQ(stykVarer, (QStringList{"B1", ""}));
    EXPECT_EQ(stykAntal, (QStringList{"3", ""}));
    EXPECT_EQ(stykNavne, (QStringList{"Hylde", ""}));
    EXPECT_TRUE(koebsprisSes);
    EXPECT_EQ(numre, (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(tekster, (QStringList{QStringLiteral("Første linje"), "Anden linje", QString(128, u'x'), ""}));
}

// "Priser i fremmed valuta" counts its clicks; the first, third, ninth and nineteenth time (the
// count read 1, 3, 9, 19) it offers the setting for every item, and Yes turns it on.
TEST_F(VarekortTest, TheCurrencyButtonOffersPricesInSeveralCurrenciesAtTheCountsGiven) {
    TRegIni& reg = RegIni();
    const struct {
        int foer;
        int svar; // 0: not asked
    } gange[] = {{0, 0}, {1, IDNO}, {2, 0}, {3, IDNO}, {8, 0}, {9, IDNO}, {19, IDYES}, {20, 0}};
    for (const auto& g : gange) {
        reg.writeInteger("Varer", "AntalValutaKlik", g.foer);
        reg.writeBool("Start", "FlerePriser", false);
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        if (g.svar) svarer.svar(g.svar);
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        side->Liste()->setFocus();
        medVarekort(Qt::Key_N, Qt::ControlModifier, [&](QDialog* d) {
            auto* knap = d->findChild<QPushButton*>("btnValuta");
            knap->setFocus();
            tast(Qt::Key_Space);
        });
        EXPECT_EQ(reg.readInteger("Varer", "AntalValutaKlik", -1), g.foer + 1) << g.foer;
        if (g.svar) {
            ASSERT_EQ(svarer.beskeder().size(), 1u) << g.foer;
            EXPECT_EQ(svarer.beskeder().front(),
                      QStringLiteral("Ønsker du at kunne oprette priser i flere valutaer på alle varer?\r"
                                     "Muligheden kan slås til/fra under Indstillinger i menuen Funktioner."));
        } else {
            EXPECT_TRUE(svarer.beskeder().isEmpty()) << g.foer;
        }
        EXPECT_EQ(reg.readBool("Start", "FlerePriser", false), g.svar == IDYES) << g.foer;
    }
    reg.writeBool("Start", "FlerePriser", false);
}

// The list's pop-up menu (Shift+F10): with a row its commands, saving and printing the list and
// the price list; with none a new item, the same and the adjustments.
TEST_F(VarekortTest, TheListsPopUpMenuHasTheRowsCommandsOrTheListsOwn) {
    const auto menu = [&] {
        QStringList punkter;
        QTimer::singleShot(0, [&] {
            (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000);
            if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* a : m->actions())
                    // As the program names them: the menu marks access keys while shown.
                    if (a->isVisible()) punkter << (a->isSeparator() ? QStringLiteral("-") : QString(a->text()).remove(u'&'));
                QTest::keyClick(m, Qt::Key_Escape);
            }
        });
        QTest::keyClick(side->Liste(), Qt::Key_F10, Qt::ShiftModifier);
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000));
        return punkter;
    };
    vaelgVare("B1");
    EXPECT_EQ(menu(), (QStringList{"Kopier til ny...", "Flyt til gruppe...", "Slet", "Slet alle varer fra samme...",
                                   "-", "Gem i fil...", "-", "Udskriv", "Prisliste...", "-", "Egenskaber"}));
    side->Liste()->clearSelection();
    EXPECT_EQ(menu(), (QStringList{"Ny vare...", "-", "Gem i fil...", "-", "Udskriv", "Prisliste...", "-",
                                   "Justér priser...", "Regulér lager..."}));
}

// While the list fills (a group chosen in the tree here) the info line says "Indlæser varer...",
// then the count again.
TEST_F(VarekortTest, TheInfoLineSaysTheItemsAreLoadingWhileTheListFills) {
    QLabel* info = window->findChild<QLabel*>("lblInfo");
    QStringList undervejs;
    const QMetaObject::Connection c = QObject::connect(side->Liste()->model(), &QAbstractItemModel::modelAboutToBeReset,
                                                       info, [&] { undervejs << info->text(); });
    struct Afbryd {
        QMetaObject::Connection c;
        ~Afbryd() { QObject::disconnect(c); }
    } afbryd{c};
    side->Trae()->setFocus();
    QTest::keyClick(side->Trae(), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !undervejs.isEmpty(); }, 3000));
    EXPECT_EQ(undervejs.front(), QStringLiteral("Indlæser varer..."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return info->text() != QStringLiteral("Indlæser varer..."); }, 3000));
}

// The item list dialog keeps the size, the column widths and the group it was left with: the
// next time it opens so, on that group.
TEST_F(VarekortTest, TheItemListDialogKeepsItsSizeColumnsAndGroup) {
    const auto aabn = [&](const std::function<void(TfrmVarer*)>& fyld) {
        bool set = false;
        test::ModalSvarer svar([&](QWidget* w) {
            auto* d = qobject_cast<TfrmVarer*>(w);
            if (!d) return;
            QTimer::singleShot(0, d, [&, d] {
                fyld(d);
                set = true;
            });
        });
        (void)VaelgVare(window.get(), window->VareMiljoe(), TVarevalg{});
        EXPECT_TRUE(set);
    };
    QSize stoerrelse;
    aabn([&](TfrmVarer* d) {
        EXPECT_EQ(d->findChild<QComboBox*>("cmbGruppe")->currentIndex(), 0);
        d->resize(d->width() - 60, d->height() - 40);
        stoerrelse = d->size();
        d->Liste()->setColumnWidth(1, 150);
        // "Frugt" chosen with the keys, its item chosen, OK.
        auto* gruppe = d->findChild<QComboBox*>("cmbGruppe");
        gruppe->setFocus();
        while (gruppe->currentText() != QStringLiteral("Frugt") && gruppe->currentIndex() + 1 < gruppe->count())
            QTest::keyClick(gruppe, Qt::Key_Down);
        d->Liste()->setFocus();
        QTest::keyClick(d->Liste(), Qt::Key_Home);
        QTest::keyClick(d->Liste(), Qt::Key_Return);
    });
    aabn([&](TfrmVarer* d) {
        EXPECT_EQ(d->size(), stoerrelse);
        EXPECT_EQ(d->Liste()->columnWidth(1), 150);
        EXPECT_EQ(d->findChild<QComboBox*>("cmbGruppe")->currentText(), QStringLiteral("Frugt"));
        EXPECT_EQ(d->VisteLinjer().size(), 1);
        QTest::keyClick(d, Qt::Key_Escape);
    });
}

} // namespace kvist
