#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include "shell/forms/frm_search_constraints.h"
#include "shell/search_fields.h"

using namespace kvist;

namespace {

qint64 bits(std::initializer_list<int> numre) {
    qint64 m = 0;
    for (int n : numre)
        m |= qint64(1) << n;
    return m;
}

} // namespace

// At the start every field of every tab is chosen: each mask holds exactly its tab's field numbers.
TEST(SoegefelterTest, EveryFieldIsChosenAtTheStart) {
    const TSoegeVilkaar v;
    EXPECT_EQ(v.Maske(sfSager), bits({0, 1, 2, 3, 4, 9, 10}));
    EXPECT_EQ(v.Maske(sfAktiviteter), bits({0, 1, 2, 7, 8, 9, 10, 11, 13, 14, 15}));
    EXPECT_EQ(v.Maske(sfKartotek),
              bits({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 27, 30}));
    EXPECT_EQ(v.Maske(sfVarer),
              bits({0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 22, 23, 26, 29, 30}));
    EXPECT_EQ(v.Maske(sfBilagHeader), bits({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(v.Maske(sfBilagLinjer), bits({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16}));
    // The entries stand in the dialog's order, captions as shown.
    EXPECT_EQ(SoegeFelter(sfSager).front().Tekst, "Debitor");
    EXPECT_EQ(SoegeFelter(sfKartotek)[12].Tekst, "kartotekskort");
    EXPECT_EQ(SoegeFelter(sfBilagHeader)[2].Tekst, "Brugerfelt1");
    EXPECT_EQ(SoegeFelter(sfVarer).back().Tekst, "Vægt");
}

// "Vælg alt" clears a tab the first time and ticks it again the next; other tabs keep their ticks.
TEST(SoegefelterTest, SelectAllTurnsOverPerTab) {
    TSoegeVilkaar v;
    const qint64 sager = v.Maske(sfSager);
    v.VaelgAlt(sfKartotek);
    EXPECT_EQ(v.Maske(sfKartotek), 0);
    EXPECT_EQ(v.Maske(sfSager), sager);
    v.SaetValgt(sfKartotek, 18, true); // "Navn", field 1
    EXPECT_EQ(v.Maske(sfKartotek), bits({1}));
    v.VaelgAlt(sfKartotek);
    EXPECT_EQ(v.Maske(sfKartotek), TSoegeVilkaar().Maske(sfKartotek));
    v.VaelgAlt(sfKartotek);
    EXPECT_EQ(v.Maske(sfKartotek), 0);
    // Unticking one entry clears its field's bit only.
    v.SaetValgt(sfSager, 0, false); // "Debitor", field 9
    EXPECT_EQ(v.Maske(sfSager), sager & ~bits({9}));
}

TEST(SoegefelterTest, TabOfEachPage) {
    const int forventet[10] = {-1, -1, -1, -1, sfKartotek, sfBilagHeader, sfVarer, sfSager, sfAktiviteter,
                               -1};
    for (int side = 0; side < 10; ++side)
        EXPECT_EQ(SoegeFaneForSide(side), forventet[side]) << side;
}

// The dialog: six tabs of check lists, "Vælg alt" on the tab shown, the page's tab when opened and
// the tab shown last from any other page.
TEST(SoegeVilkaarDialogTest, TabsChecksAndThePagesTab) {
    TfrmSearchConstraints dlg;
    EXPECT_EQ(dlg.windowTitle(), "Vilkår til søgning");
    ASSERT_EQ(dlg.pcSearchConstraints->count(), 6);
    EXPECT_EQ(dlg.pcSearchConstraints->tabText(0), "Bilag - Header");
    EXPECT_EQ(dlg.pcSearchConstraints->tabText(5), "Aktiviteter");
    auto* sager = dlg.findChild<QListWidget*>("chkLBSager");
    ASSERT_NE(sager, nullptr);
    EXPECT_EQ(sager->count(), 7);
    EXPECT_EQ(sager->item(6)->text(), "Sag");
    EXPECT_EQ(sager->item(6)->checkState(), Qt::Checked);
    const qint64 alleSager = dlg.SagerMaske();
    EXPECT_EQ(TfrmSearchConstraints::Feltmaske(SoegeFelter(sfSager), sager), alleSager);

    // Opened from the card page: the card tab; "Vælg alt" there clears the card fields only.
    QString vist;
    QTimer::singleShot(0, &dlg, [&] {
        vist = dlg.pcSearchConstraints->tabText(dlg.pcSearchConstraints->currentIndex());
        dlg.BtnCheckAll->click();
        dlg.BtnOK->click();
    });
    EXPECT_EQ(dlg.VisForSide(4), QDialog::Accepted);
    EXPECT_EQ(vist, "Kartotek");
    EXPECT_EQ(dlg.KartotekMaske(), 0);
    EXPECT_EQ(dlg.SagerMaske(), alleSager);
    EXPECT_EQ(dlg.findChild<QListWidget*>("chkLBKartotek")->item(0)->checkState(), Qt::Unchecked);

    // From the journal page the tab shown last stays; a tick taken off a case field clears its bit.
    QTimer::singleShot(0, &dlg, [&] {
        vist = dlg.pcSearchConstraints->tabText(dlg.pcSearchConstraints->currentIndex());
        sager->item(6)->setCheckState(Qt::Unchecked); // "Sag", field 0
        dlg.BtnOK->click();
    });
    dlg.VisForSide(1);
    EXPECT_EQ(vist, "Kartotek");
    EXPECT_EQ(dlg.SagerMaske(), alleSager & ~qint64(1));
    EXPECT_EQ(dlg.KartotekMaske(), 0);

    // From the cases page: its tab; the second "Vælg alt" on the card tab ticks all again.
    QTimer::singleShot(0, &dlg, [&] {
        vist = dlg.pcSearchConstraints->tabText(dlg.pcSearchConstraints->currentIndex());
        dlg.pcSearchConstraints->setCurrentIndex(sfKartotek);
        dlg.BtnCheckAll->click();
        dlg.BtnOK->click();
    });
    dlg.VisForSide(7);
    EXPECT_EQ(vist, "Sager");
    EXPECT_EQ(dlg.KartotekMaske(), TSoegeVilkaar().Maske(sfKartotek));
}
