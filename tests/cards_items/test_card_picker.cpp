// The card picker over a small card index: the modes and their group entries, the remembered group
// of the set, sorting by number, and an edit that is cancelled keeps the row's line.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "cards_items/forms/frm_kortvalg.h"
#include "foundation/comma_text.h"
#include "foundation/tables.h"
#include "sets/set_files.h"

using namespace kvist;

namespace {

QString kort(const char* nr, const char* navn, const char* debGrp, const char* debnr, const char* kred) {
    QStringList f;
    for (int i = 0; i < AntalKortfelter; ++i)
        f << QString();
    f[KfNr] = nr;
    f[KfNavn] = QString::fromUtf8(navn);
    f[KfDebGruppe] = debGrp;
    f[KfDebitornr] = debnr;
    f[KfDebitor] = *debnr ? "1" : "0";
    f[KfKreditor] = kred;
    return SkrivKommatekst(f);
}

QStringList raekker(const TfrmDebKred& d) {
    QStringList r;
    for (int i = 0; i < d.lwKort->model()->rowCount(); ++i)
        r << d.lwKort->model()->index(i, 0).data().toString() + "|" + d.lwKort->model()->index(i, 1).data().toString();
    return r;
}

class KortvalgTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_sort = {globals().ListeSortKolonne, globals().ListeSortFaldende};
        k.KortListe = {kort("3", "Cesar", "Kunder", "100003", "0"), kort("x", "Ukendt", "Kunder", "100009", "0"),
                       kort("1", "Anders", "EU-kunder", "100001", "1"), kort("2", "Bent", "", "", "1")};
        k.Grupper.Debitorgrupper = {"EU-kunder", "Kunder"};
        ctx.Kort = &k;
        ctx.Mappe = [this] { return dir.path() + QLatin1Char('/'); };
    }
    void TearDown() override {
        globals().ListeSortKolonne = m_sort.first;
        globals().ListeSortFaldende = m_sort.second;
    }
    QTemporaryDir dir;
    KortLister k;
    TKortvalgKontekst ctx;
    std::pair<int, bool> m_sort;
};

} // namespace

TEST_F(KortvalgTest, ModesGroupsAndTheRememberedGroup) {
    {
        TfrmDebKred d(ctx, KraevetDebitor, "1");
        EXPECT_EQ(d.windowTitle(), "Debitorer");
        EXPECT_EQ(d.cmbGruppe->count(), 3);
        EXPECT_EQ(raekker(d), (QStringList{"Cesar|3", "Ukendt|x", "Anders|1"}));
        // Pre-selection by card number, not debtor number.
        EXPECT_EQ(d.lwKort->currentIndex().row(), 2);
        d.cmbGruppe->setCurrentIndex(2); // "Kunder"
        EXPECT_EQ(raekker(d), (QStringList{"Cesar|3", "Ukendt|x"}));
        d.btnOK->click();
        EXPECT_EQ(d.ValgtKort(), k.KortListe[0]);
    }
    EXPECT_EQ(LaesStatusVaerdiIMappe(dir.path() + "/", "DebGruppe"), "2");
    {
        TfrmDebKred d(ctx, KraevetDebitor);
        EXPECT_EQ(d.cmbGruppe->currentIndex(), 2);
    }
    // A remembered entry beyond the list falls back to the first.
    SkrivStatusVaerdiIMappe(dir.path() + "/", "DebGruppe", "7");
    {
        TfrmDebKred d(ctx, KraevetDebitor);
        EXPECT_EQ(d.cmbGruppe->currentIndex(), 0);
    }
    TfrmDebKred kred(ctx, KraevetKreditor);
    EXPECT_EQ(raekker(kred), (QStringList{"Anders|1", "Bent|2"}));
    TfrmDebKred alle(ctx, KraevetAlle);
    EXPECT_EQ(alle.windowTitle(), "Kartotek");
    EXPECT_EQ(raekker(alle).size(), 4);
    EXPECT_TRUE(alle.lwKort->isColumnHidden(2));
}

TEST_F(KortvalgTest, SortingByNumberPutsTextsFirstAndIsShared) {
    globals().ListeSortKolonne = 0;
    globals().ListeSortFaldende = false;
    TfrmDebKred d(ctx, KraevetAlle);
    d.lwKort->header()->sectionClicked(1);
    EXPECT_EQ(raekker(d), (QStringList{"Ukendt|x", "Anders|1", "Bent|2", "Cesar|3"}));
    EXPECT_EQ(globals().ListeSortKolonne, 1);
    d.lwKort->header()->sectionClicked(1);
    EXPECT_TRUE(globals().ListeSortFaldende);
    EXPECT_EQ(raekker(d).first(), "Cesar|3");
}

TEST_F(KortvalgTest, ACancelledEditKeepsTheRow) {
    // The editor hands back the line it was given when the user cancels, and nothing when the user
    // stopped at a notice.
    int kald = 0;
    ctx.Rediger = [&](qint64, int, QString& ud) {
        if (++kald == 2) ud.clear();
        return false;
    };
    TfrmDebKred d(ctx, KraevetDebitor, "3");
    const QStringList foer = raekker(d);
    d.btnEgenskaber->click();
    d.btnEgenskaber->click();
    EXPECT_EQ(kald, 2);
    EXPECT_EQ(raekker(d), foer);
    EXPECT_EQ(d.VisteKort()[0], k.KortListe[0]);
}

TEST_F(KortvalgTest, TypingFindsTheFirstNameThatBeginsWithTheText) {
    TfrmDebKred d(ctx, KraevetAlle);
    d.lwKort->keyboardSearch("be");
    EXPECT_EQ(d.lwKort->currentIndex().row(), 3); // "Bent", whatever the case
    d.lwKort->keyboardSearch("x"); // no name: the row stays
    EXPECT_EQ(d.lwKort->currentIndex().row(), 3);
}

TEST_F(KortvalgTest, ANewCardOfTheModeIsAddedCountedAndChosen) {
    // The editor gives back a debtor first, then a card that is no debtor: only the first joins
    // the debtor list, and the count in the status panel follows it.
    int kald = 0;
    ctx.Rediger = [&](qint64 nr, int, QString& ud) {
        EXPECT_EQ(nr, -1);
        ud = ++kald == 1 ? kort("7", "Dorte", "Kunder", "100007", "0") : kort("8", "Erik", "", "", "1");
        return true;
    };
    TfrmDebKred d(ctx, KraevetDebitor);
    const int foer = d.lwKort->model()->rowCount();
    EXPECT_EQ(d.stbAntal->text(), QStringLiteral("%1 kartotekskort").arg(foer));
    d.btnNy->click();
    ASSERT_EQ(d.lwKort->model()->rowCount(), foer + 1);
    EXPECT_EQ(d.lwKort->currentIndex().row(), foer);
    EXPECT_EQ(d.lwKort->model()->index(foer, 0).data().toString(), "Dorte");
    EXPECT_EQ(d.stbAntal->text(), QStringLiteral("%1 kartotekskort").arg(foer + 1));
    d.btnNy->click();
    EXPECT_EQ(d.lwKort->model()->rowCount(), foer + 1);
    EXPECT_EQ(d.stbAntal->text(), QStringLiteral("%1 kartotekskort").arg(foer + 1));
}

// For the label list several cards are chosen at once, with Ctrl and Shift; OK gives them in list
// order.
TEST_F(KortvalgTest, SeveralCardsAreChosenForTheLabelList) {
    TfrmDebKred d(ctx, KraevetAlle);
    d.SaetFlervalg();
    d.show();
    const QStringList foer = raekker(d);
    d.lwKort->setFocus();
    d.lwKort->setCurrentIndex(d.lwKort->model()->index(0, 0));
    QTest::keyClick(d.lwKort, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(d.lwKort, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(d.lwKort, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(d.lwKort, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_EQ(d.lwKort->selectionModel()->selectedRows().size(), 3);
    ASSERT_TRUE(d.btnOK->isEnabled());
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    ASSERT_EQ(d.result(), QDialog::Accepted);
    QStringList valgte;
    for (const QString& linje : d.ValgteKort())
        valgte << HentFelt(linje, KfNavn) + "|" + HentFelt(linje, KfNr);
    EXPECT_EQ(valgte, (QStringList{foer[0], foer[1], foer[3]}));
}

// Card and account numbers of ten digits show whole in their columns, once the picker is shown.
TEST_F(KortvalgTest, TenDigitNumbersShowWhole) {
    k.KortListe << kort("3112999999", "Langt nummer", "Kunder", "3112999999", "0");
    TfrmDebKred d(ctx, KraevetDebitor, "3112999999");
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const int raekke = d.lwKort->currentIndex().row();
    ASSERT_GE(raekke, 0);
    for (int kolonne : {1, 2}) {
        const QModelIndex i = d.lwKort->model()->index(raekke, kolonne);
        ASSERT_EQ(i.data().toString(), "3112999999");
        const int behov = d.lwKort->fontMetrics().horizontalAdvance(i.data().toString());
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.lwKort->columnWidth(kolonne) > behov; }))
            << kolonne << ": " << d.lwKort->columnWidth(kolonne) << " < " << behov;
    }
}
