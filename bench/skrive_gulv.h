#pragma once

// The floor of the benchmarks that write a file: the same number of bytes written to one new file
// with one fsync, in ms.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace kvist::bench {

inline double SkriveGulvMs(const QString& fil, qint64 bytes) {
    const QByteArray blok(64 * 1024, 'x');
    QElapsedTimer t;
    t.start();
    const int fd = ::open(QFile::encodeName(fil).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return -1;
    for (qint64 rest = bytes; rest > 0;) {
        const qint64 n = std::min<qint64>(rest, blok.size());
        if (::write(fd, blok.constData(), size_t(n)) != n) break;
        rest -= n;
    }
    ::fsync(fd);
    ::close(fd);
    const double ms = t.nsecsElapsed() / 1e6;
    QFile::remove(fil);
    return ms;
}

} // namespace kvist::bench
