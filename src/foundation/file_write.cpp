#include "foundation/file_write.h"

#include <QSaveFile>
#include <cerrno>

#include "foundation/file_errors.h"
#include "foundation/files_texts.h"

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
    // Unbuffered, so every write reaches the temporary file here and its failure is seen here: a
    // buffered save file flushes inside commit() and renames even when that flush failed.
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) throw SkrivFejl(path, FilfejlAarsag(errno));
    qint64 skrevet = 0;
    while (skrevet < bytes.size()) {
        errno = 0;
        const qint64 n = f.write(bytes.constData() + skrevet, bytes.size() - skrevet);
        if (n <= 0) {
            const int e = errno;
            f.cancelWriting();
            throw SkrivFejl(path, FilfejlAarsag(e));
        }
        skrevet += n;
    }
    errno = 0;
    if (!f.flush() || f.error() != QFileDevice::NoError) {
        const int e = errno;
        f.cancelWriting();
        throw SkrivFejl(path, FilfejlAarsag(e));
    }
    if (g_failBeforeCommit) {
        f.cancelWriting();
        throw SkrivFejl(path, txt::AarsagAfbrudt());
    }
    errno = 0;
    if (!f.commit()) throw SkrivFejl(path, FilfejlAarsag(errno));
}

} // namespace kvist
