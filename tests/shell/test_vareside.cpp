// The items page in the real main window, driven from the keyboard: the list for the chosen node,
// the details view and the groups panel kept across a restart, F5, renaming a group with the idle
// save, deleting items and searching.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "cards_items/forms/item_page.h"
#include "cards_items/item_lists.h"
#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "documents/document_files.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/paths.h"
#include "foundation/userdata.h"
#include "foundation/message_box.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

QString vare(const QString& nr, const QString& navn, const QString& gruppe, const QString& beholdning,
             const QString& minimum = {}, const QString& europris = {}) {
    QStringList f(32);
    f[0] = nr;
    f[1] = navn;
    f[8] = gruppe;
    f[12] = minimum;
    if (!europris.isEmpty()) f[14] = SkrivKommatekst({SkrivKommatekst({QStringLiteral("EUR"), europris})});
    f[15] = beholdning;
    f[31] = QStringLiteral("111");
    return SkrivKommatekst(f);
}

class VaresideTest : public test::HovedvindueTest {
protected:
    // A set whose items are not in number order, in the groups "Jern" and "Frugt".
    void SetUp() override {
        test::HovedvindueTest::SetUp();
        m_mappe = lavRegnskab(QStringLiteral("Varefirma"));
        m_varer = {vare("C3", QString::fromUtf8("Citron"), "Frugt", "0"),
                   vare("A1", QString::fromUtf8("Æble"), "Frugt", "5", "10"), vare("B2", "Bolt", "Jern", "0", {}, "1,50"),
                   vare("D4", QString::fromUtf8("Dåse"), "", "")};
        QByteArray bytes;
        for (const QString& l : m_varer)
            bytes += toAnsi(l) + "\r\n";
        QFile f(AddBackslash(m_mappe) + "varer.dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        SkrivRegnskabVaerdiIMappe(m_mappe, "Varegrupper", "Jern,Frugt");
        startMedSaet1();
    }
    void TearDown() override {
        lukUdenAtGemme();
        test::HovedvindueTest::TearDown();
    }

    // The window up on the items page, reached with Ctrl+6.
    void aabnVaresiden() {
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_6, Qt::ControlModifier);
        ASSERT_EQ(window->AktuelSide()->objectName(), "panVarer");
        side = qobject_cast<TVareside*>(window->AktuelSide());
        ASSERT_NE(side, nullptr);
    }

    // Chooses an entry of a menu of the menu bar with the arrow keys and Return.
    void vaelgIMenu(const char* menuNavn, QAction* maal) {
        QMenu* menu = window->menuBar()->findChild<QMenu*>(QString::fromLatin1(menuNavn));
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(maal, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return maal->isEnabled(); }, 2000)) << maal->text().toStdString();
        window->menuBar()->setActiveAction(menu->menuAction());
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        for (int i = 0; i < menu->actions().size() && menu->activeAction() != maal; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), maal);
        QTest::keyClick(menu, Qt::Key_Return);
    }

    // Closes the set and the window (as the user does) and starts a new window on the same set.
    void genstart() {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDNO); // the journal is not saved
        window->close();
        window.reset();
        FrigivRegIni();
        aabnVaresiden();
    }

    QTreeWidget* trae() { return side->Trae(); }
    QTreeView* liste() { return side->Liste(); }
    int raekker() { return liste()->model()->rowCount(); }
    QString titel() { return window->findChild<QLabel*>("lblTitel")->text(); }
    QString info() { return window->findChild<QLabel*>("lblInfo")->text(); }
    QByteArray varefil() { return test::laesFil(AddBackslash(m_mappe) + "varer.dat"); }
    QStringList raekkeNumre() {
        QStringList n;
        for (int r = 0; r < raekker(); ++r)
            n << liste()->model()->index(r, 0).data().toString();
        return n;
    }
    // Waits for the next idle moment the window plans after a key.
    void tomgang() {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Shift);
        // On a loaded machine the idle moment may come a little later than the key.
        (void)QTest::qWaitFor([&] { return !window->Aendringer().Noget(); }, 5000);
        QTest::qWait(30);
    }

    // Clicks a column's header in the item list.
    void klikKolonne(int kolonne) {
        QHeaderView* h = liste()->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(kolonne) + 5, h->height() / 2));
    }
    QTreeWidgetItem* knude(const QString& tekst) {
        const auto fundne = trae()->findItems(tekst, Qt::MatchExactly | Qt::MatchRecursive);
        return fundne.isEmpty() ? nullptr : fundne.front();
    }

    QString m_mappe;
    QStringList m_varer;
    TVareside* side = nullptr;
};

} // namespace

TEST_F(VaresideTest, ListFollowsTheTreeAndTheViewAndPanelAreKeptAcrossARestart) {
    aabnVaresiden();
    EXPECT_EQ(titel(), "Varer");
    EXPECT_EQ(raekker(), 4);
    EXPECT_EQ(side->Varegrupper(), (QStringList{"Frugt", "Jern"})) << "the groups sorted by name";
    EXPECT_TRUE(trae()->hasFocus()) << "the tree has the focus while its panel is shown";
    EXPECT_EQ(info(), "4 vare(r)");

    // Down to the first group: its items only, and its name in the title.
    QTest::keyClick(trae(), Qt::Key_Down);
    EXPECT_EQ(side->ValgtKnude(), "Frugt");
    EXPECT_EQ(raekkeNumre(), (QStringList{"C3", "A1"}));
    EXPECT_EQ(titel(), "Varer - Frugt");
    // Below the minimum on stock: the stock node "Uden reserverede" lists it.
    side->VaelgKnude("Uden reserverede");
    EXPECT_EQ(raekkeNumre(), QStringList{"A1"});
    EXPECT_EQ(titel(), "Varer - Uden reserverede");
    side->VaelgKnude("Beholdning i bund");
    EXPECT_EQ(titel(), "Varer - Anvender lagerstyring/Beholdning i bund");
    side->VaelgKnude("Frugt");

    // "Oversigt" from the View menu: the plain list without header and columns, kept in the settings.
    EXPECT_FALSE(liste()->isHeaderHidden());
    EXPECT_FALSE(liste()->isColumnHidden(1));
    vaelgIMenu("mnuVis", handling("actOversigt"));
    EXPECT_TRUE(liste()->isHeaderHidden());
    EXPECT_TRUE(liste()->isColumnHidden(1));
    EXPECT_TRUE(liste()->isColumnHidden(5));
    EXPECT_FALSE(RegIni().readBool("Kartotek", "VarerDetaljer", true));

    // "Vis varegrupper" hides the panel with its splitter handle.
    QWidget* panel = window->findChild<QWidget*>("panVaregrupper");
    QWidget* splitter = window->findChild<QWidget*>("splVarer");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(splitter, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(splitter->isVisible());
    vaelgIMenu("mnuVis", handling("actVisVaregrupper"));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(splitter->isVisible());

    // A new window on the same set: the list view, the hidden panel and the chosen group are back.
    genstart();
    EXPECT_TRUE(liste()->isHeaderHidden());
    EXPECT_TRUE(handling("actOversigt")->isChecked());
    EXPECT_FALSE(handling("actVisVaregrupper")->isChecked());
    panel = window->findChild<QWidget*>("panVaregrupper");
    splitter = window->findChild<QWidget*>("splVarer");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(splitter->isVisible());
    EXPECT_EQ(side->ValgtKnude(), "Frugt");
    EXPECT_EQ(raekker(), 2);

    // Back again: details and the panel; the close button on the panel hides it once more.
    vaelgIMenu("mnuVis", handling("actDetaljer"));
    EXPECT_FALSE(liste()->isHeaderHidden());
    EXPECT_FALSE(liste()->isColumnHidden(1));
    vaelgIMenu("mnuVis", handling("actVisVaregrupper"));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(splitter->isVisible());
    auto* luk = window->findChild<QToolButton*>("btnLukVareGrupper");
    ASSERT_NE(luk, nullptr);
    luk->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(handling("actVisVaregrupper")->isChecked());
}

TEST_F(VaresideTest, F5SortsAndWritesAndARenamedGroupIsWrittenOnceWhenIdle) {
    aabnVaresiden();
    EXPECT_EQ(raekkeNumre(), (QStringList{"C3", "A1", "B2", "D4"}));
    // F5: the items in number order, shown and written.
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_EQ(raekkeNumre(), (QStringList{"A1", "B2", "C3", "D4"}));
    EXPECT_EQ(varefil(), toAnsi(m_varer[1] + "\r\n" + m_varer[2] + "\r\n" + m_varer[0] + "\r\n" + m_varer[3] + "\r\n"));
    EXPECT_FALSE(window->Aendringer().VarerAendret);

    // F2 on a group renames it in place; its items follow and both are written at the next idle moment.
    trae()->setFocus();
    QTest::keyClick(trae(), Qt::Key_Down);
    ASSERT_EQ(side->ValgtKnude(), "Frugt");
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actOmdoeb")->isEnabled(); }, 2000));
    QTest::keyClick(window.get(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QString::fromUtf8("Grønt"));
    QTest::keyClick(editor, Qt::Key_Return);
    tomgang();
    // The editor hands its text over when its events have run, which on a busy machine may be after
    // the first idle moment: the next one writes it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            if (window->Aendringer().Noget()) tomgang();
            return LaesRegnskabVaerdiIMappe(m_mappe, "Varegrupper") == QString::fromUtf8("Grønt,Jern");
        },
        10000));
    EXPECT_FALSE(window->Aendringer().VaregrupperAendret);
    EXPECT_FALSE(window->Aendringer().VarerAendret);
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(m_mappe, "Varegrupper"), QString::fromUtf8("Grønt,Jern"));
    const QByteArray bytes = varefil();
    EXPECT_TRUE(bytes.contains(toAnsi(vare("A1", QString::fromUtf8("Æble"), QString::fromUtf8("Grønt"), "5", "10"))));
    EXPECT_TRUE(bytes.contains(toAnsi(vare("C3", "Citron", QString::fromUtf8("Grønt"), "0"))));
    EXPECT_EQ(titel(), QString::fromUtf8("Varer - Grønt"));
    EXPECT_EQ(raekker(), 2);

    // Written once: with nothing changed since, the next idle moment leaves the file alone.
    ASSERT_TRUE(QFile::remove(AddBackslash(m_mappe) + "varer.dat"));
    tomgang();
    EXPECT_FALSE(QFile::exists(AddBackslash(m_mappe) + "varer.dat"));

    // A name another node has is refused and the old name stays; once the message is closed the
    // focus is back on the group in the tree, so F2 renames it again at once.
    QtBeskedSvarer boksene;
    InstalleretSvarer installeret(boksene);
    QStringList beskeder;
    test::ModalSvarer modal([&](QWidget* w) {
        auto* boks = qobject_cast<QMessageBox*>(w);
        if (!boks) return;
        beskeder << boks->text();
        QTimer::singleShot(0, boks, [boks] { QTest::keyClick(boks, Qt::Key_Return); });
    });
    ASSERT_EQ(trae()->currentItem()->text(0), QString::fromUtf8("Grønt"));
    QTest::mouseClick(trae()->viewport(), Qt::LeftButton, {}, trae()->visualItemRect(trae()->currentItem()).center());
    ASSERT_TRUE(trae()->hasFocus());
    const std::pair<QString, QString> afvist[] = {
        {QString::fromUtf8("Søgeresultat"), QString::fromUtf8("Gruppen \"Søgeresultat\" findes allerede.")},
        {QString(), QStringLiteral("Gruppen skal have et navn")}};
    for (const auto& [navn, besked] : afvist) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actOmdoeb")->shortcut() == QKeySequence(Qt::Key_F2); }, 2000));
        QTest::keyClick(window.get(), Qt::Key_F2);
        auto* igen = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(igen, nullptr) << navn.toStdString();
        igen->selectAll();
        if (navn.isEmpty()) QTest::keyClick(igen, Qt::Key_Delete);
        else QTest::keyClicks(igen, navn);
        QTest::keyClick(igen, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget() && !beskeder.isEmpty(); }, 5000));
        EXPECT_EQ(beskeder, QStringList{besked});
        beskeder.clear();
        // The main window is active again as the message closes.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return trae()->hasFocus(); }, 2000)) << navn.toStdString();
        EXPECT_EQ(trae()->currentItem()->text(0), QString::fromUtf8("Grønt"));
    }
    EXPECT_EQ(side->Varegrupper(), (QStringList{QString::fromUtf8("Grønt"), "Jern"}));
}

TEST_F(VaresideTest, DeletingItemsAndSearchingFromTheKeyboard) {
    aabnVaresiden();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    liste()->setFocus();
    // The last row, D4 without stock: F4, Yes; it is gone from the list and, when idle, the file.
    QTest::keyClick(liste(), Qt::Key_End);
    ASSERT_EQ(side->ValgteLinjer(), QStringList{m_varer[3]});
    EXPECT_EQ(info(), QString::fromUtf8("D4 Dåse"));
    // The item editor makes items, so they can be deleted: F4 and the deletions of the menus.
    window->OpdaterHandlinger();
    for (const char* navn : {"actRemoveAllItemsFromGroup", "actRemoveAllItemsFromSupplier"})
        EXPECT_TRUE(handling(navn)->isVisible()) << navn;
    svarer.svar(IDYES);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actSlet")->isEnabled(); }, 2000));
    QTest::keyClick(window.get(), Qt::Key_F4);
    EXPECT_EQ(svarer.beskeder(), QStringList{QString::fromUtf8("Ønsker du at slette 1 markeret vare?")});
    EXPECT_EQ(raekkeNumre(), (QStringList{"C3", "A1", "B2"}));
    tomgang();
    EXPECT_FALSE(window->Aendringer().VarerAendret);
    EXPECT_FALSE(varefil().contains("D4"));

    // A1 has 5 on stock: it stays, with the reason.
    QTest::keyClick(liste(), Qt::Key_Home);
    QTest::keyClick(liste(), Qt::Key_Down);
    ASSERT_EQ(side->ValgteLinjer(), QStringList{m_varer[1]});
    svarer.svar(IDYES);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actSlet")->isEnabled(); }, 2000));
    QTest::keyClick(window.get(), Qt::Key_F4);
    EXPECT_EQ(svarer.beskeder().last(), QString::fromUtf8("Varenr. A1, Æble kan ikke slettes, da beholdningen ikke er 0."));
    EXPECT_EQ(raekker(), 3);

    // The find box searches the shown items; the hits are under "Søgeresultat".
    auto* find = window->findChild<QLineEdit*>("txtFind");
    find->setFocus();
    QTest::keyClicks(find, "bolt");
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(side->ValgtKnude(), QString::fromUtf8("Søgeresultat"));
    EXPECT_EQ(raekkeNumre(), QStringList{"B2"});
    EXPECT_TRUE(info().startsWith(QString::fromUtf8("1 vare(r). Søgning på \"bolt\" i Varer"))) << info().toStdString();

    // A search without hits tells so and keeps the list.
    find->selectAll();
    QTest::keyClicks(find, "xyz");
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(svarer.beskeder().last(), QString::fromUtf8("Søgningen gav intet resultat"));
    EXPECT_EQ(raekkeNumre(), QStringList{"B2"});
}

// "Slet alle varer fra samme gruppe/leverandør" from a search result showing one item: an item with
// no group or no supplier is refused with the reason, and the item without either that was never
// shown stays; the question names how many items of the supplier go, and Yes takes those only.
TEST_F(VaresideTest, DeletingAllOfAGroupOrSupplierRefusesAnEmptyKeyAndCountsTheItems) {
    m_varer[0] = SaetFelt(m_varer[0], 10, "5001");
    m_varer[2] = SaetFelt(m_varer[2], 10, "5001");
    m_varer << vare("E5", QString::fromUtf8("Emballage"), "", "0");
    QByteArray bytes;
    for (const QString& l : m_varer)
        bytes += toAnsi(l) + "\r\n";
    QFile f(AddBackslash(m_mappe) + "varer.dat");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    aabnVaresiden();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    // A search over all items, from the tree's root.
    const auto soeg = [&](const char* tekst) {
        trae()->setCurrentItem(trae()->topLevelItem(0));
        auto* find = window->findChild<QLineEdit*>("txtFind");
        find->setFocus();
        find->selectAll();
        QTest::keyClicks(find, tekst);
        QTest::keyClick(find, Qt::Key_Return);
        liste()->setFocus();
        QTest::keyClick(liste(), Qt::Key_Home);
    };
    const auto slet = [&](const char* navn) {
        QAction* a = handling(navn);
        window->OpdaterHandlinger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return a->isEnabled(); }, 2000)) << navn;
        a->trigger();
    };

    soeg("Dåse");
    ASSERT_EQ(raekkeNumre(), QStringList{"D4"});
    for (const char* navn : {"actRemoveAllItemsFromGroup", "actRemoveAllItemsFromSupplier"}) {
        SCOPED_TRACE(navn);
        svarer.nulstil();
        svarer.svar(IDYES); // were it asked, the user would say Yes
        slet(navn);
        ASSERT_EQ(svarer.spurgt().size(), 1U);
        EXPECT_EQ(svarer.spurgt()[0].tekst,
                  navn == QLatin1String("actRemoveAllItemsFromGroup")
                      ? QString::fromUtf8("Varenr. D4 hører ikke til nogen varegruppe, så der er ingen gruppe at slette varer fra.")
                      : QString::fromUtf8("Varenr. D4 har ingen leverandør, så der er ingen leverandør at slette varer fra."));
        EXPECT_EQ(svarer.spurgt()[0].flag, unsigned(MB_OK | MB_ICONINFORMATION));
        EXPECT_EQ(window->regnskab().Varer.VareListe, m_varer);
        EXPECT_EQ(raekkeNumre(), QStringList{"D4"});
    }

    // B2's supplier 5001 has C3 as well: the question counts both; No keeps them, Yes takes them.
    soeg("Bolt");
    ASSERT_EQ(raekkeNumre(), QStringList{"B2"});
    const QString spoergsmaal = QString::fromUtf8(
        "Er du sikker på, at du vil slette alle varer fra den samme leverandør, som den valgte varen?\r\n\r\n"
        "2 varer fra leverandør 5001 slettes.\r\n\r\nDenne handling kan ikke fortrydes!");
    svarer.nulstil();
    svarer.svar(IDNO);
    slet("actRemoveAllItemsFromSupplier");
    ASSERT_EQ(svarer.spurgt().size(), 1U);
    EXPECT_EQ(svarer.spurgt()[0].tekst, spoergsmaal);
    EXPECT_EQ(svarer.spurgt()[0].flag, unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(window->regnskab().Varer.VareListe, m_varer);
    svarer.nulstil();
    svarer.svar(IDYES);
    slet("actRemoveAllItemsFromSupplier");
    ASSERT_EQ(svarer.spurgt().size(), 1U);
    EXPECT_EQ(svarer.spurgt()[0].tekst, spoergsmaal);
    EXPECT_EQ(window->regnskab().Varer.VareListe, (QStringList{m_varer[1], m_varer[3], m_varer[4]}));
    tomgang();
    const QByteArray fil = varefil();
    EXPECT_FALSE(fil.contains("B2") || fil.contains("C3"));
    EXPECT_TRUE(fil.contains("D4") && fil.contains("E5"));
}

// Typing in the list finds the next item by its number, also after a click on an item's name.
TEST_F(VaresideTest, TypingInTheListFindsAnItemByNumberAfterAClickInAnyColumn) {
    aabnVaresiden();
    ASSERT_EQ(raekkeNumre(), (QStringList{"C3", "A1", "B2", "D4"}));
    // A click on Citron's name; "a" finds A1 by its number ("Æble" would not).
    const QModelIndex navn = liste()->model()->index(0, 1);
    liste()->scrollTo(navn);
    QTest::mouseClick(liste()->viewport(), Qt::LeftButton, {}, liste()->visualRect(navn).center());
    ASSERT_EQ(liste()->currentIndex(), navn);
    QTest::keyClicks(liste(), "a");
    EXPECT_EQ(liste()->currentIndex().row(), 1);
    EXPECT_EQ(side->ValgteLinjer(), QStringList{m_varer[1]});
}

// In a set with the webshop option, a deleted webshop item is queued for the webshop in the set's
// status when the items are written; an item that was no webshop item is not.
TEST_F(VaresideTest, ADeletedWebshopItemIsQueuedForTheWebshop) {
    SkrivRegnskabVaerdiIMappe(m_mappe, "Webshop", "1");
    m_varer[3] = SaetFelt(m_varer[3], 27, "1");
    QByteArray bytes;
    for (const QString& l : m_varer)
        bytes += toAnsi(l) + "\r\n";
    QFile f(AddBackslash(m_mappe) + "varer.dat");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    aabnVaresiden();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    liste()->setFocus();
    for (const char* nr : {"D4", "C3"}) {
        SCOPED_TRACE(nr);
        QTest::keyClick(liste(), nr == QLatin1String("D4") ? Qt::Key_End : Qt::Key_Home);
        ASSERT_EQ(HentFelt(side->ValgteLinjer().value(0), 0), nr);
        svarer.svar(IDYES);
        ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actSlet")->isEnabled(); }, 2000));
        QTest::keyClick(window.get(), Qt::Key_F4);
        tomgang();
        EXPECT_FALSE(varefil().contains(nr));
        EXPECT_EQ(LaesStatusVaerdiIMappe(m_mappe, "WebshopRemovedItems"), "D4");
    }
}

TEST_F(VaresideTest, ColumnWidthsAndThePanelWidthAreWrittenAtClosingAndBackAtTheNextStart) {
    // A width stored for the webshop column, which this set without a webshop hides.
    RegIni().writeInteger("Varer", "Kol11", 77);
    aabnVaresiden();
    // The euro price of B2 gives the list a column of its own, with the default width. The default
    // widths show the titles and prices whole.
    ASSERT_EQ(liste()->model()->columnCount(), 13);
    EXPECT_EQ(liste()->model()->headerData(12, Qt::Horizontal).toString(), "EUR");
    const QFontMetrics titel(liste()->header()->font()), tal(liste()->font());
    for (int k : {3, 4, 5, 6, 7, 8, 9})
        EXPECT_GT(liste()->columnWidth(k),
                  titel.horizontalAdvance(liste()->model()->headerData(k, Qt::Horizontal).toString()) + 8)
            << k;
    EXPECT_GT(liste()->columnWidth(12), tal.horizontalAdvance("999.999,99"));
    EXPECT_EQ(liste()->columnWidth(11), 0);

    liste()->setColumnWidth(6, 123);
    liste()->setColumnWidth(12, 91);
    // Another node fills the list again; the widths stay.
    QTest::keyClick(trae(), Qt::Key_Down);
    ASSERT_EQ(side->ValgtKnude(), "Frugt");
    EXPECT_EQ(liste()->columnWidth(6), 123);
    EXPECT_EQ(liste()->columnWidth(12), 91);
    // The plain list and back: the report view has its widths again.
    vaelgIMenu("mnuVis", handling("actOversigt"));
    vaelgIMenu("mnuVis", handling("actDetaljer"));
    EXPECT_EQ(liste()->columnWidth(6), 123);
    auto* deler = window->findChild<QSplitter*>("splVarerDeler");
    ASSERT_NE(deler, nullptr);
    deler->setSizes({237, deler->width() - 237});
    ASSERT_EQ(window->findChild<QWidget*>("panVaregrupper")->width(), 237);
    side->VaelgKnude("Varer"); // where the euro column shows at the next start

    genstart();
    EXPECT_EQ(RegIni().readInteger("Varer", "Kol6", 0), 123);
    EXPECT_EQ(RegIni().readInteger("Varer", "Kol11", 0), 77) << "a hidden column keeps its stored width";
    EXPECT_EQ(RegIni().readInteger("Kartotek", "VareGrupperWidth", 0), 237);
    EXPECT_EQ(liste()->columnWidth(6), 123);
    EXPECT_EQ(liste()->columnWidth(12), 91);
    EXPECT_EQ(liste()->columnWidth(11), 0);
    EXPECT_EQ(window->findChild<QWidget*>("panVaregrupper")->width(), 237);
}

// The list's currency columns are kept with the set when it closes and are there from the next
// opening, also where the items shown have no price in that currency; a code kept is never dropped.
TEST_F(VaresideTest, TheCurrencyColumnsAreKeptWithTheSetAndShownFromTheNextOpening) {
    SkrivStatusVaerdiIMappe(m_mappe, "Valutakolonner", "USD,");
    const auto valutakolonner = [&] {
        QStringList t;
        for (int k = 12; k < liste()->model()->columnCount(); ++k)
            t << liste()->model()->headerData(k, Qt::Horizontal).toString();
        return t;
    };
    aabnVaresiden();
    // The kept column first, then the euro price of B2.
    EXPECT_EQ(valutakolonner(), QStringList({"USD", "EUR"}));
    QTest::keyClick(trae(), Qt::Key_Down);
    ASSERT_EQ(side->ValgtKnude(), "Frugt");

    genstart();
    EXPECT_EQ(LaesStatusVaerdiIMappe(m_mappe, "Valutakolonner"), "USD,EUR,");
    ASSERT_EQ(side->ValgtKnude(), "Frugt");
    ASSERT_EQ(raekkeNumre(), QStringList({"C3", "A1"})) << "no item of the group has a price in another currency";
    EXPECT_EQ(valutakolonner(), QStringList({"USD", "EUR"}));
}

TEST_F(VaresideTest, KeptSortingFollowsTheListAcrossRefillsAndARestart) {
    RegIni().writeBool("Start", "KeepSorting", true);
    aabnVaresiden();
    // Nothing kept yet: by number (the first column), ascending.
    EXPECT_EQ(raekkeNumre(), (QStringList{"A1", "B2", "C3", "D4"}));
    // "Nr." clicked: the kept column, so the direction turns; the choice is kept in the settings.
    klikKolonne(0);
    EXPECT_EQ(raekkeNumre(), (QStringList{"D4", "C3", "B2", "A1"}));
    EXPECT_EQ(RegIni().readInteger("Start", "VarekartotekSortIndex", -1), 0);
    EXPECT_TRUE(RegIni().readBool("Start", "VarekartotekSortDirection", false));
    // A group and back to all: each fill comes sorted.
    QTest::keyClick(trae(), Qt::Key_Down);
    EXPECT_EQ(raekkeNumre(), (QStringList{"C3", "A1"}));
    QTest::keyClick(trae(), Qt::Key_Up);
    EXPECT_EQ(raekkeNumre(), (QStringList{"D4", "C3", "B2", "A1"}));

    // A new window sorts the same way, and the kept column clicked again turns the direction.
    genstart();
    EXPECT_EQ(raekkeNumre(), (QStringList{"D4", "C3", "B2", "A1"}));
    klikKolonne(0);
    EXPECT_EQ(raekkeNumre(), (QStringList{"A1", "B2", "C3", "D4"}));

    // With the setting off the list comes in the order of the items again, and nothing is kept.
    RegIni().writeBool("Start", "KeepSorting", false);
    klikKolonne(1);
    EXPECT_EQ(RegIni().readInteger("Start", "VarekartotekSortIndex", -1), 0);
    QTest::keyClick(trae(), Qt::Key_Down);
    QTest::keyClick(trae(), Qt::Key_Up);
    EXPECT_EQ(raekkeNumre(), (QStringList{"C3", "A1", "B2", "D4"}));
}

TEST_F(VaresideTest, EscapeLeavesTheSearchResultForTheNodeBeforeIt) {
    aabnVaresiden();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    QTest::keyClick(trae(), Qt::Key_Down);
    ASSERT_EQ(side->ValgtKnude(), "Frugt");
    auto* find = window->findChild<QLineEdit*>("txtFind");
    ASSERT_NE(find, nullptr);
    // From the find box, the list and the tree alike.
    for (QWidget* hvor : std::initializer_list<QWidget*>{find, liste(), trae()}) {
        SCOPED_TRACE(hvor->objectName().toStdString());
        find->setFocus();
        find->selectAll();
        QTest::keyClicks(find, "citron");
        QTest::keyClick(find, Qt::Key_Return);
        ASSERT_EQ(side->ValgtKnude(), QString::fromUtf8("Søgeresultat"));
        ASSERT_EQ(raekkeNumre(), QStringList{"C3"});
        hvor->setFocus();
        QTest::keyClick(hvor, Qt::Key_Escape);
        EXPECT_EQ(side->ValgtKnude(), "Frugt");
        EXPECT_EQ(raekkeNumre(), (QStringList{"C3", "A1"}));
        EXPECT_EQ(titel(), "Varer - Frugt");
    }
    // Away from a search result Escape leaves the node as it is.
    QTest::keyClick(trae(), Qt::Key_Down);
    ASSERT_EQ(side->ValgtKnude(), "Jern");
    QTest::keyClick(trae(), Qt::Key_Escape);
    EXPECT_EQ(side->ValgtKnude(), "Jern");
    EXPECT_TRUE(svarer.beskeder().isEmpty()) << svarer.beskeder().join('|').toStdString();
}

TEST_F(VaresideTest, ItemsDroppedOnAGroupMoveIntoItAndAreWrittenWhenIdle) {
    aabnVaresiden();
    trae()->expandAll();
    // A1 and B2 selected, dragged from the list.
    liste()->setFocus();
    liste()->selectionModel()->clearSelection();
    for (int r : {1, 2})
        liste()->selectionModel()->select(liste()->model()->index(r, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(side->ValgteLinjer(), (QStringList{m_varer[1], m_varer[2]}));
    std::unique_ptr<QMimeData> data(liste()->model()->mimeData(liste()->selectionModel()->selectedIndexes()));
    ASSERT_NE(data, nullptr);

    QWidget* flade = trae()->viewport();
    const auto midt = [&](const QString& tekst) {
        QTreeWidgetItem* k = knude(tekst);
        EXPECT_NE(k, nullptr) << tekst.toStdString();
        return k ? trae()->visualItemRect(k).center() : QPoint();
    };
    QDragEnterEvent ind(midt("Varer"), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(flade, &ind);
    ASSERT_TRUE(ind.isAccepted());
    // Only a group takes the items: not the root, the stock nodes or the search result.
    const struct {
        const char* knude;
        bool tager;
    } steder[] = {{"Varer", false}, {"Jern", true}, {"Med reserverede", false}, {"Søgeresultat", false}};
    for (const auto& sted : steder) {
        QDragMoveEvent over(midt(QString::fromUtf8(sted.knude)), Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(flade, &over);
        EXPECT_EQ(over.isAccepted(), sted.tager) << sted.knude;
    }
    // A whole drag: entering the tree, over the node, dropped there.
    const auto slipVed = [&](const QString& tekst) {
        QDragEnterEvent ind(midt(tekst), Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(flade, &ind);
        QDragMoveEvent over(midt(tekst), Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(flade, &over);
        QDropEvent slip(QPointF(midt(tekst)), Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(flade, &slip);
        return slip.isAccepted();
    };
    // A drop on the root moves nothing.
    EXPECT_FALSE(slipVed("Varer"));
    EXPECT_FALSE(window->Aendringer().VarerAendret);

    EXPECT_TRUE(slipVed("Jern"));
    EXPECT_EQ(HentFelt(window->regnskab().Varer.VareListe.at(1), 8), "Jern");
    EXPECT_EQ(HentFelt(window->regnskab().Varer.VareListe.at(0), 8), "Frugt");
    EXPECT_TRUE(side->ValgteLinjer().size() <= 1) << "the selection is cleared";
    tomgang();
    EXPECT_FALSE(window->Aendringer().VarerAendret);
    EXPECT_TRUE(varefil().contains(toAnsi(vare("A1", QString::fromUtf8("Æble"), "Jern", "5", "10"))));
    side->VaelgKnude("Jern");
    EXPECT_EQ(raekkeNumre(), (QStringList{"A1", "B2"}));
}

TEST_F(VaresideTest, RefreshRecountsReservedAndOrderedFromTheOpenOrdersOnlyWhenTheUserSaysYes) {
    // The page on its own, over items whose counts are stale, with one open sales order for 2 A1.
    VareLister varer;
    const auto stale = [](const QString& nr) {
        QStringList f(32);
        f[0] = nr;
        f[16] = QStringLiteral("9");
        f[17] = QStringLiteral("8");
        f[31] = QStringLiteral("111");
        return SkrivKommatekst(f);
    };
    QStringList ordrelinje(13);
    ordrelinje[0] = QStringLiteral("A1");
    ordrelinje[3] = QStringLiteral("2");
    int gemt = 0;
    TVareside::TKroge k;
    // The rest as a window with no set folder and no kept sorting answers.
    k.Tilstand = [] { return TProgramTilstand{}; };
    k.Mappe = [] { return QString(); };
    k.BevaretSortering = [] { return std::optional<std::pair<int, bool>>(); };
    k.BevarSortering = [](int, bool) {};
    k.SoegeBeskrivelse = [](const QString&) {};
    k.AabneOrdrer = [&] { return QList<TAabenOrdre>{{0, SkrivKommatekst({SkrivKommatekst(ordrelinje)})}}; };
    k.GemVarer = [&] { ++gemt; };
    bool aendret = false;
    k.VarerAendret = [&] { aendret = true; };
    for (const int svar : {IDNO, IDYES}) {
        SCOPED_TRACE(svar);
        varer.VareListe = {stale("B2"), stale("A1")};
        aendret = false;
        TVareside side(varer, k);
        ScriptetSvarer svarer;
        side.SaetSvarer(svarer);
        svarer.svar(svar);
        side.Udfoer(TFaellesHandling::Opdater);
        ASSERT_EQ(svarer.beskeder().size(), 1);
        EXPECT_EQ(HentFelt(varer.VareListe.at(0), 0), "A1") << "sorted first";
        const bool ja = svar == IDYES;
        EXPECT_EQ(HentFelt(varer.VareListe.at(0), 16), ja ? "2" : "9");
        EXPECT_EQ(HentFelt(varer.VareListe.at(0), 17), ja ? "0" : "8");
        EXPECT_EQ(HentFelt(varer.VareListe.at(1), 16), ja ? "0" : "9");
        EXPECT_EQ(aendret, ja);
        EXPECT_EQ(varer.VisteVarer, varer.VareListe) << "shown again";
    }
    EXPECT_EQ(gemt, 2) << "written at each refresh";
}

// F5 on the items page in the window: Yes counts the lines of the set's documents not yet numbered
// (a sales order reserves, a purchase order is ordered); a posted invoice's lines count for nothing.
TEST_F(VaresideTest, RefreshInTheWindowCountsTheSetsOpenOrders) {
    const auto linjer = [](const QString& nr, const QString& antal) {
        QStringList l(13);
        l[0] = nr;
        l[3] = antal;
        return SkrivKommatekst({SkrivKommatekst(l)});
    };
    const auto bilag = [&](qint32 fakturanr, qint32 id, quint8 type, const QString& linje) {
        TFakturaRec rec;
        rec.Fakturanr = fakturanr;
        rec.Id = id;
        rec.Type = type;
        rec.Valuta = QStringLiteral("DKK");
        rec.Kurs = 100;
        TilfoejFakturaPost(rec, FakturafilNavn(m_mappe, type));
        GemFakturalinjer(id, type, m_mappe, linje);
    };
    bilag(0, 1, 0, linjer("A1", "2"));  // an open sales order
    bilag(5, 2, 0, linjer("A1", "50")); // a posted invoice
    bilag(0, 3, 2, linjer("B2", "4"));  // an open purchase order
    aabnVaresiden();
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDYES);
    QTest::keyClick(window.get(), Qt::Key_F5);
    ASSERT_EQ(svar.beskeder().size(), 1);
    const QStringList filen = fromAnsi(varefil()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(filen.size(), 4);
    EXPECT_EQ(HentFelt(filen[0], 0), "A1");
    EXPECT_EQ(HentFelt(filen[0], 16), "2");
    EXPECT_EQ(HentFelt(filen[0], 17), "0");
    EXPECT_EQ(HentFelt(filen[1], 0), "B2");
    EXPECT_EQ(HentFelt(filen[1], 16), "0");
    EXPECT_EQ(HentFelt(filen[1], 17), "4");
}

// A purchase price in another currency is shown at the program's rate through the window's one
// rate service: a missing rate is asked for once per fill, and a rate written to the table later
// counts at the next fill.
TEST_F(VaresideTest, APurchasePriceInAnotherCurrencyIsShownAtTheRateAskedForOrInTheTable) {
    QStringList f(32);
    f[0] = "E5";
    f[1] = "Skrue";
    f[6] = "100,00";
    f[8] = "Jern";
    f[13] = "USD";
    f[15] = "0";
    f[31] = "111";
    const QString usd = SkrivKommatekst(f);
    QFile vf(AddBackslash(m_mappe) + "varer.dat");
    ASSERT_TRUE(vf.open(QIODevice::Append));
    vf.write(toAnsi(usd) + "\r\n");
    vf.close();
    const auto skrivTabel = [](const QByteArray& linjer) {
        QDir().mkpath(QFileInfo(BrugerValutaFil()).absolutePath());
        QFile t(BrugerValutaFil());
        ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        t.write(linjer);
    };
    skrivTabel("Euro,EUR,745\r\n");
    aabnVaresiden();
    const auto koebspris = [&]() -> QString {
        for (int r = 0; r < raekker(); ++r)
            if (liste()->model()->index(r, 0).data().toString() == "E5")
                return liste()->model()->index(r, 3).data().toString();
        return "(mangler)";
    };
    const auto vaelg = [&](const char* tekst) {
        trae()->setCurrentItem(knude(QString::fromUtf8(tekst)));
        ASSERT_TRUE(test::VentPaaLister(window.get()));
    };
    vaelg("Frugt");
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svarIndBoks(QStringLiteral("650")); // the rate
        svar.svarIndBoks(std::nullopt);          // not kept in the table
        vaelg("Jern");
        ASSERT_EQ(svar.spurgt().size(), 2u);
        EXPECT_EQ(svar.spurgt()[0].tekst, "Angiv kursen for USD:");
        EXPECT_EQ(koebspris(), "650,00");
    }
    // The table now has the dollar: the next fill takes it without asking.
    skrivTabel("Euro,EUR,745\r\nDollar,USD,700\r\n");
    vaelg("Frugt");
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    vaelg("Jern");
    EXPECT_TRUE(svar.spurgt().empty());
    EXPECT_EQ(koebspris(), "700,00");
}
