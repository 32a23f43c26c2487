#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// Damaged case, activity and calendar files. Read as they stand, such files open silently with
// rows of garbage; the next write would then make the loss permanent. A line is as long as the
// notes the user pasted into it: no length makes a line damaged, and a finding quotes only the
// start of what it names. So each file is checked as it is read: a damaged one is named
// with what is wrong, the user chooses, a copy of it is kept, and it is never written over unasked.

namespace kvist {

class BeskedSvarer;

enum class TSagsfilArt {
    Sager,       // a set's "sager.dat": a case a line, its number first
    Aktiviteter, // a set's "aktivitet.dat": an activity a line, its number first
    Kalender,    // the user's "kalender.dat": day number=entries of seven fields
    Alarmer,     // the user's "alarm.dat": day number=reminders of six fields
    Noter,       // the user's "noter.dat": day number=note lines
    Huskeliste,  // the user's "husk.dat": one item a line
};

struct TSagsfilUndersoegelse {
    QString fil;             // the file's path
    QString hvad;            // what is wrong, in Danish; empty when the file is sound (or missing)
    QStringList sundeLinjer; // the lines that can be kept
    // The lines of sundeLinjer (cases, activities) whose number an earlier line has: the repair
    // keeps each under a number of its own.
    QList<qsizetype> nytNummer;
};

// Reads and checks a file. Damaged: a file that cannot be read whole (no regular file, beyond the
// readers' cap that the writers keep), a byte no text holds (NUL, ErIkkeTekstbyte: any other control
// character can stand in a text an older version wrote), a last line without its line end (cut
// off), and lines that cannot be of the kind: a case or activity whose number is no number from 1
// up or stands twice (a later one with a number is kept, the repair gives it one of its own above
// every number the file and its used numbers' file hold, noted there too), an activity whose start or end is no time or whose marks are no row of 0 and
// 1 (kept without them); a calendar, reminder or note line that is no "day number=list", a day
// number that is no day, an entry or reminder without its fields or whose times are no times (the
// day's other entries are kept); a calendar or note day on a second line (the calendar and the
// notes read the first, hiding the second's entries or note: the lines kept hold the day once, with
// the entries of both in order of start, a note's lines after the first's). A missing file is sound
// and empty.
TSagsfilUndersoegelse UndersoegSagsfil(const QString& fil, TSagsfilArt art);
// The same over bytes already read.
TSagsfilUndersoegelse UndersoegSagsfilBytes(const QString& fil, const QByteArray& bytes, TSagsfilArt art);

// The lines of a sound file for its reader (a missing file gives none). Throws FileError naming
// the file and what is wrong when it is damaged.
QStringList LaesSagsfil(const QString& fil, TSagsfilArt art);
// Before a writer replaces a file: throws FileError naming it when the file there now is damaged,
// so a list that could not be read from it is never written over it. A missing or sound file passes.
void SikrUbeskadigetSagsfil(const QString& fil, TSagsfilArt art);

struct TSagsfil {
    QString fil;
    TSagsfilArt art;
};
// Asks about the damaged ones among the files (default No); hvor names where they lie ("i
// regnskabsmappen ...", "i mappen Brugerdata"), og udenDem what No means. Yes: each damaged file is
// copied whole beside it as "beskadiget_<name>_<yymmddhhmmss>.dat" (an identical copy there is kept
// instead) and written back with its sound lines, the copies and files of a folder as one step
// (SkrivReparation, sets/set_step.h); true. No: false, and nothing is written. True at once when nothing is damaged;
// a repair that cannot be written is told and gives false.
bool TjekSagsfiler(const std::vector<TSagsfil>& filer, const QString& hvor, const QString& udenDem,
                   BeskedSvarer& svarer);
// A set's "sager.dat" and "aktivitet.dat", before the set is opened: No leaves the set closed.
bool TjekRegnskabetsSagsfiler(const QString& mappe, BeskedSvarer& svarer);
// The user's "kalender.dat", "alarm.dat", "noter.dat" and "husk.dat", when the program starts: No
// leaves them as they are, and the calendar and reminders refuse to read or write them. First the
// temporary files of writes a kill cut short go (FjernSkriverrester), and a step that writes the
// calendar with the reminders (GemKalenderMed) a kill cut short is finished or taken back; a step
// whose marker cannot be read is told, and false.
bool TjekKalenderfiler(BeskedSvarer& svarer);

// What the message of a calendar step's marker that cannot be read asks the user to restore: the
// calendar and the reminders, named with their folder.
QString KalenderskridtetsFiler();

} // namespace kvist
