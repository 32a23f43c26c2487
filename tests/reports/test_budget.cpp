// The budget: the grid filled from the chart and "budget2.dat", spreading and editing, the file
// written byte for byte with the totals copied into the chart, deleting, and the budget of a period
// as the reports read it.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "ledger/chart.h"
#include "reports/budget.h"
#include "sets/set_files.h"

using namespace kvist;

namespace {

// The files hold one byte per character in the Windows code page, so the Danish letters must be
// converted from Unicode before they are written.
QByteArray cp1252(const QString& s) {
    return toAnsi(s);
}

// A chart of two Drift and one Status account between a text and a sum line; the Status account
// and the second Drift account carry a budget figure in the chart.
const char* const kKontoplan = "1000,Indtægter,Tekst,,,,,,,0,0\r\n"
                               "1100,Salg,Drift,,,,,\"0,00\",,1,0\r\n"
                               "1200,Renter,Drift,,,,,\"0,00\",1.200,1,0\r\n"
                               "1999,Indtægter i alt,Sum,,1000,,,\"0,00\",,1,2\r\n"
                               "5000,Bank,Status,,,,,\"0,00\",12.345,1,0\r\n";

// Every test has a folder of its own with the chart in it, and the chart is also read into
// kontoplan. The grid in budget has no accounts until a test calls Indlaes or nulRaekke. The chart
// in memory does not follow the file, so a test that changes the file reads it again before
// filling the grid.
class BudgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The closing slash is needed, since file names are appended to the folder as they are.
        mappe = env.root() + QStringLiteral("saet/");
        QDir().mkpath(mappe);
        env.writeFile(QStringLiteral("saet/kontoplan.dat"), cp1252(QString::fromUtf8(kKontoplan)));
        kontoplan.indlaes(mappe + QStringLiteral("kontoplan.dat"));
    }
    void skrivBudget(const QString& tekst) { env.writeFile(QStringLiteral("saet/budget2.dat"), cp1252(tekst)); }
    // Row 0 holds the titles, so the first account is row 1.
    QStringList raekke(int r) const { return budget.Celler().rowTexts(r); }
    // The months of a row, January to December.
    QStringList maaneder(int r) const { return raekke(r).mid(BudgetKolJanuar); }
    // Field 8 of the chart file's line of an account.
    QString kontoplanBudget(const QString& nr) const {
        // Reads the file from disk and not the loaded chart, which would not show what saving or
        // deleting wrote.
        const NavnVaerdiListe fil = NavnVaerdiListe::laes(mappe + QStringLiteral("kontoplan.dat"));
        for (const QString& l : fil.linjer())
            if (HentFoersteFelt(l) == nr) return HentFelt(l, kfBudget);
        // Tells an account that is gone from one whose budget field is empty, as several tests
        // expect an empty string.
        return QStringLiteral("(mangler)");
    }
    // A budget with one account row whose figures are all 0.
    void nulRaekke() {
        // The title row and one account. The row's thirteen zeros are the total and the twelve
        // months.
        budget.Celler().setRowCount(2);
        budget.Celler().setRowTexts(1, {QStringLiteral("1100"), QStringLiteral("Salg"), QStringLiteral("0"),
                                        "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    }

    test::TempEnvironment env;
    QString mappe;
    Kontoplan kontoplan;
    TBudget budget;
};

QStringList tolv(const QString& s) {
    return QStringList(12, s);
}

TEST_F(BudgetTest, TitlesHaveOneLeadingBlankAndTheMonthNames) {
    const QStringList t = budget.Celler().rowTexts(0);
    // The number, the name, the total and twelve months make fifteen columns. The titles are there
    // before anything has been read.
    ASSERT_EQ(t.size(), BudgetKolonner);
    EXPECT_EQ(t[0], QStringLiteral(" Kontonr."));
    EXPECT_EQ(t[1], QStringLiteral(" Kontonavn"));
    EXPECT_EQ(t[2], QStringLiteral(" Total"));
    EXPECT_EQ(t[3], QStringLiteral(" Januar"));
    EXPECT_EQ(t[14], QStringLiteral(" December"));
}

TEST_F(BudgetTest, FillsDriftAndStatusAccountsFromTheFileOrTheChartsFigure) {
    // 1100 has a full line with one field that is no number; 1200's line is one field short, so the
    // chart's 1.200 is spread; 5000 has no line and its 12.345 becomes 12.336 at 1.028 a month.
    skrivBudget(QStringLiteral("1100=1200,100,100,x,100,100,100,100,100,100,100,100,-100\r\n"
                               "1200=600,50,50,50,50,50,50,50,50,50,50,50\r\n"
                               "1999=5,5,5,5,5,5,5,5,5,5,5,5,5\r\n"));
    // The chart's figure is used when an account has no complete line. For 5000 it is divided in
    // whole numbers, 12345 / 12 = 1028, and the total becomes 12 * 1028 = 12336, so that it agrees
    // with its months. The line for 1999 is ignored, because a sum account has no row in the grid.
    budget.Indlaes(kontoplan, mappe);
    ASSERT_EQ(budget.AntalKonti(), 3);
    // One more than the accounts, because of the titles.
    ASSERT_EQ(budget.Celler().rowCount(), 4);
    // "x" is shown as 0. The total is the file's own 1.200 and is not worked out again: the months
    // as read add up to only 900.
    EXPECT_EQ(raekke(1).mid(0, 6), (QStringList{"1100", "Salg", "1.200", "100", "100", "0"}));
    EXPECT_EQ(raekke(1)[14], QStringLiteral("-100"));
    EXPECT_EQ(raekke(2).mid(0, 3), (QStringList{"1200", "Renter", "1.200"}));
    EXPECT_EQ(maaneder(2), tolv("100"));
    EXPECT_EQ(raekke(3).mid(0, 3), (QStringList{"5000", "Bank", "12.336"}));
    EXPECT_EQ(maaneder(3), tolv("1.028"));
}

TEST_F(BudgetTest, WithoutABudgetFileAndChartFiguresEverythingIsZero) {
    // With false the budget figures are taken out of the chart file. With true, as in the deletion
    // test, the totals of the budget file are put into it.
    FletBudgetIKontoplan(mappe, false);
    // Needed because the chart loaded in SetUp still has the figures for 1200 and 5000, and
    // Indlaes would spread them.
    kontoplan.indlaes(mappe + QStringLiteral("kontoplan.dat"));
    budget.Indlaes(kontoplan, mappe);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(raekke(r).mid(BudgetKolTotal), QStringList(13, QStringLiteral("0"))) << r;
}

TEST_F(BudgetTest, AnUnreadableBudgetFileIsToldByNameAndTheChartFiguresAreShown) {
    // A folder where the file should be cannot be read as one.
    QDir().mkpath(mappe + QStringLiteral("budget2.dat"));
    // The error is thrown on, but the grid must be usable afterwards, as the checks after the
    // catch show.
    try {
        budget.Indlaes(kontoplan, mappe);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("budget2.dat"))) << e.message().toStdString();
    }
    EXPECT_EQ(budget.AntalKonti(), 3);
    EXPECT_EQ(raekke(3)[BudgetKolTotal], QStringLiteral("12.336"));
}

TEST_F(BudgetTest, ATotalIsSpreadWhenCommittedAndBecomesTwelveTimesTheMonth) {
    // Characters that are no digits are dropped, so "12a3" reads as 123 and gives 10 a month.
    // Division cuts towards zero: 1000 / 12 is 83 and makes 996, and -25 / 12 is -2 and makes -24.
    // A figure too large is held at 2147483647, which gives 178956970 a month.
    struct Tilfaelde {
        const char* total;
        const char* maaned;
        const char* nyTotal;
    } tilfaelde[] = {
        {"1.000", "83", "996"},   {"-25", "-2", "-24"},     {"12a3", "10", "120"},
        {"1.200", "100", "1.200"}, {"abc", "0", "0"},       {"99.999.999.999", "178.956.970", "2.147.483.640"},
    };
    for (const Tilfaelde& t : tilfaelde) {
        // Starts each case from zeros, or the months of the case before would still be there.
        nulRaekke();
        budget.Celler().setCell(BudgetKolTotal, 1, QString::fromUtf8(t.total));
        // CelleRettet tells that a cell's text was changed and AfslutCelle that the cell was left.
        // A total waits for the latter, since spreading it while it is being typed would use half
        // a figure.
        budget.CelleRettet(BudgetKolTotal, 1);
        // Nothing happens to the months until the cell is left.
        EXPECT_EQ(maaneder(1), tolv("0")) << t.total;
        budget.AfslutCelle();
        EXPECT_EQ(maaneder(1), tolv(QString::fromUtf8(t.maaned))) << t.total;
        EXPECT_EQ(raekke(1)[BudgetKolTotal], QString::fromUtf8(t.nyTotal)) << t.total;
        EXPECT_FALSE(budget.HarRettetCelle());
    }
}

// The total is still written as the figure it reads as.
TEST_F(BudgetTest, ATotalEqualToTheMonthsSumChangesNoMonth) {
    nulRaekke();
    // The months are set directly, without CelleRettet, so the total does not follow them here.
    budget.Celler().setCell(BudgetKolJanuar, 1, QStringLiteral("100"));
    budget.Celler().setCell(BudgetKolJanuar + 1, 1, QStringLiteral("20"));
    // Without the point and the letter this reads as 120, the sum of 100 and 20. Spread, it would
    // have put 10 in every month and lost the two figures.
    budget.Celler().setCell(BudgetKolTotal, 1, QStringLiteral("1.2o0"));
    budget.CelleRettet(BudgetKolTotal, 1);
    budget.AfslutCelle();
    EXPECT_EQ(raekke(1).mid(BudgetKolTotal, 3), (QStringList{"120", "100", "20"}));
}

TEST_F(BudgetTest, TypingAMonthSetsTheTotalAtOnceAndCommittingRewritesTheMonth) {
    nulRaekke();
    // Two steps as when typing "100": the total must follow the latest text and not add 1 and 100
    // together.
    budget.Celler().setCell(BudgetKolJanuar, 1, QStringLiteral("1"));
    budget.CelleRettet(BudgetKolJanuar, 1);
    budget.Celler().setCell(BudgetKolJanuar, 1, QStringLiteral("100"));
    budget.CelleRettet(BudgetKolJanuar, 1);
    EXPECT_EQ(raekke(1)[BudgetKolTotal], QStringLiteral("100"));
    // Reads as 15, so the total is 100 + 15 = 115 at once, while the cell keeps the text as typed
    // until it is left.
    budget.Celler().setCell(BudgetKolJanuar + 5, 1, QStringLiteral("1.5oo"));
    budget.CelleRettet(BudgetKolJanuar + 5, 1);
    EXPECT_EQ(raekke(1)[BudgetKolTotal], QStringLiteral("115"));
    budget.AfslutCelle();
    EXPECT_EQ(raekke(1)[BudgetKolJanuar + 5], QStringLiteral("15"));
    EXPECT_EQ(raekke(1)[BudgetKolJanuar], QStringLiteral("100"));
    // Committing twice does nothing more.
    budget.Celler().setCell(BudgetKolJanuar, 1, QStringLiteral("1x"));
    // No cell is waiting any more, because CelleRettet was not called for this text. It is
    // therefore left as it is.
    budget.AfslutCelle();
    EXPECT_EQ(raekke(1)[BudgetKolJanuar], QStringLiteral("1x"));
}

// A total still to be committed stays with its row when rows are moved about.
TEST_F(BudgetTest, APendingTotalMovesWithItsRow) {
    // The first two moves carry another row past 1200's, one downwards and one upwards; the last
    // two move the row itself. Each of them takes 1200 away from row 2.
    struct Flyt {
        int fra, til;
    } flyt[] = {{1, 3}, {3, 1}, {2, 1}, {2, 3}};
    for (const Flyt& f : flyt) {
        // Restores both the order of the rows and the figures after the move before.
        budget.Indlaes(kontoplan, mappe);
        // 1200's total is typed on row 2; its months stay until the cell is left.
        budget.Celler().setCell(BudgetKolTotal, 2, QStringLiteral("2.400"));
        budget.CelleRettet(BudgetKolTotal, 2);
        budget.Celler().moveRow(f.fra, f.til);
        // The grid moves only the texts, so the budget has to be told separately which row the
        // waiting cell is in now. It must happen before AfslutCelle, which spreads the total on
        // the row it has noted.
        budget.RaekkeFlyttet(f.fra, f.til);
        budget.AfslutCelle();
        for (int r = 1; r <= 3; ++r) {
            const QStringList t = raekke(r);
            // 2400 / 12 = 200 must end up at 1200 wherever its row is. A note still pointing at
            // row 2 would leave 1200 with its old months of 100.
            const QString maaned = t[0] == QStringLiteral("1200")   ? QStringLiteral("200")
                                   : t[0] == QStringLiteral("5000") ? QStringLiteral("1.028")
                                                                    : QStringLiteral("0");
            EXPECT_EQ(t.mid(BudgetKolJanuar), tolv(maaned)) << f.fra << "->" << f.til << " " << t[0].toStdString();
        }
    }
}

TEST_F(BudgetTest, SavingWritesTheGridInRowOrderAndCopiesTheTotalsIntoTheChart) {
    budget.Indlaes(kontoplan, mappe);
    budget.Celler().setCell(BudgetKolJanuar, 1, QStringLiteral("1.500"));
    budget.CelleRettet(BudgetKolJanuar, 1);
    // Saved without AfslutCelle: the total of 1100 already follows the month typed, so both are
    // written.
    budget.Gem(mappe);
    // The file has plain figures without thousands points, the total first and then the months.
    // Account 1100 has its other months as 0.
    EXPECT_EQ(env.readFile(QStringLiteral("saet/budget2.dat")),
              QByteArray("1100=1500,1500,0,0,0,0,0,0,0,0,0,0,0\r\n"
                         "1200=1200,100,100,100,100,100,100,100,100,100,100,100,100\r\n"
                         "5000=12336,1028,1028,1028,1028,1028,1028,1028,1028,1028,1028,1028,1028\r\n"));
    EXPECT_EQ(kontoplanBudget(QStringLiteral("1100")), QStringLiteral("1.500"));
    EXPECT_EQ(kontoplanBudget(QStringLiteral("5000")), QStringLiteral("12.336"));
    EXPECT_EQ(kontoplanBudget(QStringLiteral("1000")), QString());
    // Read back, the grid is the same.
    const QList<QStringList> foer{raekke(1), raekke(2), raekke(3)};
    TBudget igen;
    // The chart in memory was loaded before the saving and has no figure for 1100, so its 1.500
    // can only come from the budget file.
    igen.Indlaes(kontoplan, mappe);
    EXPECT_EQ((QList<QStringList>{igen.Celler().rowTexts(1), igen.Celler().rowTexts(2), igen.Celler().rowTexts(3)}),
              foer);
}

TEST_F(BudgetTest, DeletingEmptiesTheChartsBudgetsAndKeepsAnOldBudgetFile) {
    skrivBudget(QStringLiteral("1100=1200,100,100,100,100,100,100,100,100,100,100,100,100\r\n"));
    env.writeFile(QStringLiteral("saet/budget.dat"), "1100=999\r\n");
    FletBudgetIKontoplan(mappe, true);
    // Makes sure that there is a figure to remove; otherwise the empty fields below would prove
    // nothing.
    ASSERT_EQ(kontoplanBudget(QStringLiteral("1100")), QStringLiteral("1.200"));
    SletBudget(mappe);
    EXPECT_FALSE(QFile::exists(mappe + QStringLiteral("budget2.dat")));
    EXPECT_TRUE(QFile::exists(mappe + QStringLiteral("budget.dat")));
    for (const char* nr : {"1100", "1200", "5000"})
        EXPECT_EQ(kontoplanBudget(QString::fromLatin1(nr)), QString()) << nr;
    // Read again, since Indlaes would otherwise find the old figures in the chart in memory and
    // spread them.
    kontoplan.indlaes(mappe + QStringLiteral("kontoplan.dat"));
    budget.Indlaes(kontoplan, mappe);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(raekke(r).mid(BudgetKolTotal), QStringList(13, QStringLiteral("0"))) << r;
}

TEST_F(BudgetTest, TheExportHasTheQuotedTitlesAndTheCellsAsShown) {
    budget.Indlaes(kontoplan, mappe);
    const QStringList linjer = budget.Eksportlinjer();
    ASSERT_EQ(linjer.size(), 4);
    EXPECT_TRUE(linjer[0].startsWith(QStringLiteral("\" Kontonr.\",\" Kontonavn\",\" Total\",\" Januar\"")))
        << linjer[0].toStdString();
    // Cells go out with their thousands points. The separator is a comma, so they need no quotes.
    EXPECT_EQ(linjer[3], QStringLiteral("5000,Bank,12.336,1.028,1.028,1.028,1.028,1.028,1.028,1.028,1.028,1.028,"
                                        "1.028,1.028,1.028"));
}

// ---- The budget of a period ---------------------------------------------------------------------

struct Periode {
    // Named only for the failure messages. The last two fields are the sums expected for the
    // period and from the start of the fiscal year to the period's end.
    const char* navn;
    QDate fra, til;
    qint64 periode, aarTilDato;
};

TEST(BeregnBudgetForPeriodeTest, SumsTheMonthsOfThePeriodAndOfTheYearSoFar) {
    // Month m holds m * 10, so a sum names its months.
    const NavnVaerdiListe budget(
        QStringList{QStringLiteral("4000=780,10,20,30,40,50,60,70,80,90,100,110,120"),
                    QStringLiteral("4100=0,1,,x,1,1,1,1,1,1,1,1,1")});
    // The function works on serial day numbers, so the dates are converted on the way in.
    const auto dato = [](QDate d) { return QDateToSerial(d); };
    // A fiscal year from July 2025 to June 2026.
    const double start = dato({2025, 7, 1});
    const double slut = dato({2026, 6, 30});
    // The file has the months from January, but this year begins in July, so the sums must run
    // past December to January. September to February gives 450, and the year so far 600 as it
    // begins with July's 70. Periods reaching outside the year are cut to it: January to August
    // counts only July and August, 150. A period wholly outside, or ending before it begins, gives
    // 0 for both.
    const Periode perioder[] = {
        {"September to February", {2025, 9, 1}, {2026, 2, 28}, 90 + 100 + 110 + 120 + 10 + 20,
         70 + 80 + 90 + 100 + 110 + 120 + 10 + 20},
        {"one month", {2025, 10, 1}, {2025, 10, 31}, 100, 70 + 80 + 90 + 100},
        {"from before the year", {2025, 1, 1}, {2025, 8, 31}, 70 + 80, 70 + 80},
        {"to after the year", {2026, 5, 1}, {2027, 3, 1}, 50 + 60, 780},
        {"wholly before", {2024, 1, 1}, {2025, 6, 30}, 0, 0},
        {"wholly after", {2026, 7, 1}, {2026, 12, 31}, 0, 0},
        {"turned round", {2025, 12, 1}, {2025, 11, 1}, 0, 0},
    };
    for (const Periode& p : perioder) {
        ScriptetSvarer svarer;
        const TPeriodebudget b = BeregnBudgetForPeriode(budget, 4000, dato(p.fra), dato(p.til), start, slut, svarer);
        EXPECT_EQ(b.periode, QString::number(p.periode)) << p.navn;
        EXPECT_EQ(b.aarTilDato, QString::number(p.aarTilDato)) << p.navn;
        // The line for 4100 holds a field that is no number, yet nothing is told: only the line of
        // the account asked for is judged.
        EXPECT_TRUE(svarer.beskeder().isEmpty()) << p.navn;
    }
    // A calendar year does not wrap: December to January of it is no months at all.
    ScriptetSvarer svarer;
    const TPeriodebudget b = BeregnBudgetForPeriode(budget, 4000, dato({2025, 12, 1}), dato({2025, 12, 31}),
                                                    dato({2025, 1, 1}), dato({2025, 12, 31}), svarer);
    EXPECT_EQ(b.periode, QStringLiteral("120"));
    EXPECT_EQ(b.aarTilDato, QStringLiteral("780"));
}

TEST(BeregnBudgetForPeriodeTest, FaultyLinesAreToldAndGiveNoBudget) {
    const NavnVaerdiListe budget(QStringList{QStringLiteral("4000=1,2,3"),
                                             QStringLiteral("4100=0,1,,x,1,1,1,1,1,1,1,1,1")});
    const double start = QDateToSerial({2025, 1, 1});
    const double slut = QDateToSerial({2025, 12, 31});
    struct Tilfaelde {
        qint64 konto;
        double fra, til;
        bool besked;
        const char* periode;
        const char* aarTilDato;
    } tilfaelde[] = {
        {4000, start, slut, true, "0", "0"},              // too few fields
        {4100, start + 35, start + 50, false, "0", "1"},  // February is empty: skipped, not faulty
        {4100, start + 35, start + 70, true, "0", "0"},   // the year so far meets "x" in March
        {4200, start, slut, false, "0", "0"},             // no line
    };
    for (const Tilfaelde& t : tilfaelde) {
        // A new one for each case, so that the count of messages below belongs to this case alone.
        ScriptetSvarer svarer;
        const TPeriodebudget b = BeregnBudgetForPeriode(budget, t.konto, t.fra, t.til, start, slut, svarer);
        EXPECT_EQ(b.periode, QString::fromLatin1(t.periode)) << t.konto;
        EXPECT_EQ(b.aarTilDato, QString::fromLatin1(t.aarTilDato)) << t.konto;
        // Stops the test if the count is wrong, because the first message is indexed next.
        ASSERT_EQ(svarer.beskeder().size(), t.besked ? 1 : 0) << t.konto;
        if (t.besked) {
            EXPECT_EQ(svarer.beskeder()[0],
                      QStringLiteral("Budgetværdien for konto %1 er fejlagtigt og kan ikke anvendes.\r\n\r\n "
                                     "Anvend budgetmodulet for at rette problemet.")
                          .arg(t.konto));
            EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Fejl"));
        }
    }
}

TEST(BeregnBudgetForPeriodeTest, WithoutABudgetFileBothAreZero) {
    test::TempEnvironment env;
    ScriptetSvarer svarer;
    // This form takes the folder and reads the budget file itself. There is none in the new
    // folder, and that counts as no budget, not as an error.
    const TPeriodebudget b = BeregnBudgetForPeriode(env.root(), 4000, 45658, 46022, 45658, 46022, svarer);
    EXPECT_EQ(b.periode, QStringLiteral("0"));
    EXPECT_EQ(b.aarTilDato, QStringLiteral("0"));
}

TEST(SummerBudgetIntervalTest, SumsTheWholeNumberedLinesInTheRange) {
    // "1150=x" adds nothing, and "abc" has no number to place it in a range, so its 100 must not
    // be found in any sum.
    const NavnVaerdiListe liste(QStringList{"1000=5", "1100=7", "1150=x", "abc=100", "1200=11", "1300=13"});
    // Both ends are included: 1000 to 1200 gives 5 + 7 + 11 = 23, and 1100 to 1100 gives 7. A
    // limit that is empty or no number makes the sum 0, it does not leave that end open. The
    // widest range gives 5 + 7 + 11 + 13 = 36.
    struct Tilfaelde {
        const char* fra;
        const char* til;
        const char* sum;
    } tilfaelde[] = {{"1000", "1200", "23"}, {"1100", "1100", "7"}, {"1201", "1299", "0"},
                     {"x", "1300", "0"},     {"1000", "", "0"},     {"0", "9999", "36"}};
    for (const Tilfaelde& t : tilfaelde)
        EXPECT_EQ(SummerBudgetInterval(QString::fromLatin1(t.fra), QString::fromLatin1(t.til), liste),
                  QString::fromLatin1(t.sum))
            << t.fra << ".." << t.til;
}

} // namespace
