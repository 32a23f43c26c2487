#include "foundation/file_write.h"

#include <QSaveFile>

#include "foundation/errors.h"

namespace kvist {

namespace {
bool g_failBeforeCommit = false;
}

void setAtomicWriteFailBeforeCommitForTests(bool fail) {
    g_failBeforeCommit = fail;
}

void writeFileAtomic(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("Filen %1 kan ikke skrives: %2").arg(path, f.errorString()));
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        throw FileError(QStringLiteral("Filen %1 kan ikke skrives: %2").arg(path, f.errorString()));
    }
    if (g_failBeforeCommit) {
        f.cancelWriting();
        throw FileError(QStringLiteral("Filen %1 kan ikke skrives: afbrudt").arg(path));
    }
    if (!f.commit())
        throw FileError(QStringLiteral("Filen %1 kan ikke skrives: %2").arg(path, f.errorString()));
}

} // namespace kvist
