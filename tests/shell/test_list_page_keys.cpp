// The keys every list page shares, driven in the real window on each of the five list pages: Escape
// in the find box, the tree or the list leaves a search result for the node chosen before it; Delete
// in the list with a row selected and in a group tree with a node chosen runs the page's delete
// (which asks first); Enter on a selected row opens it; and the edit menu opened with Alt+R over a
// selected row offers that row's commands.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "cases_calendar/activity_list.h"
#include "cases_calendar/cases.h"
#include "common/dialog_svarer.h"
#include "foundation/comma_text.h"
#include "foundation/faktura_rec.h"
#include "foundation/text_file.h"
#include "sets/set_files.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

QString listeTastFelter(int antal, std::initializer_list<std::pair<int, const char*>> v) {
    QStringList f;
    for (int i = 0; i < antal; ++i)
        f.append(QString());
    for (const auto& [nr, tekst] : v)
        f[nr] = QString::fromUtf8(tekst);
    return SkrivKommatekst(f);
}

// One list page: its place in the page bar, its tree and list, the node chosen before the search
// (by its text; the documents' by its place), what the search finds, and the node Delete is tried on.
struct ListesideTaster {
    int side;
    const char* trae;
    const char* liste;
    const char* knude;
    const char* soeg;
    const char* sletKnude;
    const char* enterAabner; // the window Enter on the selected row opens
};

// A set with something on every list page: a debtor card, an item in the group "Jern", a case in
// the group "Byg", an activity of the type "Møde" and a sales invoice.
class ListesideTastTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        const QString mappe = lavRegnskab(QStringLiteral("Tastfirma"));
        SkrivTekstfil(mappe + QStringLiteral("kartotek.dat"),
                      {listeTastFelter(AntalKortfelter, {{0, "1"}, {1, "Alfa"}, {19, "100001"}, {21, "1"}, {22, "0"}})});
        SkrivTekstfil(mappe + QStringLiteral("varer.dat"),
                      {listeTastFelter(32, {{0, "A1"}, {1, "Bolt"}, {8, "Jern"}, {15, "0"}, {31, "111"}})});
        SkrivRegnskabVaerdiIMappe(mappe, QStringLiteral("Varegrupper"), QStringLiteral("Jern"));
        SagLister sager;
        sager.SagListe = {listeTastFelter(SagAntalFelter, {{sfNr, "1"}, {sfNavn, "Tilbygning"}, {sfGruppe, "Byg"}})};
        sager.Sagsgrupper = {QStringLiteral("Byg")};
        GemSager(mappe, sager);
        GemSagsgrupper(mappe, sager);
        AktivitetLister akt;
        akt.AktivitetListe = {listeTastFelter(16, {{akNr, "1"}, {akNavn, "Opmåling"}, {akType, "Møde"}, {akStatus, "0"}})};
        akt.Aktivitetstyper = {QStringLiteral("Møde")};
        GemAktiviteter(mappe, akt);
        GemAktivitetstyper(mappe, akt);
        TFakturaRec r;
        r.Type = 0;
        r.Fakturanr = 1001;
        r.Id = 1;
        r.Brutto = 12500;
        r.Saldo = 12500;
        r.Kurs = 100;
        r.Valuta = QStringLiteral("DKK");
        r.Dato = 45700;
        r.Forfald = 45714;
        r.Konto = 100001;
        QFile f(mappe + QStringLiteral("fakturaer_s.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(r.tilBytes());
        f.close();
        startMedSaet1();
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        ASSERT_TRUE(visVindue()) << svar.beskeder().join('|').toStdString();
        window->resize(1200, 800);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    template <class T>
    T* barn(const char* navn) {
        return window->findChild<T*>(QString::fromLatin1(navn));
    }
    void fokus(QWidget* w) {
        ASSERT_NE(w, nullptr);
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        w->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w; }, 2000))
            << w->objectName().toStdString();
    }
    QTreeWidgetItem* knude(QTreeWidget* trae, const char* tekst) {
        for (QTreeWidgetItemIterator it(trae); *it; ++it)
            if ((*it)->text(0) == QString::fromUtf8(tekst)) return *it;
        return nullptr;
    }
    // Chooses the node the search starts from: the documents' by place, the others' by text.
    void vaelgStartknude(const ListesideTaster& s, QTreeWidget* trae) {
        QTreeWidgetItem* k = s.side == 5 ? trae->topLevelItem(0)->child(2) : knude(trae, s.knude);
        ASSERT_NE(k, nullptr) << s.knude;
        trae->setCurrentItem(k);
        ASSERT_TRUE(test::VentPaaLister(window.get()));
    }
    // Searches from the find box with the keys; the search result is chosen.
    void soeg(const ListesideTaster& s, QTreeWidget* trae) {
        auto* find = barn<QLineEdit>("txtFind");
        fokus(find);
        find->clear();
        QTest::keyClicks(find, QString::fromUtf8(s.soeg));
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        QTest::keyClick(find, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return trae->currentItem() && trae->currentItem()->text(0) == "Søgeresultat"; },
                                    3000))
            << svar.beskeder().join('|').toStdString();
        ASSERT_TRUE(test::VentPaaLister(window.get()));
    }
    // Selects the list's first row, as the keyboard does, with the focus in the list.
    void vaelgFoersteRaekke(QTreeView* liste) {
        fokus(liste);
        ASSERT_TRUE(QTest::qWaitFor([&] { return liste->model()->rowCount() > 0; }, 3000));
        liste->selectionModel()->setCurrentIndex(liste->model()->index(0, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Delete on the widget asks a question (answered No, so nothing goes).
    void sletSpoerger(QWidget* w, const char* hvor) {
        ScriptetSvarer svar;
        for (int i = 0; i < 4; ++i)
            svar.svar(IDNO);
        InstalleretSvarer installeret(svar);
        fokus(w);
        window->OpdaterHandlinger();
        QTest::keyClick(w, Qt::Key_Delete);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !svar.spurgt().empty(); }, 2000)) << hvor;
    }
};

// The card list's Enter opens the card's account; the others open the row.
const ListesideTaster kListesider[] = {
    {4, "trwKartotek", "lwKartotek", "Debitorer", "Alfa", "Debitorer", "frmDebKredData"},
    {5, "trwFaktura", "lwFaktura", "Fakturaer", "1001", nullptr, "frmFaktura"},
    {6, "trwVarer", "lwVarer", "Jern", "Bolt", "Jern", "frmVare"},
    {7, "trwSager", "lwSager", "Byg", "Tilbygning", "Byg", "frmSag"},
    {8, "trwAktivitet", "lwAktivitet", "Møde", "Opmåling", "Møde", "frmAktivitet"},
};

} // namespace

TEST_F(ListesideTastTest, EscapeLeavesTheSearchResultFromTheFindBoxTreeAndList) {
    for (const ListesideTaster& s : kListesider) {
        SCOPED_TRACE(s.side);
        window->VisSide(s.side, true);
        auto* trae = barn<QTreeWidget>(s.trae);
        auto* liste = barn<QTreeView>(s.liste);
        ASSERT_NE(trae, nullptr);
        ASSERT_NE(liste, nullptr);
        ASSERT_NO_FATAL_FAILURE(vaelgStartknude(s, trae));
        QTreeWidgetItem* foer = trae->currentItem();
        for (QWidget* hvor : {static_cast<QWidget*>(barn<QLineEdit>("txtFind")), static_cast<QWidget*>(trae),
                              static_cast<QWidget*>(liste)}) {
            SCOPED_TRACE(hvor->objectName().toStdString());
            ASSERT_NO_FATAL_FAILURE(soeg(s, trae));
            fokus(hvor);
            QTest::keyClick(hvor, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return trae->currentItem() == foer; }, 2000))
                << (trae->currentItem() ? trae->currentItem()->text(0).toStdString() : "none");
        }
    }
}

TEST_F(ListesideTastTest, DeleteInTheListAndTheTreeAsksToDelete) {
    for (const ListesideTaster& s : kListesider) {
        SCOPED_TRACE(s.side);
        window->VisSide(s.side, true);
        auto* trae = barn<QTreeWidget>(s.trae);
        auto* liste = barn<QTreeView>(s.liste);
        ASSERT_NO_FATAL_FAILURE(vaelgStartknude(s, trae));
        ASSERT_NO_FATAL_FAILURE(vaelgFoersteRaekke(liste));
        sletSpoerger(liste, "list");
        // The other trees delete their chosen group; the documents' tree only chooses what the
        // list shows, and Delete there asks nothing and deletes nothing.
        if (!s.sletKnude) {
            ScriptetSvarer svar;
            InstalleretSvarer installeret(svar);
            fokus(trae);
            QTest::keyClick(trae, Qt::Key_Delete);
            QApplication::processEvents();
            EXPECT_TRUE(svar.spurgt().empty()) << svar.beskeder().join('|').toStdString();
            continue;
        }
        trae->setCurrentItem(knude(trae, s.sletKnude));
        ASSERT_TRUE(test::VentPaaLister(window.get()));
        sletSpoerger(trae, "tree");
    }
}

TEST_F(ListesideTastTest, EnterInTheListOpensTheSelectedRow) {
    for (const ListesideTaster& s : kListesider) {
        SCOPED_TRACE(s.side);
        window->VisSide(s.side, true);
        auto* trae = barn<QTreeWidget>(s.trae);
        auto* liste = barn<QTreeView>(s.liste);
        ASSERT_NO_FATAL_FAILURE(vaelgStartknude(s, trae));
        ASSERT_NO_FATAL_FAILURE(vaelgFoersteRaekke(liste));
        // The window opened is seen and closed again, whether it waits for its answer or not.
        ScriptetSvarer svar;
        for (int i = 0; i < 4; ++i)
            svar.svar(IDNO);
        InstalleretSvarer installeret(svar);
        bool aabnet = false;
        QTimer vagt;
        QObject::connect(&vagt, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == QLatin1String(s.enterAabner)) {
                    aabnet = true;
                    w->close();
                }
        });
        vagt.start(20);
        QTest::keyClick(liste, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return aabnet; }, 3000)) << s.enterAabner;
        vagt.stop();
    }
}

TEST_F(ListesideTastTest, TheEditMenuOpenedWithAltROffersTheSelectedRowsCommands) {
    for (const ListesideTaster& s : kListesider) {
        SCOPED_TRACE(s.side);
        window->VisSide(s.side, true);
        auto* trae = barn<QTreeWidget>(s.trae);
        auto* liste = barn<QTreeView>(s.liste);
        ASSERT_NO_FATAL_FAILURE(vaelgStartknude(s, trae));
        ASSERT_NO_FATAL_FAILURE(vaelgFoersteRaekke(liste));
        QAction* slet = barn<QAction>("actSlet");
        QAction* egenskaber = barn<QAction>("actEgenskaberGen");
        ASSERT_TRUE(QTest::qWaitFor([&] { return slet->isEnabled() && egenskaber->isEnabled(); }, 2000));

        QMenu* rediger = window->menuBar()->findChild<QMenu*>(QStringLiteral("mnuRediger"));
        ASSERT_NE(rediger, nullptr);
        QTest::keyClick(liste, Qt::Key_R, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return rediger->isVisible(); }, 2000));
        window->OpdaterHandlinger(); // the rules as they are while the menu is open
        EXPECT_TRUE(slet->isEnabled()) << slet->text().toStdString();
        EXPECT_TRUE(egenskaber->isEnabled());
        EXPECT_TRUE(rediger->actions().contains(slet));
        QTest::keyClick(rediger, Qt::Key_Escape);
        if (rediger->isVisible()) QTest::keyClick(rediger, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !rediger->isVisible(); }, 2000));
        QTest::keyClick(window->menuBar(), Qt::Key_Escape); // the menu bar gives the focus back
    }
}
