#pragma once

#include <QString>
#include <vector>

#include "cases_calendar/case_lists.h"
#include "sets/set_step.h"

namespace kvist {

// What the activity editor needs besides its dialog: the numbers it gives and checks, and where an
// accepted line goes.

// The lowest number from 1 upwards that "aktivitetnr.dat" does not hold.
qint64 LavesteLedigeAktivitetsnr(const AktivitetLister& aktiviteter);
// Checks the number typed (the activity was opened with foer, 0 for a new one or a copy): empty
// when it may be taken, else the message ("Der skal angives et aktivitetnummer mellem 1 og ...",
// "Det tildelte aktivitetnummer n anvendes allerede ..."). nr gets the number read.
QString TjekAktivitetsnr(const QString& tekst, qint64 foer, const AktivitetLister& aktiviteter, qint64& nr);
// The set's files as the editor's OK leaves them, for the step that writes them with the calendar
// and the reminders (GemAktivitetIKalender): the line stored at index (GemAktivitetslinje, -1 for a
// new activity or a copy) in "aktivitet.dat", and a newly given number nyNr (0 for none) taken into
// "aktivitetnr.dat", each with the set folder mappe; efter gets the lists as they then are. None
// without a set folder. Throws FileError, as GemAktiviteter, when "aktivitet.dat" is damaged and
// may not be replaced.
std::vector<TSkridtfil> AktivitetsfilerEfterOK(const QString& mappe, const AktivitetLister& aktiviteter, int index,
                                               const QString& linje, qint64 nyNr, AktivitetLister& efter);

// Stores an accepted activity line: with index (an edit) the old line is taken out and a found
// line of the same number replaced; the line goes before the first activity with a greater
// number, and the shown list becomes the whole list until the page refills it.
void GemAktivitetslinje(AktivitetLister& aktiviteter, int index, const QString& linje);

// The end of an activity kept after its start, as the editor's time lists work (half hours):
// start and slut are day counts with their time; the end moves to the start's day when it lies on
// an earlier day, and on the same day to the first half hour after the start (0:00 the next day
// after 23:30).
double SlutEfterStart(double start, double slut);

} // namespace kvist
