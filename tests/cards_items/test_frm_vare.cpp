// The item dialogs on their own: the item editor in bulk mode, the currency price dialog and the
// item list dialog's Annuller.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include "cards_items/forms/frm_pris.h"
#include "cards_items/forms/frm_vare.h"
#include "cards_items/forms/frm_varer.h"
#include "cards_items/item_lists.h"
#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "ledger/chart.h"
#include "ledger/chart_fixture.h"
#include "ledger/forms/frm_konti.h"
#include "platform/reg_ini.h"

using namespace kvist;

namespace {

QString vare(std::initializer_list<std::pair<int, QString>> felter) {
    QStringList f(32);
    f[31] = QStringLiteral("111");
    f[24] = QStringLiteral("0");
    for (const auto& [nr, v] : felter)
        f[nr] = v;
    return SkrivKommatekst(f);
}

} // namespace

// "Salgspriser i forskellig valuta": with the setting the item editor shows its price list per
// currency in place of the sales price with its profit.
TEST(FrmVareTest, PricesPerCurrencyShowThePriceListInPlaceOfTheSalesPrice) {
    VareLister v;
    ScriptetSvarer svarer;
    for (const bool flere : {false, true}) {
        SCOPED_TRACE(flere);
        TVareMiljoe m;
        m.Varer = &v;
        m.Svarer = &svarer;
        m.FlerePriser = [flere] { return flere; };
        TfrmVare dlg(m, TfrmVare::Art::Ny, 1);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        auto* valuta = dlg.findChild<QWidget*>("grpSalgValuta");
        auto* salg = dlg.findChild<QWidget*>("grpSalgPro");
        ASSERT_TRUE(valuta && salg);
        EXPECT_EQ(valuta->isVisibleTo(&dlg), flere);
        EXPECT_EQ(salg->isVisibleTo(&dlg), !flere);
    }
}

TEST(FrmVareTest, BulkWithOnlyStockControlTickedChangesOnlyThatFlag) {
    VareLister v;
    v.VareListe = {vare({{0, "A"}, {1, "Alfa"}, {2, "stk."}, {3, "10,00"}, {8, "G"}, {31, "110"}}),
                   vare({{0, "B"}, {1, "Beta"}, {6, "4,00"}, {22, "note"}, {31, "000"}}),
                   vare({{0, "C"}, {31, "100"}})};
    const QStringList foer = v.VareListe;
    ScriptetSvarer svarer;
    TVareMiljoe m;
    m.Varer = &v;
    m.Svarer = &svarer;
    m.Lagerstyring = [] { return true; };
    m.ValgteLinjer = [&] { return QStringList{foer.at(0), foer.at(1)}; };
    int aendret = 0;
    m.VarerAendret = [&] { ++aendret; };
    test::ModalSvarer modal([](QWidget* w) {
        auto* lager = w->findChild<QCheckBox*>("chkLagerstyring");
        ASSERT_EQ(lager->checkState(), Qt::PartiallyChecked);
        lager->setFocus();
        QTest::keyClick(lager, Qt::Key_Space);
        ASSERT_EQ(lager->checkState(), Qt::Checked);
        QTest::mouseClick(w->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    ASSERT_TRUE(RedigerVare(nullptr, m, 0, false, true));
    EXPECT_EQ(modal.vist, QStringList{"kvist::TfrmVare"});
    for (int i = 0; i < 2; ++i) {
        QStringList forventet = LeesKommatekst(foer.at(i));
        forventet[31][2] = u'1';
        forventet[28] = QStringLiteral("1");
        EXPECT_EQ(LeesKommatekst(v.VareListe.at(i)), forventet) << i;
    }
    EXPECT_EQ(v.VareListe.at(2), foer.at(2));
    EXPECT_EQ(aendret, 1);
    EXPECT_TRUE(svarer.spurgt().empty());
}

TEST(FrmVareTest, F9InTheBillPicksSalesItemsFromTheCurrentRowWithoutWritingOverRows) {
    VareLister v;
    v.VareListe = {vare({{0, "A"}, {1, "Alfa"}, {3, "10,00"}, {31, "010"}}),
                   vare({{0, "B"}, {1, "Beta"}, {3, "2,50"}, {31, "010"}}),
                   vare({{0, "K"}, {1, "Kun koeb"}, {31, "100"}}),
                   vare({{0, "X"}, {1, "Samlet"}, {25, SkrivKommatekst({"A,1", "Z,2"})}, {31, "010"}})};
    ScriptetSvarer svarer;
    TVareMiljoe m;
    m.Varer = &v;
    m.Svarer = &svarer;
    // The list to choose from, as the items page gives it.
    m.VaelgVarer = [&m](QWidget* parent, const TVarevalg& valg) { return VaelgVare(parent, m, valg); };
    TfrmVare dlg(m, TfrmVare::Art::Aendr, 1);
    dlg.Indlaes(v.VareListe.at(3));
    auto* g = dlg.findChild<QTableWidget*>("isgStykliste");
    ASSERT_EQ(g->rowCount(), 2);
    // The stored bill names an item that is gone: told while loading.
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt().back().titel, "Advarsel");
    QStringList listet;
    {
        test::ModalSvarer modal([&](QWidget* w) {
            auto* liste = w->findChild<QTreeView*>("lwVarer");
            auto* model = liste->model();
            for (int r = 0; r < model->rowCount(); ++r)
                listet << model->index(r, 0).data().toString();
            // Browse only: nothing can be made or changed from here.
            EXPECT_FALSE(w->findChild<QPushButton*>("btnNy")->isVisibleTo(w));
            liste->selectionModel()->select(QItemSelection(model->index(0, 0), model->index(1, 0)),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            QTest::mouseClick(w->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        });
        g->setFocus();
        g->setCurrentCell(0, 1);
        QTest::keyClick(g, Qt::Key_F9);
    }
    EXPECT_EQ(listet, (QStringList{"A", "B", "X"})); // the sales items
    // A and B from row 0 down; the row below (Z) is kept, not written over.
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->item(0, 1)->text(), "A");
    EXPECT_EQ(g->item(1, 1)->text(), "B");
    EXPECT_EQ(g->item(1, 2)->text(), "1");
    EXPECT_EQ(g->item(1, 4)->text(), "2,50");
    EXPECT_EQ(g->item(2, 1)->text(), "Z");
    EXPECT_EQ(g->item(2, 0)->text(), "3");
    // The item itself picked into its own bill: refused, its cell emptied.
    test::ModalSvarer igen([&](QWidget* w) {
        auto* liste = w->findChild<QTreeView*>("lwVarer");
        liste->setCurrentIndex(liste->model()->index(2, 0));
        QTest::mouseClick(w->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    g->setCurrentCell(2, 1);
    QTest::keyClick(g, Qt::Key_F9);
    EXPECT_EQ(g->item(2, 1)->text(), "");
    ASSERT_EQ(svarer.spurgt().size(), 2u);
    EXPECT_EQ(svarer.spurgt().back().titel, "Fejl");
}

// The bill's name and prices are looked up: a click on them lands in the row's quantity, so what
// is typed next is the quantity.
TEST(FrmVareTest, AClickOnALookedUpBillCellPutsTheCursorInTheQuantity) {
    VareLister v;
    v.VareListe = {vare({{0, "A"}, {1, "Alfa"}, {3, "10,00"}, {6, "4,00"}, {31, "010"}}),
                   vare({{0, "X"}, {1, "Samlet"}, {24, "3"}, {25, SkrivKommatekst({"A,3"})}, {31, "010"}})};
    ScriptetSvarer svarer;
    TVareMiljoe m;
    m.Varer = &v;
    m.Svarer = &svarer;
    TfrmVare dlg(m, TfrmVare::Art::Aendr, 1);
    dlg.Indlaes(v.VareListe.at(1));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.findChild<QTabWidget*>("pagVare")->setCurrentWidget(dlg.findChild<QWidget*>("tabStykliste"));
    auto* g = dlg.findChild<QTableWidget*>("isgStykliste");
    ASSERT_TRUE(g && g->isVisible());
    ASSERT_EQ(g->item(0, 2)->text(), "3");
    for (const int kolonne : {3, 4, 5}) {
        SCOPED_TRACE(kolonne);
        g->setCurrentCell(0, 1);
        const QRect celle = g->visualRect(g->model()->index(0, kolonne));
        ASSERT_FALSE(celle.isEmpty());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celle.center());
        EXPECT_EQ(g->currentRow(), 0);
        EXPECT_EQ(g->currentColumn(), 2);
    }
    QTest::keyClicks(g, "5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(g->item(0, 2)->text(), "5");
    EXPECT_EQ(g->item(0, 1)->text(), "A");
    EXPECT_TRUE(svarer.spurgt().empty());
}

// The bill shows its quantities and prices on one line and whole at the grid's default widths.
TEST(FrmVareTest, TheBillShowsItsFiguresWhole) {
    VareLister v;
    v.VareListe = {vare({{0, "A"}, {1, "Alfa"}, {3, "1.000,00"}, {6, "12.345,50"}, {31, "010"}}),
                   vare({{0, "X"}, {1, "Samlet"}, {24, "3"}, {25, SkrivKommatekst({"A,1.000"})}, {31, "010"}})};
    ScriptetSvarer svarer;
    TVareMiljoe m;
    m.Varer = &v;
    m.Svarer = &svarer;
    TfrmVare dlg(m, TfrmVare::Art::Aendr, 1);
    dlg.Indlaes(v.VareListe.at(1));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.findChild<QTabWidget*>("pagVare")->setCurrentWidget(dlg.findChild<QWidget*>("tabStykliste"));
    auto* g = dlg.findChild<QTableWidget*>("isgStykliste");
    ASSERT_TRUE(g && g->isVisible());
    EXPECT_FALSE(g->wordWrap());
    QStringList vist;
    for (int k : {2, 4, 5}) {
        const QTableWidgetItem* i = g->item(0, k);
        ASSERT_NE(i, nullptr) << k;
        vist << i->text();
        EXPECT_GE(g->columnWidth(k), g->fontMetrics().horizontalAdvance(i->text()) + 6) << i->text().toStdString();
        const QString titel = g->horizontalHeaderItem(k)->text();
        EXPECT_GE(g->columnWidth(k), g->horizontalHeader()->fontMetrics().horizontalAdvance(titel)) << k;
    }
    EXPECT_EQ(vist, (QStringList{"1.000", "1.000,00", "12.345,50"}));
}

// The margin line appearing with a bill of large figures keeps the window's size: the line breaks
// where the page is narrower than it and is shown whole.
TEST(FrmVareTest, TheMarginLineKeepsTheWindowsSize) {
    VareLister v;
    v.VareListe = {vare({{0, "A"}, {1, "Alfa"}, {3, "1.000.000,00"}, {6, "12.345.678,50"}, {31, "010"}}),
                   vare({{0, "X"}, {1, "Samlet"}, {3, "9.999.999,00"}, {6, "8.888.888,00"}, {24, "0"},
                         {25, SkrivKommatekst({"A,1.000"})}, {31, "010"}})};
    ScriptetSvarer svarer;
    TVareMiljoe m;
    m.Varer = &v;
    m.Svarer = &svarer;
    TfrmVare dlg(m, TfrmVare::Art::Aendr, 1);
    dlg.Indlaes(v.VareListe.at(1));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QSize foer = dlg.size();
    dlg.findChild<QTabWidget*>("pagVare")->setCurrentWidget(dlg.findChild<QWidget*>("tabStykliste"));
    auto* brug = dlg.findChild<QComboBox*>("cmbStyklisteBrug");
    auto* linje = dlg.findChild<QLabel*>("lblDaekBidrag");
    ASSERT_TRUE(brug && linje);
    brug->setFocus();
    QTest::keyClick(brug, Qt::Key_End); // both the item's and the bill's prices
    ASSERT_TRUE(QTest::qWaitFor([&] { return linje->isVisible(); }, 2000));
    EXPECT_TRUE(linje->text().startsWith(QString::fromUtf8("Købspris: 12.354.567.388,00   Salgspris:")))
        << linje->text().toStdString();
    QApplication::processEvents();
    EXPECT_EQ(dlg.size(), foer);
    EXPECT_GE(linje->height(), linje->heightForWidth(linje->width()));
}

// A click on an account's labels opens the accounts' help, on the stock status box or its labels
// the stock status's help; other labels open nothing.
TEST(FrmVareTest, TheAccountLabelsAndTheStockStatusOpenTheirHelp) {
    VareLister v;
    ScriptetSvarer svarer;
    TVareMiljoe m;
    m.Varer = &v;
    m.Svarer = &svarer;
    QList<int> emner;
    m.Hjaelp = [&](int emne) { emner << emne; };
    TfrmVare dlg(m, TfrmVare::Art::Aendr, 1);
    dlg.Indlaes(vare({{0, "A"}, {1, "Alfa"}, {4, "1010"}, {7, "2020"}, {15, "4"}}));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    auto* faner = dlg.findChild<QTabWidget*>("pagVare");
    const auto klik = [&](const char* fane, QWidget* w) {
        faner->setCurrentWidget(dlg.findChild<QWidget*>(fane));
        ASSERT_TRUE(w && w->isVisible());
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
    };
    klik("tabVare", dlg.findChild<QLabel*>("lblKontoNrS"));
    klik("tabVare", dlg.findChild<QLabel*>("lblKontonavnK"));
    auto* status = dlg.findChild<QWidget*>("grpStatus");
    QLabel* beholdning = nullptr;
    for (QLabel* l : status->findChildren<QLabel*>())
        if (l->text() == "Beholdning:") beholdning = l;
    klik("tabLager", beholdning);
    klik("tabLager", dlg.findChild<QLabel*>("lblBeholdning"));
    klik("tabLager", status);
    klik("tabLager", dlg.findChild<QLabel*>("lblSidsteKoeb"));
    EXPECT_EQ(emner, (QList<int>{753, 753, 777, 777, 777}));
}

TEST(FrmVareTest, SupplierIsLookedUpAndPickedFromTheCards) {
    VareLister v;
    ScriptetSvarer svarer;
    TVareMiljoe m;
    m.Varer = &v;
    m.Svarer = &svarer;
    QStringList kort(33);
    kort[0] = "7";
    kort[1] = "Træ A/S";
    kort[2] = SkrivKommatekst({"Skovvej 1", "Bygning 2"});
    kort[3] = "8000";
    kort[4] = "Aarhus C";
    kort[12] = "12345678";
    kort[8] = "salg@trae.dk";
    const QString linje = SkrivKommatekst(kort);
    m.Leverandoer = [&](const QString& nr) { return nr == "7" ? linje : QString(); };
    QString startetVed;
    m.VaelgLeverandoer = [&](QWidget*, const QString& nr) -> std::optional<QString> {
        startetVed = nr;
        return linje;
    };
    TfrmVare dlg(m, TfrmVare::Art::Ny, 0);
    auto* nr = dlg.findChild<QLineEdit*>("txtKreditorNr");
    auto* tekst = dlg.findChild<QLabel*>("txbLeverandoer");
    const QString forventet = QString::fromUtf8(
        "Træ A/S, Skovvej 1, Bygning 2, 8000 Aarhus C,  Tlf.: 12345678,  E-mail: salg@trae.dk");
    nr->setText(" 7");
    emit nr->editingFinished();
    EXPECT_EQ(nr->text(), "7");
    EXPECT_EQ(tekst->text(), forventet);
    nr->setText("8");
    emit nr->editingFinished();
    EXPECT_EQ(tekst->text(), "");
    QTest::mouseClick(dlg.findChild<QPushButton*>("btnLeverandoer"), Qt::LeftButton);
    EXPECT_EQ(startetVed, "8");
    EXPECT_EQ(nr->text(), "7");
    EXPECT_EQ(tekst->text(), forventet);
    EXPECT_EQ(dlg.Aendring().felter[10].value_or(QString()), "7");

    // Without a card picker the button is off.
    TVareMiljoe uden;
    uden.Varer = &v;
    uden.Svarer = &svarer;
    TfrmVare ingen(uden, TfrmVare::Art::Ny, 0);
    EXPECT_FALSE(ingen.findChild<QPushButton*>("btnLeverandoer")->isEnabled());
}

TEST(FrmPrisTest, CurrencyOnceVatDeductionAndTheBaseCurrencysName) {
    ScriptetSvarer svarer;
    TVareMiljoe m;
    m.Svarer = &svarer;
    m.Valutaer = [] { return QStringList{"DKK", "EUR", "SEK"}; };
    m.KontoMomskode = [](const QString&) { return QStringLiteral("U25"); };
    m.Momssats = [](const QString&) { return qint64(250000); };
    TPrisKilde kilde{"DKK", "100,00", "Skrue", "stk.", {"DKK", "EUR"}, -1};
    {
        TfrmPris dlg(m, kilde, false);
        dlg.SaetValuta("DKK");
        auto* betegnelse = dlg.findChild<QLineEdit*>("txtBetegnelse");
        EXPECT_EQ(betegnelse->text(), "Skrue");
        EXPECT_FALSE(betegnelse->isEnabled());
        dlg.SaetValuta("SEK");
        EXPECT_TRUE(betegnelse->isEnabled());
        EXPECT_EQ(betegnelse->text(), "Skrue");
        // A new row in a currency the list has: refused, the dialog stays.
        dlg.SaetValuta("EUR");
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(svarer.beskeder(), QStringList{"Der er allerede oprettet en pris i valutaen EUR."});
        // "Fratræk moms": 125,00 at 25 % is 100,00; without an account the user is told.
        auto* pris = dlg.findChild<QLineEdit*>("txtPris");
        pris->setText("125");
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnFratraekMoms"), Qt::LeftButton);
        EXPECT_EQ(pris->text(), "125");
        EXPECT_EQ(svarer.spurgt().back().titel, "Momssats");
        dlg.Indlaes({"SEK", "125", "Skrue", "1000", "", ""});
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnFratraekMoms"), Qt::LeftButton);
        EXPECT_EQ(pris->text(), "100,00");
        EXPECT_EQ(dlg.Raekke(), (QStringList{"SEK", "100,00", "Skrue", "1000", "U25", ""}));
    }
    {
        // The row being changed keeps its own currency.
        kilde.ValgtRaekke = 1;
        TfrmPris dlg(m, kilde, true);
        dlg.Indlaes({"EUR", "13,50", "Screw", "1000", "U25", "pcs"});
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.windowTitle(), "Egenskaber for salgspris i EUR");
    }
}

TEST(FrmVarerTest, AnnullerUndoesOnlyTheDialogsOwnChanges) {
    VareLister v;
    v.VareListe = {vare({{0, "A"}, {1, "Alfa"}}), vare({{0, "B"}, {1, "Beta"}})};
    // A change made before the dialog, not yet written anywhere.
    v.VareListe[1] = vare({{0, "B"}, {1, "Beta rettet"}});
    const QStringList foer = v.VareListe;
    ScriptetSvarer svarer;
    TVareMiljoe m;
    m.Varer = &v;
    m.Svarer = &svarer;
    TVarevalg valg;
    {
        TfrmVarer dlg(m, valg);
        ASSERT_EQ(dlg.VisteLinjer().size(), 2);
        // "B" deleted in the dialog.
        auto* l = dlg.Liste();
        l->setCurrentIndex(l->model()->index(1, 0));
        svarer.svar(IDYES);
        dlg.findChild<QAction*>("actSlet")->trigger();
        EXPECT_EQ(v.VareListe.size(), 1);
        EXPECT_EQ(dlg.VisteLinjer().size(), 1);
        dlg.reject();
    }
    EXPECT_EQ(v.VareListe, foer);

    // OK gives the chosen lines in row order; a search narrows the list.
    TfrmVarer dlg(m, valg);
    EXPECT_TRUE(dlg.Soeg("rettet"));
    ASSERT_EQ(dlg.VisteLinjer(), QStringList{foer.at(1)});
    EXPECT_FALSE(dlg.Soeg("findes ikke"));
    EXPECT_EQ(dlg.VisteLinjer(), QStringList{foer.at(1)});
    dlg.Liste()->setCurrentIndex(dlg.Liste()->model()->index(0, 0));
    dlg.accept();
    EXPECT_EQ(dlg.Resultat(), QStringList{foer.at(1)});
}

// With no item groups the find field has the focus: Escape there first brings back the whole
// list after a search, and then closes the picker as Annuller (nothing chosen).
TEST(FrmVarerTest, EscapeInTheFindFieldBringsTheListBackThenCloses) {
    VareLister v;
    v.VareListe = {vare({{0, "A"}, {1, "Alfa"}}), vare({{0, "B"}, {1, "Beta"}})};
    ScriptetSvarer svarer;
    TVareMiljoe m;
    m.Varer = &v;
    m.Svarer = &svarer;
    TfrmVarer dlg(m, TVarevalg{});
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    auto* find = dlg.findChild<QLineEdit*>("txtFind");
    ASSERT_TRUE(find);
    QTest::keyClicks(find, "Beta");
    QTest::keyClick(find, Qt::Key_Return);
    ASSERT_EQ(dlg.VisteLinjer().size(), 1);
    QTest::keyClick(find, Qt::Key_Escape);
    EXPECT_EQ(dlg.VisteLinjer().size(), 2);
    EXPECT_TRUE(dlg.isVisible());
    QTest::keyClick(find, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_TRUE(dlg.Resultat().isEmpty());
    EXPECT_EQ(v.VareListe.size(), 2);
}

// The group list shows the root's and the groups' pictures, the groups indented under the root.
TEST(FrmVarerTest, TheGroupListIndentsTheGroupsWithTheirPictures) {
    VareLister v;
    v.VareListe = {vare({{0, "A"}, {1, "Alfa"}, {8, "Frugt"}})};
    ScriptetSvarer svarer;
    TVareMiljoe m;
    m.Varer = &v;
    m.Svarer = &svarer;
    m.Varegrupper = [] { return QStringList{"Frugt", "Jern"}; };
    // The program's picture, as the main window sets it.
    const QIcon foer = QApplication::windowIcon();
    QPixmap program(16, 16);
    program.fill(Qt::darkRed);
    QApplication::setWindowIcon(QIcon(program));
    const auto tilbage = qScopeGuard([&] { QApplication::setWindowIcon(foer); });
    TfrmVarer dlg(m, TVarevalg{});
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    auto* grupper = dlg.findChild<QComboBox*>("cmbGruppe");
    ASSERT_TRUE(grupper);
    ASSERT_EQ(grupper->count(), 3);
    const QImage rod = grupper->itemIcon(0).pixmap(16).toImage();
    const QImage gruppe = grupper->itemIcon(1).pixmap(16).toImage();
    EXPECT_FALSE(rod.isNull());
    EXPECT_FALSE(gruppe.isNull());
    EXPECT_NE(rod, gruppe);
    EXPECT_EQ(rod, program.toImage());
    EXPECT_EQ(grupper->itemIcon(2).pixmap(16).toImage(), gruppe);

    QTest::mouseClick(grupper, Qt::LeftButton);
    QAbstractItemView* liste = grupper->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste->isVisible(); }, 2000));
    const QImage vist = liste->viewport()->grab().toImage();
    // Where an entry's drawing starts: the first column that differs from the row's ground at its right.
    const auto start = [&](int raekke) {
        const QRect r = liste->visualRect(liste->model()->index(raekke, 0));
        const qreal dpr = vist.devicePixelRatio();
        const int y = int(r.center().y() * dpr), hoejre = int((r.right() - 2) * dpr);
        for (int x = int(r.left() * dpr); x < hoejre; ++x)
            for (int dy = -int(4 * dpr); dy <= int(4 * dpr); ++dy)
                if (vist.pixel(x, y + dy) != vist.pixel(hoejre, y + dy)) return int(x / dpr);
        return -1;
    };
    const int forreste = start(0);
    ASSERT_GE(forreste, 0);
    for (int raekke : {1, 2})
        EXPECT_GE(start(raekke), forreste + 16) << raekke;
    QTest::keyClick(liste, Qt::Key_Escape);
}

// Typing in the item list finds the next item by its number, also after a click on an item's name.
TEST(FrmVarerTest, TypingFindsAnItemByItsNumberAfterAClickOnAName) {
    VareLister v;
    v.VareListe = {vare({{0, "A1"}, {1, "Zink"}}), vare({{0, "Z9"}, {1, "Anker"}})};
    ScriptetSvarer svarer;
    TVareMiljoe m;
    m.Varer = &v;
    m.Svarer = &svarer;
    TfrmVarer dlg(m, TVarevalg{});
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QTreeView* l = dlg.Liste();
    const QModelIndex navn = l->model()->index(0, 1);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(navn).center());
    ASSERT_EQ(l->currentIndex(), navn);
    QTest::keyClicks(l, "z");
    EXPECT_EQ(l->currentIndex().row(), 1);
    const QModelIndexList valgt = l->selectionModel()->selectedRows();
    ASSERT_EQ(valgt.size(), 1);
    EXPECT_EQ(valgt.first().row(), 1);
}

// The account picker of the item editor starts on the item's own account, not on the row the
// picker remembers from its last use.
TEST(FrmVareTest, TheAccountPickerStartsOnTheItemsOwnAccount) {
    test::TempEnvironment env;
    FrigivRegIni();
    env.writeFile("data/kontoplan.dat", test::kontoplanBytes(test::kontoplanLinjer()));
    Kontoplan kontoplan;
    kontoplan.indlaes(env.dataFolder() + "kontoplan.dat");
    RegIni().writeInteger("Start", "VKSidsteIndex", 0); // the last choice: 1000
    VareLister v;
    v.VareListe = {vare({{0, "A"}, {1, "Alfa"}, {3, "10,00"}, {4, "1010"}, {31, "110"}})};
    ScriptetSvarer svarer;
    TVareMiljoe m;
    m.Varer = &v;
    m.Svarer = &svarer;
    m.Lagerstyring = [] { return true; };
    m.VaelgKonto = [&kontoplan](QWidget* p, QString& konto, QString& navn) {
        return VaelgVarekonto(p, kontoplan, false, konto, navn);
    };
    QStringList startkonti;
    QPointer<QWidget> editor;
    test::ModalSvarer modal([&](QWidget* w) {
        if (auto* konti = qobject_cast<TfrmKonti*>(w)) {
            for (const QTreeWidgetItem* i : konti->lwKonti->selectedItems())
                startkonti << i->text(0);
            konti->reject();
            // Then the editor is left with Annuller.
            QTimer::singleShot(0, [&editor] {
                if (editor) QTest::mouseClick(editor->findChild<QPushButton*>("btnAnnuller"), Qt::LeftButton);
            });
            return;
        }
        editor = w;
        auto* knap = w->findChild<QPushButton*>("btnVaelgS");
        ASSERT_NE(knap, nullptr);
        EXPECT_EQ(w->findChild<QLabel*>("lblKontoNrS")->text(), "1010");
        knap->setFocus();
        // The picker opens after this answer returns, so the answerer sees it.
        QTimer::singleShot(0, [knap] { QTest::keyClick(knap, Qt::Key_Space); });
    });
    EXPECT_FALSE(RedigerVare(nullptr, m, 0, false, false));
    EXPECT_EQ(startkonti, QStringList{"1010"}) << modal.vist.join('|').toStdString();
    FrigivRegIni();
}
