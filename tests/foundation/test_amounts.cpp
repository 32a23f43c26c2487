/*
 * Pins down how amounts and numbers are read from text, rounded, compared and written back in
 * Danish form. Amounts are whole numbers of øre in a qint64, while the functions ending in 4 use
 * ten-thousandths of a krone, so 12,50 is 1250 in one and 125000 in the other. Most tests run a
 * table of rows and print the input of a row that fails. The strict parsers raise ConversionError
 * or give nothing, the lenient ones fall back to 0, and the tests keep that difference fixed. The
 * last test ties parsing and formatting together over pseudo-random amounts.
 */
#include <gtest/gtest.h>

#include "foundation/amounts.h"
#include "foundation/errors.h"

#include <climits>
#include <limits>
#include <optional>

using namespace kvist;

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

// The unit of amount follows the function under test: øre for ParseAmount, ten-thousandths for
// ParseAmount4, a plain integer for the lenient readers.
struct AmountCase {
    const char* text;
    qint64 amount;
};

// A text and what a Try... parse gives for it; nothing where the text is refused.
struct TryCase {
    // Zero and nothing are different answers here: an empty amount is 0, a refused one is nullopt.
    const char* text;
    std::optional<qint64> value;
};

} // namespace

// Points are dropped as thousands separators unless one stands third from the end, so "1.5"
// becomes "15" but "12.50" becomes "12,50". Of several commas the last is kept. A minus counts
// only in front and only with something after it.
TEST(NormalizeDecimalTextTest, CleansSeparatorsAndNoise) {
    const TextCase cases[] = {
        {"1.234,56", "1234,56"},
        {"-1.234", "-1234"},
        {"kr 12,5", "12,5"},
        {"1.5", "15"},
        {"12.50", "12,50"},
        {"1,234,56", "1234,56"},
        {"-", ""},
        {"5-", "5"},
        {"-12.50", "-12,50"},
        {"1.234,56 kr", "1234,56"},
        {"", ""},
        {"-1.5", "-15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeDecimalText(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

// With two decimals the digits are simply read together: "1.234,56" is cleaned to "1234,56" and
// gives 123456. The last two rows are the exact ends of qint64; the lowest has no positive
// counterpart, so it cannot be read as a positive number and then negated.
TEST(ParseAmountTest, ReadsTextsWithTwoDecimals) {
    const AmountCase cases[] = {
        {"1.234,56", 123456},
        {"1234,56", 123456},
        {"1.234,56 kr", 123456},
        {"12,50", 1250},
        {"12,5", 125}, // the digits after the comma are taken as they stand
        {"", 0},
        {"kr", 0}, // nothing left after cleaning
        {"-", 0},
        {"0,00", 0},
        {"-0,50", -50},
        {"-1.234,56", -123456},
        {"1.234", 123400}, // a whole number is kroner
        {"12.50", 1250},   // a point third from the end is the decimal separator
        {"92.233.720.368.547.758,07", std::numeric_limits<qint64>::max()},
        {"-92.233.720.368.547.758,08", std::numeric_limits<qint64>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseAmount(QString::fromUtf8(c.text)), c.amount) << c.text;
}

// A lone "-" is cleaned away and counts as 0, but a comma survives the cleaning and without digits
// is an error. The first long row is one øre above the largest qint64; the last one overflows as a
// whole number. The exception is caught by hand because its message is checked as well.
TEST(ParseAmountTest, GarbageAndOverflowRaiseDanishConversionError) {
    const char* bad[] = {
        ",", "-,", "kr ,", "92.233.720.368.547.758,08", "100.000.000.000.000.000,00", "99999999999999999999"};
    for (const char* text : bad) {
        try {
            ParseAmount(QString::fromUtf8(text));
            ADD_FAILURE() << "no error for " << text;
        } catch (const ConversionError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("er ikke et gyldigt beløb"))) << text;
        }
    }
}

// Runs both parsers on each row, so they cannot drift apart: where one gives nothing the other
// must raise, and elsewhere the values must be equal.
TEST(TryParseAmountTest, GivesTheAmountOrNothingWhereParseAmountRaises) {
    const TryCase cases[] = {
        {"1.234,56", 123456},
        {"-0,50", -50},
        {"", 0},   // empty is no amount typed: zero
        {"kr", 0}, // nothing left after cleaning
        {"  1.250,00 ", 125000},
        {"92.233.720.368.547.758,07", std::numeric_limits<qint64>::max()},
        {",", std::nullopt},
        {"-,", std::nullopt},
        {"92.233.720.368.547.758,08", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TryParseAmount(text), c.value) << c.text;
        if (c.value)
            EXPECT_EQ(ParseAmount(text), *c.value) << c.text;
        else
            EXPECT_THROW(ParseAmount(text), ConversionError) << c.text;
    }
}

// Strict where the lenient readers below are not: thousands points, trailing letters and
// hexadecimal forms are refused rather than cleaned. Tabs and carriage returns count as blanks.
TEST(TryParseIntegerTest, ReadsAWholeDecimalNumberWithBlanksAroundOnly) {
    const TryCase cases[] = {
        {"12", 12},
        {" -7 ", -7},
        {"+3", 3},
        {"\t42\r", 42},
        {"0", 0},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"1.000", std::nullopt},
        {"1,5", std::nullopt},
        {"$1F", std::nullopt},
        {"0x10", std::nullopt},
        {"9223372036854775808", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TryParseInteger(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(TryParseIntegerTest, RangeIsInclusive) {
    EXPECT_EQ(TryParseInteger("1", 1, 10), 1);
    EXPECT_EQ(TryParseInteger("10", 1, 10), 10);
    EXPECT_EQ(TryParseInteger("0", 1, 10), std::nullopt);
    EXPECT_EQ(TryParseInteger("11", 1, 10), std::nullopt);
    // One above INT_MAX: it fits in a qint64, so it is the range and not the parsing that refuses
    // it.
    EXPECT_EQ(TryParseInteger("2147483648", INT_MIN, INT_MAX), std::nullopt);
}

// Covers the places where sign or padding could be lost: amounts below one krone, both signs, and
// both ends of qint64.
TEST(ParseAmountTest, RoundTripsEveryFormattedAmount) {
    const qint64 amounts[] = {0,
                              1,
                              -1,
                              99,
                              -99,
                              100,
                              123456,
                              -123456,
                              100000000000LL,
                              std::numeric_limits<qint64>::max(),
                              std::numeric_limits<qint64>::min()};
    for (qint64 a : amounts)
        EXPECT_EQ(ParseAmount(FormatAmount(a)), a) << a;
}

// Decimals are scaled by their real value, so "12,5" is 125000 here while ParseAmount reads it as
// 125. Unreadable text gives 0 instead of an error. Beyond four decimals a half goes to the even
// neighbour: 0,00015 is 1.5 units and gives 2, and 0,00025 is 2.5 units and also gives 2.
TEST(ParseAmount4Test, ReadsTypedAmountsInTenThousandths) {
    const AmountCase cases[] = {
        {"12,5", 125000},
        {"12,50", 125000},
        {"1.234", 12340000},
        {"abc", 0},
        {"", 0},
        {",", 0},
        {"-", 0},
        {"-0,5", -5000},
        {"0,00005", 0}, // half to even
        {"0,00015", 2},
        {"0,000151", 2},
        {"0,00025", 2},
        {"12.5", 1250000},
        {"1.234,5678", 12345678},
        {"kr 7", 70000},
        {"99999999999999999999", 0}, // too large: 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseAmount4(QString::fromUtf8(c.text)), c.amount) << c.text;
}

// For -50 the krone part is 0 and carries no sign of its own, so the minus must be written
// separately. Øre are padded to two digits, as in "0,05" for 5.
TEST(FormatAmountTest, DanishSeparatorsTwoDecimals) {
    const struct {
        qint64 amount;
        const char* text;
    } cases[] = {
        {0, "0,00"},
        {-50, "-0,50"},
        {5, "0,05"},
        {123456, "1.234,56"},
        {-123456, "-1.234,56"},
        {-1200, "-12,00"},
        {100000000, "1.000.000,00"},
        {std::numeric_limits<qint64>::max(), "92.233.720.368.547.758,07"},
        {std::numeric_limits<qint64>::min(), "-92.233.720.368.547.758,08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatAmount(c.amount), QString::fromUtf8(c.text)) << c.amount;
}

// 100 units make one øre. 125050 is 1250.5 øre and becomes 12,51, while 125049 stays at 12,50. A
// value that rounds to zero loses its minus: -49 gives "0,00", but -50 is half an øre and gives
// "-0,01".
TEST(FormatAmount4Test, RoundsHalfAwayToOere) {
    const struct {
        qint64 price;
        const char* text;
    } cases[] = {
        {125005, "12,50"},      {125050, "12,51"},   {125049, "12,50"},
        {-125050, "-12,51"},    {-125049, "-12,50"}, {125000, "12,50"},
        {12340000, "1.234,00"}, {-49, "0,00"},       {-50, "-0,01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatAmount4(c.price), QString::fromUtf8(c.text)) << c.price;
}

TEST(FormatAmount4Test, TypedCellIsReformatted) {
    EXPECT_EQ(FormatAmount4(ParseAmount4("12,5")), "12,50");
    EXPECT_EQ(FormatAmount4(ParseAmount4("1.234")), "1.234,00");
    // -0,505 is -5050 units or -50.5 øre, and the half goes away from zero to -51.
    EXPECT_EQ(FormatAmount4(ParseAmount4("-0,505")), "-0,51");
}

// A point before the øre and no thousands separators, with the same sign and padding rules as
// FormatAmount.
TEST(FormatAmountDotTest, ElectronicInvoiceForm) {
    const struct {
        qint64 amount;
        const char* text;
    } cases[] = {
        {-25, "-0.25"},
        {123456, "1234.56"},
        {-550, "-5.50"},
        {0, "0.00"},
        {-100, "-1.00"},
        {7, "0.07"},
        {std::numeric_limits<qint64>::min(), "-92233720368547758.08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatAmountDot(c.amount), QString::fromUtf8(c.text)) << c.amount;
}

// Characters that do not belong to a number are skipped, separators included, so "1.234,56" reads
// as 123456 and not as 1234. A leading $ means hexadecimal. Text without digits and numbers too
// large for qint64 give 0.
TEST(LenientIntegersTest, StrToInt64Lenient) {
    const AmountCase cases[] = {
        {"12 kr", 12},
        {"1.234", 1234},
        {"abc", 0},
        {"-5x", -5},
        {"", 0},
        {"x", 0},
        {"x5", 5},
        {"1.234,56", 123456},
        {"  42", 42},
        {"$FF", 255},
        {"99999999999999999999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToInt64Lenient(QString::fromUtf8(c.text)), c.amount) << c.text;
}

// Digits on both sides of a letter are joined, "12a3" to 123, but a 0x prefix is read as
// hexadecimal: "0x10" is 16, not 10.
TEST(LenientIntegersTest, StripToInt64) {
    const AmountCase cases[] = {
        {"12x", 12}, {"1.234", 1234}, {"a", 0}, {"12a3", 123}, {"", 0}, {"abc", 0}, {"0x10", 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripToInt64(QString::fromUtf8(c.text)), c.amount) << c.text;
}

TEST(LenientIntegersTest, CleanIntegerTextAndDigitHelpers) {
    EXPECT_EQ(CleanIntegerText("1234-5678"), "12345678");
    // Only a minus before the first digit is kept; the one between digits in the row above is
    // dropped.
    EXPECT_EQ(CleanIntegerText(" -12 34 "), "-1234");
    EXPECT_EQ(CleanIntegerText("abc"), "");
    // Leading zeros are removed, so a text whose only digit is 0 ends up empty.
    EXPECT_EQ(CifreSomTal("Konto 0"), "");
    EXPECT_EQ(CifreSomTal("nr. 0042"), "42");
    EXPECT_TRUE(KunCifre("0123"));
    EXPECT_FALSE(KunCifre(""));
    EXPECT_FALSE(KunCifre("12 3"));
    EXPECT_FALSE(KunCifre("-1"));
    // Compared as numbers, since as text "9" would come after "12". Text that is no number counts
    // as 0.
    EXPECT_EQ(StoersteTal("12", "9"), "12");
    EXPECT_EQ(StoersteTal("abc", "3"), "3");
    EXPECT_EQ(StoersteTal("abc", "x"), "0");
    // 24 digits do not fit in a qint64, yet the value must come back unchanged.
    EXPECT_EQ(StoersteTal("123456789012345678901234", "99"), "123456789012345678901234");
}

TEST(LenientIntegersTest, StrToFloatLenient) {
    EXPECT_DOUBLE_EQ(StrToFloatLenient("12.5"), 12.5);
    EXPECT_DOUBLE_EQ(StrToFloatLenient("12,5"), 12.5);
    EXPECT_DOUBLE_EQ(StrToFloatLenient("41632"), 41632);
    // The slash is taken as a decimal separator, not as a division.
    EXPECT_DOUBLE_EQ(StrToFloatLenient("-3/4"), -3.4);
    // Unlike the lenient integer readers, this one raises when there is no number to read.
    EXPECT_THROW(StrToFloatLenient("abc"), ConversionError);
    EXPECT_THROW(StrToFloatLenient(""), ConversionError);
}

// The halves in the table are exact in binary, so these rows test the rounding rule and not the
// precision of the literal. A result outside qint64 raises.
TEST(RoundingTest, RoundHalfAway) {
    const struct {
        long double value;
        qint64 result;
    } cases[] = {{2.5L, 3}, {-2.5L, -3}, {2.4999L, 2}, {-0.5L, -1}, {0.5L, 1}, {1250.5L, 1251}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfAway(c.value), c.result) << static_cast<double>(c.value);
    EXPECT_THROW(RoundHalfAway(1e30L), ConversionError);
}

// Only exact halves go to the even neighbour; -2.6 goes to the nearest whole number as usual.
TEST(RoundingTest, RoundHalfEven) {
    EXPECT_EQ(RoundHalfEven(2.5L), 2);
    EXPECT_EQ(RoundHalfEven(3.5L), 4);
    EXPECT_EQ(RoundHalfEven(-2.5L), -2);
    EXPECT_EQ(RoundHalfEven(-2.6L), -3);
}

// 125 lies midway between 100 and 150 and goes to 100, while 126 goes to 150. A step of 0 returns
// the value unchanged instead of dividing by it.
TEST(RoundingTest, RoundToMultiple) {
    const struct {
        qint64 value, step, result;
    } cases[] = {
        {130, 50, 150}, {125, 50, 100},   {-80, 50, -50},    {126, 50, 150},    {0, 50, 0},
        {77, 0, 77},    {-125, 50, -100}, {1049, 100, 1000}, {1051, 100, 1100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToMultiple(c.value, c.step), c.result) << c.value << "/" << c.step;
    // The largest qint64 ends in 807, so rounding up to the next thousand would pass the limit.
    EXPECT_THROW(RoundToMultiple(std::numeric_limits<qint64>::max(), 1000), ConversionError);
}

// n is the number of steps per whole: 2.3 in quarters lies between 2.25 and 2.5, and up picks the
// end. A value on a step belongs to the interval below it, so 2.5 in halves gives 2.0 or 2.5, but
// a whole number starts the first interval, so 2.0 in quarters gives 2.0 or 2.25. With n 0 the
// fraction is cut off toward zero, whatever up says.
TEST(RoundingTest, RoundToFraction) {
    const struct {
        double x;
        int n;
        bool up;
        double result;
    } cases[] = {
        {2.0, 4, false, 2.0}, {2.0, 4, true, 2.25}, {2.3, 4, false, 2.25}, {2.3, 4, true, 2.5},
        {2.5, 2, false, 2.0}, {2.5, 2, true, 2.5},  {2.7, 0, true, 2.0},   {-2.7, 0, false, -2.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundToFraction(c.x, c.n, c.up), c.result) << c.x;
}

TEST(FormattingTest, SmallHelpers) {
    EXPECT_EQ(FormatThousands(1234567), "1.234.567");
    EXPECT_EQ(FormatThousands(-1000), "-1.000");
    EXPECT_EQ(FormatThousands(999), "999");
    EXPECT_EQ(FloatToDotText(2.0 / 10), "0.2");
    EXPECT_EQ(FloatToDotText(41632.5), "41632.5");
    // Fifteen significant digits with a decimal comma; very large values switch to an exponent.
    EXPECT_EQ(FloatToStr(1.0 / 3), "0,333333333333333");
    EXPECT_EQ(FloatToStr(1e20), "1E20");
    EXPECT_EQ(FloatToStr(-0.25), "-0,25");
    EXPECT_EQ(TalMedNuller(42, 5), "00042");
    // The width is a minimum: a longer number is not cut.
    EXPECT_EQ(TalMedNuller(123456, 3), "123456");
    EXPECT_EQ(SkiftFortegn("-12,00"), "12,00");
    EXPECT_EQ(SkiftFortegn("12,00"), "-12,00");
    EXPECT_EQ(SkiftFortegn(""), "");
    EXPECT_EQ(AdskilOere("12,50"), "12  50");
    // Two blanks replace the comma and extra decimals are cut, not rounded; rounding would give
    // 57.
    EXPECT_EQ(AdskilOere("1.234,567"), "1.234  56");
    EXPECT_EQ(AdskilOere("12"), "12");
}

// The margin in percent of the first amount: (10000 - 7500) / 10000 = 25 %. A first amount of 0
// gives 0 instead of a division by zero.
TEST(FormattingTest, Daekningsgrad) {
    EXPECT_DOUBLE_EQ(Daekningsgrad(10000, 7500), 25.0);
    EXPECT_DOUBLE_EQ(Daekningsgrad(0, 7500), 0.0);
    EXPECT_EQ(DaekningsgradTekst(10000, 7500), "25,0");
    EXPECT_EQ(DaekningsgradTekst(0, 1), "0,0");
    EXPECT_EQ(DaekningsgradTekst(300, 200), "33,3");
    EXPECT_EQ(DaekningsgradTekst(400, 351), "12,3"); // 12,25 rounds half away
}

// Hours run on past 24, so -90000 seconds is -25:00. Without the seconds part the rest is cut: -90
// seconds is one whole minute, and the sign stays although the hours are 0.
TEST(FormattingTest, FormatSecondsAndByteSize) {
    EXPECT_EQ(FormatSeconds(5400, false), "01:30");
    EXPECT_EQ(FormatSeconds(-90000, false), "-25:00");
    EXPECT_EQ(FormatSeconds(3725, true), "01:02:05");
    EXPECT_EQ(FormatSeconds(-90, false), "-00:01");
    EXPECT_EQ(FormatSeconds(360000, false), "100:00");
    // The larger unit starts only above its limit: exactly 1048576 bytes is still written in KB,
    // and one byte more becomes MB.
    EXPECT_EQ(FormatByteSize(1048576, false), "1.024,0 KB");
    EXPECT_EQ(FormatByteSize(1048577, false), "1,0 MB");
    EXPECT_EQ(FormatByteSize(1073741825, false), "1,0 GB");
    EXPECT_EQ(FormatByteSize(2048, true), "2,0 KB (2.048 bytes)");
}

TEST(CompareTest, CleanNumberForCompare) {
    const TextCase cases[] = {
        {"1.234,56", "1234,56"},
        {"1.234.567", "1234567"},
        {"12,5", "12,5"},
        {"-1.000,00", "-1000,00"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanNumberForCompare(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected))
            << c.input;
}

// Texts without a number compare as equal, so "x" and "y" give 0.
TEST(CompareTest, IntegerAndNumberTexts) {
    EXPECT_EQ(CompareIntegerText("", "5"), -1);
    EXPECT_EQ(CompareIntegerText("5", ""), 1);
    EXPECT_EQ(CompareIntegerText("x", "y"), 0);
    EXPECT_EQ(CompareIntegerText("5", "5"), 0);
    EXPECT_LT(CompareIntegerText("4", "5"), 0);
    // Debtor numbers beyond the signed 32-bit range still sort by value.
    EXPECT_GT(CompareIntegerText("3112999999", "100000"), 0);
    // One number lies below and the other above the 32-bit range.
    EXPECT_LT(CompareIntegerText("-3000000000", "3000000000"), 0);
    // By value, not by character: as plain text "1.000,00" would sort before "999,99".
    EXPECT_EQ(CompareNumberText("1.000,00", "999,99"), 1);
    EXPECT_EQ(CompareNumberText("", "0,00"), 0);
    EXPECT_EQ(CompareNumberText("-5,00", "1.234.567"), -1);
    // Here text that is no number raises, where CompareIntegerText accepts it; only an empty text
    // counts as zero.
    EXPECT_THROW(CompareNumberText("abc", "1"), ConversionError);
}

// The fixed seed gives the same 20000 amounts in each run, so a failure can be repeated. ASSERT
// stops at the first bad amount instead of reporting thousands.
TEST(AmountTextsTest, RandomAmountsRoundTrip) {
    quint64 seed = 42;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // Shifting right by 0 to 59 bits keeps the sign and spreads the amounts from a few øre to
        // nearly the whole range.
        const qint64 amount = static_cast<qint64>(seed) >> (seed % 60); // all magnitudes
        const QString text = FormatAmount(amount);
        ASSERT_EQ(ParseAmount(text), amount) << text.toStdString();
        // The limit is the largest qint64 divided by 10000, so amount * 100 below fits with room
        // to spare.
        if (amount > -922337203685477LL && amount < 922337203685477LL) {
            // A formatted amount typed back into a grid cell keeps its value.
            ASSERT_EQ(ParseAmount4(text), amount * 100) << text.toStdString();
            ASSERT_EQ(FormatAmount4(ParseAmount4(text)), text);
        }
        // Without separators both forms must leave the same sign and digits. The text is copied
        // first because remove changes the string it is called on.
        ASSERT_EQ(FormatAmountDot(amount).remove(u'.'), QString(text).remove(u'.').remove(u','));
    }
}
