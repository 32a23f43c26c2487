#pragma once

#include <QByteArray>
#include <QString>

namespace kvist {

// Writes a whole file through a temporary file beside it that is renamed over the old one, so a
// crash or a full disk leaves either the old or the new file, never half of one. Every write and
// the flush are checked before the rename. Throws FileError ("Filen ... kan ikke skrives: ...")
// when the file cannot be written; the old file is then untouched and no temporary file is left.
void writeFileAtomic(const QString& path, const QByteArray& bytes);

// Test hook: when set, the write stops just before the rename (as a crash would) and throws.
void setAtomicWriteFailBeforeCommitForTests(bool fail);

} // namespace kvist
