/*
 * Turns day-count dates into QDate with the time of day cut off, works out months, quarters and
 * half-years there, and gives day counts back. Holidays that move with Easter are found by their
 * distance in days from EasterSunday. Quarter, half-year and period numbers go into the month
 * arithmetic unchecked, so callers must keep them in range.
 */
#include "foundation/calendar.h"

#include "foundation/dates.h"

#include <QDate>
#include <cmath>

namespace kvist {

namespace {

QDate dayOf(double date) {
    return SerialToQDate(std::trunc(date));
}

// The second modulo brings a negative index into 0-31 too: -1 gives 31, and 33 gives 1.
int bitOf(int index) {
    return ((index % 32) + 32) % 32;
}

// Store Bededag (the fourth Friday after Easter) was abolished as a public holiday from 2024.
constexpr int LastYearWithStoreBededag = 2023;

} // namespace

int DaysInMonthOf(double date) {
    return dayOf(date).daysInMonth();
}

double EasterSunday(int year) {
    const int a = year / 100;
    const int b = (a - 17) / 25;
    const int c = year % 19;
    const int e = (a - b) / 3;
    int g = (a - a / 4 - e + 19 * c + 15) % 30;
    const int l = 29 / (g + 1);
    const int m = 1 - l * (g / 28) * ((21 - c) / 11);
    g = g - (g / 28) * m;
    g = g - (year + year / 4 + g + 2 - a + a / 4) % 7;
    // Here g counts days from 28 March and may be negative. For 2024 it is 3, giving month 3 and
    // day 31; from g = 4 on the month is 4 and March's 31 days are taken off.
    const int month = (g + 40) / 44 + 3;
    const int day = g + 28 - 31 * (month / 4);
    return EncodeDate(year, month, day);
}

bool IsHoliday(double date) {
    const QDate d = dayOf(date);
    if (!d.isValid()) return false;
    if ((d.month() == 1 && d.day() == 1) || (d.month() == 12 && (d.day() == 25 || d.day() == 26)))
        return true;
    const int offset = static_cast<int>(QDateToSerial(d) - EasterSunday(d.year()));
    switch (offset) {
    case -7: // Palm Sunday
    case -3: // Maundy Thursday
    case -2: // Good Friday
    case 0:  // Easter Sunday
    case 1:  // Easter Monday
    case 39: // Ascension Day
    case 49: // Whit Sunday
    case 50: // Whit Monday
        return true;
    // The first Friday after Easter is day 5, so the fourth is 5 + 21 = 26.
    case 26: // Store Bededag
        return d.year() <= LastYearWithStoreBededag;
    default:
        return false;
    }
}

double FirstDayOfMonth(double date) {
    const QDate d = dayOf(date);
    return QDateToSerial(QDate(d.year(), d.month(), 1));
}

double LastDayOfMonth(double date) {
    const QDate d = dayOf(date);
    return QDateToSerial(QDate(d.year(), d.month(), d.daysInMonth()));
}

int QuarterOf(double date) {
    return (dayOf(date).month() - 1) / 3 + 1;
}

double FirstDayOfQuarter(int quarter, int year) {
    return EncodeDate(year, 3 * quarter - 2, 1);
}

double LastDayOfQuarter(int quarter, int year) {
    const int month = 3 * quarter;
    return EncodeDate(year, month, DaysInMonth(year, month));
}

int HalfYearOf(double date) {
    return dayOf(date).month() <= 6 ? 1 : 2;
}

double FirstDayOfHalfYear(int halfYear, int year) {
    return EncodeDate(year, 6 * halfYear - 5, 1);
}

double LastDayOfHalfYear(int halfYear, int year) {
    const int month = 6 * halfYear;
    return EncodeDate(year, month, DaysInMonth(year, month));
}

Periode BeregnPeriode(PeriodeArt art, int nummer, double reference) {
    int firstMonth = nummer;
    int length = 1;
    if (art == PeriodeArt::Halvaar) {
        firstMonth = 6 * nummer - 5;
        length = 6;
    } else if (art == PeriodeArt::Kvartal) {
        firstMonth = 3 * nummer - 2;
        length = 3;
    }
    const QDate ref = dayOf(reference);
    int year = ref.year();
    const double start = EncodeDate(year, firstMonth, 1);
    // A period starting on the reference day itself counts as begun. Quarter 2 seen from 15
    // February 2024 would start on 1 April 2024, so it becomes 1 April to 30 June 2023.
    if (std::trunc(reference) < start) --year; // the latest such period that has begun
    Periode p;
    p.fra = EncodeDate(year, firstMonth, 1);
    const QDate last = QDate(year, firstMonth, 1).addMonths(length - 1);
    p.til = QDateToSerial(QDate(last.year(), last.month(), last.daysInMonth()));
    return p;
}

bool IsBitSet(int index, qint64 flags) {
    return (static_cast<quint64>(flags) >> bitOf(index)) & 1u;
}

// Unlike ClearBit, this keeps the high 32 bits as they were.
qint64 SetBit(int index, qint64 flags) {
    return static_cast<qint64>(static_cast<quint64>(flags) | (quint64(1) << bitOf(index)));
}

qint64 ClearBit(int index, qint64 flags) {
    const quint32 low = static_cast<quint32>(static_cast<quint64>(flags) & 0xFFFFFFFFu);
    return static_cast<qint64>(low & ~(quint32(1) << bitOf(index)));
}

} // namespace kvist
