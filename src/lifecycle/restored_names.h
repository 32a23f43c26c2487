#pragma once

#include <QString>
#include <QStringList>

// A backup archive keeps its file names in lower case (A to Z). A restore gives the files the
// program itself names with capitals their own spelling back, so every reader and writer that
// opens them by name finds that very file: a set folder's "kladde.BAK" and "kladde.TMP" and its
// named journals ("<name>.kla", spelt as status.dat's "BS_<name>" keys spell the name); the
// standard layouts of "Formularer"; "Kvist.log", "kalender.BAK" and "Kopier Dokumenter.log" of
// "Brugerdata" (the last also of "Dokumenter"); the descriptors ".ID" beside the archives in
// "Backup". A set restore and a system restore both do this to each folder they unpack; a system
// restore also gives the layouts and documents the sets name their sets' spelling back.

namespace kvist {

// The names of the folder's files that the program spells with capitals. mappenavn is the
// folder's name in the data folder: a set folder's number, or "Formularer", "Brugerdata",
// "Dokumenter" or "Backup" (any other gives none).
QStringList EgneFilnavne(const QString& mappe, const QString& mappenavn);

// Renames each file of the folder whose name is one of EgneFilnavne in another letter case to the
// program's own spelling. A spelling already taken by another file is left as it is.
void GivEgenStavning(const QString& mappe, const QString& mappenavn);
// The same for a set folder, whatever its name.
void GivSaetfilerEgenStavning(const QString& saetmappe);

// The names a set gives files of the user's own in the data folder's shared folders: the layouts
// its properties choose ("Std_Fak" ... naming "<name>.fds" in "Formularer") and the documents its
// cards, cases and activities name (their file names, in "Dokumenter"). A file that cannot be read
// names nothing.
struct TBrugerfilnavne {
    QStringList formularer, dokumenter;
};
TBrugerfilnavne SaettetsBrugerfilnavne(const QString& saetmappe);
// Renames each file of the data folder's "Formularer" and "Dokumenter" whose name is one of the
// sets' names (SaettetsBrugerfilnavne, the sets in the order given) with A to Z in lower case, as a
// backup archive keeps it, to the set's spelling. A spelling already there, and a name that sets
// spell differently than its first set, are left as they are.
void GivBrugerfilerSaettenesStavning(const QString& dataMappe, const QStringList& saetmapper);

} // namespace kvist
