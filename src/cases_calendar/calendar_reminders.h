#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "sets/set_step.h"

namespace kvist {

// The user's reminder file "alarm.dat" in the user-data folder: a Name=Value file whose name is
// the day number of an entry's start and whose value is that day's reminders as one comma-text
// list of six-field records (activity number or 0, reminder time, start, end, text, the owning
// set's creation stamp or empty), in the order they were added. The file has no copy in memory:
// each operation reads it into a list of its own, changes it and writes it back.

// Fields of a reminder.
enum AlarmFelt : int { alNr = 0, alTid, alStart, alSlut, alTekst, alStempel };

// Reads "alarm.dat" (IndlaesAlarmer); an empty list when there is none. Throws FileError.
QStringList IndlaesAlarmer();
// Prunes the days before today when the last pruning ("Kalender"/"SletGlAlarm") lies more than 30
// days back, writes the list to "alarm.dat" and tells the reminder program to read it again
// (GemAlarmer). Throws FileError; the old file stays.
void GemAlarmer(QStringList& liste);
// The same together with the calendar list (GemKalenderMed): the calendar and the reminders as one
// step a kill cannot half-do, with a set's files saetfiler (the set's activities) when given.
// Throws FileError; the files then stay as they were.
void GemKalenderOgAlarmer(QStringList& liste, std::vector<TSkridtfil> saetfiler = {});
// Which reminder a removal means. An appointment's reminder is its record: the text, start, end and
// reminder time of that appointment, no number and no stamp; another appointment's reminder at the
// same time is not its own. An activity's reminder is the one with its number and its set's stamp
// at its reminder time. A key at time 0 names none.
struct TAlarmNoegle {
    double Tid = 0;   // the reminder time
    qint64 Nr = 0;    // an activity's number, 0 for an appointment
    QString Stempel;  // the activity's set's stamp
    QString Tekst;    // the appointment's text, start and end
    double Start = 0, Slut = 0;
    bool Tom() const { return Tid == 0; }
};
TAlarmNoegle AftalensAlarm(const QString& tekst, double start, double slut, double alarmTid);
TAlarmNoegle AktivitetensAlarm(qint64 nr, const QString& stempel, double alarmTid);

// Removes the reminder gl names (none for an empty key), then adds the reminder under start's day;
// false when that day already has a reminder at alarmTid (the old one stays removed) (TilfoejAlarm).
bool TilfoejAlarm(const QString& tekst, const QString& stempel, QStringList& liste, qint64 nr, double slut,
                  double start, double alarmTid, const TAlarmNoegle& gl);
// Removes the reminder the key names, on whatever day it is filed: one copy of an appointment's,
// every copy of an activity's. False and no change when the key is empty or none was found
// (FjernAlarm).
bool FjernAlarm(QStringList& liste, const TAlarmNoegle& noegle);
// Reads the file, removes the reminder the key names and writes the file (SletAlarm); the reminder
// program is told even when nothing was removed.
void SletAlarm(const TAlarmNoegle& noegle);

// The reminder program: a separate program that reads "alarm.dat" and raises the alarms. It listens
// on a local socket of the user's own; when it does not run, these do nothing and answer false.
// The socket's name.
QString PaamindelsesprogrammetsNavn();
// Asks it to read the reminder file again (GenindlaesPaamindelser); true when it was reached.
bool GenindlaesPaamindelser();
// Asks it to end (LukPaamindelsesprogram); true when it was reached.
bool LukPaamindelsesprogram();

} // namespace kvist
