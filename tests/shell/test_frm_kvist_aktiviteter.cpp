// The activities page of the main window over a set with activities: reached with Ctrl+8, its tree
// of types and invoicing states, the details and list views from the "Vis" menu kept across a
// restart, F5, the find box, deleting with the calendar entry, and the idle writing of a rename.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QRegularExpression>
#include <QSet>
#include <QMap>
#include <cmath>
#include <gtest/gtest.h>

#include "cards_items/forms/frm_varer.h"
#include "cases_calendar/calendar_list.h"
#include "cases_calendar/forms/activity_page.h"
#include "cases_calendar/forms/case_pictures.h"
#include "cases_calendar/forms/day_hours.h"
#include "cases_calendar/forms/frm_aktivitet.h"
#include "cases_calendar/forms/frm_kal.h"
#include "cases_calendar/forms/frm_aktiviteter.h"
#include "common/dialog_svarer.h"
#include "common/export_dialog.h"
#include "common/fixture.h"
#include "common/record_fixtures.h"
#include "documents/document_files.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "lifecycle/accounting_set.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"
#include "shell/forms/frm_indstil.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

// Three activities: a meeting with a reminder and a calendar entry, a phone call in state 3 with
// short flags, and an invoiceable done service not carried to an order.
const QByteArray kAktiviteter = "1,Kundem\xF8"
                                "de,M\xF8"
                                "de,1,\"45700,4166666667\",\"45700,5\",15,,,,,,110000,,\r\n"
                                "2,Opringning,Telefon,3,\"45701,375\",\"45701,3958333333\",,,,,,,00\r\n"
                                "3,Service,Service,4,45702,\"45702,25\",,,,,,,001000,,\r\n";

class AktivitetssideTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        m_mappe = lavRegnskab(QStringLiteral("Aktivitetsfirma"));
        QFile f(m_mappe + "aktivitet.dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kAktiviteter);
        f.close();
        startMedSaet1();
    }
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    void start() {
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_8, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return liste() && liste()->isVisible(); }));
    }
    // Closes the window (the set with it, the journal unsaved) and starts it again.
    void genstart() {
        {
            ScriptetSvarer svarer;
            InstalleretSvarer installeret(svarer);
            svarer.svar(IDNO);
            window->close();
        }
        window.reset();
        start();
    }

    QTreeView* liste() { return window->findChild<QTreeView*>("lwAktivitet"); }
    QTreeWidget* trae() { return window->findChild<QTreeWidget*>("trwAktivitet"); }
    QString titel() { return window->findChild<QLabel*>("lblTitel")->text(); }
    QString info() { return window->findChild<QLabel*>("lblInfo")->text(); }
    QStringList numre() {
        QStringList n;
        for (int r = 0; r < liste()->model()->rowCount(); ++r)
            n << liste()->model()->index(r, 0).data().toString();
        return n;
    }
    QTreeWidgetItem* knude(const QString& tekst) {
        for (QTreeWidgetItemIterator it(trae()); *it; ++it)
            if ((*it)->text(0) == tekst) return *it;
        return nullptr;
    }
    // Chooses an entry of a menu of the menu bar with the arrow keys and Return.
    void vaelgIMenu(const char* menuNavn, const char* handlingNavn) {
        QMenu* menu = window->menuBar()->findChild<QMenu*>(QString::fromLatin1(menuNavn));
        ASSERT_NE(menu, nullptr);
        QAction* maal = handling(handlingNavn);
        ASSERT_TRUE(QTest::qWaitFor([&] { return maal->isEnabled(); }, 2000)) << handlingNavn;
        window->menuBar()->setActiveAction(menu->menuAction());
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        for (int i = 0; i < menu->actions().size() && menu->activeAction() != maal; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), maal);
        QTest::keyClick(menu, Qt::Key_Return);
    }
    QByteArray aktivitetsfil() { return test::laesFil(m_mappe + "aktivitet.dat"); }

    QString m_mappe;
};

} // namespace

// Ctrl+8 shows every activity under the root of the sixteen default types and the fixed nodes, the
// tree has the focus; a node lists its own activities and names the title.
TEST_F(AktivitetssideTest, TheTreeChoosesWhatTheListShows) {
    start();
    EXPECT_EQ(titel(), "Aktiviteter");
    EXPECT_EQ(numre(), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return trae()->hasFocus(); }));
    EXPECT_EQ(trae()->topLevelItemCount(), 4);
    EXPECT_EQ(trae()->topLevelItem(0)->childCount(), 16);
    EXPECT_EQ(info(), "3 aktivitet(er)");
    EXPECT_EQ(liste()->model()->index(0, 1).data().toString(), "Kundemøde");
    EXPECT_EQ(liste()->model()->index(0, 3).data().toString(), "12-02-2025 10:00");
    EXPECT_EQ(liste()->model()->index(1, 5).data().toString(), "Venter på andre");

    struct Tilfaelde {
        const char* knude;
        QStringList numre;
    };
    for (const Tilfaelde& t : {Tilfaelde{"Møde", {"1"}}, Tilfaelde{"Udført, ikke overført", {"3"}},
                               Tilfaelde{"Ikke fakturerbare", {"1", "2"}}, Tilfaelde{"Fax", {}}}) {
        trae()->setCurrentItem(knude(QString::fromUtf8(t.knude)));
        EXPECT_EQ(numre(), t.numre) << t.knude;
        EXPECT_EQ(titel(), "Aktiviteter - " + QString::fromUtf8(t.knude));
    }
    // Down from the last type goes to "Fakturerbare" with the keyboard too.
    trae()->setCurrentItem(knude("Telefon"));
    trae()->setFocus();
    QTest::keyClick(trae(), Qt::Key_Down);
    EXPECT_EQ(titel(), "Aktiviteter - Fakturerbare");
    EXPECT_EQ(numre(), QStringList{"3"});
}

// "Oversigt" and "Detaljer" from the "Vis" menu switch the list between captions alone and the
// report with its columns; the choice is kept across a restart of the window.
TEST_F(AktivitetssideTest, ViewChoiceSwitchesTheListAndIsKept) {
    start();
    EXPECT_FALSE(liste()->isHeaderHidden());
    vaelgIMenu("mnuVis", "actOversigt");
    EXPECT_TRUE(liste()->isHeaderHidden());
    for (int k = 1; k < 6; ++k)
        EXPECT_TRUE(liste()->isColumnHidden(k)) << k;
    EXPECT_FALSE(RegIni().readBool("Kartotek", "AktivitetDetaljer", true));

    genstart();
    EXPECT_TRUE(liste()->isHeaderHidden());
    EXPECT_TRUE(handling("actOversigt")->isChecked());
    vaelgIMenu("mnuVis", "actDetaljer");
    EXPECT_FALSE(liste()->isHeaderHidden());
    EXPECT_FALSE(liste()->isColumnHidden(5));

    genstart();
    EXPECT_FALSE(liste()->isHeaderHidden());
    EXPECT_TRUE(handling("actDetaljer")->isChecked());
}

// A column click sorts the shown list; F5 fills it again from the set's list in file order.
TEST_F(AktivitetssideTest, F5RefillsTheList) {
    start();
    liste()->header()->sectionClicked(1); // by name
    EXPECT_EQ(numre(), (QStringList{"1", "2", "3"}));
    liste()->header()->sectionClicked(1); // descending
    EXPECT_EQ(numre(), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(handling("actOpdater")->text(), "Opdater aktiviteter");
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_EQ(numre(), (QStringList{"1", "2", "3"}));
    globals().ListeSortKolonne = 0;
    globals().ListeSortFaldende = false;
}

// Renaming a type in the tree (F2) moves its activities to the new name; both are written once at
// the next idle moment and the flags go down. A name the tree has is refused and changes nothing.
TEST_F(AktivitetssideTest, ARenamedTypeIsWrittenAtTheNextIdleMoment) {
    start();
    trae()->setFocus();
    trae()->setCurrentItem(knude("Møde"));
    {
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        svarer.svar(IDOK);
        QTest::keyClick(trae(), Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
        qobject_cast<QLineEdit*>(editor)->selectAll();
        QTest::keyClicks(editor, "Telefon");
        // The editor hands its text over once the key has been handled.
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !svarer.beskeder().isEmpty(); }));
        ASSERT_EQ(svarer.beskeder().size(), 1);
        EXPECT_TRUE(svarer.beskeder().first().contains("Aktivitetstypen \"Telefon\" findes allerede."));
    }
    EXPECT_NE(knude("Møde"), nullptr);
    EXPECT_FALSE(window->Aendringer().Noget());

    const QByteArray foer = aktivitetsfil();
    trae()->setCurrentItem(knude("Møde"));
    QTest::keyClick(trae(), Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
    qobject_cast<QLineEdit*>(editor)->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Kundebesøg"));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return knude(QStringLiteral("Kundebesøg")) != nullptr; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Aendringer().Noget(); }, 3000));
    QByteArray efter = foer;
    efter.replace("M\xF8"
                  "de,1",
                  "Kundebes\xF8g,1");
    EXPECT_EQ(aktivitetsfil(), efter);
    const QStringList typer = LeesKommatekst(LaesRegnskabVaerdiIMappe(m_mappe, "AktivitetTyper"));
    EXPECT_EQ(typer.size(), 16);
    EXPECT_TRUE(typer.contains(QStringLiteral("Kundebesøg")));
    EXPECT_FALSE(typer.contains(QStringLiteral("Møde")));
    // The types stay in order of their names: "Kundebesøg" comes just before "Kursus".
    EXPECT_EQ(typer.indexOf(QStringLiteral("Kundebesøg")) + 1, typer.indexOf(QStringLiteral("Kursus")));
}

// The find box searches the shown activities and puts the hits under "Søgeresultat"; F4 in the list
// deletes the selected activity after asking, with its own calendar entry (another set's activity 1
// at the same time stays), written with the activity file as one step. The node shown at closing
// is chosen again at the next opening.
TEST_F(AktivitetssideTest, SearchDeleteAndTheNodeKeptAtClosing) {
    // The meeting's entry in the user's calendar, beside an appointment of the user's own.
    const QString stempel = LaesRegnskabVaerdiIMappe(m_mappe, "Oprettet");
    ASSERT_TRUE(OpretKalenderpost("Kundemøde", stempel, {}, 45700.4166666667, 45700.5, 1, 0, false, false));
    ASSERT_TRUE(OpretKalenderpost("Fremmed", "1,25", {}, 45700.4166666667, 45700.5, 1, 0, false, false));
    ASSERT_TRUE(OpretKalenderpost("Frokost", "", {}, 45700.5, 45700.52, 0, 0, false, false));
    GemKalender();
    start();

    QLineEdit* find = window->findChild<QLineEdit*>("txtFind");
    find->setFocus();
    QTest::keyClicks(find, "kunde");
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(titel(), "Aktiviteter - Søgeresultat");
    EXPECT_EQ(numre(), QStringList{"1"});
    EXPECT_EQ(info(), "1 aktivitet(er). Søgning på \"kunde\" i Aktiviteter");

    liste()->setFocus();
    liste()->setCurrentIndex(liste()->model()->index(0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actSlet")->isEnabled(); }));
    EXPECT_EQ(handling("actSlet")->text(), "Slet aktivitet");
    EXPECT_TRUE(info().startsWith("1 Kundemøde   Tid: 02:00")) << info().toStdString();
    {
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        svarer.svar(IDYES);
        QTest::keyClick(liste(), Qt::Key_F4);
        ASSERT_EQ(svarer.beskeder().size(), 1);
        EXPECT_TRUE(svarer.beskeder().first().contains("Ønsker du at slette 1 markeret aktivitet?"));
    }
    EXPECT_TRUE(numre().isEmpty());
    // The delete writes the activity list with the calendar, not the next idle moment.
    EXPECT_FALSE(aktivitetsfil().contains("Kundem"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Aendringer().Noget(); }, 3000));
    EXPECT_FALSE(aktivitetsfil().contains("Kundem"));
    EXPECT_TRUE(aktivitetsfil().startsWith("2,Opringning"));
    const QByteArray kalender = test::laesFil(env.dataFolder() + "Brugerdata/kalender.dat");
    EXPECT_FALSE(kalender.contains("Kundem"));
    EXPECT_TRUE(kalender.contains("Frokost"));
    EXPECT_TRUE(kalender.contains("Fremmed"));

    trae()->setCurrentItem(knude("Telefon"));
    genstart();
    EXPECT_EQ(LaesStatusVaerdiIMappe(m_mappe, "AktivitetType"), "Telefon");
    EXPECT_EQ(titel(), "Aktiviteter - Telefon");
    EXPECT_EQ(numre(), QStringList{"2"});
}

// The commands follow the focus and the selection: a type node may be renamed and deleted, an
// activity deleted, saved, edited and transferred to an order.
TEST_F(AktivitetssideTest, CommandsFollowTheFocusAndTheSelection) {
    start();
    const auto vent = [&](const char* navn, bool aktiv) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return handling(navn)->isEnabled() == aktiv; }, 2000))
            << navn << " " << aktiv;
    };
    trae()->setFocus();
    trae()->setCurrentItem(knude("Møde"));
    vent("actOmdoeb", true);
    vent("actSlet", true);
    EXPECT_EQ(handling("actSlet")->text(), "Slet");
    EXPECT_EQ(handling("actOmdoeb")->shortcut(), QKeySequence(Qt::Key_F2));
    trae()->setCurrentItem(knude("Fakturerbare"));
    vent("actOmdoeb", false);
    vent("actSlet", false);

    liste()->setFocus();
    trae()->setCurrentItem(knude("Aktiviteter"));
    liste()->selectionModel()->select(liste()->model()->index(0, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    vent("actSlet", true);
    vent("actGemIFil", true);
    for (const char* editor : {"actNy", "actEgenskaberGen", "actKopierTilNy", "actNyAktivitet"})
        vent(editor, true);
    vent("actOverfoerAktTilOrdre", true);
    EXPECT_TRUE(handling("actNyAktivitet")->isVisible());
    EXPECT_TRUE(handling("actOverfoerAktTilOrdre")->isVisible());

    // Ctrl+A selects the whole list; the info line sums the time of the selection.
    QTest::keyClick(liste(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(liste()->selectionModel()->selectedRows().size(), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return info() == "3 aktivitet(er) markeret   Samlet tid: 08:30   Udført: 1";
    })) << info().toStdString();
}

// A right click on the list offers only "Ny aktivitet..." without a selection, and with one
// everything but it, also once the window's commands are brought up to date while the menu is open;
// the window's own menus keep their commands either way.
TEST_F(AktivitetssideTest, TheListMenuFollowsTheSelection) {
    start();
    trae()->setCurrentItem(knude("Aktiviteter"));
    auto* menu = window->findChild<QMenu*>("popAktivitet");
    ASSERT_NE(menu, nullptr);
    // A right click: the press on the list, then the context menu event the platform sends.
    const auto hoejreklik = [&](const QPoint& sted) {
        QTest::mousePress(liste()->viewport(), Qt::RightButton, {}, sted);
        QTest::mouseRelease(liste()->viewport(), Qt::RightButton, {}, sted);
        QContextMenuEvent klik(QContextMenuEvent::Mouse, sted, liste()->viewport()->mapToGlobal(sted));
        QApplication::sendEvent(liste()->viewport(), &klik);
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        window->OpdaterHandlinger();
        QStringList vist;
        for (const QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator()) vist << a->text().remove('&');
        menu->close();
        return vist.join('|').toStdString();
    };
    liste()->clearSelection();
    EXPECT_EQ(hoejreklik(QPoint(5, liste()->viewport()->height() - 5)), "Ny aktivitet...");
    for (const char* navn : {"actSlet", "actGemIFil", "actUdskriv", "actEgenskaberGen", "actKopierTilNy"})
        EXPECT_TRUE(handling(navn)->isVisible()) << navn;
    const QRect foerste = liste()->visualRect(liste()->model()->index(0, 1));
    EXPECT_EQ(hoejreklik(foerste.center()),
              "Kopier til ny...|Overfør til ordre/salgsfaktura...|Slet aktivitet|Gem i fil...|Udskriv|"
              "Egenskaber|Opdater kalender og påmindelser med aktiviteter");
    EXPECT_TRUE(handling("actNyAktivitet")->isVisible());
}

// A new type takes the first free name and stores all seventeen types at once; deleting a type
// asks, stores the types and leaves the activities their type name.
TEST_F(AktivitetssideTest, NewAndDeletedTypesAreStored) {
    start();
    trae()->setFocus();
    handling("actNyAktType")->trigger();
    ASSERT_NE(knude("Ny aktivitetstype"), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QStringList typer = LeesKommatekst(LaesRegnskabVaerdiIMappe(m_mappe, "AktivitetTyper"));
    EXPECT_EQ(typer.size(), 17);
    EXPECT_EQ(typer.last(), "Ny aktivitetstype");

    trae()->setFocus();
    trae()->setCurrentItem(knude("Telefon"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actSlet")->isEnabled(); }));
    {
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        svarer.svar(IDYES);
        QTest::keyClick(trae(), Qt::Key_F4);
        ASSERT_EQ(svarer.beskeder().size(), 1);
        EXPECT_TRUE(svarer.beskeder().first().contains("Ønsker du at slette Telefon?"));
    }
    EXPECT_EQ(knude("Telefon"), nullptr);
    typer = LeesKommatekst(LaesRegnskabVaerdiIMappe(m_mappe, "AktivitetTyper"));
    EXPECT_EQ(typer.size(), 16);
    EXPECT_FALSE(typer.contains("Telefon"));
    trae()->setCurrentItem(knude("Ikke fakturerbare"));
    EXPECT_EQ(liste()->model()->index(1, 2).data().toString(), "Telefon");
}

// Every node of the tree shows the picture of its kind, a type made now too; the fixed nodes each
// their own, "Udført og overført" the editor's tick for "Udført".
TEST_F(AktivitetssideTest, EveryTreeNodeShowsThePictureOfItsKind) {
    start();
    trae()->setFocus();
    handling("actNyAktType")->trigger();
    ASSERT_NE(knude("Ny aktivitetstype"), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    const auto billede = [](const QIcon& ikon) { return ikon.pixmap(16).toImage(); };
    struct Tilfaelde {
        const char* knude;
        TSagsbillede forventet;
    };
    const Tilfaelde tilfaelde[] = {
        {"Aktiviteter", TSagsbillede::Aktiviteter},
        {"Møde", TSagsbillede::Aktivitetstype},
        {"Ny aktivitetstype", TSagsbillede::Aktivitetstype},
        {"Fakturerbare", TSagsbillede::Fakturerbare},
        {"Udført og overført", TSagsbillede::Udfoert},
        {"Ikke udført, ikke overført", TSagsbillede::IkkeUdfoertIkkeOverfoert},
        {"Udført, ikke overført", TSagsbillede::UdfoertIkkeOverfoert},
        {"Ikke fakturerbare", TSagsbillede::IkkeFakturerbare},
        {"Søgeresultat", TSagsbillede::Soegeresultat},
    };
    QList<QImage> forskellige;
    for (const Tilfaelde& t : tilfaelde) {
        const QTreeWidgetItem* k = knude(QString::fromUtf8(t.knude));
        ASSERT_NE(k, nullptr) << t.knude;
        const QImage forventet = billede(Sagsbillede(t.forventet));
        ASSERT_FALSE(forventet.isNull()) << t.knude;
        EXPECT_EQ(billede(k->icon(0)), forventet) << t.knude;
        if (!forskellige.contains(forventet)) forskellige << forventet;
    }
    EXPECT_EQ(billede(AktivitetStatusbillede(4)), billede(Sagsbillede(TSagsbillede::Udfoert)));
    EXPECT_EQ(forskellige.size(), 8);
}

// Each row of the list shows its state with the picture the editor's state list has for it; a
// done activity still to be carried to an order with the picture of the tree's node for those.
TEST_F(AktivitetssideTest, EachRowShowsThePictureOfItsState) {
    start();
    const auto billede = [](const QIcon& ikon) { return ikon.pixmap(16).toImage(); };
    struct Tilfaelde {
        int raekke;
        QIcon forventet;
    };
    const Tilfaelde tilfaelde[] = {
        {0, AktivitetStatusbillede(1)},
        {1, AktivitetStatusbillede(3)},
        {2, knude(QStringLiteral("Udført, ikke overført"))->icon(0)},
    };
    for (const Tilfaelde& t : tilfaelde) {
        const QImage forventet = billede(t.forventet);
        ASSERT_FALSE(forventet.isNull()) << t.raekke;
        const QIcon vist = liste()->model()->index(t.raekke, 0).data(Qt::DecorationRole).value<QIcon>();
        EXPECT_EQ(billede(vist), forventet) << t.raekke;
    }
}

// "Gem i fil..." writes the stored lines of the selected activities, unchanged, one per line.
TEST_F(AktivitetssideTest, SaveToFileWritesTheSelectedLines) {
    start();
    auto* side = window->findChild<TAktivitetsside*>();
    ASSERT_NE(side, nullptr);
    const QString fil = env.root() + "eksport.txt";
    test::EksportDialogSvar dialog(fil);
    liste()->setFocus();
    liste()->selectionModel()->select(liste()->model()->index(0, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    liste()->selectionModel()->select(liste()->model()->index(2, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actGemIFil")->isEnabled(); }));
    handling("actGemIFil")->trigger();
    EXPECT_EQ(dialog.Forslag, QStringList{"2 aktivitet(er)"});
    const QList<QByteArray> linjer = kAktiviteter.split('\n');
    EXPECT_EQ(test::laesFil(fil), linjer.at(0) + "\n" + linjer.at(2) + "\n");
}

// "Opdater kalender og påmindelser med aktiviteter" from the edit menu puts the meeting (calendar
// and reminder flags) into the user's calendar and reminders under the set's stamp; an appointment
// in its way refuses the whole update with the warning, and the calendar stays as it was.
TEST_F(AktivitetssideTest, TheCalendarIsRebuiltFromTheMenu) {
    start();
    const QString stempel = LaesRegnskabVaerdiIMappe(m_mappe, "Oprettet");
    ASSERT_FALSE(stempel.isEmpty());
    // The day before the meeting: its reminder is not yet old enough to be pruned.
    setNowForTests(45699.5);
    vaelgIMenu("mnuRediger", "actOpdaterAktIKalenderOgAlarm");
    const QStringList poster = KalenderposterPaaDag(Kalenderliste().Aftaler, 45700);
    ASSERT_EQ(poster.size(), 1);
    EXPECT_EQ(LeesKommatekst(poster.first()),
              (QStringList{"1", "000", "45700,4166666667", "45700,5", "Kundemøde", stempel, "0"}));
    EXPECT_TRUE(test::laesFil(env.dataFolder() + "Brugerdata/kalender.dat")
                    .contains("Kundem\xF8"
                              "de"));
    EXPECT_TRUE(test::laesFil(env.dataFolder() + "Brugerdata/alarm.dat").startsWith("45700="));

    // The user's own lunch from 10:30 stands in the meeting's way.
    SletKalenderpost(KalenderpostNoegle(poster.first()));
    ASSERT_TRUE(OpretKalenderpost("Frokost", "", {}, 45700.4375, 45700.52, 0, 0, false, false));
    const QStringList foer = Kalenderliste().Aftaler;
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    svarer.svar(IDOK);
    vaelgIMenu("mnuRediger", "actOpdaterAktIKalenderOgAlarm");
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_TRUE(svarer.beskeder().first().contains("Opdateringen kunne ikke gennemføres"));
    EXPECT_EQ(Kalenderliste().Aftaler, foer);
}

// Working hours changed in the main window's settings reach a calendar that is open: its days are
// drawn from the new first hour over the new number of hours.
TEST_F(AktivitetssideTest, TheSettingsCalendarHoursReachAnOpenCalendar) {
    start();
    window->findChild<QAction*>("actKalender")->trigger();
    TfrmKal* kal = window->Kalendervindue();
    ASSERT_NE(kal, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(kal));
    ASSERT_EQ(kal->Dagkolonne(1)->StartHour(), 8);
    QTimer svar;
    QObject::connect(&svar, &QTimer::timeout, window.get(), [&] {
        auto* d = qobject_cast<TfrmIndstil*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        svar.stop();
        d->findChild<QComboBox*>("cmbFraKl")->setCurrentIndex(6);
        d->findChild<QComboBox*>("cmbTilKl")->setCurrentIndex(18);
        QTest::mouseClick(d->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    svar.start(20);
    window->findChild<QAction*>("actIndstillinger")->trigger();
    ASSERT_FALSE(svar.isActive());
    for (int dag = 1; dag <= 7; ++dag) {
        EXPECT_EQ(kal->Dagkolonne(dag)->StartHour(), 6) << dag;
        EXPECT_EQ(kal->Dagkolonne(dag)->NumOfHours(), 12) << dag;
    }
    kal->close();
}

// "Indstillinger" of the calendar opens the settings at the calendar tab; closing them brings the
// calendar back in front, where the user was working.
TEST_F(AktivitetssideTest, TheCalendarsSettingsReturnToTheCalendar) {
    start();
    window->findChild<QAction*>("actKalender")->trigger();
    TfrmKal* kal = window->Kalendervindue();
    ASSERT_NE(kal, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(kal));
    QString fane;
    QTimer svar;
    QObject::connect(&svar, &QTimer::timeout, window.get(), [&] {
        auto* d = qobject_cast<TfrmIndstil*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        svar.stop();
        if (auto* faner = d->findChild<QTabWidget*>()) fane = faner->currentWidget()->objectName();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    svar.start(20);
    kal->findChild<QAction*>("actKalIndstillinger")->trigger();
    ASSERT_FALSE(svar.isActive());
    EXPECT_EQ(fane, "tabKalender");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == kal; }, 3000));
    kal->close();
}

// A saved order naming the service carries it to the order: the list shows it under "Udført og
// overført" and the file gets the mark at the next idle moment.
TEST_F(AktivitetssideTest, ASavedOrderMarksItsActivities) {
    start();
    QStringList linje(15);
    linje[0] = "Service";
    linje[14] = "3";
    window->OpdaterAktiviteterFraBilag(501, 0, QString(), SkrivKommatekst({SkrivKommatekst(linje)}), false,
                                       false);
    trae()->setCurrentItem(knude("Udført og overført"));
    EXPECT_EQ(numre(), QStringList{"3"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return aktivitetsfil().contains("001100,501,"); }, 3000));
    EXPECT_FALSE(window->Aendringer().Noget());
}

// With "Bevar sortering" the list comes in the kept order of the activities list, and a column
// click keeps its new order for the next time.
TEST_F(AktivitetssideTest, TheKeptSortOrderIsUsedAndKept) {
    RegIni().writeBool("Start", "KeepSorting", true);
    RegIni().writeInteger("Start", "AktivitetSortIndex", 1);
    RegIni().writeBool("Start", "AktivitetSortDirection", true);
    start();
    EXPECT_EQ(numre(), (QStringList{"3", "2", "1"})); // by name, descending
    // Another column keeps the direction.
    liste()->header()->sectionClicked(0);
    EXPECT_EQ(numre(), (QStringList{"3", "2", "1"}));
    liste()->header()->sectionClicked(0);
    EXPECT_EQ(numre(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(RegIni().readInteger("Start", "AktivitetSortIndex", -1), 0);
    EXPECT_FALSE(RegIni().readBool("Start", "AktivitetSortDirection", true));
    trae()->setCurrentItem(knude("Ikke fakturerbare"));
    trae()->setCurrentItem(knude("Aktiviteter"));
    EXPECT_EQ(numre(), (QStringList{"1", "2", "3"}));
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_EQ(numre(), (QStringList{"1", "2", "3"}));
    globals().ListeSortKolonne = 0;
    globals().ListeSortFaldende = false;
}

// The page's road to the activity editor: Enter on a row edits it, "Ny aktivitet..." from the Edit
// menu makes a new one with the lowest free number and the type chosen in the tree; both land in
// the list selected and are written to "aktivitet.dat" by their OK, the number it takes with it.
TEST_F(AktivitetssideTest, EnterEditsAndNewActivityCreates) {
    start();
    liste()->setFocus();
    liste()->selectionModel()->setCurrentIndex(
        liste()->model()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    {
        test::ModalSvarer editor([&](QWidget* modal) {
            auto* dlg = qobject_cast<TfrmAktivitet*>(modal);
            if (!dlg) return;
            EXPECT_EQ(dlg->windowTitle(), "Egenskaber for Opringning");
            EXPECT_EQ(dlg->cmbStatus->currentIndex(), 3);
            dlg->txtNavn->setText("Opringning til kunde");
            QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
        });
        QTest::keyClick(liste(), Qt::Key_Return);
        EXPECT_EQ(editor.vist, QStringList{"kvist::TfrmAktivitet"});
    }
    EXPECT_EQ(liste()->model()->index(1, 1).data().toString(), "Opringning til kunde");
    EXPECT_TRUE(aktivitetsfil().contains("2,\"Opringning til kunde\",Telefon,3,"));

    trae()->setFocus();
    trae()->setCurrentItem(knude("Service"));
    {
        test::ModalSvarer editor([&](QWidget* modal) {
            auto* dlg = qobject_cast<TfrmAktivitet*>(modal);
            if (!dlg) return;
            EXPECT_EQ(dlg->windowTitle(), "Ny aktivitet");
            EXPECT_EQ(dlg->txtNr->text(), "4");
            EXPECT_EQ(dlg->cmbType->currentText(), "Service");
            QTest::keyClicks(dlg->txtNavn, "Eftersyn");
            QTest::keyClick(dlg->txtNavn, Qt::Key_Return);
        });
        vaelgIMenu("mnuRediger", "actNyAktivitet");
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.vist.size() == 1; }, 3000));
    }
    EXPECT_EQ(numre(), (QStringList{"3", "4"}));
    EXPECT_EQ(liste()->currentIndex().row(), 1);
    EXPECT_TRUE(aktivitetsfil().contains("4,Eftersyn,Service,0,"));
    EXPECT_EQ(test::laesFil(m_mappe + "aktivitetnr.dat"), "4\r\n");
}

// "Debitor:" in the activity editor takes the customer's card number, as its card picker gives it
// and the transfer to an order reads it: the bar names the card of the number typed, a debtor
// number names nothing, and the activity stores the card number.
TEST_F(AktivitetssideTest, TheCustomerIsACardNumber) {
    env.writeFile(QStringLiteral("data/1/kartotek.dat"),
                  (test::Kortpost({{0, "1"}, {1, "Hansen ApS"}, {19, "100000"}, {21, "1"}, {22, "0"}}) + "\r\n").toLatin1());
    QFile::remove(m_mappe + QStringLiteral("kortnr.dat"));
    QFile::remove(m_mappe + QStringLiteral("dkkonti.dat"));
    start();
    trae()->setFocus();
    trae()->setCurrentItem(knude("Service"));
    QStringList barer;
    test::ModalSvarer editor([&](QWidget* modal) {
        auto* dlg = qobject_cast<TfrmAktivitet*>(modal);
        if (!dlg) return;
        QTest::keyClicks(dlg->txtNavn, "Eftersyn");
        for (const char* nr : {"100000", "1"}) {
            dlg->txtDebitor->selectAll();
            QTest::keyClicks(dlg->txtDebitor, nr);
            barer << dlg->txbDebitor->text();
        }
        QTest::keyClick(dlg->txtDebitor, Qt::Key_Return);
    });
    vaelgIMenu("mnuRediger", "actNyAktivitet");
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.vist.size() == 1 && !QApplication::activeModalWidget(); }, 3000));
    EXPECT_EQ(barer, (QStringList{QString(), QStringLiteral("Hansen ApS")}));
    const QStringList& aktiviteter = window->regnskab().Aktiviteter.AktivitetListe;
    ASSERT_EQ(aktiviteter.size(), 4);
    EXPECT_EQ(HentFelt(aktiviteter.last(), 1), "Eftersyn");
    EXPECT_EQ(HentFelt(aktiviteter.last(), 8), "1");
}

// "Vare:" in the activity editor picks a sales item from the item list: its number, the bar with
// its name and sales price, and "Timepris" for an item sold by the hour; a typed number shows its
// bar too.
TEST_F(AktivitetssideTest, TheItemButtonPicksASalesItem) {
    SkrivTekstfil(m_mappe + "varer.dat",
                  {test::Varepost({{0, "T"}, {1, "Konsulenttime"}, {2, "timer"}, {3, "650,00"}, {4, "1010"},
                                   {15, "0"}, {16, "0"}, {17, "0"}, {31, "010"}})});
    start();
    liste()->setFocus();
    liste()->selectionModel()->setCurrentIndex(
        liste()->model()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ScriptetSvarer beskeder;
    InstalleretSvarer installeret(beskeder);
    int editor = 0;
    bool knapAktiv = false;
    QString nr, bar, pristype, skrevetBar;
    test::ModalSvarer svar([&](QWidget* modal) {
        if (auto* v = qobject_cast<TfrmVarer*>(modal)) {
            // The first row, then "OK".
            QTest::keyClick(v->Liste(), Qt::Key_Home);
            QTest::keyClick(v->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::Key_Space);
            return;
        }
        auto* dlg = qobject_cast<TfrmAktivitet*>(modal);
        if (!dlg) {
            modal->close();
            return;
        }
        if (++editor == 1) {
            knapAktiv = dlg->btnVare->isEnabled();
            QTimer::singleShot(0, dlg, [dlg] { QTest::keyClick(dlg->btnVare, Qt::Key_Space); });
            // Without a picker the editor would wait for ever.
            QTimer::singleShot(3000, dlg, [dlg] { dlg->reject(); });
            return;
        }
        nr = dlg->txtVare->text();
        bar = dlg->txbVare->text();
        pristype = dlg->cmbPrisType->currentText();
        // A number typed by hand shows the same bar.
        dlg->txtVare->clear();
        QTest::keyClicks(dlg->txtVare, "t");
        skrevetBar = dlg->txbVare->text();
        QTest::keyClick(dlg->btnAnnuller, Qt::Key_Space);
    });
    QTest::keyClick(liste(), Qt::Key_Return);
    const bool lukket = QTest::qWaitFor([&] { return editor == 2 && !QApplication::activeModalWidget(); }, 5000);
    while (QWidget* m = QApplication::activeModalWidget())
        m->close();
    ASSERT_TRUE(lukket) << svar.vist.join(u' ').toStdString();
    EXPECT_EQ(svar.vist, (QStringList{"kvist::TfrmAktivitet", "kvist::TfrmVarer", "kvist::TfrmAktivitet"}));
    EXPECT_TRUE(knapAktiv);
    EXPECT_EQ(nr, "T");
    EXPECT_EQ(bar, "Konsulenttime, pris: 650,00");
    EXPECT_EQ(pristype, "Timepris");
    EXPECT_EQ(skrevetBar, "Konsulenttime, pris: 650,00");
}

// "Kalender" opens the calendar window over the main window and offers a new activity while it is
// shown. An activity entry of the open set opens the activity editor, for deleting too; an entry
// of another set is only told about.
TEST_F(AktivitetssideTest, TheCalendarOpensActivityEntriesInTheActivityEditor) {
    start();
    const QString stempel = LaesRegnskabVaerdiIMappe(m_mappe, "Oprettet");
    ASSERT_TRUE(OpretKalenderpost("Kundemøde", stempel, {}, 45700 + 10.0 / 24, 45700 + 12.0 / 24, 1, 0,
                                  false, false));
    ASSERT_TRUE(
        OpretKalenderpost("Fremmed", "1,25", {}, 45700 + 14.0 / 24, 45700 + 15.0 / 24, 4, 0, false, false));
    // On the journal page only the calendar offers a new activity.
    visKladdesiden();
    QAction* nyAktivitet = window->findChild<QAction*>("actNyAktivitet");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !nyAktivitet->isVisible(); }));
    window->findChild<QAction*>("actKalender")->trigger();
    TfrmKal* kal = window->Kalendervindue();
    ASSERT_NE(kal, nullptr);
    EXPECT_EQ(kal->parent(), window.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(kal));
    EXPECT_TRUE(QTest::qWaitFor([&] { return nyAktivitet->isVisible(); }));
    kal->GaaTilDag(45700);
    TDayHours* onsdag = kal->Dagkolonne(3);
    ASSERT_EQ(onsdag->PeriodCount(), 2);

    QStringList vist;
    {
        test::ModalSvarer editor([&vist](QWidget* w) {
            vist << QString::fromLatin1(w->metaObject()->className());
            if (auto* dlg = qobject_cast<TfrmAktivitet*>(w)) {
                vist << dlg->txtNavn->text();
                dlg->reject();
            }
        });
        QTest::mouseClick(onsdag, Qt::LeftButton, {}, QPoint(onsdag->width() - 20, onsdag->YOfMinute(660)));
        kal->findChild<QAction*>("actSletAftale")->trigger();
    }
    EXPECT_EQ(vist, (QStringList{"kvist::TfrmAktivitet", "Kundemøde"}));
    EXPECT_EQ(onsdag->PeriodCount(), 2);

    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    svarer.svar(IDOK);
    QTest::mouseClick(onsdag, Qt::LeftButton, {}, QPoint(onsdag->width() - 20, onsdag->YOfMinute(870)));
    kal->findChild<QAction*>("actEgenskaber")->trigger();
    EXPECT_EQ(
        svarer.beskeder(),
        QStringList{
            "Aktiviteten \"Fremmed\" er oprettet i regnskabet \"\".\rDu skal åbne dette regnskab, hvis du "
            "ønsker at ændre aktivitetens egenskaber."});
    // Closing hides the window, which stays for the next time.
    kal->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !nyAktivitet->isVisible(); }));
    EXPECT_EQ(window->Kalendervindue(), kal);
    window->findChild<QAction*>("actKalender")->trigger();
    EXPECT_TRUE(kal->isVisible());
    // Shown again, it goes to today.
    EXPECT_EQ(kal->AktuelDag(), std::floor(Today()));

    // F1 opens the calendar's help page, and every key that page names works in the calendar.
    QStringList aabnet;
    const TfrmKvist::HjaelpeAabnerFn foer = TfrmKvist::SaetHjaelpeAabner([&](const QString& fil) {
        aabnet << fil;
        return true;
    });
    kal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(kal));
    QTest::keyClick(kal, Qt::Key_F1);
    TfrmKvist::SaetHjaelpeAabner(foer);
    ASSERT_EQ(aabnet.size(), 1);
    EXPECT_TRUE(aabnet[0].endsWith("/hjaelp/1300.htm")) << aabnet[0].toStdString();
    QFile side(aabnet[0]);
    ASSERT_TRUE(side.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(side.readAll());
    QSet<QString> taster;
    for (QAction* a : kal->findChildren<QAction*>())
        for (const QKeySequence& k : a->shortcuts())
            taster.insert(k.toString());
    static const QRegularExpression kbd(QStringLiteral("<kbd>([^<]+)</kbd>"));
    const QMap<QString, QString> navne{{"Op", "Up"}, {"Ned", "Down"}, {"Højre", "Right"}, {"Venstre", "Left"},
                                       {"Enter", "Return"}};
    for (auto it = kbd.globalMatch(html); it.hasNext();) {
        QString tast = it.next().captured(1);
        for (auto n = navne.cbegin(); n != navne.cend(); ++n)
            tast.replace(n.key(), n.value());
        if (tast.startsWith(QLatin1String("Ctrl+Shift+"))) tast = QStringLiteral("Shift+Ctrl+") + tast.mid(11);
        if (tast.startsWith(QLatin1String("Shift+Alt+"))) tast = QStringLiteral("Shift+Alt+") + tast.mid(10);
        EXPECT_TRUE(taster.contains(QKeySequence(tast).toString())) << tast.toStdString();
    }
}

// "Overfør til ordre/salgsfaktura..." from the Edit menu: the done service, billed to the debtor
// typed in the dialog, becomes a new order with its 6 hours, which opens in the editor; storing the
// order marked the activity, so a second transfer leaves it out and makes nothing when the user stops.
TEST_F(AktivitetssideTest, TransfersTheSelectedActivityToANewOrder) {
    QFile kort(m_mappe + "kartotek.dat");
    ASSERT_TRUE(kort.open(QIODevice::WriteOnly));
    kort.write(TekstfilBytes({test::Kortpost({{0, "7"}, {1, "Kunden A/S"}, {19, "100001"}, {21, "1"}})}));
    kort.close();
    start();
    liste()->setFocus();
    const auto overfoer = [&](QStringList& vist) {
        liste()->selectionModel()->setCurrentIndex(liste()->model()->index(2, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        test::ModalSvarer modal([](QWidget* m) {
            if (m->objectName() == QStringLiteral("frmAktTilOrdre")) {
                auto* debitor = m->findChild<QLineEdit*>(QStringLiteral("txtDebitor"));
                ASSERT_NE(debitor, nullptr);
                debitor->setFocus();
                QTest::keyClicks(debitor, "7");
                QTest::mouseClick(m->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
            } else {
                QTest::keyClick(m, Qt::Key_Escape);
            }
        });
        vaelgIMenu("mnuRediger", "actOverfoerAktTilOrdre");
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == nullptr && !modal.vist.isEmpty(); }, 3000));
        vist = modal.vist;
    };
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    QStringList vist;
    overfoer(vist);
    EXPECT_EQ(vist.size(), 2) << vist.join(u'|').toStdString();
    ASSERT_EQ(window->regnskab().Salgsbilag.size(), 1u);
    const TFakturaRec ordre = window->regnskab().Salgsbilag.front();
    EXPECT_EQ(ordre.Fakturanr, 0);
    const QStringList linjer = LeesKommatekst(HentFakturalinjer(ordre.Id, 0, m_mappe));
    ASSERT_EQ(linjer.size(), 2);
    EXPECT_EQ(HentFelt(linjer[0], 3), "6,00");
    EXPECT_EQ(HentFelt(linjer[0], 14), "3");
    EXPECT_TRUE(svarer.beskeder().contains("Kvistborg overførte 1 aktivitet(er) på 1 ny(e) ordre(r)."))
        << svarer.beskeder().join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return aktivitetsfil().contains(QByteArray("001100,") + QByteArray::number(ordre.Id) + ','); }, 3000));

    svarer.nulstil();
    overfoer(vist);
    EXPECT_EQ(window->regnskab().Salgsbilag.size(), 1u);
    ASSERT_FALSE(svarer.beskeder().isEmpty());
    EXPECT_TRUE(svarer.beskeder().first().startsWith("1 af de markerede aktiviteter bliver ikke overført:"));
    EXPECT_TRUE(svarer.beskeder().first().contains(" - 1 er allerede overført eller bogført"));
}

// From the card-index page, "Overfør aktiviteter til ordre..." lists the card's activities to pick
// from; the picked one goes to a new order for the card.
TEST_F(AktivitetssideTest, TransfersAPickedActivityOfTheCardShown) {
    QFile kort(m_mappe + "kartotek.dat");
    ASSERT_TRUE(kort.open(QIODevice::WriteOnly));
    kort.write(TekstfilBytes({test::Kortpost({{0, "7"}, {1, "Kunden A/S"}, {19, "100001"}, {21, "1"}})}));
    kort.close();
    QFile akt(m_mappe + "aktivitet.dat");
    ASSERT_TRUE(akt.open(QIODevice::WriteOnly));
    akt.write("3,Service,Service,4,45702,\"45702,25\",,,7,,,,001000,,\r\n");
    akt.close();
    start();
    QTest::keyClick(window.get(), Qt::Key_4, Qt::ControlModifier);
    auto* kortliste = window->findChild<QTreeView*>(QStringLiteral("lwKartotek"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return kortliste && kortliste->isVisible() && kortliste->model()->rowCount() == 1; }));
    kortliste->setFocus();
    kortliste->selectionModel()->setCurrentIndex(kortliste->model()->index(0, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actOverfoerAktTilOrdre2")->isEnabled(); }, 2000));

    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    test::ModalSvarer modal([](QWidget* m) {
        if (auto* liste = qobject_cast<TfrmAktiviteter*>(m)) {
            EXPECT_TRUE(liste->windowTitle().startsWith("Overfør aktiviteter til ordre"));
            liste->lwAktiviteter->setFocus();
            QTest::keyClick(liste->lwAktiviteter, Qt::Key_A, Qt::ControlModifier);
            liste->btnOK->setFocus();
            QTest::keyClick(liste->btnOK, Qt::Key_Space);
        } else if (m->objectName() == QStringLiteral("frmAktTilOrdre")) {
            EXPECT_FALSE(m->findChild<QWidget*>(QStringLiteral("panDebitor"))->isVisible());
            auto* ok = m->findChild<QPushButton*>(QStringLiteral("btnOK"));
            ok->setFocus();
            QTest::keyClick(ok, Qt::Key_Space);
        } else {
            QTest::keyClick(m, Qt::Key_Escape);
        }
    });
    vaelgIMenu("mnuRediger", "actOverfoerAktTilOrdre2");
    EXPECT_EQ(modal.vist.size(), 3) << modal.vist.join(u'|').toStdString();
    ASSERT_EQ(window->regnskab().Salgsbilag.size(), 1u);
    const QStringList linjer = LeesKommatekst(HentFakturalinjer(window->regnskab().Salgsbilag.front().Id, 0, m_mappe));
    ASSERT_FALSE(linjer.isEmpty());
    EXPECT_EQ(HentFelt(linjer[0], 14), "3");
}
