#include "foundation/file_lock.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/paths.h"

namespace kvist {

namespace {

// Opens the file for writing and takes both locks without waiting. Gives the descriptor, or -1.
int openLocked(const QString& fileName) {
    const QByteArray native = QFile::encodeName(fileName);
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0; // the whole file
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool KanLaaseFil(const QString& fileName) {
    const int fd = openLocked(fileName);
    if (fd < 0) return false;
    ::close(fd); // closing the descriptor releases both locks
    return true;
}

bool TjekFilLaase(const QString& folder) {
    const QString base = AddBackslash(folder);
    QDir dir(base);
    if (folder.isEmpty() || !dir.exists()) return true;
    bool allOk = true;
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : files) {
        if (KanLaaseFil(base + name)) continue;
        allOk = false;
        try {
            SkrivLog(QStringLiteral("Failed to get exclusive file lock: ") + base + name, LogFil());
        } catch (const KvistError&) {
            // A lost log line changes nothing about the answer.
        }
    }
    return allOk;
}

FilLaas::~FilLaas() {
    frigiv();
}

FilLaas::FilLaas(FilLaas&& other) noexcept : m_fd(other.m_fd) {
    other.m_fd = -1;
}

FilLaas& FilLaas::operator=(FilLaas&& other) noexcept {
    if (this != &other) {
        frigiv();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

bool FilLaas::laas(const QString& fileName) {
    frigiv();
    m_fd = openLocked(fileName);
    return m_fd >= 0;
}

void FilLaas::frigiv() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace kvist
