#pragma once

#include <QString>
#include <QStringList>

#include "cases_calendar/activity_list.h"

namespace kvist {

// The copy of the calendar list a rebuild keeps in the user-data folder.
inline const QString kKalenderBAK = QStringLiteral("kalender.BAK");

// Deleting an activity of the set with that stamp takes its reminder out of "alarm.dat" and its own
// entry out of the calendar.
TAktivitetKalenderKroge AktivitetKalenderKroge(const QString& stempel);

// Rebuilds a set's calendar entries and reminders from its activities (OpdaterKalenderMedAktiviteter):
// the calendar list is kept in "kalender.BAK"; every entry and reminder of the period [start, slut]
// carrying the set's stamp goes; then each activity with its reminder flag gets its reminder and
// each with its calendar flag its entry, in list order. When all went in, the calendar and the
// reminder file are written as one step (GemKalenderOgAlarmer); at the first refusal the calendar is put back as it was (in memory and
// on disk, with its unsaved mark), the reminder file is left untouched, and the answer is false.
bool OpdaterKalenderMedAktiviteter(const QStringList& aktiviteter, double start, double slut,
                                   const QString& stempel);

} // namespace kvist
