#pragma once

#include <QtGlobal>

// Calendar questions for VAT periods, reports, due dates and the calendar (days in a month,
// Easter and the Danish public holidays, months, quarters and half-years), and single bits of
// flag words. Dates are day counts (see dates.h); these routines use the day part.

namespace kvist {

int DaysInMonthOf(double date);
double EasterSunday(int year);
bool IsHoliday(double date);
double FirstDayOfMonth(double date);
double LastDayOfMonth(double date);
int QuarterOf(double date);
double FirstDayOfQuarter(int quarter, int year);
double LastDayOfQuarter(int quarter, int year);
int HalfYearOf(double date);
double FirstDayOfHalfYear(int halfYear, int year);
double LastDayOfHalfYear(int halfYear, int year);

// Period number N of a kind (0 half-year, 1 quarter, 2 month): the latest such period that has
// begun on the reference date. SaetPeriode (controls/periode_pickers.h) puts it into two pickers.
enum class PeriodeArt { Halvaar = 0, Kvartal = 1, Maaned = 2 };
struct Periode {
    double fra = 0;
    double til = 0;
};
Periode BeregnPeriode(PeriodeArt art, int nummer, double reference);

// Flag words: only bit (index mod 32) of the low 32 bits is addressed.
bool IsBitSet(int index, qint64 flags);
qint64 SetBit(int index, qint64 flags);
// The low 32 bits with the bit cleared; the high 32 bits come back 0.
qint64 ClearBit(int index, qint64 flags);

} // namespace kvist
