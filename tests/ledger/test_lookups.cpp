/*
 * Checks the VAT and account lookups on small tables built in memory. The VAT cases set up rows of
 * code, rate and start date, ask for the rate on a date, and let the calculation turn an amount
 * into its VAT, which has the opposite sign of the amount. Rates are whole numbers with 10000 to
 * the percent, so 25 % is 250000, and amounts are in øre. While VAT is on, an unknown code or a
 * date before the first rate ends in an exception.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "common/record_fixtures.h"
#include "foundation/errors.h"
#include "foundation/tables.h"
#include "ledger/lookups.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

// Day number counted from 30 December 1899, so 1 January 2010 is 40179. It is a double because a
// fraction is the time of day: adding 0.75 gives 18:00 on the same date.
double serial(int y, int m, int d) {
    return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}

// One code with rates from 1 January 2010 (25 %) and 1 January 2030 (26 %), in either order.
Momskoder datedeSatser(bool omvendt) {
    Momskoder m;
    m.linjer = {test::Momslinje("U25", "25", serial(2010, 1, 1)),
                test::Momslinje("U25", "26", serial(2030, 1, 1))};
    // With the rows swapped the newer rate stands first, so a lookup that merely took the first or
    // the last matching row would fail in one of the two orders.
    if (omvendt) std::swap(m.linjer[0], m.linjer[1]);
    return m;
}

} // namespace

TEST(MomssatsTest, RateValidOnDateWhicheverRowComesFirst) {
    for (bool omvendt : {false, true}) {
        const Momskoder m = datedeSatser(omvendt);
        EXPECT_EQ(MomssatsForKode(m, false, "U25", serial(2020, 6, 1)), 250000) << omvendt;
        EXPECT_EQ(MomssatsForKode(m, false, "U25", serial(2030, 6, 1)), 260000) << omvendt;
        // The day a new rate starts it applies; the day before the old one does.
        EXPECT_EQ(MomssatsForKode(m, false, "U25", serial(2030, 1, 1)), 260000) << omvendt;
        // 18:00 on the last day of the old rate. Rounding to the nearest day would make it 1
        // January 2030 and give 260000.
        EXPECT_EQ(MomssatsForKode(m, false, "U25", serial(2029, 12, 31) + 0.75), 250000) << omvendt;
    }
}

TEST(MomssatsTest, MissingRateIsAnErrorEveryTime) {
    const Momskoder m = datedeSatser(false);
    // Before the first rate: the date message, every time (no once-per-run silence).
    for (int gang = 0; gang < 2; ++gang) {
        try {
            MomssatsForKode(m, false, "U25", serial(2009, 6, 1));
            FAIL() << "expected MomssatsFejl";
        } catch (const MomssatsFejl& e) {
            EXPECT_TRUE(
                e.message().startsWith("Momskoden \"U25\", som er anvendt i kassekladden, omfatter ikke "
                                       "posteringsdatoen "))
                << e.message().toStdString();
        }
    }
    try {
        MomssatsForKode(m, false, "X99", serial(2020, 1, 1));
        FAIL() << "expected MomssatsFejl";
    } catch (const MomssatsFejl& e) {
        EXPECT_TRUE(e.message().startsWith("Den anvendte momskode \"X99\" peger ikke på en momskonto.\r"));
    }
    // Through BeregnMoms the error reaches the caller instead of a silent 0.
    EXPECT_THROW(BeregnMoms(m, false, "X99", false, serial(2020, 1, 1), -12500), MomssatsFejl);
}

TEST(MomssatsTest, RowWithoutDateCountsButNeverGivesRate) {
    Momskoder m;
    m.linjer = {test::Momslinje("U25", "25", 0)};
    // The start date is 0 but marked as absent. Read as a real date, 0 would be 30 December 1899,
    // and the 25 % would wrongly apply in 2020.
    m.linjer[0].harStartdato = false;
    EXPECT_THROW(MomssatsForKode(m, false, "U25", serial(2020, 1, 1)), MomssatsFejl);
    m.linjer.push_back(test::Momslinje("U25", "12,5", serial(2019, 1, 1)));
    EXPECT_EQ(MomssatsForKode(m, false, "U25", serial(2020, 1, 1)), 125000);
}

TEST(MomssatsTest, EqualStartDatesFirstRowWins) {
    Momskoder m;
    m.linjer = {test::Momslinje("U25", "25", serial(2010, 1, 1)),
                test::Momslinje("U25", "30", serial(2010, 1, 1))};
    // A later row takes over only if it starts later; on a tie the 25 % of the first row stays.
    EXPECT_EQ(MomssatsForKode(m, false, "U25", serial(2011, 1, 1)), 250000);
}

TEST(MomssatsTest, NoVatOrEmptyCodeGivesZeroSilently) {
    const Momskoder m = datedeSatser(false);
    EXPECT_EQ(MomssatsForKode(m, true, "U25", serial(2020, 1, 1)), 0);
    // With VAT switched off neither the unknown code nor the early date may throw, though both are
    // errors when it is on.
    EXPECT_EQ(MomssatsForKode(m, true, "findes ikke", serial(2000, 1, 1)), 0);
    EXPECT_EQ(MomssatsForKode(m, false, "", serial(2020, 1, 1)), 0);
    EXPECT_EQ(BeregnMoms(m, false, "", false, serial(2020, 1, 1), -12500), 0);
}

// Every lookup of a code follows one case rule: "u25" finds the rows of "U25", both for the rate
// and for the account, type and side.
TEST(MomssatsTest, OneCaseRuleForEveryCodeLookup) {
    Momskoder m;
    // One code is stored in capitals, the other in small letters, and both are asked for in the
    // opposite case.
    m.linjer = {test::Momslinje("U25", "25", serial(2010, 1, 1), "66100", "S", "0"),
                test::Momslinje("eu25", "25", serial(2010, 1, 1), "66300", "K", "1")};
    EXPECT_EQ(MomssatsForKode(m, false, "u25", serial(2020, 1, 1)), 250000);
    EXPECT_EQ(MomskontoForKodeSvar(m, "u25", [](qint64) { return true; }).konto, 66100);
    EXPECT_TRUE(ErSalgsmomskode(m, "u25"));
    EXPECT_TRUE(ErKoebsmomskode(m, "EU25"));
    EXPECT_TRUE(ErMomsAfKoebIUdlandet(m, "EU25"));
    EXPECT_FALSE(ErMomsAfKoebIUdlandet(m, "U25"));
    // VAT on top of the amount: 12500 * 25 / 100 = 3125. Taken as included, it would be 2500.
    EXPECT_EQ(BeregnMoms(m, false, "EU25", true, serial(2020, 1, 1), -12500), 3125);
}

TEST(MomskontoTest, UnknownCodeOrAccountGivesMessageAndZero) {
    Momskoder m;
    m.linjer = {test::Momslinje("U25", "25", serial(2010, 1, 1), "66100", "S", "0"),
                test::Momslinje("I25", "25", serial(2010, 1, 1), "x", "K", "0")};
    const auto findes = [](qint64 k) { return k == 66100; };
    EXPECT_EQ(MomskontoForKodeSvar(m, "U25", findes).konto, 66100);
    const MomskontoSvar ukendt = MomskontoForKodeSvar(m, "Z", findes);
    EXPECT_EQ(ukendt.konto, 0);
    EXPECT_TRUE(ukendt.fejl.startsWith("Den anvendte momskode \"Z\" peger ikke på en momskonto."));
    const MomskontoSvar udenKonto = MomskontoForKodeSvar(m, "U25", [](qint64) { return false; });
    EXPECT_EQ(udenKonto.fejl,
              QStringLiteral("Kontoen 66100, som er angivet under momskoden U25 i din momsopsætning, "
                             "findes ikke i kontoplanen."));
    // An account text that is no number throws instead of filling in fejl, so a caller has to be
    // ready for both.
    EXPECT_THROW(MomskontoForKodeSvar(m, "I25", findes), ConversionError);
    EXPECT_TRUE(ErMomskonto(m, 66100));
    EXPECT_FALSE(ErMomskonto(m, 66200));
}

TEST(BeregnMomsTest, RoundsHalfAwayFromZero) {
    // VAT included in the amount is -beloeb * sats / (1000000 + sats), and on top of it -beloeb *
    // sats / 1000000. For -3 at 25 % the first gives 0,6, which rounds to 1; for -2 the second
    // gives exactly 0,5, also 1.
    struct Case {
        qint64 beloeb;
        qint64 sats;
        bool paaTop;
        qint64 moms;
    } cases[] = {
        {0, 250000, false, 0},
        {-1, 250000, false, 0}, // 0,2
        {-2, 250000, false, 0},
        {-3, 250000, false, 1}, // 0,4 and 0,6
        {3, 250000, false, -1},
        {-12500, 250000, false, 2500}, // -125,00 kr. holds 25,00 kr.
        {12500, 250000, false, -2500},
        {-12500, 250000, true, 3125}, // on top: 31,25 kr.
        {-2, 250000, true, 1},
        {2, 250000, true, -1}, // 0,5 away from zero both ways
        {-10, 125000, false, 1},
        {-1000, 0, false, 0},                               // 12,5 %: 1,111; a zero rate
        {-999999999999999, 250000, false, 200000000000000}, // large amounts stay exact
        {-100, -1000000, false, 0},                         // a -100 % rate cannot divide
    };
    // The large amount times its rate is about 2,5 * 10^20, more than 64 bits hold, so a plain
    // qint64 product would overflow. At -100 % the divisor 1000000 - 1000000 is 0, and the answer
    // must still be 0.
    for (const auto& c : cases)
        EXPECT_EQ(BeregnMomsAfSats(c.sats, c.paaTop, c.beloeb), c.moms)
            << c.beloeb << " " << c.sats << " " << c.paaTop;
}

TEST(BeregnMomsTest, RateChangeOnDate) {
    const Momskoder m = datedeSatser(false);
    EXPECT_EQ(BeregnMoms(m, false, "U25", false, serial(2029, 12, 31), -12500), 2500);
    // 26 %: 12500 * 26 / 126 = 2579,37 -> 2579
    EXPECT_EQ(BeregnMoms(m, false, "U25", false, serial(2030, 1, 1), -12500), 2579);
    EXPECT_EQ(BeregnMoms(m, false, "U25", false, serial(2030, 1, 1), 12500), -2579);
}

TEST(KontoopslagTest, NamesAndSpecialAccounts) {
    const QStringList navne{"1010=Salg", "5810=Bank", "58000=Kasse"};
    EXPECT_EQ(KontoNavn(navne, 5810), QStringLiteral("Bank"));
    EXPECT_EQ(KontoNavn(navne, 581), QString());  // a prefix of another number is no match
    EXPECT_EQ(KontoNavn(navne, 9999), QString()); // e.g. a Sum account: not in the list
    EXPECT_TRUE(KontoFindes(navne, 58000));
    EXPECT_FALSE(KontoFindesTekst(navne, "5800"));

    RegnskabsEgenskaber e;
    e.AfstemKonti = {{"Bank", "5810"}, {"Debitorer", "5600"}, {"Skæv", "x"}};
    e.DebitorKonti = {{"debitorer", "5600"}};
    e.KreditorKonti = {{"Kreditorer", "6800"}};
    e.AfgiftKonti = {{"Elafgift", "7010"}};
    EXPECT_TRUE(ErAfstemningskonto(e, 5810));
    EXPECT_TRUE(ErDebitorsamlekonto(e, 5600));
    EXPECT_FALSE(ErKreditorsamlekonto(e, 5600));
    EXPECT_TRUE(ErAfgiftskonto(e, 7010));
    EXPECT_TRUE(AfstemningskontoErSamlekonto(e)); // "Debitorer" is also a collective account's name
    EXPECT_EQ(AfstemningskontoNummer(e, "BANK"), 5810);
    // x is no account number and gives 0, the same answer as for an unknown name.
    EXPECT_EQ(AfstemningskontoNummer(e, "Skæv"), 0);
    EXPECT_EQ(AfstemningskontoNummer(e, "Ukendt"), 0);
    EXPECT_EQ(AfstemningskontoNavn(e, "5810"), QStringLiteral("Bank"));
    EXPECT_EQ(AfstemningskontoNavn(e, "05810"), QString()); // number text compared exactly
}
