// The card selection dialog of the item sales report: the cards with a debtor account, sorted by
// column (debtor numbers as text), the choice kept on OK and passed to the report's rebuild, kept
// when the dialog is closed without OK, and dropped when the report window closes.
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "common/qt_print.h"
#include "common/record_fixtures.h"
#include "platform/gui/figure_widths.h"
#include "reports/forms/frm_rapport.h"
#include "reports/forms/frm_select_kartotek.h"

using namespace kvist;

namespace {

QStringList kvKolonne(const QTreeWidget* l, int kolonne) {
    QStringList ud;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        ud << l->topLevelItem(i)->text(kolonne);
    return ud;
}

void kvKlik(QWidget* dialog, const char* knap) {
    QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(knap)), Qt::LeftButton);
}

class KortvalgTest : public ::testing::Test {
protected:
    void SetUp() override {
        kort = {test::Kortpost({{0, "1"}, {1, "Beta"}, {10, "B"}, {19, "99"}}),
                test::Kortpost({{0, "2"}, {1, "Alfa"}, {10, "C"}, {19, "100020"}}),
                test::Kortpost({{0, "3"}, {1, "Kontakt"}}),
                test::Kortpost({{0, "4"}, {1, "Gamma"}, {10, "A"}, {19, "5"}})};
        TRapportKroge kroge;
        SaetKortvalgKrog(kroge, &hoved, &kort);
        vindue = std::make_unique<TfrmRapport>(nullptr, std::move(kroge));
        TRapport& r = vindue->Rapport();
        r.Rapportart = 37;
        r.Rapporttitel = QStringLiteral("Varesalg");
        const auto valgte = KortvalgKilde(&hoved);
        r.Bygger = [this, valgte](QStringList&, QStringList&, bool, const TRapportValg&) { bygget << valgte(); };
    }
    // Opens the dialog from the report window's "Kartotek" and answers it.
    void kartotek(std::function<void(TfrmSelectKartotek*)> svar) {
        test::ModalSvarer svarer([svar](QWidget* w) {
            if (auto* d = qobject_cast<TfrmSelectKartotek*>(w)) svar(d);
        });
        vindue->findChild<QAction*>(QStringLiteral("mnuKartotek"))->trigger();
        ASSERT_EQ(svarer.vist, QStringList{QStringLiteral("kvist::TfrmSelectKartotek")});
    }

    QWidget hoved;
    QStringList kort;
    std::unique_ptr<TfrmRapport> vindue;
    QList<QStringList> bygget;
};

} // namespace

TEST_F(KortvalgTest, ChoosingSortingAndKeepingTheChoice) {
    // Shown by name first; the debtor numbers sort as text, the groups too.
    kartotek([](TfrmSelectKartotek* d) {
        QTreeWidget* l = d->Liste();
        EXPECT_EQ(kvKolonne(l, 0), (QStringList{"Alfa", "Beta", "Gamma"}));
        QTest::mouseClick(l->header()->viewport(), Qt::LeftButton, {},
                          QPoint(l->header()->sectionViewportPosition(1) + 5, l->header()->height() / 2));
        EXPECT_EQ(kvKolonne(l, 1), (QStringList{"100020", "5", "99"}));
        l->sortItems(2, Qt::AscendingOrder);
        EXPECT_EQ(kvKolonne(l, 2), (QStringList{"A", "B", "C"}));
        l->sortItems(1, Qt::AscendingOrder);
        l->topLevelItem(0)->setSelected(true); // 100020, the card at 1
        l->topLevelItem(2)->setSelected(true); // 99, the card at 0
        kvKlik(d, "btnOK");
    });
    // OK rebuilt the report for the chosen cards, in the list's order.
    EXPECT_EQ(bygget, (QList<QStringList>{{"1", "0"}}));
    TfrmSelectKartotek* d = KortvalgDialog(&hoved);
    ASSERT_TRUE(d->ValgteKort().has_value());
    EXPECT_EQ(*d->ValgteKort(), (QStringList{"1", "0"}));

    // Ctrl+A selects every row; closing without OK keeps the choice and builds nothing.
    kartotek([](TfrmSelectKartotek* d) {
        d->Liste()->setFocus();
        QTest::keyClick(d->Liste(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(d->Liste()->selectedItems().size(), 3);
        kvKlik(d, "btnAnnuller");
    });
    EXPECT_EQ(bygget.size(), 1);
    EXPECT_EQ(*d->ValgteKort(), (QStringList{"1", "0"}));
    EXPECT_EQ(KortvalgDialog(&hoved), d); // one dialog for the program run

    // The report window closed: the choice is gone and the next showing lists the cards afresh.
    KortvalgRapportLukket(&hoved);
    EXPECT_FALSE(d->ValgteKort().has_value());
    kort << test::Kortpost({{0, "5"}, {1, "Delta Handelsaktieselskab"}, {19, "7"}});
    kartotek([](TfrmSelectKartotek* d) {
        QTreeWidget* l = d->Liste();
        EXPECT_EQ(kvKolonne(l, 0), (QStringList{"Alfa", "Beta", "Delta Handelsaktieselskab", "Gamma"}));
        // Names and column titles show whole where the dialog has room for them.
        EXPECT_GE(l->columnWidth(0), CellebreddeTil(l, QStringLiteral("Delta Handelsaktieselskab")));
        EXPECT_GE(l->columnWidth(1), TitelbreddeTil(l->header(), l->headerItem()->text(1)));
        kvKlik(d, "btnAnnuller");
    });
}

TEST_F(KortvalgTest, ASetWithoutDebtorsGivesAnEmptyChoice) {
    kort = {test::Kortpost({{0, "3"}, {1, "Kontakt"}})};
    kartotek([](TfrmSelectKartotek* d) {
        EXPECT_EQ(d->Liste()->topLevelItemCount(), 0);
        kvKlik(d, "btnOK");
    });
    const TfrmSelectKartotek* d = KortvalgDialog(&hoved);
    ASSERT_TRUE(d->ValgteKort().has_value());
    EXPECT_TRUE(d->ValgteKort()->isEmpty());
    EXPECT_EQ(bygget, (QList<QStringList>{{}}));
    EXPECT_EQ(KortvalgRaekker(kort).size(), 0u);
}
