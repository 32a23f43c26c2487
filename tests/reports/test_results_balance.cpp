// The results and balance reports and the annual accounts over a set of two years with a budget:
// the comma-separated reports against their golden files, the budget's monthly figures, the
// department and case filters, the part filter, the printed layouts, a damaged posting file, and
// every build from the chart whatever column the chart page is sorted by.
#include <QFile>
#include <functional>
#include <limits>
#include <gtest/gtest.h>

#include "common/qt_print.h"
#include "balance_fixture.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "ledger/chart.h"
#include "ledger/chart_commands.h"
#include "ledger/overview.h"
#include "reports/account_card_printout.h"
#include "reports/chart_printout.h"
#include "reports/budget.h"
#include "reports/printout_columns.h"
#include "reports/annual_accounts.h"
#include "reports/results_balance.h"
#include "reports/printout_output.h"
#include "reports/report_kinds.h"
#include "platform/reg_ini.h"
#include <QProcess>

using namespace kvist;

namespace {

// Builds the results and balance reports and the annual accounts from small files written to a
// temporary folder, and compares the lines with golden files or with figures worked out by hand.
// SetUp writes two years of charts and postings and a budget, loads this year's chart and fills
// the source that the builders read. byg returns the body and leaves a printed report's header in
// hoved, which the next build clears, so the header must be checked or copied before building
// again. The annual accounts' fixture adds its own source on top of the same files.
const char* const kRbKontoplan2024[] = {
    "1000,RESULTATOPGØRELSE,Tekst,,,,,,,1,",
    "1010,Indtægter,Tekst,,,,,,,0,",
    "1100,Salg,Drift,,,,,\"0,00\",-12.000,1,",
    "1199,\"Salg i alt\",Sum,,1100,,,\"0,00\",,1,1",
    "1200,Renteindtægter,Drift,,,,A,\"0,00\",,1,",
    "1299,\"Indtægter i alt\",Sum,,1000,,,\"0,00\",,1,2",
    "1300,,,",
    "1301,,,",
    "1302,,,",
    "1310,Udgifter,Tekst,,,,,,,0,",
    "1400,Husleje,Drift,,,,,\"0,00\",6.000,0,",
    "1450,Kontorartikler,Drift,,,,,\"0,00\",,0,",
    "1460,Porto,Drift,,,,,\"0,00\",,0,",
    "1499,\"Årets resultat\",Sum,,1000,,,\"0,00\",,1,4",
    "1500,\"[Manuelt sideskift]\",Tekst,,,,,,,0,",
    "5000,BALANCE,Tekst,,,,,,,1,",
    "5010,Aktiver,Tekst,,,,,,,0,",
    "5100,Bank,Status,,,,,\"0,00\",,0,",
    "5149,\"Aktiver i alt\",Sum,,5000,,,\"0,00\",,0,3",
    "5150,Passiver,Tekst,,,,,,,0,",
    "5200,Egenkapital,Status,,,,,\"0,00\",,1,",
    "5300,Hensættelser,Status,,,,,\"0,00\",,1,",
    "5399,\"Passiver i alt\",Sum,,5150,,,\"0,00\",,1,3",
};

// Last year's chart lacks 1200 and 1460, so those accounts have no figure to compare with. Its
// eighth field is the closing balance that SetUp passes on. The bank's 11.000,00 agrees with last
// year's postings: 5.000,00 and 8.000,00 in, 2.000,00 out. Account 5300 has a balance of 100,00
// but no postings in either year, which tests an account that only last year keeps from being
// empty.
const char* const kRbKontoplan2023[] = {
    "1000,RESULTATOPGØRELSE,Tekst,,,,,,,1,",
    "1010,Indtægter,Tekst,,,,,,,0,",
    "1100,Salg,Drift,,,,,\"-8.000,00\",,1,",
    "1299,\"Indtægter i alt\",Sum,,1000,,,\"-8.000,00\",,1,2",
    "1310,Udgifter,Tekst,,,,,,,0,",
    "1400,Husleje,Drift,,,,,\"2.000,00\",,0,",
    "1450,Kontorartikler,Drift,,,,,\"0,00\",,0,",
    "1499,\"Årets resultat\",Sum,,1000,,,\"-6.000,00\",,1,4",
    "5000,BALANCE,Tekst,,,,,,,1,",
    "5100,Bank,Status,,,,,\"11.000,00\",,0,",
    "5149,\"Aktiver i alt\",Sum,,5000,,,\"11.000,00\",,0,3",
    "5150,Passiver,Tekst,,,,,,,0,",
    "5200,Egenkapital,Status,,,,,\"-5.000,00\",,1,",
    "5300,Hensættelser,Status,,,,,\"100,00\",,1,",
    "5399,\"Passiver i alt\",Sum,,5150,,,\"-4.900,00\",,1,3",
};

// The length is passed along because the array arrives as a bare pointer. The names hold Danish
// letters and are read as UTF-8.
QStringList rbLinjer(const char* const* l, size_t n) {
    QStringList ud;
    for (size_t i = 0; i < n; ++i)
        ud << QString::fromUtf8(l[i]);
    return ud;
}

// A case numbered above 2147483647, as a posting's four bytes keep it.
constexpr qint32 kStorSag = static_cast<qint32>(3000000000u);

// The fixture owns everything the source points at, the chart and the scripted answers included,
// so these live as long as the builds that use them.
class ResultatBalanceTest : public ::testing::Test {
protected:
    // The damaged-file test calls this a second time within one test, so it must be able to write
    // the same files over again.
    void SetUp() override {
        // The clock is held at a fixed time so that output which depends on today stays the same;
        // TearDown lets it go for the tests that follow.
        setNowForTests(EncodeDate(2024, 4, 2) + EncodeTime(9, 15, 0));
        test::BalanceSaet::skrivTekst(saet.iAar + QStringLiteral("kontoplan.dat"),
                                      rbLinjer(kRbKontoplan2024, std::size(kRbKontoplan2024)));
        test::BalanceSaet::skrivTekst(saet.sidsteAar + QStringLiteral("kontoplan.dat"),
                                      rbLinjer(kRbKontoplan2023, std::size(kRbKontoplan2023)));
        // A posting is year, month, day, account, amount and, where given, a case. Amounts are
        // whole hundredths of a krone with credits negative, so -4000000 is 40.000,00 in credit,
        // and every entry has its counterpart on the bank account 5100. Sales are 40.000,00 in
        // January and 10.000,00 in March, which keeps the March movement (10.000,00) apart from
        // the balance (50.000,00).
        test::BalanceSaet::skrivPoster(saet.iAar, {
                                                      {2024, 1, 2, 5200, -500000},
                                                      {2024, 1, 2, 5100, 500000},
                                                      {2024, 1, 15, 1100, -4000000},
                                                      {2024, 1, 15, 5100, 4000000},
                                                      {2024, 3, 5, 1100, -1000000, 7},
                                                      {2024, 3, 5, 5100, 1000000, 7},
                                                      {2024, 3, 10, 1400, 250000},
                                                      {2024, 3, 10, 5100, -250000},
                                                      {2024, 3, 20, 1200, -15000, kStorSag},
                                                      {2024, 3, 20, 5100, 15000, kStorSag},
                                                      {2024, 3, 25, 1450, -40},
                                                      {2024, 3, 25, 5100, 40},
                                                  });
        // The sale and the rent fall in March here too, so the March report has a movement from
        // last year to set beside its own.
        test::BalanceSaet::skrivPoster(saet.sidsteAar, {
                                                           {2023, 1, 2, 5200, -500000},
                                                           {2023, 1, 2, 5100, 500000},
                                                           {2023, 3, 8, 1100, -800000},
                                                           {2023, 3, 8, 5100, 800000},
                                                           {2023, 3, 12, 1400, 200000},
                                                           {2023, 3, 12, 5100, -200000},
                                                       });
        QStringList budget;
        // A budget line is the account's number, the year's total and twelve monthly figures: 12
        // times -1000 makes the -12000 of account 1100. The other accounts get no budget.
        budget << QStringLiteral("1100=-12000") + QStringLiteral(",-1000").repeated(12)
               << QStringLiteral("1400=6000") + QStringLiteral(",500").repeated(12);
        test::BalanceSaet::skrivTekst(saet.iAar + QStringLiteral("budget2.dat"), budget);
        kontoplan.indlaes(saet.iAar + QStringLiteral("kontoplan.dat"));

        kilde.Mappe = saet.iAar;
        kilde.Kontoplanen = &kontoplan;
        kilde.Regnskabsnavn = QStringLiteral("Kvist ApS");
        kilde.RegnskabStart = EncodeDate(2024, 1, 1);
        kilde.RegnskabSlut = EncodeDate(2024, 12, 31);
        kilde.SidsteAarsMappe = saet.sidsteAar;
        const QString glMappe = saet.sidsteAar;
        // Last year's closing balances: the balances of last year's chart.
        kilde.SidsteAarsSaldi = [glMappe](QString& saldi) {
            QStringList poster;
            for (const char* l : kRbKontoplan2023) {
                const QStringList f = LeesKommatekst(QString::fromUtf8(l));
                // Headings carry no balance and are passed over. The others give entries such as
                // "1100=-8.000,00", read from the eighth field.
                if (f.size() > 7 && f[2] != QLatin1String("Tekst")) poster << f[0] + u'=' + f[7];
            }
            // The balances themselves hold commas, so the list has to be written as comma text
            // with quotes for its entries to be told apart again.
            saldi = SkrivKommatekst(poster);
            return true;
        };
        kilde.Svarer = &svarer;
    }
    void TearDown() override { setNowForTests(std::nullopt); }

    // Without a start date the period becomes March 2024, and the end date is then replaced as
    // well, so a caller that wants another period must set both.
    QStringList byg(int art, bool csv, TRapportValg v = {}) {
        if (v.FraDato == 0) {
            v.FraDato = EncodeDate(2024, 3, 1);
            v.TilDato = EncodeDate(2024, 3, 31);
        }
        hoved.clear();
        QStringList linjer;
        // For comma text the same list is passed as body and header, so the column titles become
        // the first line of the result and hoved stays empty. That is why the tests skip one line
        // with mid(1).
        if (csv) ResultatBalanceBygger(art, kilde)(linjer, linjer, true, v);
        else ResultatBalanceBygger(art, kilde)(linjer, hoved, false, v);
        return linjer;
    }
    static TRapportValg udenTomme() {
        TRapportValg v;
        v.VisTomme = false;
        return v;
    }
    // The line whose comma fields start with the account's number.
    static QStringList felterFor(const QStringList& csv, const QString& nr) {
        for (const QString& l : csv) {
            const QStringList f = LeesKommatekst(l);
            // The first match wins. Sums are written with "*" instead of a number, so asking for
            // "*" gives the first sum of the report.
            if (!f.isEmpty() && f[0] == nr) return f;
        }
        // An account that was not written gives an empty list; value() on it then yields an empty
        // text, where indexing would go out of range.
        return {};
    }

    // The environment is declared before the set because the set is built from it, and members are
    // initialised in the order they are declared.
    test::TempEnvironment env;
    test::BalanceSaet saet{env};
    Kontoplan kontoplan;
    TResultatBalanceKilde kilde;
    ScriptetSvarer svarer;
    QStringList hoved;
};

TEST_F(ResultatBalanceTest, TheCommaSeparatedReportWithBudgetEqualsItsGoldenFile) {
    const QStringList csv = byg(ArtResultatOgBalanceBudget, true, udenTomme());
    QFile f(QStringLiteral(KVIST_TEST_DATA "/rapporter/resultat_balance_budget.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Empty parts are dropped, so neither the file's last line break nor a blank line in it counts
    // in the comparison.
    const QStringList golden = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(csv, golden) << csv.join(u'\n').toStdString();
    // The build must get through without putting a question to the user.
    EXPECT_TRUE(svarer.spurgt().empty());
}

// The year's total is split into whole kroner a month and the other figures follow from the month:
// 1.000 / 12 is 83,33, written as 83, so three months give 3 * 83 = 249 and the year 12 * 83 =
// 996, not 1.000.
TEST_F(ResultatBalanceTest, ABudgetTotalOfOneThousandGivesEightyThreeAMonth) {
    TBudget budget;
    budget.Indlaes(kontoplan, saet.iAar);
    // The account rows of the grid are counted from 1, so the last one is AntalKonti itself.
    for (int r = 1; r <= budget.AntalKonti(); ++r)
        if (budget.Celler().cell(BudgetKolNr, r) == QLatin1String("1450")) {
            budget.Celler().setCell(BudgetKolTotal, r, QStringLiteral("1.000"));
            // Setting the cell changes only its text; this call tells the budget of the edit, so
            // that the months follow the new total.
            budget.CelleRettet(BudgetKolTotal, r);
        }
    // The report reads the budget from the set's folder, so the edit has to be saved before the
    // build.
    budget.Gem(saet.iAar);
    const QStringList csv = byg(ArtResultatBudget, true);
    // Kontonr., Kontonavn, movement debit, credit, % of budget, Budget MD, %, last year, balance
    // debit, credit, % of budget so far, Budget ÅTD, %, last year, closing last year, Budget ÅR, %.
    const QStringList f = felterFor(csv, QStringLiteral("1450"));
    // The fields below are read by position, so a row of another length must stop the test here.
    ASSERT_EQ(f.size(), 17) << csv.join(u'\n').toStdString();
    EXPECT_EQ(f[5], QStringLiteral("83"));
    EXPECT_EQ(f[11], QStringLiteral("249"));
    EXPECT_EQ(f[15], QStringLiteral("996"));
    EXPECT_EQ(f[16], QStringLiteral("0,0")); // 0,40 of 996 kroner
    // A sum counts only the budgets of the accounts written before it.
    const QStringList sum = felterFor(csv, QStringLiteral("*"));
    ASSERT_FALSE(sum.isEmpty());
    EXPECT_EQ(sum[1], QStringLiteral("Salg i alt"));
    // Only account 1100 stands before this sum: -12.000 over twelve months is -1.000. The 83 of
    // account 1450 comes later in the chart and is not in it.
    EXPECT_EQ(sum[5], QStringLiteral("-1.000"));
}

TEST_F(ResultatBalanceTest, DepartmentAndCaseLimitTheAccountsAndThePostings) {
    // Department A belongs to account 1200 alone in the chart, so what remains is that account and
    // the two sums that reach over it. Case 7 has postings on 1100 and the bank, which leaves
    // three sums above the balance section and one within it.
    struct {
        QString afdeling, sag;
        QStringList konti;  // the accounts written, in order
        QString salgSaldo;  // 1100's balance credit, or empty when it is not written
        QString venstre;    // the left of the period line
    } tilfaelde[] = {
        {QStringLiteral("A"), {}, {"1200", "*", "*"}, {}, QStringLiteral("afd.: A")},
        {{}, QStringLiteral("7 - Projekt"), {"1100", "*", "*", "*", "5100", "*"}, QStringLiteral("10.000,00"),
         QStringLiteral("Sag: 7 - Projekt  ")},
        // A case numbered above 2147483647: the postings keep its four bytes.
        {{}, QStringLiteral("3000000000 - Stor sag"), {"1200", "*", "*", "5100", "*"}, {},
         QStringLiteral("Sag: 3000000000 - Stor sag  ")},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.afdeling.toStdString() + t.sag.toStdString());
        TRapportValg v = udenTomme();
        v.Afdeling = t.afdeling;
        // The case is given as the text of the choice, number first. The big case is stored in
        // four signed bytes as 3000000000 - 4294967296 = -1294967296, so a plain signed comparison
        // with the number in the text would find no postings.
        v.Sag = t.sag;
        const QStringList csv = byg(ArtResultatOgBalance, true, v);
        QStringList konti;
        for (const QString& l : csv.mid(1)) {
            const QStringList f = LeesKommatekst(l);
            // Headings are lines of a single field and are left out; accounts and sums have more.
            if (f.size() > 2) konti << f[0];
        }
        EXPECT_EQ(konti, t.konti) << csv.join(u'\n').toStdString();
        const QStringList salg = felterFor(csv, QStringLiteral("1100"));
        // For case 7 the balance is 10.000,00 and not 50.000,00, because the 40.000,00 of January
        // carry no case. In the other rows 1100 is not written and value() gives the empty text
        // that is expected.
        EXPECT_EQ(salg.value(7), t.salgSaldo);
        // The comma text has no period line, so the printed form is built as well, just for its
        // header.
        byg(ArtResultatOgBalance, false, v);
        ASSERT_GT(hoved.size(), 4);
        EXPECT_TRUE(hoved[4].startsWith(t.venstre)) << hoved[4].toStdString();
    }
}

TEST_F(ResultatBalanceTest, ACaseWithoutEmptyEntriesDropsHeadingsWithNothingUnderThem) {
    TRapportValg v = udenTomme();
    v.Sag = QStringLiteral("7 - Projekt");
    const QStringList csv = byg(ArtResultatOgBalance, true, v);
    // The whole line is compared, put through the same quoting as comma text, so "Aktiver" cannot
    // be found inside "Aktiver i alt".
    const auto har = [&](const char* tekst) { return csv.contains(SkrivKommatekst({QString::fromUtf8(tekst)})); };
    EXPECT_TRUE(har("Indtægter"));
    EXPECT_TRUE(har("Aktiver"));
    EXPECT_FALSE(har("Udgifter")); // an "Afsnit" with only empty accounts
    EXPECT_FALSE(har("Passiver"));
    EXPECT_TRUE(har("BALANCE")); // a "Sektion" stays
}

TEST_F(ResultatBalanceTest, OnePartLeavesOutTheOtherSectionWithItsHeadings) {
    struct {
        int art;
        QString med, uden;
    } tilfaelde[] = {
        {ArtResultat, QStringLiteral("Salg"), QStringLiteral("Bank")},
        {ArtBalance, QStringLiteral("Bank"), QStringLiteral("Salg")},
    };
    // Each part is checked both ways: its own account is there and the other section's is not, and
    // the headings BALANCE and Udgifter go with their sections.
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.art);
        const QStringList csv = byg(t.art, true);
        QStringList navne;
        for (const QString& l : csv.mid(1)) {
            const QStringList f = LeesKommatekst(l);
            navne << (f.size() == 1 ? f[0] : f.value(1)); // a text line, or an account's name
        }
        EXPECT_TRUE(navne.contains(t.med)) << csv.join(u'\n').toStdString();
        EXPECT_FALSE(navne.contains(t.uden));
        EXPECT_EQ(navne.contains(QStringLiteral("BALANCE")), t.art == ArtBalance);
        EXPECT_EQ(navne.contains(QStringLiteral("Udgifter")), t.art == ArtResultat);
    }
}

TEST_F(ResultatBalanceTest, ThePrintedReportKeepsItsWidthAndItsPageBreak) {
    const QStringList krop = byg(ArtResultatOgBalance, false);
    // Widths "5,8,25,9,9,0,9,9,9,0,9,9": 9 shown columns of 110 with separators, less the two joins.
    const int L = (8 + 25 + 9 + 9 + 9 + 9 + 9 + 9 + 9) + 2 * 9 - 6;
    // The header lines are read by fixed positions below, so their number is settled first.
    ASSERT_EQ(hoved.size(), 9);
    EXPECT_EQ(hoved[0], Streg(TegnStreg, L));
    EXPECT_EQ(hoved[2].trimmed(), QStringLiteral("RESULTAT OG BALANCE"));
    EXPECT_TRUE(hoved[4].endsWith(QStringLiteral("Periode: 01-03-2024 - 31-03-2024")));
    EXPECT_TRUE(hoved[6].contains(QStringLiteral(" Bevægelse ")));
    EXPECT_EQ(hoved[8], Streg(TegnPrikker, L));
    EXPECT_EQ(krop.last(), Streg(TegnStreg, L));
    int konti = 0;
    for (const QString& l : krop)
        if (l.contains(QStringLiteral("Salg"))) {
            EXPECT_EQ(l.size(), L) << l.toStdString();
            ++konti;
        }
    // The two rows are the account Salg and the sum "Salg i alt", and both must be as wide as the
    // rules.
    EXPECT_EQ(konti, 2);
    // The movement of Salg: 10.000,00 credit, last year -8.000,00 (the percentages have width 0).
    const QString salg = *std::find_if(krop.begin(), krop.end(),
                                       [](const QString& l) { return l.contains(QStringLiteral(" Salg ")); });
    // Two blanks separate the columns and both figures fill their 9 characters. Standing this
    // close shows that the percentage column of width 0 takes its separator away with it.
    EXPECT_TRUE(salg.contains(QStringLiteral("10.000,00  -8.000,00"))) << salg.toStdString();
    EXPECT_EQ(krop.filter(QStringLiteral("[Manuelt sideskift]")).size(), 1);
    // Three blank chart lines in a row print as one; no blank line follows another.
    for (qsizetype i = 1; i < krop.size(); ++i)
        EXPECT_FALSE(krop[i].trimmed().isEmpty() && krop[i - 1].trimmed().isEmpty()) << i;

    TRapportValg v;
    // Without the movement columns the report tells only how things stand on the last day, so the
    // header names that day instead of a period.
    v.VisBev = false;
    byg(ArtResultatOgBalance, false, v);
    EXPECT_TRUE(hoved[4].endsWith(QStringLiteral("Pr. 31-03-2024")));
    EXPECT_FALSE(hoved[6].contains(QStringLiteral("Bevægelse")));
}

// With the number and name columns left out (width 0) the group captions start where the rows do.
TEST_F(ResultatBalanceTest, TheGroupCaptionsKeepToTheRowsWithoutNumberAndName) {
    // The first number of the list is the left margin; the two zeros after it are the widths of
    // the number and name columns.
    TRegIni indstillinger(env.root() + QStringLiteral("udskriv.ini"));
    indstillinger.writeString(QStringLiteral("Udskriv"), QStringLiteral("KolBalance"),
                              QStringLiteral("5,0,0,9,9,0,9,9,9,0,9,9"));
    // The source keeps only a pointer to these settings, which live in this test's body. It is set
    // back to null at the end because the source outlives them.
    kilde.Indstillinger = &indstillinger;
    byg(ArtResultatOgBalance, false);
    ASSERT_EQ(hoved.size(), 9);
    EXPECT_EQ(hoved[6].size(), hoved[0].size()) << hoved[6].toStdString();
    // No leading blanks may stand in for the two columns that were left out; the caption line
    // begins with its dashes and is as long as the rule above.
    EXPECT_TRUE(hoved[6].startsWith(QStringLiteral("-"))) << hoved[6].toStdString();
    kilde.Indstillinger = nullptr;
}

// A figure wider than its column widens the column for the whole printout: Salg's movement of
// 10.001.355,02 (credit, 9 wide) takes 13, the heading, the rules and every row with it, so the
// columns after it stay in line.
TEST_F(ResultatBalanceTest, AFigureWiderThanItsColumnWidensItForTheWholePrintout) {
    test::BalanceSaet::skrivPoster(saet.iAar, {
                                                  {2024, 1, 2, 5200, -500000},
                                                  {2024, 1, 2, 5100, 500000},
                                                  {2024, 3, 5, 1100, -1000135502},
                                                  {2024, 3, 5, 5100, 1000135502},
                                                  {2024, 3, 10, 1400, 250000},
                                                  {2024, 3, 10, 5100, -250000},
                                              });
    // The widths follow from the figures. The bank's March movement is 10.001.355,02 - 2.500,00 =
    // 9.998.855,02, 12 characters; its balance with the opening 5.000,00 is 10.003.855,02, which
    // takes 13, as the credit of Salg does in both of its columns. The line grows from 108 to 123
    // characters.
    const QStringList krop = byg(ArtResultatOgBalance, false);
    // Widened: the movement's debit and credit, the balance's debit and credit (the bank's and the
    // sales' balances, their sums too).
    const int L = (8 + 25 + 12 + 13 + 9 + 13 + 13 + 9 + 9) + 2 * 9 - 6;
    ASSERT_EQ(hoved.size(), 9);
    EXPECT_EQ(hoved[0], Streg(TegnStreg, L));
    EXPECT_EQ(krop.last(), Streg(TegnStreg, L));
    const QString salg = *std::find_if(krop.begin(), krop.end(),
                                       [](const QString& l) { return l.contains(QStringLiteral(" Salg ")); });
    const QString husleje = *std::find_if(krop.begin(), krop.end(),
                                          [](const QString& l) { return l.contains(QStringLiteral(" Husleje ")); });
    EXPECT_TRUE(salg.contains(QStringLiteral("10.001.355,02"))) << salg.toStdString();
    // One row with the wide figure, one without it and the line of column titles must agree, or
    // the widening has reached only part of the printout.
    for (const QString& l : {salg, husleje, hoved[7]})
        EXPECT_EQ(l.size(), L) << l.toStdString();
    // The figure fills the credit column, which the heading centres "Kredit" in; every row is as
    // wide as the heading, so the columns after it stay in line.
    const qsizetype kredit = hoved[7].indexOf(QStringLiteral("Kredit"));
    // "Kredit" has 6 characters in a column of 13, which leaves 7 blanks, three of them before the
    // word. The figure starts where the column does, three places earlier.
    EXPECT_EQ(salg.indexOf(QStringLiteral("10.001.355,02")), kredit - 3) << salg.toStdString();
}

// Results and balance with the budget columns at their default widths, about 141 characters with
// its margin, is wider than a portrait A4 page in the default print font: asked for on portrait
// paper it comes out on a landscape page, "Side 1" and the last column's title whole.
TEST_F(ResultatBalanceTest, TheBudgetReportAtItsDefaultWidthsIsPrintedWholeOnItsPage) {
    TUdskrift u;
    u.Linjer = byg(ArtResultatOgBalanceBudget, false);
    // The header is copied after the body is built, because that build is what fills hoved.
    u.Hoved = hoved;
    const TKolonneart* art = FindUdskriftsart(ArtResultatOgBalanceBudget);
    ASSERT_NE(art, nullptr);
    // Null settings give the declaration's standard widths, so nothing saved by a user has a say
    // in this test.
    u.Venstremargin = LaesKolonnebredder(nullptr, art->Noegle, art->Standardliste, 1).Venstremargin;
    // This guards the premise: if the report became narrow enough for a portrait page, the checks
    // below would no longer prove anything.
    ASSERT_GT(u.Venstremargin + UdskriftBredde(u), 130);
    const QString fil = env.root() + QStringLiteral("budget.pdf");
    TRegIni reg(env.root() + QStringLiteral("skrift.ini"));
    SkrivUdskriftPDF(fil, u, LaesUdskriftsskrift(reg), 0, {}, {});
    // Runs a command-line tool and returns what it printed. pdfinfo and pdftotext must be found on
    // the search path; a tool that cannot start fails the expectation and gives an empty text,
    // which then fails the checks on the output too.
    const auto vaerktoej = [](const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // A4 is 595 by 842 points, so the larger number first means the page lies on its side.
    EXPECT_TRUE(vaerktoej(QStringLiteral("pdfinfo"), {fil}).contains(QStringLiteral("842 x 595 pts")));
    // The layout option keeps the page's lines together, which the check on the end of the title
    // line needs; the final dash sends the text to standard output.
    const QString tekst = vaerktoej(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fil, QStringLiteral("-")});
    EXPECT_TRUE(tekst.contains(QStringLiteral("Side 1"))) << tekst.toStdString();
    // Each title line ends as the header does: nothing cut at the right edge.
    const QString sidsteTitel = u.Hoved.at(u.Hoved.size() - 2).trimmed().split(QLatin1Char(' ')).last();
    EXPECT_TRUE(tekst.contains(sidsteTitel + QLatin1Char('\n'))) << sidsteTitel.toStdString() << tekst.toStdString();
}

TEST_F(ResultatBalanceTest, TheCommaSeparatedReportLeavesOutThePageBreakAndEmptyAccounts) {
    const QStringList alle = byg(ArtResultatOgBalance, true);
    const QStringList udenTommeKonti = byg(ArtResultatOgBalance, true, udenTomme());
    EXPECT_TRUE(alle.filter(QStringLiteral("Manuelt sideskift")).isEmpty());
    // Account 1460 has no postings this year and no balance from last year, so it is written only
    // when empty accounts are asked for.
    EXPECT_FALSE(felterFor(alle, QStringLiteral("1460")).isEmpty());
    EXPECT_TRUE(felterFor(udenTommeKonti, QStringLiteral("1460")).isEmpty());
    // A zero balance whose last year's closing balance is not zero is written.
    EXPECT_FALSE(felterFor(udenTommeKonti, QStringLiteral("5300")).isEmpty());
    TRapportValg v;
    v.VisSumkonti = false;
    // With the sum accounts turned off no line starts with "*".
    EXPECT_TRUE(felterFor(byg(ArtResultatOgBalance, true, v), QStringLiteral("*")).isEmpty());
}

TEST_F(ResultatBalanceTest, ADamagedPostingFileIsNamedInTheMessage) {
    struct {
        const char* hvad;
        QString fil;
        // The damage is done through a function without a return value, as the ASSERT macros
        // inside it require.
        std::function<void()> beskadig;
    } tilfaelde[] = {
        {"a file that is no whole number of records", saet.iAar + QStringLiteral("1400.dat"),
         [&] {
             QFile f(saet.iAar + QStringLiteral("1400.dat"));
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("halv");
         }},
        {"last year's amounts beyond 64 bits", saet.sidsteAar + QStringLiteral("1450.dat"),
         [&] {
             // Each amount is the largest that 64 bits hold, so either one can be read alone and
             // it is their sum that overflows.
             const qint64 stor = std::numeric_limits<qint64>::max();
             test::BalanceSaet::skrivPoster(saet.sidsteAar, {{2023, 3, 1, 1450, stor}, {2023, 3, 2, 1450, stor}});
         }},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.hvad);
        // The files are written anew for each kind of damage. Otherwise the spoiled 1400.dat of
        // the first case would still be there in the second and could be the file that the message
        // names.
        SetUp();
        t.beskadig();
        try {
            byg(ArtResultatOgBalance, false);
            // Reached only when the build throws nothing, which is a failure here.
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_TRUE(e.message().contains(t.fil)) << e.message().toStdString();
        }
    }
}

// The chart page sorted by any of its columns, either way, changes nothing of what is built from
// the chart: the six results and balance reports (printed and comma text), the chart printout, the
// account cards, the budget grid and the overview's table all take the chart in its own order.
TEST_F(ResultatBalanceTest, EverythingBuiltFromTheChartIgnoresTheChartPagesSortOrder) {
    // Gathers the output of all the builders in one list, so a single comparison covers them and
    // any line that moves or changes shows up.
    const auto alt = [&] {
        QStringList ud;
        // The loop relies on the six report kinds having consecutive numbers from the first to the
        // last.
        for (int art = ArtResultatOgBalance; art <= ArtBalanceBudget; ++art) {
            // The operands are evaluated from left to right, a rule since C++17, so hoved is added
            // while it still holds the printed report's header and before the last build clears
            // it.
            ud << byg(art, true) << byg(art, false) << hoved << byg(art, true, udenTomme());
        }
        TKontoplanudskriftKilde kk;
        kk.Kontoplanen = &kontoplan;
        QStringList linjer, kHoved;
        OpbygKontoplanudskrift(linjer, kHoved, false, kk, EncodeDate(2024, 4, 2));
        OpbygKontoplanudskrift(linjer, kHoved, true, kk, EncodeDate(2024, 4, 2));
        ud << linjer << kHoved;
        TKontokortSerieValg kv;
        kv.Mappe = saet.iAar;
        kv.Start = EncodeDate(2024, 1, 1);
        kv.Fra = EncodeDate(2024, 1, 1);
        kv.Til = EncodeDate(2024, 12, 31);
        // The range from 1000 to 9999 takes in every number of the chart, whose last account is
        // 5399.
        kv.FraKonto = 1000;
        kv.TilKonto = 9999;
        kv.Tomme = true;
        for (const TKontokortUdskriftKort& k : OpbygKontokortSerie(kontoplan, kv))
            ud << QString::number(k.Konto) << k.Hoved << k.Linjer;
        TBudget budget;
        budget.Indlaes(kontoplan, saet.iAar);
        // Row 0 is included, so the grid's heading is compared along with the accounts.
        for (int r = 0; r < budget.Celler().rowCount(); ++r)
            ud << budget.Celler().rowTexts(r).join(u'|');
        for (const std::vector<qint64>& r :
             IndlaesKontoMdr(kontoplan, saet.iAar, 1000, 9999, OversigtHelePerioden, EncodeDate(2024, 1, 1),
                             EncodeDate(2024, 12, 31)))
            ud << QString::number(r.front()) + u'=' + QString::number(r.back());
        return ud;
    };
    // Taken before any sorting, so this is the chart's own order that the later results are held
    // against.
    const QStringList iEgenOrden = alt();
    // Makes sure that the reports do have account lines; empty output would be equal under any
    // sort order.
    ASSERT_FALSE(felterFor(byg(ArtResultatOgBalance, true), QStringLiteral("1450")).isEmpty());
    for (int kolonne = 1; kolonne <= KontoplanKolonner; ++kolonne)
        for (const int retning : {1, -1}) {
            SCOPED_TRACE(testing::Message() << "column " << kolonne << " direction " << retning);
            // Multiplying by -1 turns the order round, while the strict "less than" keeps equal
            // lines equal in both directions, as a sort comparison must. Each sort starts from the
            // order that the one before it left.
            kontoplan.sorter([kolonne, retning](const TKontoplanRaekke& a, const TKontoplanRaekke& b) {
                return SammenlignKontoplanlinjer(a, b, kolonne) * retning < 0;
            });
            EXPECT_EQ(alt(), iEgenOrden);
        }
    // The sort is real: by name the chart page no longer starts with the first account.
    kontoplan.sorter([](const TKontoplanRaekke& a, const TKontoplanRaekke& b) {
        return SammenlignKontoplanlinjer(a, b, 2) < 0;
    });
    // Without this check the loop above would also pass if sorting the chart did nothing at all.
    EXPECT_NE(kontoplan.raekke(0).caption, QStringLiteral("1000"));
}

// The annual accounts are read from the same two years of files but have their own source, with
// the captions of the years as text.
class AarsregnskabTest : public ResultatBalanceTest {
protected:
    void SetUp() override {
        // The base comes first, because it writes the files that this source refers to.
        ResultatBalanceTest::SetUp();
        aKilde.Mappe = saet.iAar;
        aKilde.Regnskabsnavn = QStringLiteral("Kvist ApS");
        aKilde.RegnskabStart = EncodeDate(2024, 1, 1);
        aKilde.RegnskabSlut = EncodeDate(2024, 12, 31);
        aKilde.AarTekst = QStringLiteral("2024");
        aKilde.SidsteAarTekst = QStringLiteral("2023");
        aKilde.SidsteAarsMappe = saet.sidsteAar;
    }
    // Unlike byg this sets no dates: the accounts cover the whole year given in the source. The
    // account that receives the result is passed as text, by default the equity account 5200.
    QStringList aarsregnskab(bool csv, bool visTomme = false, const QString& resultatTil = QStringLiteral("5200")) {
        TRapportValg v;
        v.VisTomme = visTomme;
        v.ResultatTil = resultatTil;
        hoved.clear();
        QStringList linjer;
        if (csv) AarsregnskabBygger(aKilde)(linjer, linjer, true, v);
        else AarsregnskabBygger(aKilde)(linjer, hoved, false, v);
        return linjer;
    }
    TAarsregnskabKilde aKilde;
};

TEST_F(AarsregnskabTest, TheCommaSeparatedAccountsEqualTheirGoldenFile) {
    const QStringList csv = aarsregnskab(true);
    QFile f(QStringLiteral(KVIST_TEST_DATA "/rapporter/aarsregnskab.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Empty parts are kept here, unlike in the budget report's golden comparison, because blank
    // lines are part of the accounts.
    const QStringList golden = QString::fromUtf8(f.readAll()).split(u'\n');
    // The file ends with a line break, so the split gives one empty part too many, and only that
    // last part is taken off.
    EXPECT_EQ(csv, golden.mid(0, golden.size() - 1)) << csv.join(u'\n').toStdString();
    // -0,40 in whole kroner, an income account of -50.000,00, an account without last year.
    EXPECT_EQ(felterFor(csv, QStringLiteral("Kontorartikler")).value(1), QStringLiteral("-0"));
    // These lines start with the account's name, not its number. The sign is turned for Salg,
    // whose tenth chart field is 1, but not for Kontorartikler, where it is 0 and -0,40 keeps its
    // minus.
    EXPECT_EQ(felterFor(csv, QStringLiteral("Salg")).value(1), QStringLiteral("50.000"));
    EXPECT_EQ(felterFor(csv, QStringLiteral("Renteindtægter")).value(2), QStringLiteral("-"));
}

TEST_F(AarsregnskabTest, TheStatementShowsSumsWithTheirRulesAndTheNotesFollowAPageBreak) {
    const QStringList krop = aarsregnskab(false);
    const int L = 32 + 10 + 10 + 4;
    // The accounts' header has four lines, and the second and fourth are read by position below.
    ASSERT_EQ(hoved.size(), 4);
    EXPECT_EQ(hoved[0], Streg(TegnStreg, L));
    EXPECT_TRUE(hoved[1].startsWith(QStringLiteral("Kvist ApS")));
    EXPECT_EQ(hoved[3], QString(32, u' ') + QStringLiteral("     2024        2023   "));
    const QString regel = QString(32, u' ') + QStringLiteral("  ") + Streg(TegnStreg, 10) + QStringLiteral("  ") +
                          Streg(TegnStreg, 10);
    const QString dobbelt = QString(32, u' ') + QStringLiteral("  ") + QString(10, u'=') + QStringLiteral("  ") +
                            QString(10, u'=');
    const qsizetype skift = krop.indexOf(QStringLiteral(" [Manuelt sideskift]"));
    // The position is used to index and to cut the list, so a page break that was not found, -1,
    // must stop the test here.
    ASSERT_GT(skift, 0);
    EXPECT_EQ(krop[skift + 1].trimmed(), QStringLiteral("SPECIFIKATIONER TIL REGNSKABET"));
    const QStringList opgoerelse = krop.mid(0, skift);
    // The statement: sections and the sums of level 2 and above, no accounts.
    const qsizetype resultat = opgoerelse.indexOf(QStringLiteral("Årets resultat").leftJustified(32) +
                                                  QStringLiteral("      47.650       6.000"));
    // The result is 50.000,00 of sales and 150,00 of interest, less 2.500,00 of rent, plus 0,40:
    // 47.650,40, written as 47.650. Last year it was 8.000,00 - 2.000,00 = 6.000.
    ASSERT_GT(resultat, 0) << opgoerelse.join(u'\n').toStdString();
    EXPECT_EQ(opgoerelse[resultat - 1], regel);
    // A single rule stands above the result and a double one below it, followed by a blank line.
    EXPECT_EQ(opgoerelse[resultat + 1], dobbelt);
    EXPECT_EQ(opgoerelse[resultat + 2], QString());
    // This rules out the account and also "Salg i alt", a sum of level 1.
    EXPECT_TRUE(opgoerelse.filter(QStringLiteral("Salg")).isEmpty());
    EXPECT_EQ(opgoerelse[0].trimmed(), QStringLiteral("RESULTATOPGØRELSE"));
    EXPECT_EQ(opgoerelse[0].size(), L);
    EXPECT_EQ(krop.last(), Streg(TegnStreg, L));
    // The result is moved into the equity account, so assets equal liabilities.
    EXPECT_EQ(krop.filter(QStringLiteral("52.650")).size(), 6);
}

// Amount columns narrower than their figures widen for the whole statement: the figures stay whole
// and every row keeps to the rules and the year captions.
TEST_F(AarsregnskabTest, FiguresWiderThanTheirColumnsWidenThem) {
    // The list is the left margin, the name column of 32 and two amount columns of 4, too narrow
    // for most of the figures.
    TRegIni indstillinger(env.root() + QStringLiteral("udskriv.ini"));
    indstillinger.writeString(QStringLiteral("Udskriv"), QStringLiteral("KolAarsregnskab"), QStringLiteral("10,32,4,4"));
    aKilde.Indstillinger = &indstillinger;
    const QStringList krop = aarsregnskab(false);
    const int L = 32 + 6 + 6 + 4; // "47.650" is six characters
    ASSERT_EQ(hoved.size(), 4);
    EXPECT_EQ(hoved[0], Streg(TegnStreg, L));
    // The captions widen along with the figures: each year is centred in a column of 6 after two
    // blanks, which makes 16 characters beside the names.
    EXPECT_EQ(hoved[3], QString(32, u' ') + QStringLiteral("   2024    2023 "));
    const qsizetype resultat =
        krop.indexOf(QStringLiteral("Årets resultat").leftJustified(32) + QStringLiteral("  47.650   6.000"));
    ASSERT_GT(resultat, 0) << krop.join(u'\n').toStdString();
    EXPECT_EQ(krop[resultat - 1], QString(32, u' ') + QStringLiteral("  ") + Streg(TegnStreg, 6) +
                                      QStringLiteral("  ") + Streg(TegnStreg, 6));
    EXPECT_EQ(krop.last(), Streg(TegnStreg, L));
}

TEST_F(AarsregnskabTest, WithoutLastYearOrResultAccountTheColumnsSaySo) {
    // An empty folder name means that there is no earlier year; the column stays but holds a dash
    // in each row.
    aKilde.SidsteAarsMappe.clear();
    // "x" is no account of the chart, so the result is moved nowhere, and the empty accounts are
    // asked for as well.
    const QStringList csv = aarsregnskab(true, true, QStringLiteral("x"));
    for (const QString& l : csv.mid(1)) {
        const QStringList f = LeesKommatekst(l);
        // Lines with three fields are those with a name and two amounts; headings and blank lines
        // are passed over.
        if (f.size() == 3) {
            EXPECT_EQ(f[2], QStringLiteral("-")) << l.toStdString();
        }
    }
    // Equity keeps its own 5.000 here, against 52.650 when the result is moved into it.
    EXPECT_EQ(felterFor(csv, QStringLiteral("Egenkapital")).value(1), QStringLiteral("5.000"));
    // Porto has no postings and appears as a plain 0, only because empty accounts were asked for.
    EXPECT_EQ(felterFor(csv, QStringLiteral("Porto")).value(1), QStringLiteral("0"));
}

TEST_F(AarsregnskabTest, ADamagedPostingFileIsNamedInTheMessage) {
    // The damage is in last year's folder, so the message must give the full path: this year's
    // folder has a 1100.dat too.
    QFile f(saet.sidsteAar + QStringLiteral("1100.dat"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("x");
    // Closing writes the buffered byte to the disk; the build below reads the file while this
    // object still exists.
    f.close();
    try {
        aarsregnskab(false);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(saet.sidsteAar + QStringLiteral("1100.dat"))) << e.message().toStdString();
    }
}

} // namespace
