#pragma once

#include <QString>
#include <QStringList>

// Names the user gives that become a file, a section or a key: one rule for them all. A name the
// place cannot hold is refused with a message naming the character, and a name that is there
// already, whatever its letter case, is asked about before it is replaced.

namespace kvist {

class BeskedSvarer;

// The characters a file name in the program's folders cannot hold: the separators of both systems
// and what Windows refuses, as a set's files travel between them in backups.
inline const QString kFilnavnForbudte = QStringLiteral("/\\:*?\"<>|");

// What is wrong with navn, as a Danish message beginning with hvad ("Importens navn"): blanks
// only, a control character, a character the program's files (Windows-1252) cannot hold, or one
// of forbudte; the character is named. Empty when the name can be used.
QString NavnFejl(const QString& hvad, const QString& navn, const QString& forbudte = {});

// A character as a message names it: "tegnet \"/\"", "mellemrum", "styretegnet med koden 9".
QString VistTegn(QChar c);

// The entry of navne that is navn whatever its letter case; empty when there is none.
QString NavnUansetStoreBogstaver(const QStringList& navne, const QString& navn);

// The file of fil's folder whose name is fil's whatever its letter case: fil itself when it exists,
// else the first other spelling; empty when there is none.
QString FilUansetStoreBogstaver(const QString& fil);

// A file the user named for saving. spurgt: the file dialog has asked about replacing this very
// path. A name its folder cannot hold (NavnFejl with kFilnavnForbudte) is told; a file of the name
// in another letter case, or one the dialog did not ask about, is asked about first ("%s findes
// allerede. Vil du erstatte den?", titel, default Nej). Gives the path to write, the existing
// file's own spelling when it is replaced; empty when nothing is to be written.
QString FilTilGem(const QString& fil, bool spurgt, const QString& titel, BeskedSvarer& svarer);

} // namespace kvist
