#pragma once

#include <QByteArray>
#include <QString>

namespace kvist {

// Writes a whole file through a temporary file beside it that is renamed over the old one, so a
// crash leaves either the old or the new file, never half of one. Throws FileError (Danish text)
// when the file cannot be written; the old file is then untouched.
void writeFileAtomic(const QString& path, const QByteArray& bytes);

// Test hook: when set, the write stops just before the rename (as a crash would) and throws.
void setAtomicWriteFailBeforeCommitForTests(bool fail);

} // namespace kvist
