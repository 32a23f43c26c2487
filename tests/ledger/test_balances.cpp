/*
 * Checks the path from a chart of accounts and its posting files to a table of balances, and the
 * reading of postings across the chart. Most tests write the files into a temporary data folder,
 * run one ledger function on it and compare whole columns of the resulting table. Each column
 * vector therefore fixes the row order and row count as well as the values. Amounts are whole
 * numbers in which debits are positive and credits negative.
 */
#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "common/fixture.h"
#include "foundation/errors.h"
#include "ledger/balances.h"
#include "ledger/posting_files.h"
#include "posting_fixture.h"

using namespace kvist;
using kvist::test::postBytes;
using kvist::test::PostFelter;

namespace {

// Dates are day counts, so Jan1 - 1 is the last day of 2023 and Jan1 + 365 is 31 December 2024, a
// leap year.
constexpr double Jan1 = 45292; // 1 January 2024

// The fixture chart with postings on 1000, 1010, 3000 and 5000, some before 2024.
struct SaetMedPoster {
    // Must stay declared before mappe, whose initializer calls it; members are initialized in
    // declaration order.
    test::TempEnvironment env;
    QString mappe = env.dataFolder();
    SaetMedPoster() {
        env.writeFile("data/kontoplan.dat", test::kontoplanBytes(test::kontoplanLinjer()));
        env.writeFile("data/1000.dat", postBytes({Jan1 - 1, 1, "Primo", 1000, -12000, 0, 1}) +
                                           postBytes({Jan1 + 1, 2, "Salg", 1000, -500000, -100000, 2}));
        // The text is split after \xF8 because a hex escape takes every hex digit that follows,
        // and "b" is one. The closing 9 is the case number that the case filter test selects.
        env.writeFile("data/1010.dat", postBytes({Jan1 + 5, 3,
                                                  "K\xF8"
                                                  "b",
                                                  1010, 200000, 40000, 4, 0, 9}));
        env.writeFile("data/3000.dat", postBytes({Jan1 - 1, 1, "Primo", 3000, -100000, 0, 3}));
        env.writeFile("data/5000.dat", postBytes({Jan1 + 10, 5, "Bank", 5000, 412000, 0, 5}));
    }
};

// Picks column k out of every row, in table order, so one comparison covers a whole column.
std::vector<qint64> kolonne(const TKontoArray& t, int k) {
    std::vector<qint64> v;
    for (const auto& r : t)
        v.push_back(r[k]);
    return v;
}

} // namespace

TEST(AccountTableTest, RowsFromTheChart) {
    SaetMedPoster s;
    TKontoArray t;
    IndlaesKontoArray(s.mappe, QString(), t);
    // Tekst, blank, page-break and empty lines give no row.
    EXPECT_EQ(kolonne(t, kaKonto), (std::vector<qint64>{1000, 1010, 1500, 1999, 3000, 5000, 5999}));
    // Only sum rows carry a first account; the others hold -1.
    EXPECT_EQ(kolonne(t, kaSumFra), (std::vector<qint64>{-1, -1, 1000, 1000, -1, -1, 3000}));
    EXPECT_EQ(kolonne(t, kaType), (std::vector<qint64>{0, 0, 2, 2, 1, 1, 2}));
    EXPECT_EQ(kolonne(t, kaBudget), (std::vector<qint64>{12000, 5000, 0, 0, 0, 0, 0})); // "12.000" is 12000
    // Zero even for 1000, which has a posting before 2024: loading the chart reads no postings.
    EXPECT_EQ(kolonne(t, kaPrimo), (std::vector<qint64>(7, 0)));
}

TEST(AccountTableTest, DepartmentKeepsItsAccountsAndEverySum) {
    SaetMedPoster s;
    TKontoArray t;
    IndlaesKontoArray(s.mappe, "A", t);
    // 1010 belongs to department B, while 3000 and 5000 have no department, so all three drop out.
    EXPECT_EQ(kolonne(t, kaKonto), (std::vector<qint64>{1000, 1500, 1999, 5999}));
}

TEST(AccountTableTest, MissingChartLeavesTableAsItWas) {
    test::TempEnvironment env;
    TKontoArray t{{1, -1, 2, 3, 0, 4}};
    IndlaesKontoArray(env.dataFolder(), QString(), t);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0][3], 3);
}

// The chart keeps a line whose number cannot be read as text only; the table passes over it.
TEST(AccountTableTest, NumberThatIsNoWholeNumberIsNoAccount) {
    test::TempEnvironment env;
    // The sum line stops before its fifth field, where the first account of the range belongs, so
    // it gives no row either.
    env.writeFile("data/kontoplan.dat", "10x0,Salg,Drift\r\n1100,Bank,Status\r\n1999,Total,Sum,x\r\n");
    TKontoArray t;
    ASSERT_NO_THROW(IndlaesKontoArray(env.dataFolder(), QString(), t));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0][kaKonto], 1100);
}

TEST(AccountBalancesTest, PeriodBalancesSumsAndResultTransfer) {
    SaetMedPoster s;
    struct Case {
        const char* navn;
        qint64 resultatKonto;
        std::vector<qint64> primo, ultimo, budget;
    } cases[] = {
        {"uden overførsel",
         0,
         {-12000, 0, -12000, -12000, -100000, 0, -100000},
         {-512000, 200000, -312000, -312000, -100000, 412000, 312000},
         {12000, 5000, 17000, 17000, 0, 0, 0}},
        // the result (-312000) lands on 3000's end balance only; 5999 after it includes it
        {"resultat på 3000",
         3000,
         {-12000, 0, -12000, -12000, -100000, 0, -100000},
         {-512000, 200000, -312000, -312000, -412000, 412000, 0},
         {12000, 5000, 17000, 17000, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        TKontoArray t;
        // Case -1 takes postings of every case, and result account 0 transfers nothing. Both 1500
        // and 1999 start at 1000 and give -512000 + 200000 = -312000, so 1999 does not count 1500
        // again.
        BeregnKontosaldi(s.mappe, QString(), -1, Jan1, Jan1 + 365, c.resultatKonto, t);
        EXPECT_EQ(kolonne(t, kaPrimo), c.primo) << c.navn;
        EXPECT_EQ(kolonne(t, kaUltimo), c.ultimo) << c.navn;
        EXPECT_EQ(kolonne(t, kaBudget), c.budget) << c.navn;
    }
}

TEST(AccountBalancesTest, StartZeroCaseFilterAndEndDate) {
    SaetMedPoster s;
    TKontoArray t;
    // With start date 0 nothing is opening balance, so the 2023 postings count in the end balance:
    // -12000 - 500000 = -512000. The postings on Jan1 + 5 and Jan1 + 10 fall after the end date.
    BeregnKontosaldi(s.mappe, QString(), -1, 0, Jan1 + 4, 0, t);
    EXPECT_EQ(kolonne(t, kaPrimo), (std::vector<qint64>(7, 0)));
    EXPECT_EQ(kolonne(t, kaUltimo), (std::vector<qint64>{-512000, 0, -512000, -512000, -100000, 0, -100000}));

    // The same table is passed again and must be refilled, with no rows or amounts left from the
    // first call.
    BeregnKontosaldi(s.mappe, QString(), 9, 0, Jan1 + 365, 0, t);
    EXPECT_EQ(kolonne(t, kaUltimo), (std::vector<qint64>{0, 200000, 200000, 200000, 0, 0, 0}));
}

TEST(AccountBalancesTest, IntermediateSumIsNotAddedToAnOuterSum) {
    test::TempEnvironment env;
    env.writeFile("data/kontoplan.dat",
                  "1000,A,Drift\r\n1500,S,Sum,,1000\r\n1600,B,Status\r\n1999,T,Sum,,1000\r\n");
    env.writeFile("data/1000.dat", postBytes({Jan1, 0, "a", 1000, 700, 0, 1}));
    env.writeFile("data/1600.dat", postBytes({Jan1, 0, "b", 1600, 50, 0, 2}));
    TKontoArray t;
    // Both postings lie on the end date itself, which is included. 1999 is 700 + 50 = 750; adding
    // the 700 of 1500 as well would give 1450.
    BeregnKontosaldi(env.dataFolder(), QString(), -1, 0, Jan1, 0, t);
    EXPECT_EQ(kolonne(t, kaUltimo), (std::vector<qint64>{700, 700, 50, 750}));
}

TEST(PostingFilesTest, ReadOverTheChartByAccountType) {
    SaetMedPoster s;
    struct Case {
        unsigned typer;
        int antal;
        qint64 debet, kredit;
    } cases[] = {
        {ktDrift, 3, 200000, -512000},
        {ktStatus, 2, 412000, -100000},
        {ktDrift | ktStatus | ktSum, 5, 612000, -612000},
    };
    // Credits are totalled as a negative number, and adding ktSum to the types brings no further
    // postings.
    for (const auto& c : cases) {
        TPosteringsListe liste;
        qint64 debet = 0, kredit = 0;
        EXPECT_EQ(LaesPosteringer(s.mappe, liste, c.typer, {0, 99999, 0, AlleId, AlleSager, {}}, debet, kredit), c.antal) << c.typer;
        EXPECT_EQ(static_cast<int>(liste.size()), c.antal);
        EXPECT_EQ(debet, c.debet) << c.typer;
        EXPECT_EQ(kredit, c.kredit) << c.typer;
    }
    TPosteringsListe liste;
    qint64 debet = 0, kredit = 0;
    LaesPosteringer(s.mappe, liste, ktDrift | ktStatus, {0, 99999, 0, AlleId, AlleSager, {}}, debet, kredit);
    // Nr is the seventh value given to postBytes, not the second: the posting on 1010 has 3 as its
    // second value but is found here as 4.
    std::vector<quint32> nr;
    for (const auto& p : liste)
        nr.push_back(p.Nr);
    EXPECT_EQ(nr, (std::vector<quint32>{1, 2, 4, 3, 5})); // chart order, file order within a file
}
