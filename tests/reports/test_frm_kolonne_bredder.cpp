// The column-width dialog: its rows per printout kind, the widths and margin typed and pasted, the
// total that follows them, what OK stores (a negative or missing width as 0) and that Cancel
// stores nothing; its print panel with printer, copies, font and "Skriv til fil".

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QListView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "common/qt_print.h"
#include "foundation/tables.h"
#include "platform/gui/printer_setup.h"
#include "platform/reg_ini.h"
#include "reports/forms/frm_kolonne_bredder.h"
#include "reports/forms/frm_uddlg.h"
#include "reports/forms/printout_output_forms.h"
#include "reports/report_kinds.h"

namespace kvist {

namespace {

QStringList kolonneTestRaekker(const TfrmKolonneBredder& d, int kolonne) {
    QStringList ud;
    for (int r = 0; r < d.isgKolonner->rowCount(); ++r)
        ud << d.isgKolonner->item(r, kolonne)->text();
    return ud;
}

// Opens the width cell of the row with F2, types the text (or pastes over it) and leaves with Enter.
void kolonneTestSkriv(TfrmKolonneBredder& d, int raekke, const QString& tekst, bool indsaet = false) {
    d.isgKolonner->setFocus();
    d.isgKolonner->setCurrentCell(raekke, 1);
    QTest::keyClick(d.isgKolonner, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && d.isgKolonner->isAncestorOf(editor));
    if (indsaet) {
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(editor, tekst);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor hands its text over through the event loop.
    QCoreApplication::processEvents();
}

QString kolonneTestGemt(const QString& noegle) {
    return RegIni().readString(QStringLiteral("Udskriv"), noegle, QStringLiteral("<intet>"));
}

// A list view of the given column captions and rows, the first selRows rows selected.
struct KolonneTestListe {
    QStandardItemModel model;
    QTreeView vis;
    KolonneTestListe(const QStringList& kolonner, int raekker, int valgte) {
        model.setColumnCount(int(kolonner.size()));
        model.setHorizontalHeaderLabels(kolonner);
        for (int r = 0; r < raekker; ++r)
            model.appendRow(new QStandardItem(QString::number(r)));
        vis.setModel(&model);
        vis.setSelectionMode(QAbstractItemView::MultiSelection);
        for (int r = 0; r < valgte; ++r)
            vis.selectionModel()->select(model.index(r, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// The program-wide printer state the print panel touches, put back after each test.
class KolonneBredderTest : public ::testing::Test {
protected:
    KolonneBredderTest() : m_printervalg(Printervalg()), m_globals(globals()) {
        m_kopier = ProgramPrinter().copyCount();
        TPrintervalg& p = Printervalg();
        p.Printere = [] { return QStringList{"Lager", "Kontor"}; };
        p.Aktuel = [this] { return aktuel; };
        p.Vaelg = [this](const QString& n) {
            valgt << n;
            aktuel = n;
            return true;
        };
    }
    ~KolonneBredderTest() override {
        Printervalg() = m_printervalg;
        globals() = m_globals;
        ProgramPrinter().setCopyCount(m_kopier);
    }

    test::TempEnvironment env;
    QString aktuel = QStringLiteral("Lager");
    QStringList valgt;

private:
    TPrintervalg m_printervalg;
    Globals m_globals;
    int m_kopier = 1;
};

} // namespace

TEST_F(KolonneBredderTest, WidthsTypedAndPastedTotalFollowsOkStores) {
    RegIni().writeString(QStringLiteral("Udskriv"), QStringLiteral("KolMoms"), QStringLiteral("10,8,32"));
    TfrmKolonneBredder d(28, false, true, nullptr);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Kolonnebredder, momsangivelse"));
    EXPECT_TRUE(d.panUdskriv->isHidden());
    EXPECT_EQ(kolonneTestRaekker(d, 0),
              (QStringList{"Kontonr.", "Kontonavn", "Debet", "Kredit"}));
    // Rows the stored list does not reach show 0.
    EXPECT_EQ(kolonneTestRaekker(d, 1), (QStringList{"8", "32", "0", "0"}));
    EXPECT_EQ(d.txtVMargin->text(), QStringLiteral("10"));
    // The total sums the margin and the widths.
    EXPECT_EQ(d.lblIalt->text(), QStringLiteral("50"));

    d.txtVMargin->setFocus();
    d.txtVMargin->selectAll();
    QTest::keyClicks(d.txtVMargin, QStringLiteral("5"));
    EXPECT_EQ(d.lblIalt->text(), QStringLiteral("45"));

    kolonneTestSkriv(d, 2, QStringLiteral("12"));
    EXPECT_EQ(d.isgKolonner->item(2, 1)->text(), QStringLiteral("12"));
    EXPECT_EQ(d.lblIalt->text(), QStringLiteral("57"));

    // Letters are not typed into a width.
    kolonneTestSkriv(d, 3, QStringLiteral("x7"));
    EXPECT_EQ(d.isgKolonner->item(3, 1)->text(), QStringLiteral("7"));
    EXPECT_EQ(d.lblIalt->text(), QStringLiteral("64"));

    // A negative width can still be pasted in: it counts in the total as it reads.
    QApplication::clipboard()->setText(QStringLiteral("-3"));
    kolonneTestSkriv(d, 0, {}, true);
    EXPECT_EQ(d.isgKolonner->item(0, 1)->text(), QStringLiteral("-3"));
    EXPECT_EQ(d.lblIalt->text(), QStringLiteral("53"));

    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The negative width is stored as 0, like every width that is no whole number above 0.
    EXPECT_EQ(kolonneTestGemt(QStringLiteral("KolMoms")), QStringLiteral("5,0,32,12,7"));

}

TEST_F(KolonneBredderTest, StoredListsOfTypedTexts) {
    struct Tilfaelde {
        QString margin;
        QStringList bredder;
        QString gemt;
    };
    const Tilfaelde tilfaelde[] = {
        {"abc", {"0", "-3", "", " 7 "}, "0,0,0,0,7"},
        {"-2", {"12", "x", "3"}, "0,12,0,3"},
        {" 4", {}, "4"},
    };
    for (const Tilfaelde& t : tilfaelde)
        EXPECT_EQ(KolonnebredderTekst(t.margin, t.bredder), t.gemt) << qPrintable(t.margin);
}

TEST_F(KolonneBredderTest, CancelStoresNothing) {
    TfrmKolonneBredder d(28, false, true, nullptr);
    d.show();
    d.txtVMargin->setFocus();
    d.txtVMargin->selectAll();
    QTest::keyClicks(d.txtVMargin, QStringLiteral("3"));
    QTest::mouseClick(d.btnAnnuller, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(RegIni().valueExists(QStringLiteral("Udskriv"), QStringLiteral("KolMoms")));
}

TEST_F(KolonneBredderTest, RowsPerKind) {
    RegIni().writeString(QStringLiteral("Start"), QStringLiteral("Ex1"), QStringLiteral("&Hobby"));
    RegIni().writeString(QStringLiteral("Start"), QStringLiteral("Ex4"), QStringLiteral("Fa&x"));
    QStringList varekolonner;
    for (int c = 0; c < 14; ++c)
        varekolonner << QStringLiteral("V%1").arg(c);
    KolonneTestListe vareliste(varekolonner, 1, 0);
    KolonneTestListe kontoplan({"", "Kontonr.", "Kontonavn", "Type"}, 1, 0);

    {
        TfrmKolonneBredder d(17, false, true, nullptr);
        const QStringList r = kolonneTestRaekker(d, 0);
        ASSERT_EQ(r.size(), 26);
        EXPECT_EQ(r.at(7), QStringLiteral("Hobby"));
        EXPECT_EQ(r.at(14), QString());
        EXPECT_EQ(r.at(25), QStringLiteral("Fax"));
        EXPECT_EQ(r.at(24), QStringLiteral("Køb"));
    }
    {
        TfrmKolonneBredder d(23, false, true, &kontoplan.vis);
        EXPECT_EQ(kolonneTestRaekker(d, 0), (QStringList{"Kontonr.", "Kontonavn", "Type"}));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Kolonnebredder, kontoplan"));
    }
    {
        // The item list's own columns from its thirteenth follow, at the width of "Salgspris".
        TfrmKolonneBredder d(32, false, true, &vareliste.vis);
        const QStringList r = kolonneTestRaekker(d, 0);
        ASSERT_EQ(r.size(), 26);
        EXPECT_EQ(r.mid(22), (QStringList{"Noter", "Stregkode", "V12", "V13"}));
        EXPECT_EQ(kolonneTestRaekker(d, 1).mid(21), (QStringList{"0", "0", "0", "10", "10"}));
    }
    {
        TfrmKolonneBredder d(27, false, true, nullptr);
        EXPECT_EQ(kolonneTestRaekker(d, 0).size(), 5);
        EXPECT_EQ(kolonneTestRaekker(d, 0).last(), QStringLiteral("I alt"));
    }
    {
        // The contact list keeps its own key.
        KolonneTestListe kontakter({"Navn", "Telefon", "E-mail"}, 2, 0);
        TfrmKolonneBredder d(19, false, true, &kontakter.vis);
        EXPECT_EQ(kolonneTestRaekker(d, 1), (QStringList{"10", "30", "10"}));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        EXPECT_EQ(kolonneTestGemt(QStringLiteral("KolKontakter")), QStringLiteral("10,10,30,10"));
    }
    {
        // Kinds that share a list.
        for (int art : {1, 15, 18})
            EXPECT_EQ(FindUdskriftsart(art)->Noegle, QStringLiteral("KolKladde"));
        EXPECT_EQ(FindUdskriftsart(6)->Noegle, FindUdskriftsart(4)->Noegle);
        EXPECT_EQ(FindUdskriftsart(9)->Noegle, FindUdskriftsart(7)->Noegle);
        EXPECT_EQ(FindUdskriftsart(35)->Noegle, FindUdskriftsart(16)->Noegle);
        EXPECT_EQ(FindUdskriftsart(21)->Noegle, FindUdskriftsart(20)->Noegle);
        EXPECT_EQ(FindUdskriftsart(29), nullptr);
    }
}

// Opened on the default lists, the dialog totals them as margin plus widths, and the width column
// shows its figures whole, also one typed wider than any default.
TEST_F(KolonneBredderTest, DefaultListsTotalledAndWidthsShownWhole) {
    const struct {
        int art;
        const char* ialt;
    } tilfaelde[] = {{18, "104"}, {10, "101"}, {23, "85"}, {38, "116"}, {39, "114"}, {28, "74"}};
    KolonneTestListe liste({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"}, 1, 0);
    for (const auto& t : tilfaelde) {
        TfrmKolonneBredder d(t.art, false, true, &liste.vis);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_EQ(d.lblIalt->text(), QString::fromLatin1(t.ialt)) << t.art;
    }
    TfrmKolonneBredder d(28, false, true, nullptr);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    kolonneTestSkriv(d, 1, QStringLiteral("1234567"));
    QCoreApplication::processEvents();
    QHeaderView* h = d.isgKolonner->horizontalHeader();
    // The text and the margins the style draws it within.
    const int tekst = d.isgKolonner->fontMetrics().horizontalAdvance(QStringLiteral("1234567")) +
                      2 * (d.isgKolonner->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, d.isgKolonner) + 1);
    EXPECT_GE(d.isgKolonner->columnWidth(1), tekst);
    EXPECT_GE(d.isgKolonner->columnWidth(1), h->sectionSizeHint(1));
    EXPECT_GE(d.isgKolonner->columnWidth(1), 50);
}

// The card list's user-field rows carry the names its printout uses: the set's own names where it
// keeps them, given by the caller over the settings' names.
TEST_F(KolonneBredderTest, CardListRowsTakeTheNamesGiven) {
    RegIni().writeString(QStringLiteral("Start"), QStringLiteral("Ex1"), QStringLiteral("Generelt"));
    const QStringList egne{QStringLiteral("&Hobby"), QStringLiteral("Egen 2"), QString(), QStringLiteral("Fa&x")};
    QStringList raekker;
    test::ModalSvarer svar([&](QWidget* w) {
        if (auto* d = qobject_cast<TfrmKolonneBredder*>(w)) {
            raekker = kolonneTestRaekker(*d, 0);
            d->reject();
        }
    });
    bool tilFil = false;
    EXPECT_FALSE(VisKolonneBredder(nullptr, 17, true, true, nullptr, tilFil, &egne));
    ASSERT_EQ(raekker.size(), 26);
    EXPECT_EQ((QStringList{raekker.at(7), raekker.at(14), raekker.at(18), raekker.at(25)}),
              (QStringList{"Hobby", "Egen 2", "", "Fax"}));
}

TEST_F(KolonneBredderTest, PrintPanelChoosesPrinterCopiesAndFile) {
    KolonneTestListe bilag({"Nr.", "Dato", "Navn"}, 3, 2);
    TfrmKolonneBredder d(14, true, false, &bilag.vis);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Udskriv bilagsliste (2 markerede)"));
    EXPECT_EQ(d.btnOK->text(), QStringLiteral("&Udskriv"));
    EXPECT_FALSE(d.panUdskriv->isHidden());
    // Not editable: the widths and the margin are locked.
    EXPECT_FALSE(d.txtVMargin->isEnabled());
    EXPECT_FALSE(d.isgKolonner->isEnabled());
    ASSERT_EQ(d.cmbPrinter->count(), 2);
    EXPECT_EQ(d.cmbPrinter->itemText(0), QStringLiteral("Kontor"));
    EXPECT_EQ(d.cmbPrinter->currentText(), QStringLiteral("Lager"));
    EXPECT_EQ(d.updKopier->value(), 1);
    EXPECT_EQ(d.txbSkrift->text(), QStringLiteral("Courier New, 8"));

    d.cmbPrinter->setCurrentIndex(0);
    d.updKopier->setValue(3);
    d.chkTilFil->setChecked(true);
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    EXPECT_EQ(valgt, QStringList{"Kontor"});
    EXPECT_EQ(ProgramPrinter().copyCount(), 3);
    EXPECT_TRUE(d.TilFil());
    EXPECT_EQ(kolonneTestGemt(QStringLiteral("KolFakturaliste")), QStringLiteral("3,6,14,10"));
}

// The print panel shows the printer's whole name at the dialog's own size.
TEST_F(KolonneBredderTest, ThePrintersNameIsShownWhole) {
    Printervalg().Printere = [] { return QStringList{"Kvistprinter", "Lager"}; };
    aktuel = QStringLiteral("Kvistprinter");
    TfrmKolonneBredder d(14, true, false, nullptr);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.cmbPrinter->currentText(), QStringLiteral("Kvistprinter"));
    QStyleOptionComboBox o;
    o.initFrom(d.cmbPrinter);
    o.editable = false;
    const QRect tekst = d.cmbPrinter->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField,
                                                            d.cmbPrinter);
    EXPECT_GE(tekst.width(), d.cmbPrinter->fontMetrics().horizontalAdvance(QStringLiteral("Kvistprinter")));
}

TEST_F(KolonneBredderTest, ChosenFontIsStoredOnOkOnly) {
    QFont ny(QStringLiteral("DejaVu Sans Mono"));
    ny.setPointSize(12);
    QStringList tilbudt;
    test::ModalSvarer svar([&](QWidget* w) {
        if (auto* f = qobject_cast<QFontDialog*>(w)) {
            // The family list is the one that offers the fixed-pitch family.
            for (const QListView* l : f->findChildren<QListView*>()) {
                QStringList navne;
                for (int r = 0; r < l->model()->rowCount(); ++r)
                    navne << l->model()->index(r, 0).data().toString();
                if (navne.contains(QStringLiteral("DejaVu Sans Mono"))) tilbudt = navne;
            }
            // It opens on the stored upright font (not installed here: its stand-in), not on a slanted style.
            EXPECT_FALSE(f->currentFont().italic()) << f->currentFont().toString().toStdString();
            f->setCurrentFont(ny);
            f->accept();
        }
    });
    {
        TfrmKolonneBredder d(28, true, true, nullptr);
        d.show();
        QTest::mouseClick(d.btnSkrift, Qt::LeftButton);
        EXPECT_EQ(d.txbSkrift->text(), QStringLiteral("DejaVu Sans Mono, 12"));
        // Printouts are laid out in characters: only fixed-pitch fonts are offered.
        ASSERT_FALSE(tilbudt.isEmpty());
        for (const QString& familie : tilbudt)
            EXPECT_TRUE(QFontDatabase::isFixedPitch(familie)) << familie.toStdString();
        QTest::mouseClick(d.btnAnnuller, Qt::LeftButton);
        EXPECT_FALSE(RegIni().valueExists(QStringLiteral("Start"), QStringLiteral("FontNavn")));
    }
    TfrmKolonneBredder d(28, true, true, nullptr);
    d.show();
    QTest::mouseClick(d.btnSkrift, Qt::LeftButton);
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    EXPECT_EQ(RegIni().readString(QStringLiteral("Start"), QStringLiteral("FontNavn"), {}),
              QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(RegIni().readInteger(QStringLiteral("Start"), QStringLiteral("FontStoerrelse"), 0), 12);
}

TEST_F(KolonneBredderTest, VisKolonneBredderGivesOkAndSkrivTilFil) {
    test::ModalSvarer svar([](QWidget* w) {
        if (auto* d = qobject_cast<TfrmKolonneBredder*>(w)) {
            d->chkTilFil->setChecked(true);
            d->btnOK->click();
        }
    });
    bool tilFil = false;
    EXPECT_TRUE(VisKolonneBredder(nullptr, 40, true, true, nullptr, tilFil));
    EXPECT_TRUE(tilFil);
    EXPECT_EQ(kolonneTestGemt(QStringLiteral("KolAarsregnskab")), QStringLiteral("10,32,10,10"));
    EXPECT_FALSE(VisKolonneBredder(nullptr, 29, true, true, nullptr, tilFil));
}

} // namespace kvist
