#pragma once

#include <QString>
#include <QStringList>

#include "cases_calendar/activity_list.h"

namespace kvist {

class BeskedSvarer;

// The copy of the calendar list a rebuild keeps in the user-data folder.
inline const QString kKalenderBAK = QStringLiteral("kalender.BAK");

// Deletes the activities with these numbers (SletAktiviteter) of the set in mappe, whose stamp marks
// its calendar entries and reminders: each with its reminder and its own calendar entry
// (SletAktivitetVedIndeks). The set's "aktivitet.dat", the calendar and the reminders are written as
// one step (GemKalenderOgAlarmer, GemKalenderMed), which a kill cannot half-do; an empty mappe (no
// set folder known) writes the calendar and the reminders and leaves the list to the caller. Gives
// the number deleted. Throws FileError: the lists in memory then stay as before, and so do the files.
int SletAktiviteter(AktivitetLister& aktiviteter, const QStringList& numre, const QString& mappe,
                    const QString& stempel);

// Rebuilds a set's calendar entries and reminders from its activities (OpdaterKalenderMedAktiviteter):
// the calendar list is kept in "kalender.BAK"; every entry and reminder of the period [start, slut]
// carrying the set's stamp goes; then each activity with its reminder flag gets its reminder and
// each with its calendar flag its entry, in list order. When all went in, the calendar and the
// reminder file are written as one step (GemKalenderOgAlarmer); at the first refusal the calendar is put back as it was (in memory and
// on disk, with its unsaved mark), the reminder file is left untouched, and the answer is false.
bool OpdaterKalenderMedAktiviteter(const QStringList& aktiviteter, double start, double slut,
                                   const QString& stempel);

// What the activity editor's OK gives the calendar and the reminders: the activity as it is now,
// and as it was opened (for a new activity or a copy, not in the calendar and without reminder).
struct TAktivitetIKalender {
    QString Navn, Stempel; // its name, its set's stamp
    qint64 Nr = 0;
    double Start = 0, Slut = 0;
    bool Kalender = false, Alarm = false; // "Vis i kalender", the reminder box
    qint64 AlarmMinutter = 0;
    bool Aendret = false; // its name, its times or its reminder box changed since it was opened
    qint64 FoerNr = 0;
    double FoerStart = 0, FoerSlut = 0;
    qint64 FoerMinutter = 0;
    bool VarIKalender = false, HavdeAlarm = false;
};
// Puts the activity's entry into the calendar, moves it or takes it out, and its reminder with it
// (only the activity's own entry and reminder: another set's activity of the same number stays).
// A slot the calendar refuses is told; a reminder time another reminder has is asked about, and
// No leaves it; both leave the calendar and the reminders as before this OK, and the answer is
// false. Changes of the calendar from before this OK are written first. The calendar and the
// reminders are written as one step (GemKalenderOgAlarmer) with the set's files saetfiler
// (AktivitetsfilerEfterOK); when neither changes, those alone as one step of their set folder. Throws
// FileError from the files.
bool GemAktivitetIKalender(const TAktivitetIKalender& a, BeskedSvarer& svarer,
                           std::vector<TSkridtfil> saetfiler = {});

} // namespace kvist
