#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// Dates and times and their texts. A date is a double day count from 30 December 1899 (day 0);
// the fraction is the time of day. Texts use the Danish short date format "dd-mm-yyyy" and the
// time separator ":" whatever the machine's locale.

namespace kvist {

inline constexpr QChar DateSeparator = u'-';
inline constexpr QChar TimeSeparator = u':';

// ---- The clock -----------------------------------------------------------------------------------

// The current date-time and date as day counts. Tests fix them with setNowForTests.
double Now();
double Today();
void setNowForTests(std::optional<double> now);

// ---- Day counts and their parts ------------------------------------------------------------------

bool TryEncodeDate(int year, int month, int day, double& date);
double EncodeDate(int year, int month, int day); // raises ConversionError for an invalid date
bool TryEncodeTime(int hour, int minute, int second, int msec, double& time);
double EncodeTime(int hour, int minute, int second, int msec = 0);
// Parts of a day count; false (and zeros) outside the years 1 to 9999.
bool DecodeDate(double date, int& year, int& month, int& day);
void DecodeTime(double date, int& hour, int& minute, int& second, int& msec);
int YearOf(double date);
int MonthOf(double date);
int DayOf(double date);
int DaysInMonth(int year, int month);

QDate SerialToQDate(double date); // invalid QDate outside the years 1 to 9999
double QDateToSerial(const QDate& date);
QDateTime SerialToQDateTime(double dateTime);
double QDateTimeToSerial(const QDateTime& dateTime);

// ---- The class library's date texts --------------------------------------------------------------

QString DateToStr(double date);         // "24-12-2013"
QString TimeToStr(double time);         // long time "09:05:00"
QString DateTimeToStr(double dateTime); // date, and " hh:mm:ss" when the time is not midnight
// A date text d-m-y (any of the parts one or more digits; a year of one or two digits is put in
// the century window around this year); a text of two parts d-m takes this year.
bool TryStrToDate(const QString& text, double& date);
double StrToDate(const QString& text); // raises ConversionError
bool TryStrToTime(const QString& text, double& time);
bool TryStrToDateTime(const QString& text, double& dateTime);

// ---- Completing typed dates and times ------------------------------------------------------------

bool CompleteDateText(QString& text, double reference);
bool CompleteTimeText(QString& text, bool withSeconds, double fallback);

// ---- Date text conversions -----------------------------------------------------------------------

QString DateTextToSerial(const QString& dateText);
QString SerialToDateText(const QString& serialText);
// A day stored as its day count ("45657", as a set's status keeps its last posting date): the day,
// or 0 when the text holds no valid day after the start of the count.
double DagstalTilDato(const QString& serialText);
QString DateTimeTextToSerial(const QString& dateTimeText);
QString SerialToDateTimeText(const QString& serialText, bool withTime);
QString FormatDateTimeText(double dateTime, bool withTime);
QString FormatHourMinute(double dateTime);
QString TwoDigitText(int value);
QString DateToDigits(double date, bool yearFirst);
double HoursBetween(double start, double end);
QString XmlDatoTilDato(const QString& text);
bool SammeTidspunkt(const QString& serialText, double dateTime);

int CompareDateText(const QString& a, const QString& b);

} // namespace kvist
