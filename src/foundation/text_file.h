#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// The program's own text files: Windows-1252, CR LF. Every subsystem reads and writes them through
// these routines, so each file is split into lines the same way and each fault reads the same.

namespace kvist {

// The largest file the readers take in whole. Far above any file the program writes itself; it
// keeps a wrong or damaged file from eating the memory.
inline constexpr qint64 MaksFilStoerrelse = 64LL * 1024 * 1024;

// The bytes of a whole file. Only a regular file is opened (a pipe would block and a device may
// never end). Throws FileError naming the file when it does not exist, is no regular file, is
// larger than maks, or cannot be read.
QByteArray LaesFilBytes(const QString& fil, qint64 maks = MaksFilStoerrelse);

// The lines of a text: CR LF, LF or a lone CR ends a line; a last line without an end counts, and
// a line end at the very end adds no empty line. Linear in the length of the text.
QStringList DelILinjer(QStringView tekst);

// A Windows-1252 text file as lines (LaesFilBytes, then DelILinjer). Throws FileError.
QStringList LaesTekstfil(const QString& fil, qint64 maks = MaksFilStoerrelse);
// The same, but a file that does not exist reads as no lines.
QStringList LaesTekstfilEllerTom(const QString& fil, qint64 maks = MaksFilStoerrelse);

// The Windows-1252 bytes of lines, each followed by CR LF.
QByteArray TekstfilBytes(const QStringList& linjer);
// Writes lines as a whole text file through writeFileAtomic. Throws FileError; the old file is
// then untouched.
void SkrivTekstfil(const QString& fil, const QStringList& linjer);

} // namespace kvist
