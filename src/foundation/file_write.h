#pragma once

#include <QByteArray>
#include <QString>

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
