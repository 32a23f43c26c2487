/*
 * Converts between day counts, calendar parts and Danish date and time texts, and fills out
 * shortened typing. Reading runs a Scanner through scanDate or scanTime, which hand their numbers
 * to TryEncodeDate or TryEncodeTime for the range check; writing goes through splitSerial, mostly
 * by way of SerialToQDate, to shortDate, longTime or shortTime. The one changing state is
 * g_nowForTests, which Now reads, so it also steers Today, the century window and dates typed
 * without a year. Bad input gives false or an empty text, except in EncodeDate, EncodeTime and
 * StrToDate, which throw ConversionError.
 */
#include "foundation/dates.h"

#include "foundation/amounts.h"
#include "foundation/errors.h"

#include <cmath>

namespace kvist {

namespace {

constexpr qint64 MSecsPerDay = 86400000;
const QDate& dayZero() {
    static const QDate d(1899, 12, 30);
    return d;
}

// Empty means the real clock; a value stands still until it is set again or cleared.
std::optional<double> g_nowForTests;

// A day count split into whole days and milliseconds of the day, the time rounded to the
// millisecond as the class library does; false for values far outside the calendar.
bool splitSerial(double value, qint64& day, qint64& msOfDay) {
    // The bound also keeps the product below about 2.6e14, well inside qint64. It is wider than
    // the calendar, so SerialToQDate still has to check the year.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6) return false;
    // Rounding before the split lets a time just short of midnight carry into the next day:
    // 45657.999999999 becomes day 45658 with 0 ms, not 23:59:59.
    const qint64 total = static_cast<qint64>(std::nearbyint(static_cast<long double>(value) * MSecsPerDay));
    day = total / MSecsPerDay;
    // The fraction counts forward from midnight on negative counts too, so the sign is dropped:
    // -1.25 is day -1 at 06:00. Division truncates toward zero, which keeps the day at -1.
    msOfDay = (total < 0 ? -total : total) % MSecsPerDay;
    return true;
}

QString two(int v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString shortDate(const QDate& d) {
    return two(d.day()) + DateSeparator + two(d.month()) + DateSeparator +
           QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
}

// Hours without a leading zero, then minutes (and seconds).
QString shortTime(qint64 msOfDay, bool withSeconds) {
    const qint64 s = msOfDay / 1000;
    QString out = QString::number(s / 3600) + TimeSeparator + two(static_cast<int>((s % 3600) / 60));
    if (withSeconds) out += TimeSeparator + two(static_cast<int>(s % 60));
    return out;
}

QString longTime(qint64 msOfDay) {
    const qint64 s = msOfDay / 1000;
    return two(static_cast<int>(s / 3600)) + TimeSeparator + two(static_cast<int>((s % 3600) / 60)) +
           TimeSeparator + two(static_cast<int>(s % 60));
}

// A cursor over a text it holds by reference, so the text must outlive it. A failed read does not
// put pos back; a caller that wants another reading starts a new Scanner.
struct Scanner {
    const QString& s;
    int pos = 0;
    void blanks() {
        while (pos < s.size() && s[pos] == u' ')
            ++pos;
    }
    bool atEnd() const { return pos >= s.size(); }
    // Takes at most four digits, so value cannot overflow. A fifth digit stays unread and makes
    // the next separator or end test fail. length lets windowYear tell "24" from "0024".
    bool number(int& value, int& length) {
        value = 0;
        length = 0;
        while (pos < s.size() && ErCiffer(s[pos]) && length < 4) {
            value = value * 10 + (s[pos].unicode() - '0');
            ++pos;
            ++length;
        }
        return length > 0;
    }
    bool character(QChar c) {
        if (pos < s.size() && s[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
};

// A year of one or two digits lands in the hundred years around this year (50 back).
int windowYear(int year, int length) {
    // In 2025 base is 1975 and the window runs from 1975 to 2074: 75 gives 1975, while 74 first
    // gives 1974, falls below base and becomes 2074. A year typed with three or four digits is
    // taken as it stands.
    if (length > 2 || year > 99) return year;
    const int base = YearOf(Now()) - 50;
    year += base / 100 * 100;
    if (year < base) year += 100;
    return year;
}

// Blanks are skipped before the date but not inside it, and what follows is left for the caller to
// check. Once a second separator is read a year must follow, so "24-12" passes with allowTwoParts
// while "24-12-" does not.
bool scanDate(Scanner& sc, QChar separator, bool allowTwoParts, double& date) {
    sc.blanks();
    int d = 0, m = 0, y = 0, ld = 0, lm = 0, ly = 0;
    if (!sc.number(d, ld) || !sc.character(separator) || !sc.number(m, lm)) return false;
    if (sc.character(separator)) {
        if (!sc.number(y, ly)) return false;
        y = windowYear(y, ly);
    } else {
        if (!allowTwoParts) return false;
        y = YearOf(Now());
    }
    return TryEncodeDate(y, m, d, date);
}

// Parts left out count as zero, so "9" is 09:00. A separator that has been read must be followed
// by digits.
bool scanTime(Scanner& sc, double& time) {
    sc.blanks();
    int h = 0, m = 0, s = 0, ms = 0, len = 0;
    if (!sc.number(h, len)) return false;
    if (sc.character(TimeSeparator)) {
        if (!sc.number(m, len)) return false;
        if (sc.character(TimeSeparator)) {
            if (!sc.number(s, len)) return false;
            if (sc.character(DecimalSeparator) && !sc.number(ms, len)) return false;
        }
    }
    return TryEncodeTime(h, m, s, ms, time);
}

// The whole text is one date in the short date format (three parts).
bool isFullDate(const QString& text, double& date) {
    Scanner sc{text};
    if (!scanDate(sc, DateSeparator, false, date)) return false;
    sc.blanks();
    return sc.atEnd();
}

} // namespace

// ---- The clock -----------------------------------------------------------------------------------

double Now() {
    if (g_nowForTests) return *g_nowForTests;
    return QDateTimeToSerial(QDateTime::currentDateTime());
}

// Built on Now, so a time fixed by a test fixes the day as well.
double Today() {
    return std::floor(Now());
}

void setNowForTests(std::optional<double> now) {
    g_nowForTests = now;
}

// ---- Day counts ----------------------------------------------------------------------------------

bool TryEncodeDate(int year, int month, int day, double& date) {
    // The year is tested separately because QDate itself accepts years outside 1 to 9999. date is
    // left untouched on failure.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day)) return false;
    date = static_cast<double>(dayZero().daysTo(QDate(year, month, day)));
    return true;
}

double EncodeDate(int year, int month, int day) {
    double d = 0;
    if (!TryEncodeDate(year, month, day, d))
        throw ConversionError(
            QStringLiteral("%1-%2-%3 er ikke en gyldig dato.").arg(day).arg(month).arg(year));
    return d;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, double& time) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
        msec > 999)
        return false;
    // The sum is whole milliseconds, at most 86399999, and is divided once, so 18:00 is 64800000 /
    // 86400000 = 0.75.
    time = static_cast<double>((hour * 3600 + minute * 60 + second) * 1000 + msec) / MSecsPerDay;
    return true;
}

double EncodeTime(int hour, int minute, int second, int msec) {
    double t = 0;
    if (!TryEncodeTime(hour, minute, second, msec, t))
        throw ConversionError(QStringLiteral("%1:%2:%3 er ikke et gyldigt klokkeslæt.")
                                  .arg(hour)
                                  .arg(two(minute), two(second)));
    return t;
}

bool DecodeDate(double date, int& year, int& month, int& day) {
    const QDate d = SerialToQDate(date);
    if (!d.isValid()) {
        year = month = day = 0;
        return false;
    }
    year = d.year();
    month = d.month();
    day = d.day();
    return true;
}

void DecodeTime(double date, int& hour, int& minute, int& second, int& msec) {
    qint64 day = 0, ms = 0;
    // A value outside the range reads as midnight; there is no failure signal as in DecodeDate.
    if (!splitSerial(date, day, ms)) ms = 0;
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

// Gives 0 for a count outside the calendar, since an invalid QDate has year 0; MonthOf and DayOf
// behave alike.
int YearOf(double date) {
    return SerialToQDate(date).year();
}
int MonthOf(double date) {
    return SerialToQDate(date).month();
}
int DayOf(double date) {
    return SerialToQDate(date).day();
}

// A month outside 1 to 12 makes the QDate invalid, and the result is then 0.
int DaysInMonth(int year, int month) {
    return QDate(year, month, 1).daysInMonth();
}

// The gate for the calendar range: callers need only test isValid. 45657.75 gives 31 December
// 2024.
QDate SerialToQDate(double date) {
    qint64 day = 0, ms = 0;
    if (!splitSerial(date, day, ms)) return {};
    const QDate d = dayZero().addDays(day);
    if (!d.isValid() || d.year() < 1 || d.year() > 9999) return {};
    return d;
}

// An invalid QDate gives 0, because daysTo does, and that cannot be told from day 0 itself.
double QDateToSerial(const QDate& date) {
    return static_cast<double>(dayZero().daysTo(date));
}

QDateTime SerialToQDateTime(double dateTime) {
    qint64 day = 0, ms = 0;
    const QDate d = SerialToQDate(dateTime);
    if (!d.isValid() || !splitSerial(dateTime, day, ms)) return {};
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

double QDateTimeToSerial(const QDateTime& dateTime) {
    return QDateToSerial(dateTime.date()) +
           static_cast<double>(dateTime.time().msecsSinceStartOfDay()) / MSecsPerDay;
}

// ---- Date texts ----------------------------------------------------------------------------------

QString DateToStr(double date) {
    const QDate d = SerialToQDate(date);
    return d.isValid() ? shortDate(d) : QString();
}

QString TimeToStr(double time) {
    qint64 day = 0, ms = 0;
    if (!splitSerial(time, day, ms)) return QString();
    return longTime(ms);
}

QString DateTimeToStr(double dateTime) {
    qint64 day = 0, ms = 0;
    const QDate d = SerialToQDate(dateTime);
    if (!d.isValid() || !splitSerial(dateTime, day, ms)) return QString();
    QString out = shortDate(d);
    if (ms / 1000 != 0) out += u' ' + longTime(ms); // milliseconds alone do not show
    return out;
}

// Parses into a local, so date keeps its old value unless the whole text, apart from surrounding
// blanks, is a date.
bool TryStrToDate(const QString& text, double& date) {
    Scanner sc{text};
    double d = 0;
    if (!scanDate(sc, DateSeparator, true, d)) return false;
    sc.blanks();
    if (!sc.atEnd()) return false;
    date = d;
    return true;
}

double StrToDate(const QString& text) {
    double d = 0;
    if (!TryStrToDate(text, d))
        throw ConversionError(QStringLiteral("\"%1\" er ikke en gyldig dato.").arg(text));
    return d;
}

bool TryStrToTime(const QString& text, double& time) {
    Scanner sc{text};
    double t = 0;
    if (!scanTime(sc, t)) return false;
    sc.blanks();
    if (!sc.atEnd()) return false;
    time = t;
    return true;
}

// Tries a date with an optional time first. Once a date is found, a bad remainder fails the whole
// text; a text that does not start with a date is read as a time alone, so "10:30" gives 0.4375 on
// day 0.
bool TryStrToDateTime(const QString& text, double& dateTime) {
    Scanner sc{text};
    double d = 0, t = 0;
    if (scanDate(sc, DateSeparator, true, d)) {
        sc.blanks();
        if (!sc.atEnd()) {
            if (!scanTime(sc, t)) return false;
            sc.blanks();
            if (!sc.atEnd()) return false;
        }
        dateTime = d + t;
        return true;
    }
    return TryStrToTime(text, dateTime);
}

// ---- Completing typed dates and times ------------------------------------------------------------

bool CompleteDateText(QString& text, double reference) {
    if (text.isEmpty()) return false;
    const QString typed = text;
    double date = 0;
    if (isFullDate(text, date)) {
        text = DateToStr(date);
        return true;
    }
    // Work goes on in a copy where each character that is not a digit counts as a separator, so
    // "24/12" and "24.12" take the same path.
    QString s = text;
    for (QChar& c : s)
        if (!ErCiffer(c)) c = DateSeparator;
    int ry = 0, rm = 0, rd = 0;
    DecodeDate(reference, ry, rm, rd);
    const QString refYear = QString::number(ry);
    const int first = s.indexOf(DateSeparator);
    // The reference year is appended here because TryStrToDate would put this year into a two-part
    // date.
    if (first >= 0) {
        if (s.endsWith(DateSeparator)) {
            s += refYear; // "24-12-"
        } else if (!s.mid(first + 1, 6).contains(DateSeparator)) {
            // The test looks at the six characters after the first separator: finding no second
            // one there means that only day and month were typed.
            s += DateSeparator + refYear; // "24-12"
        } else if (first == 4 && s.count(DateSeparator) == 2) {
            // A four-digit year first: turned round to day, month, year.
            const QStringList parts = s.split(DateSeparator);
            s = parts[2] + DateSeparator + parts[1] + DateSeparator + parts[0];
        }
    } else {
        qint64 value = 0;
        if (!TryStrToInt64(s, value)) {
            text = typed;
            return false;
        }
        // One or two digits are a day in the reference month, so "31" fails when that month is
        // shorter.
        if (s.size() <= 2) {
            if (!TryEncodeDate(ry, rm, static_cast<int>(value), date)) {
                text = typed;
                return false;
            }
            s = DateToStr(date);
        } else {
            // Digits run together are day, month, year: "2412" first gets the year, and "241224"
            // becomes "24-12-24", whose year goes through the century window. The separator at 4
            // goes in before the one at 2, since the earlier insertion would shift the later
            // position.
            if (s.size() == 4) s += refYear;
            if (s.size() >= 4)
                s.insert(4, DateSeparator);
            else
                s += DateSeparator;
            s.insert(2, DateSeparator);
        }
    }
    if (TryStrToDate(s, date)) {
        text = DateToStr(date);
        return true;
    }
    text = typed;
    return false;
}

// True means the typed time was understood. On false, text is still replaced by the fallback's
// time when fallback is above 0, so callers must look at the result and not at whether text
// changed.
bool CompleteTimeText(QString& text, bool withSeconds, double fallback) {
    if (text.isEmpty()) return false;
    QString s = text;
    for (QChar& c : s)
        if (!ErCiffer(c)) c = TimeSeparator;
    // Digits run together are split from the right, leaving the hour one or two digits: "930"
    // becomes "9:30", and "93015" becomes "930:15" and then "9:30:15".
    if (!s.contains(TimeSeparator) && s.size() > 2) {
        s.insert(s.size() - 2, TimeSeparator);
        if (s.size() > 5) s.insert(s.size() - 5, TimeSeparator);
    }
    double time = 0;
    qint64 day = 0, ms = 0;
    if (TryStrToTime(s, time) && splitSerial(time, day, ms)) {
        text = shortTime(ms, withSeconds);
        return true;
    }
    if (fallback > 0 && splitSerial(fallback, day, ms)) text = shortTime(ms, withSeconds);
    return false;
}

// ---- Date text conversions -----------------------------------------------------------------------

QString DateTextToSerial(const QString& dateText) {
    double d = 0;
    if (!TryStrToDate(dateText, d)) return QString();
    return FloatToStr(d);
}

namespace {
// Turns the parser's ConversionError into false and also refuses numbers outside the calendar, so
// callers can format value without testing it again.
bool readSerial(const QString& text, double& value) {
    try {
        value = StrToFloatLenient(text);
    } catch (const ConversionError&) {
        return false;
    }
    return SerialToQDate(value).isValid();
}
} // namespace

QString SerialToDateText(const QString& serialText) {
    double v = 0;
    if (!readSerial(serialText, v)) return QString();
    // Truncated before formatting, so a time within half a millisecond of midnight is not rounded
    // into the next day.
    return DateToStr(std::trunc(v));
}

double DagstalTilDato(const QString& serialText) {
    double v = 0;
    // 0 serves as "no date", so day 0 and the days before it cannot be returned.
    if (!readSerial(serialText, v) || v <= 0) return 0;
    return std::trunc(v);
}

QString DateTimeTextToSerial(const QString& dateTimeText) {
    double d = 0;
    if (!TryStrToDateTime(dateTimeText, d)) return QString();
    return FloatToStr(d);
}

QString SerialToDateTimeText(const QString& serialText, bool withTime) {
    if (serialText.isEmpty()) return QString();
    double v = 0;
    if (!readSerial(serialText, v)) return QString();
    return FormatDateTimeText(v, withTime);
}

QString FormatDateTimeText(double dateTime, bool withTime) {
    // Without withTime a time can still appear: DateTimeToStr adds hh:mm:ss unless it is midnight.
    // With withTime the hours and minutes are there even at midnight, as "0:00".
    if (!withTime) return DateTimeToStr(dateTime);
    const QString date = DateToStr(dateTime);
    if (date.isEmpty()) return date;
    return date + u' ' + FormatHourMinute(dateTime);
}

// Seconds are cut off, not rounded: 09:05:59 gives "9:05".
QString FormatHourMinute(double dateTime) {
    qint64 day = 0, ms = 0;
    if (!splitSerial(dateTime, day, ms)) return QString();
    return shortTime(ms, false);
}

QString TwoDigitText(int value) {
    return value < 10 ? u'0' + QString::number(value) : QString::number(value);
}

// 24 December 2024 gives "20241224" with yearFirst and "24122024" without.
QString DateToDigits(double date, bool yearFirst) {
    const QDate d = SerialToQDate(date);
    if (!d.isValid()) return QString();
    const QString y = QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
    return yearFirst ? y + two(d.month()) + two(d.day()) : two(d.day()) + two(d.month()) + y;
}

double HoursBetween(double start, double end) {
    // -1 marks an end before its start and is not a length of time; callers must test for it
    // before adding up.
    if (end < start) return -1;
    // Whole milliseconds first, so 1,5 hours between two clock times is exactly 1,5.
    const long double a = std::nearbyint(static_cast<long double>(start) * MSecsPerDay);
    const long double b = std::nearbyint(static_cast<long double>(end) * MSecsPerDay);
    const long double ms = b - a;
    // A hundredth of an hour is 36000 ms, and adding half of that before the floor rounds: 1:00:18
    // is 3618000 ms and gives 1.01, while 1:00:17 gives 1.
    const long double hundredths = std::floor((ms + 18000.0L) / 36000.0L); // halves up
    return static_cast<double>(hundredths / 100.0L);
}

// Turns "2024-12-24" into "24/12/2024". The scan serves as a check, and the parts are returned as
// written, without padding or a widened year. A time after the day makes the result empty.
QString XmlDatoTilDato(const QString& text) {
    const QStringList parts = text.split(u'-');
    if (parts.size() != 3) return QString();
    const QString result = parts[2] + u'/' + parts[1] + u'/' + parts[0];
    Scanner sc{result};
    double d = 0;
    if (!scanDate(sc, u'/', false, d) || !sc.atEnd()) return QString();
    return result;
}

bool SammeTidspunkt(const QString& serialText, double dateTime) {
    double v = 0;
    try {
        v = StrToFloatLenient(serialText);
    } catch (const ConversionError&) {
        return false;
    }
    // Compared as texts, so both must fall in the same second and milliseconds do not count. The
    // empty text of a value outside the calendar never matches, not even another such value.
    const QString a = DateTimeToStr(v);
    return !a.isEmpty() && a == DateTimeToStr(dateTime);
}

// Texts that are not dates count as day 0, so they equal each other and sort before later dates.
int CompareDateText(const QString& a, const QString& b) {
    double x = 0, y = 0;
    if (!TryStrToDate(a, x)) x = 0;
    if (!TryStrToDate(b, y)) y = 0;
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace kvist
