/*
 * Checks Danish holidays, calendar periods and bit masks against fixed tables of answers. A date
 * is a double with the day in its whole part and the time of day in its fraction, so results are
 * compared exactly and adding a fraction gives a later hour of the same day. The tests share no
 * state, and the table loops print the date or year of a failing row.
 */
#include <gtest/gtest.h>

#include "foundation/calendar.h"
#include "foundation/dates.h"

using namespace kvist;

TEST(CalendarTest, EasterSundayKnownYears) {
    // The rows reach both ends of the Gregorian Easter: 22 March (1818, 2285) is the earliest
    // possible date and 25 April (2038) the latest.
    const struct {
        int year, month, day;
    } cases[] = {{2013, 3, 31}, {2014, 4, 20}, {2038, 4, 25}, {2000, 4, 23}, {2008, 3, 23},
                 {2019, 4, 21}, {2024, 3, 31}, {2025, 4, 20}, {1818, 3, 22}, {2285, 3, 22}};
    for (const auto& c : cases)
        EXPECT_EQ(EasterSunday(c.year), EncodeDate(c.year, c.month, c.day)) << c.year;
}

TEST(CalendarTest, DanishHolidays) {
    const struct {
        int year, month, day;
        bool holiday;
    } cases[] = {
        {2013, 3, 29, true}, // Good Friday
        {2013, 3, 24, true}, // Palm Sunday
        {2013, 3, 28, true}, // Maundy Thursday
        {2013, 4, 1, true},  // Easter Monday
        {2013, 4, 26, true}, // Store Bededag
        {2013, 5, 9, true},  // Ascension Day
        {2013, 5, 19, true}, // Whit Sunday
        {2013, 5, 20, true}, // Whit Monday
        {2013, 1, 1, true},    {2013, 12, 25, true}, {2013, 12, 26, true},
        {2013, 5, 1, false},   {2013, 6, 5, false},  {2013, 12, 24, false},
        {2013, 12, 31, false}, {2023, 5, 5, true}, // the last Store Bededag
        {2024, 4, 26, false},                      // no longer a holiday from 2024
        {2025, 5, 16, false},  {2024, 5, 9, true}, // Ascension Day 2024
    };
    // The movable days are counted from Easter, 31 March in 2013: Good Friday is 2 days before it,
    // Store Bededag 26 after, Ascension Day 39 and Whit Monday 50. The rows for 26 April 2024 and
    // 16 May 2025 are also Easter plus 26, so they catch a rule that forgets the last year.
    for (const auto& c : cases)
        EXPECT_EQ(IsHoliday(EncodeDate(c.year, c.month, c.day)), c.holiday)
            << c.day << "-" << c.month << "-" << c.year;
    EXPECT_TRUE(IsHoliday(EncodeDate(2013, 3, 29) + 0.75)); // the time of day is ignored
}

TEST(CalendarTest, MonthsQuartersHalfYears) {
    EXPECT_EQ(DaysInMonthOf(EncodeDate(2012, 2, 10)), 29);
    EXPECT_EQ(DaysInMonthOf(EncodeDate(2013, 2, 10)), 28);
    // The 0.3 must not survive into the result, or it would be 07:12 on 1 May and differ from the
    // plain date.
    EXPECT_EQ(FirstDayOfMonth(EncodeDate(2013, 5, 17) + 0.3), EncodeDate(2013, 5, 1));
    EXPECT_EQ(LastDayOfMonth(EncodeDate(2013, 5, 17) + 0.3), EncodeDate(2013, 5, 31));
    EXPECT_EQ(QuarterOf(EncodeDate(2013, 3, 31)), 1);
    EXPECT_EQ(QuarterOf(EncodeDate(2013, 4, 1)), 2);
    EXPECT_EQ(QuarterOf(EncodeDate(2013, 12, 1)), 4);
    EXPECT_EQ(FirstDayOfQuarter(3, 2013), EncodeDate(2013, 7, 1));
    EXPECT_EQ(LastDayOfQuarter(1, 2012), EncodeDate(2012, 3, 31));
    EXPECT_EQ(HalfYearOf(EncodeDate(2013, 6, 30)), 1);
    EXPECT_EQ(HalfYearOf(EncodeDate(2013, 7, 1)), 2);
    EXPECT_EQ(FirstDayOfHalfYear(2, 2013), EncodeDate(2013, 7, 1));
    EXPECT_EQ(LastDayOfHalfYear(2, 2013), EncodeDate(2013, 12, 31));
}

TEST(CalendarTest, BeregnPeriode) {
    // A number picks the latest such period begun by the reference date, ended or not. From 15
    // March 2014 quarter 4 lies in 2013 but quarter 1 is the current one; from 1 March 2012 month
    // 3 is that same March.
    const struct {
        PeriodeArt art;
        int nummer;
        double reference, fra, til;
    } cases[] = {
        {PeriodeArt::Kvartal, 4, EncodeDate(2014, 3, 15), EncodeDate(2013, 10, 1), EncodeDate(2013, 12, 31)},
        {PeriodeArt::Kvartal, 1, EncodeDate(2014, 3, 15), EncodeDate(2014, 1, 1), EncodeDate(2014, 3, 31)},
        {PeriodeArt::Maaned, 2, EncodeDate(2012, 3, 1), EncodeDate(2012, 2, 1), EncodeDate(2012, 2, 29)},
        {PeriodeArt::Maaned, 3, EncodeDate(2012, 3, 1), EncodeDate(2012, 3, 1), EncodeDate(2012, 3, 31)},
        {PeriodeArt::Halvaar, 2, EncodeDate(2014, 3, 15), EncodeDate(2013, 7, 1), EncodeDate(2013, 12, 31)},
        {PeriodeArt::Halvaar, 1, EncodeDate(2014, 3, 15), EncodeDate(2014, 1, 1), EncodeDate(2014, 6, 30)},
    };
    for (const auto& c : cases) {
        const Periode p = BeregnPeriode(c.art, c.nummer, c.reference);
        EXPECT_EQ(p.fra, c.fra) << DateToStr(c.fra).toStdString();
        EXPECT_EQ(p.til, c.til) << DateToStr(c.til).toStdString();
    }
}

TEST(BitFlagsTest, LowThirtyTwoBitsOnly) {
    // Bit numbers wrap at 32: 33 reads bit 1, and 40 below sets bit 8, which is 0x100.
    EXPECT_TRUE(IsBitSet(33, 0b10));
    EXPECT_TRUE(IsBitSet(1, 0b10));
    EXPECT_FALSE(IsBitSet(32, 0b10));
    EXPECT_FALSE(IsBitSet(3, qint64(1) << 35)); // the high half is never looked at
    EXPECT_EQ(SetBit(40, 0), 0x100);
    EXPECT_EQ(SetBit(0, qint64(1) << 40), (qint64(1) << 40) | 1);
    // ClearBit gives back the low half alone, so bit 40 is gone, whereas SetBit above keeps it.
    EXPECT_EQ(ClearBit(1, (qint64(1) << 40) | 0b111), 0b101);
    EXPECT_EQ(ClearBit(31, 0xFFFFFFFFLL), 0x7FFFFFFFLL);
    EXPECT_EQ(SetBit(31, 0), 0x80000000LL);
}
