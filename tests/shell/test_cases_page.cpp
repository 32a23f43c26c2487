// The cases page in the real window over a set with cases in two groups and postings on them: the
// page by its key, the groups tree and the list, the two list views and the group panel kept over a
// restart, F5's recomputation of the totals, deleting, new groups and renaming, searching, new
// cases through the editor and the rules of the shared actions.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include "cases_calendar/forms/case_page.h"
#include "cases_calendar/forms/case_pictures.h"
#include "cards_items/forms/frm_kortvalg.h"
#include "cases_calendar/activity_list.h"
#include "cases_calendar/forms/frm_aktivitet.h"
#include "cases_calendar/forms/frm_sag.h"
#include "common/export_dialog.h"
#include "common/dialog_svarer.h"
#include "common/qt_print.h"
#include "common/record_fixtures.h"
#include "common/saetfiler.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

const QByteArray kSager = "5,Tagrenovering,Byggeri,,,\"0,00\",\"0,00\",\"0,00\",\"0,0%\",,\r\n"
                          "7,Servicebil,Drift\r\n"
                          "12,\"Ny hal\",Byggeri\r\n"
                          "20,R\xE5"
                          "dgivning\r\n";

class SagssideTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        // A bank fee of 750,00 and a sale of 1.000,00 on case 5, and a fee of 200,00 on case 99,
        // which is no case of the set.
        TPosteringsListe poster = {paaSag(kontantsalg(17900, 75000), 5),   kontantsalg(58000, -75000),
                                          paaSag(kontantsalg(11100, -100000), 5), kontantsalg(58000, 100000),
                                          paaSag(kontantsalg(17900, 20000), 99),  kontantsalg(58000, -20000)};
        for (size_t i = 0; i < poster.size(); ++i)
            poster[i].Nr = quint32(i + 1);
        mappe = lavRegnskab(QStringLiteral("Sagsfirma"), poster);
        env.writeFile("data/1/sager.dat", kSager);
        // One customer: card 1, debtor number 100000.
        env.writeFile("data/1/kartotek.dat",
                      (test::Kortpost({{0, "1"}, {1, "Hansen ApS"}, {19, "100000"}, {21, "1"}, {22, "0"}}) + "\r\n")
                          .toLatin1());
        QFile::remove(mappe + QStringLiteral("kortnr.dat"));
        QFile::remove(mappe + QStringLiteral("dkkonti.dat"));
        env.writeFile("data/1/sagsnr.dat", "12\r\n20\r\n3\r\n5\r\n7\r\n");
        SkrivRegnskabVaerdiIMappe(mappe, "Sagsgrupper", "Byggeri,Drift");
        SkrivStatusVaerdiIMappe(mappe, "Sagsgruppe", "Byggeri");
        startMedSaet1();
        aabn();
    }
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    static TPostering paaSag(TPostering p, qint32 sag) {
        p.Sag = sag;
        return p;
    }
    void aabn() {
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The cases page by its key.
        QTest::keyClick(window.get(), Qt::Key_7, Qt::ControlModifier);
        ASSERT_EQ(window->AktivSide(), 7);
    }
    // Lets the window reach an idle moment and the actions follow.
    void tomgang() {
        QTest::qWait(30);
        QApplication::processEvents();
    }

    QTreeWidget* trae() { return window->findChild<QTreeWidget*>("trwSager"); }
    QTreeView* liste() { return window->findChild<QTreeView*>("lwSager"); }
    QWidget* barn(const char* navn) { return window->findChild<QWidget*>(QString::fromLatin1(navn)); }
    QString titel() { return window->findChild<QLabel*>("lblTitel")->text(); }
    QString info() { return window->findChild<QLabel*>("lblInfo")->text(); }
    QStringList traetekster() {
        QStringList t;
        for (QTreeWidgetItemIterator it(trae()); *it; ++it)
            t << (*it)->text(0);
        return t;
    }
    // Column c of every row of the list.
    QStringList kolonne(int c = 0) {
        QStringList t;
        const QAbstractItemModel* m = liste()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            t << m->index(r, c).data().toString();
        return t;
    }
    void vaelgKnude(const QString& tekst) {
        for (QTreeWidgetItemIterator it(trae()); *it; ++it)
            if ((*it)->text(0) == tekst) trae()->setCurrentItem(*it);
    }
    void vaelgRaekker(std::initializer_list<int> raekker) {
        liste()->setFocus();
        liste()->clearSelection();
        for (int r : raekker)
            liste()->selectionModel()->select(liste()->model()->index(r, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        liste()->selectionModel()->setCurrentIndex(liste()->model()->index(*raekker.begin(), 0),
                                                   QItemSelectionModel::NoUpdate);
        tomgang();
    }
    // Types a name into the tree's in-place editor and ends it with Enter; the tree takes it once
    // the events have run.
    void rediger(const QString& tekst) {
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, tekst);
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !trae()->findChild<QLineEdit*>() || !editor->isVisible(); }, 2000));
        tomgang();
    }
    QSettings indstillinger() { return QSettings(env.settingsFile(), QSettings::IniFormat); }

    QString mappe;
};

} // namespace

// Entering the page shows the group closed last in the title, tree and list; the root shows every
// case with its totals right-aligned; "Oversigt" and "Vis sagsgrupper" from the View menu change
// the list and the panel, and both choices and the group are there again after a restart.
TEST_F(SagssideTest, PageShowsTheGroupAndKeepsItsViewsOverARestart) {
    EXPECT_EQ(traetekster(), (QStringList{"Sager", "Byggeri", "Drift", "Søgeresultat"}));
    EXPECT_EQ(titel(), "Sager - Byggeri");
    EXPECT_EQ(kolonne(), (QStringList{"5", "12"}));
    EXPECT_TRUE(trae()->hasFocus());
    EXPECT_EQ(info(), "2 sag(er)");
    EXPECT_EQ(window->findChild<QLabel*>("stbMainPanel0")->text(),
              "Ny gruppe: Shift+F10 -> Ny sagsgruppe. Omdøb gruppe: F2. Slet gruppe: F4.");

    QTest::keyClick(trae(), Qt::Key_Home);
    EXPECT_EQ(titel(), "Sager");
    EXPECT_EQ(kolonne(), (QStringList{"5", "7", "12", "20"}));
    EXPECT_EQ(kolonne(1), (QStringList{"Tagrenovering", "Servicebil", "Ny hal", "Rådgivning"}));
    EXPECT_EQ(liste()->model()->headerData(5, Qt::Horizontal).toString(), "%");
    EXPECT_EQ(liste()->model()->index(0, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
              Qt::AlignRight);

    // The report view with columns is the default; "Oversigt" leaves the plain list of numbers.
    QMenu* vis = window->findChild<QMenu*>("mnuVis");
    ASSERT_TRUE(vis->actions().contains(handling("actOversigt")));
    EXPECT_TRUE(handling("actDetaljer")->isChecked());
    EXPECT_FALSE(liste()->isHeaderHidden());
    ASSERT_TRUE(handling("actOversigt")->isEnabled());
    handling("actOversigt")->trigger();
    EXPECT_TRUE(liste()->isHeaderHidden());
    EXPECT_TRUE(liste()->isColumnHidden(1));
    EXPECT_FALSE(liste()->isColumnHidden(0));

    // The group panel and its splitter go together.
    QAction* grupper = handling("actVisGrpSager");
    ASSERT_TRUE(vis->actions().contains(grupper));
    ASSERT_TRUE(grupper->isEnabled());
    ASSERT_TRUE(grupper->isChecked());
    EXPECT_TRUE(barn("panGrpSager")->isVisible());
    EXPECT_TRUE(barn("splSager")->isVisible());
    grupper->trigger();
    EXPECT_FALSE(barn("panGrpSager")->isVisible());
    EXPECT_FALSE(barn("splSager")->isVisible());
    EXPECT_FALSE(liste()->isHidden());
    vaelgKnude("Drift");

    lukUdenAtGemme();
    EXPECT_EQ(indstillinger().value("Kartotek/SagerDetaljer").toString(), "0");
    EXPECT_EQ(indstillinger().value("Sager/VisGrpSager").toString(), "0");
    EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, "Sagsgruppe"), "Drift");

    aabn();
    EXPECT_EQ(titel(), "Sager - Drift");
    EXPECT_EQ(kolonne(), QStringList{"7"});
    EXPECT_TRUE(handling("actOversigt")->isChecked());
    EXPECT_TRUE(liste()->isHeaderHidden());
    grupper = handling("actVisGrpSager");
    EXPECT_FALSE(grupper->isChecked());
    EXPECT_FALSE(barn("panGrpSager")->isVisible());
    EXPECT_FALSE(barn("splSager")->isVisible());
    // Without the panel the list has the focus; its close button shows the panel again from the menu.
    EXPECT_TRUE(liste()->hasFocus());
    grupper->trigger();
    EXPECT_TRUE(barn("panGrpSager")->isVisible());
    EXPECT_TRUE(barn("splSager")->isVisible());
    EXPECT_GT(barn("panGrpSager")->width(), 50);
    QTest::mouseClick(static_cast<QWidget*>(barn("btnLukGrpSager")), Qt::LeftButton);
    EXPECT_FALSE(grupper->isChecked());
    EXPECT_FALSE(barn("panGrpSager")->isVisible());
    handling("actDetaljer")->trigger();
    EXPECT_FALSE(liste()->isHeaderHidden());
    EXPECT_FALSE(liste()->isColumnHidden(4));
}

// The highest case number and totals of a milliard show whole in the list at its default widths.
TEST_F(SagssideTest, TheHighestCaseNumberAndLargeTotalsShowWhole) {
    lukUdenAtGemme();
    env.writeFile("data/1/sager.dat", kSager + "4294967293,Stor,Byggeri,,,\"999.999.999,99\",\"1.999.999.999,99\","
                                               "\"1.000.000.000,00\",\"50,0\",,\r\n");
    aabn();
    vaelgKnude("Sager");
    const int r = int(kolonne().indexOf(QStringLiteral("4294967293")));
    ASSERT_GE(r, 0) << kolonne().join(' ').toStdString();
    for (int c : {0, 2, 3, 4, 5}) {
        const QModelIndex i = liste()->model()->index(r, c);
        liste()->scrollTo(i);
        const int behov = CellebreddeTil(liste(), i.data().toString());
        EXPECT_TRUE(QTest::qWaitFor([&] { return liste()->visualRect(i).width() >= behov; }))
            << c << ": " << i.data().toString().toStdString() << " in " << liste()->visualRect(i).width() << " < "
            << behov;
    }
}

// F5 asks before it recomputes every case's totals from the posted records, tells of the record on
// an unknown case and refills; the changed list is written once at the next idle moment. Answered
// No, it still refills the list.
TEST_F(SagssideTest, F5RecomputesTheTotalsAndTheChangeIsWrittenWhenIdle) {
    vaelgKnude("Sager");
    EXPECT_EQ(handling("actOpdater")->text(), "Opdater sagskartotek");
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDYES);
    liste()->setFocus();
    QTest::keyClick(window.get(), Qt::Key_F5);
    const auto& spurgt = svar.spurgt();
    ASSERT_EQ(spurgt.size(), 2u) << svar.beskeder().join('|').toStdString();
    EXPECT_EQ(spurgt[0].titel, "Sager");
    EXPECT_EQ(spurgt[0].tekst,
              "Ønsker du, at Kvistborg skal opdatere saldi på de enkelte sager på baggrund af "
              "samtlige bogførte posteringer?\r\rBemærk, at denne operation kan tage et "
              "stykke tid.");
    EXPECT_EQ(spurgt[0].flag, unsigned(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(spurgt[1].tekst, "Kvistborg fandt 1 poster placeret på sagsnumre, som ikke findes i "
                               "sagskartoteket. Du kan fjerne sagsnumrene i Posteringsjournalen.");
    EXPECT_EQ(spurgt[1].titel, "Information");
    EXPECT_EQ(kolonne(2).first(), "750,00");
    EXPECT_EQ(kolonne(3).first(), "1.000,00");
    EXPECT_EQ(kolonne(4).first(), "250,00");
    EXPECT_EQ(kolonne(5).first(), "25,0");
    EXPECT_EQ(kolonne(2).at(1), "0,00");

    // Written once at the idle moment, the flag cleared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Aendringer().SagerAendret; }, 2000));
    const QStringList linjer = test::LaesTekstlinjer(mappe + "sager.dat");
    ASSERT_EQ(linjer.size(), 4);
    EXPECT_EQ(linjer[0], "5,Tagrenovering,Byggeri,,,\"750,00\",\"1.000,00\",\"250,00\",\"25,0\",,");
    EXPECT_EQ(linjer[1], "7,Servicebil,Drift,,,\"0,00\",\"0,00\",\"0,00\",\"0,0\"");

    // No: nothing recomputed, the list filled again from the case list.
    window->regnskab().Sager.SagListe.append(QStringLiteral("30,Efterkommer"));
    svar.nulstil();
    svar.svar(IDNO);
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_EQ(svar.spurgt().size(), 1u);
    EXPECT_EQ(kolonne().last(), "30");
    EXPECT_FALSE(window->Aendringer().SagerAendret);
}

// F4 in the list deletes the selected cases after asking (twice for several); the numbers stay
// given. F4 in the tree deletes the group node only; its cases keep their group name.
TEST_F(SagssideTest, DeletingCasesAndAGroup) {
    vaelgKnude("Sager");
    vaelgRaekker({1});
    EXPECT_EQ(handling("actSlet")->text(), "Slet sag");
    ASSERT_TRUE(handling("actSlet")->isEnabled());
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDNO);
    QTest::keyClick(liste(), Qt::Key_F4);
    EXPECT_EQ(svar.beskeder(), QStringList{"Ønsker du at slette 1 markeret sag?"});
    EXPECT_EQ(kolonne().size(), 4);

    vaelgRaekker({1, 3});
    svar.nulstil();
    svar.svar(IDYES);
    svar.svar(IDYES);
    QTest::keyClick(liste(), Qt::Key_F4);
    EXPECT_EQ(svar.beskeder(), (QStringList{"Ønsker du at slette 2 markerede sager?",
                                            "Du er ved at slette 2 Sager. Handlingen kan ikke fortrydes. "
                                            "Ønsker du at fortsætte?"}));
    EXPECT_EQ(svar.spurgt()[1].titel, "Bekræft sletning");
    EXPECT_EQ(kolonne(), (QStringList{"5", "12"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Aendringer().SagerAendret; }, 2000));
    EXPECT_EQ(env.readFile("data/1/sager.dat"),
              "5,Tagrenovering,Byggeri,,,\"0,00\",\"0,00\",\"0,00\",\"0,0%\",,\r\n12,\"Ny hal\",Byggeri\r\n");
    EXPECT_TRUE(window->regnskab().Sager.BrugteSagsnr.contains("7"));

    // The group "Byggeri" from the tree.
    vaelgKnude("Byggeri");
    trae()->setFocus();
    tomgang();
    EXPECT_EQ(handling("actSlet")->text(), "Slet");
    ASSERT_TRUE(handling("actSlet")->isEnabled());
    svar.nulstil();
    svar.svar(IDYES);
    QTest::keyClick(trae(), Qt::Key_F4);
    EXPECT_EQ(svar.beskeder(), QStringList{"Ønsker du at slette Byggeri?"});
    EXPECT_EQ(traetekster(), (QStringList{"Sager", "Drift", "Søgeresultat"}));
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, "Sagsgrupper"), "Drift");
    EXPECT_EQ(kolonne(), (QStringList{"5", "12"}));
    EXPECT_EQ(HentFelt(window->regnskab().Sager.SagListe.first(), 2), "Byggeri");

    // The root and the search node are no groups: nothing to delete.
    vaelgKnude("Sager");
    trae()->setFocus();
    tomgang();
    EXPECT_FALSE(handling("actSlet")->isEnabled());
}

// A new group gets a free name edited in place and is written at once; a rename to a taken name is
// refused and keeps the old text, a free one moves the group's cases along and is written when idle.
TEST_F(SagssideTest, NewGroupAndRenaming) {
    ASSERT_TRUE(handling("actNySagsgruppe")->isVisible());
    ASSERT_TRUE(handling("actNySagsgruppe")->isEnabled());
    handling("actNySagsgruppe")->trigger();
    EXPECT_EQ(traetekster(), (QStringList{"Sager", "Byggeri", "Drift", "Ny sagsgruppe", "Søgeresultat"}));
    EXPECT_EQ(titel(), "Sager - Ny sagsgruppe");
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, "Sagsgrupper"), "Byggeri,Drift,\"Ny sagsgruppe\"");
    rediger("Anlæg");
    EXPECT_EQ(traetekster(), (QStringList{"Sager", "Anlæg", "Byggeri", "Drift", "Søgeresultat"}));
    EXPECT_EQ(titel(), "Sager - Anlæg");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Aendringer().SagsgrupperAendret; }, 2000));
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, "Sagsgrupper"), "Anlæg,Byggeri,Drift");

    // F2 on "Byggeri": a taken name is refused.
    vaelgKnude("Byggeri");
    trae()->setFocus();
    tomgang();
    ASSERT_TRUE(handling("actOmdoeb")->isEnabled());
    EXPECT_EQ(handling("actOmdoeb")->shortcut(), QKeySequence(Qt::Key_F2));
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    QTest::keyClick(trae(), Qt::Key_F2);
    rediger("Drift");
    EXPECT_EQ(svar.beskeder(), QStringList{"Gruppen \"Drift\" findes allerede."});
    EXPECT_EQ(traetekster(), (QStringList{"Sager", "Anlæg", "Byggeri", "Drift", "Søgeresultat"}));

    trae()->setFocus();
    QTest::keyClick(trae(), Qt::Key_F2);
    rediger("Tømrer");
    EXPECT_EQ(traetekster(), (QStringList{"Sager", "Anlæg", "Drift", "Tømrer", "Søgeresultat"}));
    EXPECT_EQ(titel(), "Sager - Tømrer");
    EXPECT_EQ(kolonne(), (QStringList{"5", "12"}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !window->Aendringer().SagsgrupperAendret && !window->Aendringer().SagerAendret; },
        2000));
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, "Sagsgrupper"), "Anlæg,Drift,Tømrer");
    EXPECT_EQ(test::LaesTekstlinjer(mappe + "sager.dat").at(2), "12,\"Ny hal\",Tømrer");
}

// Every node of the tree shows the picture of its kind: the root, each group (a new one too) and
// the search result, each its own.
TEST_F(SagssideTest, EveryTreeNodeShowsThePictureOfItsKind) {
    handling("actNySagsgruppe")->trigger();
    rediger("Anlæg");
    const auto billede = [](const QIcon& ikon) { return ikon.pixmap(16).toImage(); };
    const QImage rod = billede(Sagsbillede(TSagsbillede::Sager));
    const QImage gruppe = billede(Sagsbillede(TSagsbillede::Sagsgruppe));
    const QImage soeg = billede(Sagsbillede(TSagsbillede::Soegeresultat));
    ASSERT_FALSE(rod.isNull());
    EXPECT_NE(rod, gruppe);
    EXPECT_NE(gruppe, soeg);
    EXPECT_NE(rod, soeg);
    struct Tilfaelde {
        const char* knude;
        const QImage* forventet;
    };
    for (const Tilfaelde& t : {Tilfaelde{"Sager", &rod}, Tilfaelde{"Anlæg", &gruppe}, Tilfaelde{"Byggeri", &gruppe},
                               Tilfaelde{"Drift", &gruppe}, Tilfaelde{"Søgeresultat", &soeg}}) {
        const QTreeWidgetItem* k = nullptr;
        for (QTreeWidgetItemIterator it(trae()); *it; ++it)
            if ((*it)->text(0) == QString::fromUtf8(t.knude)) k = *it;
        ASSERT_NE(k, nullptr) << t.knude;
        EXPECT_EQ(billede(k->icon(0)), *t.forventet) << t.knude;
    }
}

// The find box searches the cases shown: the hits go under "Søgeresultat", and a search from there
// searches the hits; a search that finds nothing says so and leaves the page as it was.
TEST_F(SagssideTest, SearchingTheShownCases) {
    auto* find = window->findChild<QLineEdit*>("txtFind");
    ASSERT_TRUE(find->isVisible());
    ASSERT_TRUE(find->isEnabled());
    const auto soeg = [&](const QString& tekst) {
        find->setFocus();
        find->selectAll();
        QTest::keyClicks(find, tekst);
        QTest::keyClick(find, Qt::Key_Return);
    };
    // Under "Byggeri" only its cases are searched.
    soeg("reno");
    EXPECT_EQ(titel(), "Sager - Søgeresultat");
    EXPECT_EQ(kolonne(), QStringList{"5"});
    EXPECT_EQ(window->SoegeBeskrivelse, "Søgning på \"reno\" i Sager - Byggeri");
    EXPECT_EQ(info(), "1 sag(er). Søgning på \"reno\" i Sager - Byggeri");

    vaelgKnude("Sager");
    soeg("service");
    EXPECT_EQ(kolonne(), QStringList{"7"});
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    soeg("hal");
    EXPECT_EQ(svar.beskeder(), QStringList{"Søgningen gav intet resultat"});
    EXPECT_EQ(svar.spurgt()[0].titel, "Søgning");
    EXPECT_EQ(kolonne(), QStringList{"7"});
}

// Ctrl+N makes a case in the editor, in the group chosen, with the lowest number never given; it is
// then selected in the list. A double click opens the case's properties.
TEST_F(SagssideTest, NewCaseAndPropertiesThroughTheEditor) {
    EXPECT_EQ(handling("actNy")->toolTip(), "Ny sag");
    QStringList gruppe;
    {
        test::ModalSvarer modal([&](QWidget* w) {
            auto* dlg = qobject_cast<TfrmSag*>(w);
            if (!dlg) return;
            gruppe << dlg->cmbGruppe->currentText() << dlg->txtNr->text();
            dlg->txtNavn->setText(QStringLiteral("Carport"));
            QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
        });
        QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    }
    EXPECT_EQ(gruppe, (QStringList{"Byggeri", "1"}));
    EXPECT_EQ(kolonne(), (QStringList{"1", "5", "12"}));
    EXPECT_EQ(liste()->currentIndex().row(), 0);
    EXPECT_TRUE(liste()->selectionModel()->isRowSelected(0, {}));
    EXPECT_EQ(test::LaesTekstlinjer(mappe + "sagsnr.dat"), (QStringList{"1", "12", "20", "3", "5", "7"}));
    EXPECT_TRUE(window->Aendringer().SagerAendret ||
                QTest::qWaitFor([&] { return test::LaesTekstlinjer(mappe + "sager.dat").size() == 5; }));

    // Properties of the selected case: its name changed in the editor shows in the list.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    vaelgRaekker({2});
    ASSERT_TRUE(handling("actEgenskaberGen")->isEnabled());
    test::ModalSvarer rediger([&](QWidget* w) {
        auto* dlg = qobject_cast<TfrmSag*>(w);
        if (!dlg) return;
        EXPECT_EQ(dlg->windowTitle(), "Egenskaber for Ny hal");
        dlg->txtNavn->setText(QStringLiteral("Hal 2"));
        QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
    });
    const QRect r = liste()->visualRect(liste()->model()->index(2, 1));
    QTest::mouseClick(liste()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(liste()->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(kolonne(1).join(",").toStdString(), "Carport,Tagrenovering,Hal 2");
    EXPECT_EQ(liste()->currentIndex().row(), 2);
}

// "Debitor:" in the case editor holds the customer's card number: a debtor number typed names no
// card, the card picker puts in the card's number and the bar names it, and the case stores the
// card number. "Ny aktivitet..." on that case then starts the activity with the case and its
// customer, and the activity stores both.
TEST_F(SagssideTest, TheCustomerIsACardNumberAndGoesWithANewActivity) {
    QStringList barer;
    QString kortnr;
    {
        test::ModalSvarer modal([&](QWidget* w) {
            if (auto* valg = qobject_cast<TfrmDebKred*>(w)) {
                valg->lwKort->setFocus();
                valg->lwKort->setCurrentIndex(valg->lwKort->model()->index(0, 0));
                QTest::mouseClick(valg->btnOK, Qt::LeftButton);
                return;
            }
            auto* dlg = qobject_cast<TfrmSag*>(w);
            if (!dlg) return;
            QTimer::singleShot(0, dlg, [&, dlg] {
                dlg->txtDebitor->setFocus();
                QTest::keyClicks(dlg->txtDebitor, "100000");
                barer << dlg->txbDebitor->text();
                QTest::mouseClick(dlg->btnDebitor, Qt::LeftButton);
                barer << dlg->txbDebitor->text();
                kortnr = dlg->txtDebitor->text();
                QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
            });
        });
        vaelgRaekker({0});
        const QRect r = liste()->visualRect(liste()->model()->index(0, 1));
        QTest::mouseClick(liste()->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(liste()->viewport(), Qt::LeftButton, {}, r.center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return modal.vist.size() == 2 && !QApplication::activeModalWidget(); }, 3000))
            << modal.vist.join(',').toStdString();
    }
    EXPECT_EQ(barer, (QStringList{QString(), QStringLiteral("Hansen ApS")}));
    EXPECT_EQ(kortnr, "1");
    const QString sag = HentFoersteFelt(window->regnskab().Sager.VisteSager.at(0));
    EXPECT_EQ(HentFelt(window->regnskab().Sager.SagListe.at(FindLinjeMedNr(sag.toUInt(), window->regnskab().Sager.SagListe)),
                       sfDebitor),
              "1");

    // "Ny aktivitet..." from the Edit menu, the case selected.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    vaelgRaekker({0});
    QString debitor, bar, sagIEditor;
    test::ModalSvarer editor([&](QWidget* w) {
        auto* dlg = qobject_cast<TfrmAktivitet*>(w);
        if (!dlg) return;
        debitor = dlg->txtDebitor->text();
        bar = dlg->txbDebitor->text();
        sagIEditor = dlg->txtSag->text();
        QTest::keyClicks(dlg->txtNavn, "Eftersyn");
        QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(vaelgIRedigermenu(QStringLiteral("actNyAktivitet")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.vist.size() == 1 && !QApplication::activeModalWidget(); }, 3000));
    EXPECT_EQ(debitor, "1");
    EXPECT_EQ(bar, "Hansen ApS");
    EXPECT_EQ(sagIEditor, sag);
    const QStringList& aktiviteter = window->regnskab().Aktiviteter.AktivitetListe;
    ASSERT_FALSE(aktiviteter.isEmpty());
    EXPECT_EQ(HentFelt(aktiviteter.last(), akNavn), "Eftersyn");
    EXPECT_EQ(HentFelt(aktiviteter.last(), akDebitor), "1");
    EXPECT_EQ(HentFelt(aktiviteter.last(), akSag), sag);
}

// The info line follows the focus and the selection: one case gives its number and name, several
// their summed totals; the rules give the list's properties only for one case.
TEST_F(SagssideTest, InfoLineAndRulesFollowTheSelection) {
    vaelgKnude("Sager");
    window->regnskab().Sager.SagListe[1] =
        QStringLiteral("7,Servicebil,Drift,,,\"100,00\",\"400,00\",\"300,00\",\"75,0\"");
    window->regnskab().Sager.SagListe[0] =
        QStringLiteral("5,Tagrenovering,Byggeri,,,\"50,00\",\"100,00\",\"50,00\",\"50,0\"");
    window->findChild<TSagsside*>()->VisSager();
    vaelgRaekker({0});
    EXPECT_EQ(info(), "5 Tagrenovering");
    EXPECT_TRUE(handling("actEgenskaberGen")->isEnabled());
    vaelgRaekker({0, 1});
    EXPECT_EQ(info(), "2 sag(er) markeret   Debet: 150,00   Kredit: 500,00   Saldo: 350,00   Procent: 70,0");
    EXPECT_FALSE(handling("actEgenskaberGen")->isEnabled());
    EXPECT_TRUE(handling("actSlet")->isEnabled());
    EXPECT_FALSE(handling("actKopierTilNy")->isEnabled());
    // Select all from the Edit menu's action takes the focus to the list and selects every row.
    trae()->setFocus();
    handling("actMarkerAlt")->trigger();
    EXPECT_TRUE(liste()->hasFocus());
    EXPECT_EQ(liste()->selectionModel()->selectedRows().size(), 4);
}

// A click on a column sorts the shown cases, the same column again the other way; with "Bevar
// sortering" the choice is kept in the settings and the list is filled sorted, without it a refill
// gives the file's order.
TEST_F(SagssideTest, ColumnClickSortsAndTheChoiceIsKeptWhenAsked) {
    vaelgKnude("Sager");
    QHeaderView* hoved = liste()->header();
    const auto klik = [&](int kolonne) {
        QTest::mouseClick(hoved->viewport(), Qt::LeftButton, {},
                          QPoint(hoved->sectionViewportPosition(kolonne) + 5, hoved->height() / 2));
    };
    // By name in Danish order, then the other way.
    klik(1);
    EXPECT_EQ(kolonne().join(',').toStdString(), "12,20,7,5");
    klik(1);
    EXPECT_EQ(kolonne().join(',').toStdString(), "5,7,20,12");
    vaelgKnude("Drift");
    vaelgKnude("Sager");
    EXPECT_EQ(kolonne().join(',').toStdString(), "5,7,12,20");
    EXPECT_FALSE(indstillinger().contains("Start/SagSortIndex"));

    RegIni().writeBool("Start", "KeepSorting", true);
    klik(1);
    EXPECT_EQ(kolonne().join(',').toStdString(), "12,20,7,5");
    RegIni().sync();
    EXPECT_EQ(indstillinger().value("Start/SagSortIndex").toString(), "1");
    EXPECT_EQ(indstillinger().value("Start/SagSortDirection").toString(), "0");
    vaelgKnude("Drift");
    vaelgKnude("Sager");
    EXPECT_EQ(kolonne().join(',').toStdString(), "12,20,7,5");
}

// Cases dragged from the list onto a group node move into that group; the root and the search node
// take no drop.
TEST_F(SagssideTest, DroppingCasesOnAGroupMovesThem) {
    vaelgKnude("Sager");
    vaelgRaekker({1, 3});
    const QModelIndexList valgte = liste()->selectionModel()->selectedIndexes();
    const auto slip = [&](const QString& knude) {
        QTreeWidgetItem* maal = nullptr;
        for (QTreeWidgetItemIterator it(trae()); *it; ++it)
            if ((*it)->text(0) == knude) maal = *it;
        const QPoint pos = trae()->visualItemRect(maal).center();
        std::unique_ptr<QMimeData> data(liste()->model()->mimeData(valgte));
        QDragEnterEvent ind(pos, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(trae()->viewport(), &ind);
        QDragMoveEvent flyt(pos, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(trae()->viewport(), &flyt);
        const bool taget = flyt.isAccepted();
        if (taget) {
            QDropEvent slip(pos, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton, {});
            QApplication::sendEvent(trae()->viewport(), &slip);
        }
        return taget;
    };
    EXPECT_FALSE(slip("Sager"));
    EXPECT_FALSE(slip("Søgeresultat"));
    EXPECT_TRUE(slip("Byggeri"));
    vaelgKnude("Byggeri");
    EXPECT_EQ(kolonne().join(',').toStdString(), "5,7,12,20");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Aendringer().SagerAendret; }, 2000));
    EXPECT_EQ(test::LaesTekstlinjer(mappe + "sager.dat").at(1), "7,Servicebil,Byggeri");
    EXPECT_EQ(test::LaesTekstlinjer(mappe + "sager.dat").at(3).toStdString(), "20,Rådgivning,Byggeri");
}

// The list's pop-up menu holds only "Ny sag..." without a selection, and with one the case's
// commands, the window's activity commands and printing; "Flyt sag til gruppe..." moves the selected
// cases to the group chosen in the case-group chooser, and the window's menus keep "Ny sag...".
TEST_F(SagssideTest, TheListMenuAndMovingCasesToAChosenGroup) {
    vaelgKnude("Sager");
    QMenu* menu = window->findChild<TSagsside*>()->SagMenu();
    const auto menupunkter = [&] {
        emit liste()->customContextMenuRequested(QPoint(5, 5));
        QStringList t;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator()) t << a->text().remove('&');
        menu->close();
        return t.join('|').toStdString();
    };
    liste()->clearSelection();
    EXPECT_EQ(menupunkter(), "Ny sag...");
    vaelgRaekker({1, 3});
    EXPECT_EQ(menupunkter(),
              "Resultat og balance, sag|Posteringsjournal, sag|Flyt sag til gruppe...|Slet|Gem i "
              "fil...|Udskriv|Ny aktivitet...|Aktiviteter...|Overfør aktiviteter til ordre...|"
              "Egenskaber");
    EXPECT_TRUE(handling("actNySag")->isVisible());

    QAction* flyt = handling("actFlytSagTilGrp");
    ASSERT_TRUE(flyt->isEnabled());
    QString titel;
    {
        test::ModalSvarer svar([&](QWidget* w) {
            titel = w->windowTitle();
            auto* grupper = w->findChild<QListWidget*>("lstGrupper");
            ASSERT_NE(grupper, nullptr);
            grupper->setFocus();
            QTest::keyClick(grupper, Qt::Key_Down);
            QTest::keyClick(grupper, Qt::Key_Return);
        });
        flyt->trigger();
    }
    EXPECT_EQ(titel, "Sagsgrupper");
    vaelgKnude("Drift");
    EXPECT_EQ(kolonne().join(',').toStdString(), "7,20");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Aendringer().SagerAendret; }, 2000));
    EXPECT_EQ(test::LaesTekstlinjer(mappe + "sager.dat").at(3).toStdString(), "20,Rådgivning,Drift");

    // Cancelling the chooser moves nothing.
    vaelgKnude("Sager");
    vaelgRaekker({0});
    {
        test::ModalSvarer svar([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        flyt->trigger();
    }
    vaelgKnude("Byggeri");
    EXPECT_EQ(kolonne().join(',').toStdString(), "5,12");
}

// "Gem i fil..." writes the stored lines of the selected cases, or of every case shown, suggesting
// the count and the noun as the name.
TEST_F(SagssideTest, SavingTheShownCasesToAFile) {
    vaelgKnude("Sager");
    const QString fil = env.root() + "sager.txt";
    test::EksportDialogSvar dialog(fil);
    vaelgRaekker({0, 2});
    ASSERT_TRUE(handling("actGemIFil")->isEnabled());
    handling("actGemIFil")->trigger();
    EXPECT_EQ(dialog.Titler.join('|') + '|' + dialog.Forslag.join('|'), "Gem i fil|2 sag(er)");
    EXPECT_EQ(test::laesFil(fil),
              QByteArray("5,Tagrenovering,Byggeri,,,\"0,00\",\"0,00\",\"0,00\",\"0,0%\",,\r\n"
                         "12,\"Ny hal\",Byggeri\r\n"));
    liste()->clearSelection();
    handling("actGemIFil")->trigger();
    EXPECT_EQ(dialog.Forslag.value(1), "4 sag(er)");
    EXPECT_EQ(test::laesFil(fil).count("\r\n"), 4);
}

// Esc on the search result goes back to the group chosen before the search.
TEST_F(SagssideTest, EscLeavesTheSearchResult) {
    auto* find = window->findChild<QLineEdit*>("txtFind");
    find->setFocus();
    QTest::keyClicks(find, "hal");
    QTest::keyClick(find, Qt::Key_Return);
    ASSERT_EQ(titel(), "Sager - Søgeresultat");
    liste()->setFocus();
    QTest::keyClick(liste(), Qt::Key_Escape);
    EXPECT_EQ(titel(), "Sager - Byggeri");
    EXPECT_EQ(kolonne().join(',').toStdString(), "5,12");
}

// "Opdater sagssaldi fra sidste år" is chosen from the "Rediger" menu; it asks first, "Nej" does
// nothing, and "Ja" tells when the set has no earlier year. The case file is left as it was.
TEST_F(SagssideTest, LastYearsTotalsNeedTheEarlierSet) {
    const QString spoergsmaal = QString::fromUtf8(
        "Ønsker du at overføre/opdatere sagssaldi fra sidste års regnskab?\r\rBemærk, at denne operation "
        "kan tage et stykke tid.");
    const struct {
        int svar;
        QString beskeder;
    } tilfaelde[] = {
        {IDNO, spoergsmaal},
        {IDYES, spoergsmaal + QString::fromUtf8("|Kvistborg kan ikke finde \"det gamle regnskab\".")},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.svar);
        tomgang();
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(t.svar);
        ASSERT_TRUE(vaelgIRedigermenu(QStringLiteral("actOverfoerGlSagsSaldi")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !svar.spurgt().empty() && !QApplication::activeModalWidget(); }));
        QApplication::processEvents();
        EXPECT_EQ(svar.beskeder().join('|'), t.beskeder);
        if (!svar.spurgt().empty()) {
            EXPECT_EQ(svar.spurgt()[0].titel.toStdString(), "Bekræft");
            EXPECT_EQ(svar.spurgt()[0].flag, unsigned(MB_YESNO | MB_ICONQUESTION));
        }
        EXPECT_EQ(test::laesFil(mappe + "sager.dat"), kSager);
    }
}

// A shown case whose line changed behind the list is not edited: the user is told it cannot be
// found, and nothing is stored.
TEST_F(SagssideTest, PropertiesOfACaseNoLongerInTheListAreRefused) {
    vaelgKnude("Sager");
    vaelgRaekker({0});
    window->regnskab().Sager.SagListe[0] = QStringLiteral("5,Omdøbt");
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    ASSERT_TRUE(handling("actEgenskaberGen")->isEnabled());
    handling("actEgenskaberGen")->trigger();
    ASSERT_EQ(svar.spurgt().size(), 1u);
    EXPECT_EQ(svar.spurgt()[0].tekst.toStdString(), "Kvistborg kan ikke finde \"5\".");
    EXPECT_EQ(svar.spurgt()[0].titel.toStdString(), "Fejl");
    EXPECT_EQ(svar.spurgt()[0].flag, unsigned(MB_OK | MB_ICONERROR));
    EXPECT_FALSE(window->Aendringer().SagerAendret);
}

// The one selected case's "Resultat og balance, sag" opens the report titled after the case, and
// "Posteringsjournal, sag" its postings.
TEST_F(SagssideTest, TheSelectedCasesReportAndPostings) {
    vaelgKnude("Sager");
    window->regnskab().Sager.SagListe[0] = QStringLiteral("5,Tagrenovering,Byggeri");
    window->findChild<TSagsside*>()->VisSager();
    vaelgRaekker({0, 1});
    tomgang();
    EXPECT_FALSE(handling("actResultatSag")->isEnabled());
    vaelgRaekker({0});
    tomgang();
    ASSERT_TRUE(handling("actResultatSag")->isEnabled());
    ASSERT_TRUE(handling("actPosterSag")->isEnabled());
    QStringList titler;
    {
        test::ModalSvarer luk([&](QWidget* w) {
            titler << w->windowTitle();
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        });
        handling("actResultatSag")->trigger();
        handling("actPosterSag")->trigger();
    }
    ASSERT_EQ(titler.size(), 2);
    EXPECT_TRUE(titler[0].startsWith("Tagrenovering - Resultat og balance")) << titler[0].toStdString();
    EXPECT_TRUE(titler[1].contains("Tagrenovering")) << titler[1].toStdString();

    // A case numbered above 2147483647 opens its own report too, not the whole set's.
    window->regnskab().Sager.SagListe[0] = QStringLiteral("3000000000,\"Stor sag\",Byggeri");
    window->findChild<TSagsside*>()->VisSager();
    int stor = -1;
    for (int r = 0; r < liste()->model()->rowCount(); ++r)
        if (liste()->model()->index(r, 0).data().toString() == QStringLiteral("3000000000")) stor = r;
    ASSERT_GE(stor, 0);
    vaelgRaekker({stor});
    {
        test::ModalSvarer luk([&](QWidget* w) {
            titler << w->windowTitle();
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        });
        handling("actResultatSag")->trigger();
    }
    ASSERT_EQ(titler.size(), 3);
    EXPECT_TRUE(titler[2].startsWith("Stor sag - Resultat og balance")) << titler[2].toStdString();
}
