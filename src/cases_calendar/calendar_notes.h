#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kvist {

// The calendar window's two files of the user: the check list "husk.dat" (one item a line, in
// list order; ticks are not kept) and the day notes "noter.dat" (a Name=Value file: the day number
// and that day's note lines as one comma-text list; a day without a note has no line).

// Reads the check list; empty when there is none. Throws FileError.
QStringList LaesHuskepunkter();
// Writes the check list whole. Throws FileError; the old file stays.
void GemHuskepunkter(const QStringList& punkter);

// Reads the notes; empty when there are none. Throws FileError.
QStringList LaesNoter();
// Sorts the lines as text and writes the notes whole. Throws FileError; the old file stays.
void GemNoter(QStringList& noter);
// The calendar window's closing (GemHuskOgNoter): the check list and the notes (sorted), and the
// calendar when it has unsaved changes, written as one step of the user-data folder a kill cannot
// half-do (SkrivSkridt, GemKalenderMed; the program's start finishes or takes back one cut short).
// Throws FileError; the files then stay as they were.
void GemHuskOgNoter(const QStringList& punkter, QStringList& noter);
// The lines of a day's note.
QStringList Notelinjer(const QStringList& noter, qint64 dag);
// Stores a day's note; no lines (or only one empty line) take the day's line out.
void SaetNote(QStringList& noter, qint64 dag, const QStringList& linjer);
// Appends a line to a day's note.
void TilfoejNotelinje(QStringList& noter, qint64 dag, const QString& linje);

// The repeat intervals of the appointment dialog, by index: "Dag", "Uge", "14 dage", "Måned",
// "Kvartal", "Halvår", "År".
QStringList Gentagelsesintervaller();
// A time moved by k steps of the interval: days are added; months keep the time of day and the
// day of the month, cut to the length of the target month.
double GentagTid(double tid, int interval, int k);
// The dates of a note repeated n times from the first date.
QList<double> Notedatoer(double foerste, int interval, int antal);

} // namespace kvist
