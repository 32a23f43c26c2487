#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kvist {

// Writes a whole file through a temporary file beside it that is renamed over the old one, so a
// crash or a full disk leaves either the old or the new file, never half of one. Every write and
// the sync of the temporary file are checked before the rename, and the folder is synced after it.
// Throws FileError ("Filen ... kan ikke skrives: ...") when the file cannot be written; the old
// file is then untouched and no temporary file is left. Only a failed sync of the folder comes
// after the rename: the new contents are then in place, and the fault is still reported.
void writeFileAtomic(const QString& path, const QByteArray& bytes);

// Test hook: when set, the write stops just before the rename (as a crash would) and throws.
void setAtomicWriteFailBeforeCommitForTests(bool fail);

} // namespace kvist

namespace kvist {

// Removes what the whole-file writers leave in a folder when the program is killed between naming
// a finished temporary file and renaming it over its target: "<name>.kvist-XXXXXX" (six letters or
// digits, writeFileAtomic) and "<name>.tmp<pid>.<n>" (TSamletSkrivning), each only where <name> is
// a set file's name (one point, extension .dat, .igang, .BAK, .txt or .ini, any case) and the
// leftover a plain file, not a link. Nothing else of the folder is touched. For the opening of a
// set, which holds the set's lock, so no writer of ours is busy there. Gives the names removed.
QStringList FjernSkriverrester(const QString& mappe);

} // namespace kvist
