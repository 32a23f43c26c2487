#include "foundation/file_write_batch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/file_errors.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"

namespace kvist {

namespace {

QByteArray sti8(const QString& sti) {
    return QFile::encodeName(sti);
}

// Every byte, or errno of the failure.
int skrivAlt(int fd, const QByteArray& bytes) {
    qsizetype ude = 0;
    while (ude < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + ude, static_cast<size_t>(bytes.size() - ude));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        ude += n;
    }
    return 0;
}

} // namespace

TSamletSkrivning::~TSamletSkrivning() {
    for (const Fil& f : m_filer)
        if (f.fd >= 0) ::close(f.fd);
}

void TSamletSkrivning::skrivHel(const QString& sti, const QByteArray& bytes) {
    AfvisLink(sti);
    SikrLaesbarStoerrelse(sti, bytes.size());
    const QFileInfo info(sti);
    const QByteArray maal = sti8(sti);
    const QByteArray mappe = sti8(info.absolutePath());
    // The bytes go to a file without a name in the folder, so a process that dies while writing
    // leaves nothing behind; the file is named only when whole, under a temporary name of its own
    // beside the target, and renamed over it.
    int fd = ::open(mappe.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    const bool unavngivet = fd >= 0;
    QByteArray midlertidig;
    for (int forsoeg = 0; fd < 0 && forsoeg < 100; ++forsoeg) {
        // A file system without unnamed files: a named temporary file from the start.
        midlertidig = maal + ".tmp" + QByteArray::number(::getpid()) + '.' + QByteArray::number(forsoeg);
        fd = ::open(midlertidig.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) throw SkrivFejl(sti, FilfejlAarsag(errno));
    // The file keeps the permissions it had.
    struct stat st {};
    if (info.exists() && ::stat(maal.constData(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    int fejl = skrivAlt(fd, bytes);
    if (fejl == 0 && unavngivet) {
        const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
        for (int forsoeg = 0; forsoeg < 100; ++forsoeg) {
            midlertidig = maal + ".tmp" + QByteArray::number(::getpid()) + '.' + QByteArray::number(forsoeg);
            if (::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, midlertidig.constData(), AT_SYMLINK_FOLLOW) == 0) break;
            fejl = errno;
            midlertidig.clear();
            if (fejl != EEXIST) break;
        }
        if (!midlertidig.isEmpty()) fejl = 0;
    }
    if (fejl == 0 && ::rename(midlertidig.constData(), maal.constData()) != 0) fejl = errno;
    if (fejl != 0) {
        ::close(fd);
        if (!midlertidig.isEmpty()) ::unlink(midlertidig.constData());
        throw SkrivFejl(sti, FilfejlAarsag(fejl));
    }
    m_filer.push_back({sti, fd});
}

void TSamletSkrivning::noter(const QString& sti) {
    const QString ren = QDir::cleanPath(sti);
    for (const Fil& f : m_filer)
        if (QDir::cleanPath(f.sti) == ren) return;
    m_filer.push_back({sti, -1});
}

void TSamletSkrivning::noter(const QString& sti, int fd) {
    const int kopi = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    const QString ren = QDir::cleanPath(sti);
    for (Fil& f : m_filer)
        if (QDir::cleanPath(f.sti) == ren) {
            if (f.fd < 0) {
                f.fd = kopi;
            } else if (kopi >= 0) {
                ::close(kopi);
            }
            return;
        }
    m_filer.push_back({sti, kopi});
}

void TSamletSkrivning::synk() {
    // The data of every file is sent to the disk first; the waits that follow then overlap.
    for (Fil& f : m_filer) {
        if (f.fd < 0) {
            f.fd = ::open(sti8(f.sti).constData(), O_RDONLY | O_CLOEXEC);
            if (f.fd < 0) {
                if (errno == ENOENT) continue; // removed: its folder is synced below
                throw SkrivFejl(f.sti, FilfejlAarsag(errno));
            }
        }
        ::sync_file_range(f.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    QSet<QString> mapper;
    for (Fil& f : m_filer) {
        mapper.insert(QFileInfo(f.sti).absolutePath());
        if (f.fd < 0) continue;
        const int r = ::fsync(f.fd);
        const int e = errno;
        ::close(f.fd);
        f.fd = -1;
        if (r != 0) throw SkrivFejl(f.sti, FilfejlAarsag(e));
    }
    // The new names and the removals.
    for (const QString& mappe : mapper) {
        const int fd = ::open(sti8(mappe).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) throw SkrivFejl(QDir::toNativeSeparators(mappe), FilfejlAarsag(errno));
        const int r = ::fsync(fd);
        const int e = errno;
        ::close(fd);
        if (r != 0 && e != EINVAL) throw SkrivFejl(QDir::toNativeSeparators(mappe), FilfejlAarsag(e));
    }
    m_filer.clear();
}

} // namespace kvist
