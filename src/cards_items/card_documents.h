#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kvist {

class BeskedSvarer;

// One document attached to a card (an element of card field 30): the user's name for it, the
// full path of its copy and a marker ("0": a copy the program made in the documents folder, "1": an
// entry re-pointed to the current data folder's copy; empty for an old link).
struct TKortDokument {
    QString Navn;
    QString Sti;
    QString Markering;
};

// The documents folder of a data folder: its "Dokumenter".
QString DokumentMappe(const QString& dataMappe);

// The documents of field 30 (a comma-text list of comma-text elements); elements without a path
// are left out.
std::vector<TKortDokument> LaesKortDokumenter(const QString& felt);
// Field 30 of the documents; empty without any.
QString SkrivKortDokumenter(const std::vector<TKortDokument>& dokumenter);

// Whether the path names a regular file inside the documents folder (after links and ".." are
// resolved): only such a file is opened from a card.
bool ErIDokumentMappe(const QString& sti, const QString& dokumentMappe);

// A path for a file of that name in the folder that no file has yet: the name itself, else the
// name with " (1)", " (2)", ... before its extension. Empty when the path would be 260 characters or
// longer ("Stien er for lang, omdøb filen og prøv igen." told through svarer).
QString UnikDokumentnavn(const QString& sti, BeskedSvarer& svarer);
// Copies the file into the documents folder (made when missing) under a free name; the copy's
// path, or empty after a failure told through svarer (not told when stille).
QString KopierIDokumentMappe(const QString& kilde, const QString& dokumentMappe, BeskedSvarer& svarer,
                             bool stille = false);

// An editor was cancelled: the copies made while it was open (marker "0") whose path the stored
// field does not name are deleted again. Only files inside the documents folder are touched.
void FjernUgemteDokumenter(const std::vector<TKortDokument>& vist, const QString& gemtFelt,
                           const QString& dokumentMappe);

// The file name of a stored path, whose folders may be separated by "/" or, as older sets on
// Windows stored them, by "\".
QString DokumentFilnavn(const QString& sti);

// Entries of an earlier data folder whose file lies in a "Dokumenter" folder (on this system or a
// Windows path of an older set) are pointed at the current folder's file of that name when it has
// one (marker "1"); the rest stay. A file is found in any letter case, as a restore gives its name
// back in lower case (FindBrugerfil); an entry whose file is found so takes the file's spelling.
void PegPaaDokumentMappe(std::vector<TKortDokument>& dokumenter, const QString& dokumentMappe);

} // namespace kvist
