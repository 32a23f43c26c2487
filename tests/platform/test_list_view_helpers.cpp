/*
 * Runs helpers for lists, trees, menus, labels and account statements on small models and widgets
 * built in memory. The list tests put their rows in a shared fixture, call a helper, then read the
 * result back from the model or the view's selection. The statement tests fill a source model, let
 * the helper write into an empty second one, and compare the cells as formatted text. Translation
 * also depends on the program-wide folders, and the currency test on an installed answerer that
 * records messages.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

#include "common/fixture.h"
#include "foundation/codepage.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/message_boxes.h"

using namespace kvist;

namespace {

// A filled model with a view on it. The view only points to the model and does not own it, so the
// model is declared first: members are destroyed in reverse order, and the view goes before what
// it shows.
struct Liste {
    QStandardItemModel model;
    QTreeView view;
    explicit Liste(const QStringList& captions, const QList<QStringList>& rows) {
        model.setHorizontalHeaderLabels(captions);
        for (const QStringList& r : rows) {
            QList<QStandardItem*> items;
            for (const QString& c : r)
                items << new QStandardItem(c);
            model.appendRow(items);
        }
        // The view gets its selection model here, so selected() relies on this call. The extended
        // mode lets several rows be marked at once, which MarkerAlle is checked for.
        view.setModel(&model);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    QList<int> selected() const {
        QList<int> out;
        for (const QModelIndex& i : view.selectionModel()->selectedRows())
            out << i.row();
        // Qt returns selected rows in no promised order; sorted, they can be compared with a plain
        // list of row numbers.
        std::sort(out.begin(), out.end());
        return out;
    }
};

} // namespace

TEST(ListViewTest, SelectFindAndKeepOne) {
    Liste l({"Nr.", "Navn", "By"},
            {{"1", "Hansen", "Odense"}, {"2", "Jensen", "Aarhus"}, {"3", "Hansen", "Vejle"}});
    EXPECT_TRUE(VaelgListePunkt("2", &l.view));
    EXPECT_EQ(l.selected(), QList<int>{1});
    EXPECT_EQ(l.view.currentIndex().row(), 1);
    EXPECT_FALSE(VaelgListePunkt("Hansen", &l.view)); // only the caption counts
    // The column number leaves out the caption: 0 is "Navn" and 1 is "By". "Hansen" stands in rows
    // 0 and 2, and the first one is returned. Case counts, and a column beyond the last gives -1
    // like a text not found.
    EXPECT_EQ(FindListePunktIKolonne("Hansen", &l.view, 0), 0);
    EXPECT_EQ(FindListePunktIKolonne("Vejle", &l.view, 1), 2);
    EXPECT_EQ(FindListePunktIKolonne("vejle", &l.view, 1), -1);
    EXPECT_EQ(FindListePunktIKolonne("x", &l.view, 5), -1);

    MarkerAlle(&l.view);
    EXPECT_EQ(l.selected(), (QList<int>{0, 1, 2}));
    // Of the three marked rows the topmost is kept, and the current row must follow it; otherwise
    // keyboard commands would act on a row that is not marked.
    BeholdEnMarkering(&l.view);
    EXPECT_EQ(l.selected(), QList<int>{0});
    EXPECT_EQ(l.view.currentIndex().row(), 0);

    Liste tom({"Nr."}, {});
    MarkerAlle(&tom.view);
    EXPECT_TRUE(tom.selected().isEmpty());
}

TEST(ListViewTest, MoveItem) {
    Liste l({"Nr."}, {{"a"}, {"b"}, {"c"}});
    // The result is the row's new position. a,b,c becomes a,c,b here, with the selection following
    // "c"; moving row 0 down below then gives c,a,b.
    EXPECT_EQ(MoveListItem(&l.view, 2, true), 1);
    EXPECT_EQ(l.model.item(1)->text(), QString("c"));
    EXPECT_EQ(l.selected(), QList<int>{1});
    EXPECT_EQ(MoveListItem(&l.view, 0, true), 0); // already first
    EXPECT_EQ(MoveListItem(&l.view, 0, false), 1);
    EXPECT_EQ(l.model.item(0)->text(), QString("c"));
    EXPECT_EQ(l.model.item(1)->text(), QString("a"));
}

TEST(ListViewTest, Text) {
    Liste l({"Dato", "Tekst", "Beløb"},
            {{"01-02-2024", "Faktura 1", "1.234,50"}, {"02-02-2024", "Salg", "5,00"}});
    // A field is quoted when it holds a space or a comma: "Faktura 1" for its space, "1.234,50"
    // for its decimal comma, while "Salg" stands bare. Without the header flag only the two data
    // rows remain.
    EXPECT_EQ(ListeViewTilLinjer(&l.view, true),
              (QStringList{"Dato,Tekst,Beløb", "01-02-2024,\"Faktura 1\",\"1.234,50\"",
                           "02-02-2024,Salg,\"5,00\""}));
    EXPECT_EQ(ListeViewTilLinjer(&l.view, false).size(), 2);
}

TEST(ListViewTest, GreyBeforeDate) {
    const QPalette p;
    // The limit day itself keeps the normal colour; the day before, 29 February in this leap year,
    // is the first grey one. A text that is no date gives an invalid value.
    const double d = EncodeDate(2024, 3, 1);
    EXPECT_EQ(GraaFoerDato("01-03-2024", d, p), p.color(QPalette::Active, QPalette::WindowText));
    EXPECT_EQ(GraaFoerDato("29-02-2024", d, p), p.color(QPalette::Disabled, QPalette::WindowText));
    EXPECT_FALSE(GraaFoerDato("Primo", d, p).isValid());
}

TEST(ListViewTest, TreeHasText) {
    QStandardItemModel tree;
    auto* grupper = new QStandardItem("Grupper");
    grupper->appendRow(new QStandardItem("Kunder"));
    grupper->child(0)->appendRow(new QStandardItem("Dybt"));
    tree.appendRow(grupper);
    struct Case {
        const char* text;
        int level;
        bool want;
    };
    // Levels count from 0 at the top, and -1 searches every depth. "Dybt" lies at level 2, so it
    // is found with -1 but not with 1. The comparison is case-sensitive.
    const Case cases[] = {{"Kunder", 1, true}, {"Kunder", 0, false}, {"Kunder", -1, true},
                          {"Dybt", -1, true},  {"Dybt", 1, false},   {"kunder", -1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(TraeHarTekst(c.text, &tree, c.level), c.want) << c.text << c.level;
}

TEST(MenusTest, CopyShowAndHints) {
    QMenu kilde, maal;
    QAction* ny = kilde.addAction("Ny sag...");
    kilde.addSeparator();
    QAction* slet = kilde.addAction("&Slet");
    slet->setStatusTip("Sletter den valgte sag");
    int kaldt = 0;
    QObject::connect(ny, &QAction::triggered, [&] { ++kaldt; });
    // Copied in order, the entries keep their positions: 0 "Ny sag...", 1 the separator, 2 "Slet".
    // Triggering the entry in the target menu must still reach the handler connected to the source
    // action.
    for (QAction* a : kilde.actions())
        KopierMenupunkt(a, &maal);
    ASSERT_EQ(maal.actions().size(), 3);
    EXPECT_TRUE(maal.actions().at(1)->isSeparator());
    maal.actions().at(0)->trigger();
    EXPECT_EQ(kaldt, 1);

    // The number is the position that splits the menu: true shows what lies before it and hides
    // what lies after, false does the reverse.
    VisMenupunkter(&maal, 1, true);
    EXPECT_TRUE(maal.actions().at(0)->isVisible());
    EXPECT_FALSE(maal.actions().at(2)->isVisible());
    VisMenupunkter(&maal, 1, false);
    EXPECT_FALSE(maal.actions().at(0)->isVisible());
    EXPECT_TRUE(maal.actions().at(2)->isVisible());

    SaetHints(kilde.actions());
    EXPECT_EQ(ny->statusTip(), QString("Ny sag"));
    EXPECT_EQ(ny->toolTip(), QString("Ny sag"));
    EXPECT_EQ(slet->statusTip(), QString("Sletter den valgte sag")); // an own hint stays
}

TEST(ControlsTest, FieldLabelAndChildren) {
    QWidget w;
    auto* l = new QLabel(&w);
    // A name of blanks only counts as no name and gives the underlined blue prompt. The same label
    // is used again below, so a real name must also take the underline away.
    SaetFeltnavnEtiket("  ", l);
    EXPECT_EQ(l->text(), QString("Klik for feltnavn"));
    EXPECT_TRUE(l->font().underline());
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::blue));
    SaetFeltnavnEtiket("Branche", l);
    EXPECT_EQ(l->text(), QString("Branche:"));
    EXPECT_FALSE(l->font().underline());

    QWidget panel;
    auto* inner = new QWidget(&panel);
    auto* knap = new QPushButton(inner);
    knap->setEnabled(true);
    inner->setEnabled(true);
    // Qt turns children off along with their parent, but turns them on again with it unless they
    // were disabled themselves. Enabling the panel again after the call therefore shows whether
    // the helper set the children's own state.
    panel.setEnabled(false);
    SaetUnderkontrollerAktive(&panel);
    panel.setEnabled(true);
    EXPECT_FALSE(inner->isEnabled()); // set off explicitly, not only through the parent
    EXPECT_FALSE(knap->isEnabled());
    SaetUnderkontrollerAktive(&panel);
    EXPECT_TRUE(knap->isEnabled());
}

TEST(StatementsTest, TranslateDocumentTexts) {
    test::TempEnvironment env;
    const QString oldData = globals().DataMappe, oldProg = globals().ProgramMappe;
    globals().DataMappe = env.dataFolder();
    globals().ProgramMappe = env.root();
    // The first text replaces the letter F, the second the letter K, so "F12 Varer" becomes
    // "Invoice 12 Varer". The quotes hold the two words together as one field.
    env.writeFile("etiket.dat", "Etiket_1=Invoice,\"Credit note\"\r\n");
    QStandardItemModel src;
    src.setHorizontalHeaderLabels({"Dato", "Tekst"});
    // Only a letter followed by a whole number is translated: "Fragt" has no digits, and in "F1x"
    // the number runs into a letter, so both stay as they are.
    for (const char* t : {"F12 Varer", "K7", "Fragt", "F1x", "Primo"})
        src.appendRow({new QStandardItem("01-01-2024"), new QStandardItem(t)});
    QStandardItemModel dst;
    OversaetBilagstekster(&src, &dst, 1);
    ASSERT_EQ(dst.rowCount(), 5);
    EXPECT_EQ(dst.item(0, 1)->text(), QString("Invoice 12 Varer"));
    EXPECT_EQ(dst.item(1, 1)->text(), QString("Credit note 7"));
    EXPECT_EQ(dst.item(2, 1)->text(), QString("Fragt"));
    EXPECT_EQ(dst.item(3, 1)->text(), QString("F1x"));
    EXPECT_EQ(dst.headerData(1, Qt::Horizontal).toString(), QString("Tekst"));
    globals().DataMappe = oldData;
    globals().ProgramMappe = oldProg;
}

TEST(StatementsTest, InCurrency) {
    QStandardItemModel src;
    src.setHorizontalHeaderLabels({"Dato", "Tekst", "Debet", "Kredit", "Saldo"});
    const QList<QStringList> rows = {{"01-01-2024", "F1 Salg", "745,00", "", "745,00"},
                                     {"02-01-2024", "F2 Salg", "100,00", "", "845,00"},
                                     {"03-01-2024", "K3 Kredit", "", "74,50", "770,50"}};
    for (const QStringList& r : rows) {
        QList<QStandardItem*> items;
        for (const QString& c : r)
            items << new QStandardItem(c);
        src.appendRow(items);
    }
    // The headers are matched to the lines by document number, F1 to 1 and K3 to 3. The rate is
    // the price of 100 units: 745,00 at 745 gives 100,00 and 74,50 gives 10,00.
    std::vector<TFakturaRec> headers(3);
    headers[0].Fakturanr = 1, headers[0].Valuta = "EUR", headers[0].Kurs = 745;
    headers[1].Fakturanr = 2, headers[1].Valuta = "DKK", headers[1].Kurs = 100;
    headers[2].Fakturanr = 3, headers[2].Valuta = "EUR", headers[2].Kurs = 745;
    QStandardItemModel dst;
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    ASSERT_TRUE(KontoudtogIValuta(&src, &dst, headers, "EUR", "DKK"));
    ASSERT_EQ(dst.rowCount(), 2); // the DKK invoice is left out
    EXPECT_EQ(dst.item(0, 2)->text(), QString("100,00"));
    EXPECT_EQ(dst.item(0, 4)->text(), QString("100,00"));
    EXPECT_EQ(dst.item(1, 3)->text(), QString("10,00"));
    // The balance is summed anew from the lines kept, 100,00 - 10,00 = 90,00; converting the
    // source's 770,50 would include the DKK invoice.
    EXPECT_EQ(dst.item(1, 4)->text(), QString("90,00"));
    EXPECT_TRUE(svarer.spurgt().empty());

    // One line without its header makes the whole statement fail, with a single message, rather
    // than leaving that line out as is done for another currency.
    headers.pop_back(); // document 3 not found
    EXPECT_FALSE(KontoudtogIValuta(&src, &dst, headers, "EUR", "DKK"));
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_TRUE(svarer.beskeder().first().startsWith("Kvistborg kunne ikke vise kontoudtog i valuta."));
}
