#pragma once

#include <QString>
#include <QStringList>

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
// Removes the reminder at glAlarmTid (none for 0), then adds the reminder under start's day; false
// when that day already has a reminder at alarmTid (the old one stays removed) (TilfoejAlarm).
bool TilfoejAlarm(const QString& tekst, const QString& stempel, QStringList& liste, qint64 nr, double slut,
                  double start, double alarmTid, double glAlarmTid);
// Removes the reminders whose time prints alike to alarmTid, on whatever day they are filed; false
// and no change when alarmTid is 0 or none was found (FjernAlarm).
bool FjernAlarm(QStringList& liste, double alarmTid);
// Reads the file, removes the reminder at alarmTid and writes the file (SletAlarm); the reminder
// program is told even when nothing was removed.
void SletAlarm(double alarmTid);

// The reminder program: a separate program that reads "alarm.dat" and raises the alarms. It listens
// on a local socket of the user's own; when it does not run, these do nothing and answer false.
// The socket's name.
QString PaamindelsesprogrammetsNavn();
// Asks it to read the reminder file again (GenindlaesPaamindelser); true when it was reached.
bool GenindlaesPaamindelser();
// Asks it to end (LukPaamindelsesprogram); true when it was reached.
bool LukPaamindelsesprogram();

} // namespace kvist
