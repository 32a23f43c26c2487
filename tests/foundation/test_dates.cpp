#include <gtest/gtest.h>

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"

using namespace kvist;

namespace {

// Fixes "now" for the two-digit year window and two-part dates.
class FixedNowTest : public ::testing::Test {
protected:
    void SetUp() override { setNowForTests(EncodeDate(2026, 6, 1) + 0.5); }
    void TearDown() override { setNowForTests(std::nullopt); }
};

struct CompleteCase {
    const char* typed;
    bool ok;
    const char* result;
};

} // namespace

TEST(DaySerialTest, DayZeroAndKnownDates) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_EQ(EncodeDate(2013, 12, 24), 41632);
    EXPECT_EQ(EncodeDate(1899, 12, 29), -1);
    EXPECT_EQ(DateToStr(41632), "24-12-2013");
    EXPECT_EQ(DateToStr(41632.99), "24-12-2013");
    EXPECT_EQ(SerialToQDate(41632), QDate(2013, 12, 24));
    EXPECT_EQ(QDateToSerial(QDate(2013, 12, 24)), 41632);
    EXPECT_THROW(EncodeDate(2013, 2, 29), ConversionError);
    int h, m, s, ms;
    DecodeTime(41632.75, h, m, s, ms);
    EXPECT_EQ(h, 18);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(DateTimeToStr(41632.75), "24-12-2013 18:00:00");
    EXPECT_EQ(DateTimeToStr(41632), "24-12-2013");
}

TEST_F(FixedNowTest, StrToDateReadsDanishShortDates) {
    const struct {
        const char* text;
        double date; // -1: not a date
    } cases[] = {
        {"24-12-2013", 41632},
        {"24-12-13", 41632},
        {"1-1-2000", 36526},
        {" 24-12-2013 ", 41632},
        {"24-12", EncodeDate(2026, 12, 24)},
        {"24.12.2013", -1},
        {"31-11-2013", -1},
        {"", -1},
        {"24-12-2013x", -1},
        {"24-12-80", EncodeDate(1980, 12, 24)},
    };
    for (const auto& c : cases) {
        double d = -1;
        const bool ok = TryStrToDate(QString::fromUtf8(c.text), d);
        EXPECT_EQ(ok, c.date >= 0) << c.text;
        if (ok) { EXPECT_EQ(d, c.date) << c.text; }
    }
    EXPECT_THROW(StrToDate("xyz"), ConversionError);
}

TEST_F(FixedNowTest, CompleteDateTextWithReference15December2013) {
    const double reference = EncodeDate(2013, 12, 15);
    const CompleteCase cases[] = {
        {"5", true, "05-12-2013"},
        {"2412", true, "24-12-2013"},
        {"24-12", true, "24-12-2013"},
        {"24.12", true, "24-12-2013"},
        {"24-12-", true, "24-12-2013"},
        {"2013-12-24", true, "24-12-2013"},
        {"2013-12-5", true, "05-12-2013"},
        {"24-12-13", true, "24-12-2013"},
        {"241213", true, "24-12-2013"},
        {"24122013", true, "24-12-2013"},
        {"1-1-2014", true, "01-01-2014"},
        {"xyz", false, "xyz"},
        {"", false, ""},
        {"0", false, "0"},
        {"32-12", false, "32-12"},
        {"512", false, "512"},
    };
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(c.typed);
        EXPECT_EQ(CompleteDateText(text, reference), c.ok) << c.typed;
        EXPECT_EQ(text, QString::fromUtf8(c.result)) << c.typed;
    }
}

TEST_F(FixedNowTest, CompleteDateTextDayMissingInReferenceMonth) {
    QString text = "31";
    EXPECT_FALSE(CompleteDateText(text, EncodeDate(2013, 11, 15)));
    EXPECT_EQ(text, "31");
    text = "29";
    EXPECT_TRUE(CompleteDateText(text, EncodeDate(2012, 2, 1)));
    EXPECT_EQ(text, "29-02-2012");
}

TEST(CompleteTimeTextTest, CompletesAndFallsBack) {
    const struct {
        const char* typed;
        bool withSeconds;
        double fallback;
        bool ok;
        const char* result;
    } cases[] = {
        {"930", false, 0, true, "9:30"},       {"1230", false, 0, true, "12:30"},
        {"123456", true, 0, true, "12:34:56"}, {"9.5", false, 0, true, "9:05"},
        {"9", false, 0, true, "9:00"},         {"2561", false, 0, false, "2561"},
        {"2561", false, 0.5, false, "12:00"},  {"abc", true, 0.75, false, "18:00:00"},
        {"", false, 0.5, false, ""},           {"08:15", true, 0, true, "8:15:00"},
    };
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(c.typed);
        EXPECT_EQ(CompleteTimeText(text, c.withSeconds, c.fallback), c.ok) << c.typed;
        EXPECT_EQ(text, QString::fromUtf8(c.result)) << c.typed;
    }
}

TEST_F(FixedNowTest, SerialTextConversions) {
    EXPECT_EQ(DateTextToSerial("24-12-2013"), "41632");
    EXPECT_EQ(DateTextToSerial("nej"), "");
    EXPECT_EQ(SerialToDateText("41632"), "24-12-2013");
    EXPECT_EQ(SerialToDateText("41632,5"), "24-12-2013");
    EXPECT_EQ(SerialToDateText("41632.5"), "24-12-2013");
    EXPECT_EQ(SerialToDateText("abc"), "");
    EXPECT_EQ(DateTimeTextToSerial("24-12-2013 12:00"), "41632,5");
    EXPECT_EQ(DateTimeTextToSerial("24-12-2013"), "41632");
    EXPECT_EQ(DateTimeTextToSerial("24-13-2013"), "");
    EXPECT_EQ(SerialToDateTimeText("", true), "");
    EXPECT_EQ(SerialToDateTimeText("41632,5", true), "24-12-2013 12:00");
    EXPECT_EQ(SerialToDateTimeText("41632,25", false), "24-12-2013 06:00:00");
    EXPECT_EQ(SerialToDateTimeText("x", false), "");
    // Round trip of a date through its stored text.
    EXPECT_EQ(SerialToDateText(DateTextToSerial("01-03-2024")), "01-03-2024");
}

TEST(DateHelpersTest, FormatsAndParts) {
    const double d = EncodeDate(2013, 3, 5) + EncodeTime(9, 5, 0);
    EXPECT_EQ(FormatDateTimeText(d, true), "05-03-2013 9:05");
    EXPECT_EQ(FormatDateTimeText(d, false), "05-03-2013 09:05:00");
    EXPECT_EQ(FormatHourMinute(d), "9:05");
    EXPECT_EQ(TwoDigitText(7), "07");
    EXPECT_EQ(TwoDigitText(12), "12");
    EXPECT_EQ(DateToDigits(d, true), "20130305");
    EXPECT_EQ(DateToDigits(d, false), "05032013");
}

TEST(DateHelpersTest, HoursBetween) {
    const double day = EncodeDate(2013, 3, 5);
    EXPECT_DOUBLE_EQ(HoursBetween(day + EncodeTime(8, 0, 0), day + EncodeTime(9, 30, 0)), 1.5);
    EXPECT_DOUBLE_EQ(HoursBetween(day + EncodeTime(8, 0, 0), day + EncodeTime(8, 20, 0)), 0.33);
    EXPECT_DOUBLE_EQ(HoursBetween(day, day + EncodeTime(0, 0, 18)), 0.01); // half a hundredth rounds up
    EXPECT_DOUBLE_EQ(HoursBetween(day, day + 1), 24.0);
    EXPECT_DOUBLE_EQ(HoursBetween(day + 1, day), -1.0);
}

TEST_F(FixedNowTest, XmlDatoTilDatoAndSammeTidspunkt) {
    EXPECT_EQ(XmlDatoTilDato("2013-12-24"), "24/12/2013");
    EXPECT_EQ(XmlDatoTilDato("2013-02-30"), "");
    EXPECT_EQ(XmlDatoTilDato("2013-12"), "");
    EXPECT_EQ(XmlDatoTilDato("2013-12-24-1"), "");
    EXPECT_EQ(XmlDatoTilDato("2013-1x-24"), "");
    const double t = EncodeDate(2013, 12, 24) + EncodeTime(10, 15, 30);
    EXPECT_TRUE(SammeTidspunkt(FloatToStr(t), t));
    EXPECT_FALSE(SammeTidspunkt(FloatToStr(t), t + EncodeTime(0, 0, 1)));
    EXPECT_FALSE(SammeTidspunkt("ikke et tal", t));
}

TEST_F(FixedNowTest, EveryDayRoundTripsThroughItsTexts) {
    for (double d = EncodeDate(1900, 1, 1); d <= EncodeDate(2100, 12, 31); d += 1) {
        const QString text = DateToStr(d);
        double back = -1;
        ASSERT_TRUE(TryStrToDate(text, back)) << text.toStdString();
        ASSERT_EQ(back, d);
        ASSERT_EQ(SerialToDateText(DateTextToSerial(text)), text);
        QString typed = text;
        ASSERT_TRUE(CompleteDateText(typed, d));
        ASSERT_EQ(typed, text);
    }
}
