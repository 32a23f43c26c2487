// The journal page driven with keys as a user types: posting modes, cell finishing, skipped
// columns and the voucher shortcuts.
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/tables.h"
#include "ledger/forms/frm_kladde.h"
#include "platform/reg_ini.h"

using namespace kvist;

namespace {

class KladdeSideTest : public ::testing::Test {
protected:
    TfrmKladde side;
    void SetUp() override {
        setNowForTests(EncodeDate(2024, 3, 15));
        side.Kladde().IngenMoms = false;
        side.resize(900, 400);
        side.show();
        QApplication::setActiveWindow(&side);
    }
    void TearDown() override { setNowForTests(std::nullopt); }

    TImpStringgrid* grid() { return side.Grid(); }
    TKladde& kladde() { return side.Kladde(); }
    QWidget* editor() {
        EXPECT_NE(grid()->InplaceEditor(), nullptr);
        return grid()->InplaceEditor();
    }
    void skriv(const QString& tekst) { QTest::keyClicks(editor(), tekst); }
    void tast(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(editor(), key, mods);
    }
    void gaaTil(int col, int row) { ASSERT_TRUE(grid()->FocusCell(col, row)); }
};

} // namespace

TEST_F(KladdeSideTest, NegativeDebitEndsAsCreditInTheTwoColumnMode) {
    side.SkiftBogfoeringsmaade(optDebetKredit);
    const KladdeKolonner k = kladde().Kol();
    gaaTil(k.Debet, 1);
    skriv("-250");
    EXPECT_EQ(kladde().Celle(k.Debet, 1), "-250");
    tast(Qt::Key_Tab);
    EXPECT_EQ(kladde().Celle(k.Debet, 1), "");
    EXPECT_EQ(kladde().Celle(k.Kredit, 1), "250,00");
    EXPECT_EQ(kladde().KladdeLinjeSummer[0].Beloeb, -25000);
    EXPECT_TRUE(kladde().Aendret());
    // Typing a debit empties the credit of the line.
    gaaTil(k.Debet, 1);
    skriv("12,5");
    EXPECT_EQ(kladde().Celle(k.Kredit, 1), "");
    tast(Qt::Key_Return);
    EXPECT_EQ(kladde().Celle(k.Debet, 1), "12,50");
    EXPECT_EQ(grid()->Col(), k.Kredit) << "Enter goes one column right";
}

TEST_F(KladdeSideTest, AFortyFirstTextCharacterIsRefused) {
    gaaTil(KladdeKolTekst, 1);
    const QString fyrre = QString(39, QLatin1Char('x')) + QStringLiteral("ø");
    for (QChar c : fyrre)
        QTest::sendKeyEvent(QTest::Click, editor(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, editor(), Qt::Key_unknown, QStringLiteral("€"), Qt::NoModifier);
    EXPECT_EQ(kladde().Celle(KladdeKolTekst, 1), fyrre);
    tast(Qt::Key_Backspace);
    skriv("y");
    EXPECT_EQ(kladde().Celle(KladdeKolTekst, 1).size(), 40);
    EXPECT_TRUE(kladde().Celle(KladdeKolTekst, 1).endsWith("y"));
}

TEST_F(KladdeSideTest, DayAloneCompletesToTheReferenceMonth) {
    gaaTil(KladdeKolDato, 1);
    skriv("5");
    tast(Qt::Key_Tab);
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 1), "05-03-2024");
    EXPECT_EQ(grid()->Col(), KladdeKolBilag);
    // Letters other than d and g are refused; "d" gives today.
    gaaTil(KladdeKolDato, 1);
    skriv("x");
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 1), "05-03-2024");
    skriv("d");
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 1), "15-03-2024");
    skriv("g");
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 1), "14-03-2024");
    tast(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 1), "15-03-2024");
}

TEST_F(KladdeSideTest, ModesMoveTitlesAndColumns) {
    side.SkiftBogfoeringsmaade(optDrift);
    EXPECT_EQ(grid()->ColWidths(7), -1) << "no credit column in mode 1";
    EXPECT_EQ(kladde().Celle(6, 0), " Beløb");
    side.SkiftBogfoeringsmaade(optDebetKredit);
    EXPECT_EQ(grid()->ColWidths(7), 74);
    EXPECT_EQ(kladde().Celle(6, 0), " Debet");
    EXPECT_EQ(grid()->model()->headerData(7 - 1, Qt::Horizontal).toString(), " Kredit");
    grid()->setColWidths(4, 120); // the account column, wider by hand
    side.SkiftBogfoeringsmaade(optAfstem);
    EXPECT_EQ(kladde().Celle(4, 0), " Afstemningskonto");
    EXPECT_EQ(kladde().Celle(7, 0), " Kontonr.");
    EXPECT_EQ(grid()->ColWidths(7), 120) << "the account column keeps its width at its new place";
    EXPECT_EQ(grid()->ColWidths(6), -1);
}

TEST_F(KladdeSideTest, ColumnWidthsComeFromTheSettings) {
    test::TempEnvironment env;
    TRegIni regIni(env.settingsFile());
    regIni.writeInteger("Start", "KKol3", 222);
    side.IndlaesKolonnebredder(regIni);
    EXPECT_EQ(grid()->ColWidths(3), 222);
    EXPECT_EQ(grid()->ColWidths(2), 34);
    grid()->setColWidths(2, 50);
    side.GemKolonnebredder(regIni);
    EXPECT_EQ(regIni.readInteger("Start", "KKol2", 0), 50);
}

TEST_F(KladdeSideTest, SkippedVatColumnAndLinesAddedAtTheEnd) {
    side.SkiftBogfoeringsmaade(optDrift);
    kladde().Indstillinger.MomsKol = true;
    const KladdeKolonner k = kladde().Kol();
    gaaTil(k.Konto, 1);
    skriv("1000");
    tast(Qt::Key_Tab);
    EXPECT_EQ(grid()->Col(), k.Debet) << "Tab from the account goes straight to the amount";
    tast(Qt::Key_Backtab);
    EXPECT_EQ(grid()->Col(), k.Konto);
    // The last column: Tab makes a new line and goes to its date.
    gaaTil(KladdeKolSag, 1);
    tast(Qt::Key_Tab);
    EXPECT_EQ(kladde().AntalLinjer(), 2);
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(grid()->Col(), KladdeKolDato);
    EXPECT_EQ(kladde().KladdeLinjeSummer.size(), 2u);
    // Down on an empty last line moves nowhere.
    tast(Qt::Key_Down);
    EXPECT_EQ(kladde().AntalLinjer(), 2);
}

TEST_F(KladdeSideTest, VoucherAndAccountKeys) {
    kladde().Opslag.KontoForGenvej = [](QChar c) { return c == u'B' ? 58000 : 0; };
    const KladdeKolonner k = kladde().Kol();
    kladde().SaetCelle(KladdeKolBilag, 1, "1");
    gaaTil(KladdeKolBilag, 1);
    tast(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(kladde().Celle(KladdeKolBilag, 1), "1") << "voucher 1 stays 1";
    tast(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(kladde().Celle(KladdeKolBilag, 1), "2");
    skriv("a");
    EXPECT_EQ(kladde().Celle(KladdeKolBilag, 1), "2") << "only digits in the voucher column";

    gaaTil(k.Konto, 1);
    skriv("12");
    EXPECT_EQ(kladde().Celle(k.Konto, 1), "12");
    skriv("b");
    EXPECT_EQ(kladde().Celle(k.Konto, 1), "58000") << "a shortcut letter puts its account";
    skriv("q");
    EXPECT_EQ(kladde().Celle(k.Konto, 1), "") << "a letter that is no shortcut empties the cell";
}

TEST_F(KladdeSideTest, SecondOperatorIsRefused) {
    const KladdeKolonner k = kladde().Kol();
    gaaTil(k.Debet, 1);
    skriv("100*1,25*2");
    EXPECT_EQ(kladde().Celle(k.Debet, 1), "100*1,252");
    kladde().SaetCelle(k.Debet, 1, "100*1,25");
    tast(Qt::Key_Return);
    EXPECT_EQ(kladde().Celle(k.Debet, 1), "125,00");
}

TEST_F(KladdeSideTest, GemActionFollowsUnsavedChanges) {
    QAction gem(nullptr);
    side.BindGemAction(&gem);
    EXPECT_FALSE(gem.isEnabled());
    gaaTil(KladdeKolTekst, 1);
    skriv("Husleje");
    EXPECT_TRUE(gem.isEnabled());
}
