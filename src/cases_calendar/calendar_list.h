#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "sets/set_step.h"

namespace kvist {

// The user's calendar "kalender.dat" in the user-data folder: a Name=Value file whose name is a day
// number and whose value is that day's entries as one comma-text list of seven-field records
// (activity number or 0, flags "rm0" (reminder, more than one day), start, end, text, the owning
// set's creation stamp or empty, reminder lead minutes). An entry over several days stands under
// each of them; within a day the entries are in order of start. The program keeps the whole file
// in the calendar list (Kalenderliste) and writes it only through GemKalender.

// The calendar as read, with its "changed" flag. The calendar module owns it; it is no part of
// globals().
struct TKalenderliste {
    QStringList Aftaler;
    bool Aendret = false; // the list has unsaved changes
};
TKalenderliste& Kalenderliste();

// Loads "kalender.dat" into the shared calendar list and clears its "changed" flag. A user without
// a calendar file has an empty calendar. Throws FileError when the file exists but cannot be read;
// the list is then left empty.
void IndlaesKalender();
// Writes the whole calendar list to "kalender.dat" and clears the "changed" flag. Throws FileError;
// the old file stays.
void GemKalender();
// The same, with other files as one step a kill cannot half-do (SkrivSkridt, sets/set_step.h; the
// program's start finishes or takes back one cut short, TjekKalenderfiler): files of the user-data
// folder, and a set's file (its Mappe the set folder; the set's activities). No file keeps a record.
// Throws FileError; before the step's marker every file stays as it was.
void GemKalenderMed(std::vector<TSkridtfil> andre);

// Who is told after each write of the calendar (the calendar window, which then shows it again);
// an empty function tells no one.
void SaetKalenderLytter(std::function<void()> lytter);

// Fields of a calendar entry.
enum KalenderFelt : int { kalNr = 0, kalFlag, kalStart, kalSlut, kalTekst, kalStempel, kalAlarmMinutter };

// The entries stored under a day number of the list (each a comma-text record).
QStringList KalenderposterPaaDag(const QStringList& aftaler, qint64 dag);
// The text of a day shown beside another (the next day, or the same weekday next week): its date as
// "d.M." and for each of its entries " - " with the start as "h:mm", a blank and the entry's text.
QString DagensPosterKort(const QStringList& aftaler, qint64 dag);
// Stores the entries of a day; an empty list takes the day's line out.
void SaetKalenderposterPaaDag(QStringList& aftaler, qint64 dag, const QStringList& poster);

// Which entry a removal or a replacement means. An appointment is its record as stored: of two
// alike in every field one goes, and an entry that merely starts at the same minute is another.
// An activity's entry is the one with its activity number and its set's stamp (another set may
// have an activity of the same number at the same time). The entry stands on the days from
// Start's to Slut's. A key with neither names no entry.
struct TKalenderpostNoegle {
    QString Post;     // an appointment as stored
    qint64 Nr = 0;    // an activity's number
    QString Stempel;  // and its set's stamp
    double Start = 0, Slut = 0;
    bool Tom() const { return Post.isEmpty() && Nr == 0; }
};
// The key of an entry as stored: an activity's entry by its number and stamp, an appointment by
// its record. None when its start or end cannot be read.
TKalenderpostNoegle KalenderpostNoegle(const QString& post);
// The key of a set's activity's entry from its number and its times.
TKalenderpostNoegle AktivitetsNoegle(qint64 nr, const QString& stempel, double start, double slut);

// Removes the entry the key names from every day it stands on: one copy of an appointment per
// day, every copy of the activity's entry. True when anything was removed; the calendar is then
// flagged changed.
bool SletKalenderpost(const TKalenderpostNoegle& noegle);

// Creates or replaces one entry (OpretKalenderpost): with gemFoerst and unsaved changes the list is
// written first; the entry erstattet names (an empty key for a new one) is removed; the entry is
// inserted on every day from start's to slut's. An entry whose own start or end falls strictly
// inside another entry of a day (ends touching at the same minute do not count) is refused: the
// list is then reloaded from the file, which drops the removal and the partial insertion, and the
// answer is false. Every entry but the one replaced counts, also one that starts at the same
// minute. An end on an earlier day than the start is refused too.
bool OpretKalenderpost(const QString& tekst, const QString& stempel, const TKalenderpostNoegle& erstattet,
                       double start, double slut, qint64 nr, qint64 alarmMinutter, bool alarm, bool gemFoerst);

} // namespace kvist
