#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTreeView>
#include <memory>

#include "foundation/message_box.h"
#include "platform/gui/comma_text_model.h"
#include "platform/gui/list_page.h"
#include "platform/gui/message_boxes.h"

using namespace kvist;

namespace {

std::vector<TKommakolonne> kolonner() {
    return {{"Nr.", TJustering::Venstre, 0, {}},
            {"Beløb", TJustering::Hoejre, 2, {}},
            {"Navn og by", TJustering::Ingen, -1,
             [](const QString&, const QStringList& f) { return f.value(1) + QStringLiteral(", ") + f.value(3); }}};
}

// A list page of the least it must give: its lines, a refresh and a search of its own.
class TProeveside : public TListeside {
public:
    TProeveside() {
        m_model = new TKommatekstModel(Linjer, kolonner());
        LavListe(QStringLiteral("lwProeve"), m_model, this);
    }
    QString Navn() const override { return QStringLiteral("Prøve"); }
    QString Titel() const override { return QStringLiteral("Prøveliste"); }
    QString Infolinje() override { return {}; }
    void Handlingsregler(const TProgramTilstand&, bool, TRegler&) const override {}
    bool KanSoege() const override { return Aaben; }
    QTreeView* Liste() const { return Listevisning(); }
    void Vis() override { m_model->Nulstil(); }

    QStringList Linjer;
    bool Aaben = true;
    int Opdateringer = 0;
    QStringList Fundet;
    QString Soegetitel;
    std::vector<TFaellesHandling> Egne;

protected:
    bool ListeAaben() const override { return Aaben; }
    void OpdaterListe() override { ++Opdateringer; }
    bool KanEgen(TFaellesHandling h) const override { return h == TFaellesHandling::Ny; }
    void UdfoerEgen(TFaellesHandling h) override { Egne.push_back(h); }
    QStringList Soegefund(const QString& tekst) const override { return Linjer.filter(tekst); }
    void VisSoegefund(const QStringList& fundet, const QString& titel) override {
        Fundet = fundet;
        Soegetitel = titel;
    }

private:
    TKommatekstModel* m_model = nullptr;
};

} // namespace

// The cells come from the column table: a field, or a text made of the fields; a field the line
// lacks is empty; a line replaced behind the model shows its new text.
TEST(KommatekstModelTest, CellsHeadersAndRolesFromTheColumnTable) {
    QStringList linjer{"1,Hansen,\"1.000,00\",Odense", "2,Jensen"};
    TKommatekstModel model(linjer, kolonner());
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 3);
    const auto celle = [&](int r, int k, int rolle = Qt::DisplayRole) { return model.index(r, k).data(rolle); };
    EXPECT_EQ(celle(0, 0).toString(), "1");
    EXPECT_EQ(celle(0, 1).toString(), "1.000,00");
    EXPECT_EQ(celle(0, 2).toString(), "Hansen, Odense");
    EXPECT_EQ(celle(1, 1).toString(), "");
    EXPECT_EQ(celle(1, 2).toString(), "Jensen, ");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("Beløb"));
    EXPECT_EQ(celle(0, 1, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_FALSE(celle(0, 2, Qt::TextAlignmentRole).isValid()); // the view's own alignment
    EXPECT_FALSE(celle(0, 0, Qt::ToolTipRole).isValid());
    model.TekstSomTip = true;
    EXPECT_EQ(celle(0, 2, Qt::ToolTipRole).toString(), "Hansen, Odense");
    model.Roller = [](const QString& linje, int kolonne, int rolle) -> QVariant {
        if (rolle == Qt::UserRole && kolonne == 0) return linje.size();
        return {};
    };
    EXPECT_EQ(celle(1, 0, Qt::UserRole).toInt(), 8);
    EXPECT_EQ(celle(1, 0).toString(), "2"); // roles the function leaves are the model's

    linjer[0] = "7,Ørsted,\"5,00\",Vejle";
    EXPECT_EQ(celle(0, 2).toString(), QString::fromUtf8("Ørsted, Vejle"));
    EXPECT_FALSE(model.index(2, 0).isValid());
}

// Rows are dragged only when the model has a format: each marked row once, in list order, as its
// drag text (its line when none is given).
TEST(KommatekstModelTest, DraggedRowsInListOrder) {
    const QStringList linjer{"1,A", "2,B", "3,C"};
    TKommatekstModel model(linjer, kolonner());
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsDragEnabled);
    EXPECT_EQ(model.mimeData({model.index(0, 0)}), nullptr);

    model.Traekformat = "application/x-proeve";
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsDragEnabled);
    EXPECT_EQ(model.mimeTypes(), QStringList{"application/x-proeve"});
    const QModelIndexList valgt{model.index(2, 1), model.index(0, 0), model.index(2, 0), model.index(0, 2)};
    std::unique_ptr<QMimeData> data(model.mimeData(valgt));
    EXPECT_EQ(data->data("application/x-proeve"), QByteArray("1,A\n3,C"));
    model.Traekdata = [](const QString& linje) { return linje.left(1); };
    data.reset(model.mimeData(valgt));
    EXPECT_EQ(data->data("application/x-proeve"), QByteArray("1\n3"));
}

// The shared commands: marking all, saving and printing need rows (and the window's hooks), a
// closed list offers nothing, refresh is the page's, the others go to the page's own version.
TEST(ListesideTest, SharedCommandsOfTheBase) {
    TProeveside side;
    using H = TFaellesHandling;
    EXPECT_TRUE(side.Kan(H::Opdater));
    EXPECT_FALSE(side.Kan(H::MarkerAlt));
    side.GemIFil = [] {};
    side.Udskriv = [] {};
    EXPECT_FALSE(side.Kan(H::GemIFil));
    EXPECT_FALSE(side.Kan(H::Udskriv));

    side.Linjer = {"1,A", "2,B"};
    side.Vis();
    EXPECT_TRUE(side.Kan(H::MarkerAlt));
    EXPECT_TRUE(side.Kan(H::GemIFil));
    EXPECT_TRUE(side.Kan(H::Udskriv));
    EXPECT_TRUE(side.Kan(H::Ny));
    EXPECT_FALSE(side.Kan(H::Slet));
    int gemt = 0, udskrevet = 0;
    side.GemIFil = [&] { ++gemt; };
    side.Udskriv = [&] { ++udskrevet; };
    side.Udfoer(H::GemIFil);
    side.Udfoer(H::Udskriv);
    side.Udfoer(H::Opdater);
    side.Udfoer(H::Ny);
    EXPECT_EQ(gemt, 1);
    EXPECT_EQ(udskrevet, 1);
    EXPECT_EQ(side.Opdateringer, 1);
    EXPECT_EQ(side.Egne, std::vector<H>{H::Ny});
    side.Udfoer(H::MarkerAlt);
    EXPECT_EQ(side.Liste()->selectionModel()->selectedRows().size(), 2);

    side.Aaben = false;
    for (H h : {H::Opdater, H::MarkerAlt, H::GemIFil, H::Udskriv, H::Ny})
        EXPECT_FALSE(side.Kan(h)) << int(h);
}

// Entering the list from the keyboard chooses its top row, so Enter and Delete have a row at once;
// a row the user chose before stays chosen when the list is entered again.
TEST(ListesideTest, EnteringTheListChoosesItsTopRow) {
    TProeveside side;
    side.Linjer = {"1,Hansen", "2,Jensen"};
    side.Vis();
    auto* foer = new QLineEdit(&side); // after the list in the focus chain
    side.show();
    side.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&side));
    QTreeView* liste = side.Liste();
    const auto valgte = [liste] {
        QList<int> r;
        for (const QModelIndex& i : liste->selectionModel()->selectedRows()) r << i.row();
        return r;
    };
    foer->setFocus();
    QTest::keyClick(foer, Qt::Key_Tab);
    ASSERT_TRUE(liste->hasFocus());
    EXPECT_EQ(valgte(), QList<int>{0});
    QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Tab);
    ASSERT_TRUE(foer->hasFocus());
    QTest::keyClick(foer, Qt::Key_Tab);
    ASSERT_TRUE(liste->hasFocus());
    EXPECT_EQ(valgte(), QList<int>{1});
}

// The find box: no hit is told and changes nothing; hits go to the page with their title; a page
// that cannot search does nothing.
TEST(ListesideTest, SearchTellsANoHitAndShowsHits) {
    TProeveside side;
    side.Linjer = {"1,Hansen", "2,Jensen", "3,Hansen & Co"};
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    side.Soeg("Olsen");
    EXPECT_EQ(svar.beskeder(), QStringList{QString::fromUtf8("Søgningen gav intet resultat")});
    ASSERT_EQ(svar.spurgt().size(), 1u);
    EXPECT_EQ(svar.spurgt()[0].titel, QString::fromUtf8("Søgning"));
    EXPECT_TRUE(side.Fundet.isEmpty());
    EXPECT_TRUE(side.Soegetitel.isEmpty());

    side.Soeg("Hansen");
    EXPECT_EQ(side.Fundet, (QStringList{"1,Hansen", "3,Hansen & Co"}));
    EXPECT_EQ(side.Soegetitel, QString::fromUtf8("Søgning på \"Hansen\" i Prøveliste"));

    side.Aaben = false;
    side.Soeg("Jensen");
    EXPECT_EQ(side.Fundet.size(), 2);
    EXPECT_EQ(svar.spurgt().size(), 1u);
}
