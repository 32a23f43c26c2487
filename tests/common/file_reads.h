#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

namespace kvist::test {

// Counts the readings of one file of a folder, as the kernel reports them: the file opened, read
// from and closed again. An open without a read (a lock check) does not count, nor does a write
// through a temporary file.
class FilLaesninger {
public:
    FilLaesninger(const QString& mappe, const QString& navn) : m_navn(QFile::encodeName(navn)) {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            m_ok = ::inotify_add_watch(m_fd, QFile::encodeName(mappe).constData(), IN_OPEN | IN_ACCESS | IN_CLOSE) >= 0;
    }
    ~FilLaesninger() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FilLaesninger(const FilLaesninger&) = delete;
    FilLaesninger& operator=(const FilLaesninger&) = delete;

    bool ok() const { return m_ok; }

    // The readings since the last call.
    int antal() {
        alignas(inotify_event) char buf[64 * 1024];
        int n = 0;
        for (ssize_t laest; (laest = ::read(m_fd, buf, sizeof buf)) > 0;) {
            for (char* p = buf; p < buf + laest;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                p += sizeof(inotify_event) + e->len;
                if (e->len == 0 || m_navn != e->name) continue;
                if (e->mask & IN_OPEN) m_laest = false;
                if (e->mask & IN_ACCESS) m_laest = true;
                if (e->mask & IN_CLOSE) {
                    if (m_laest) ++n;
                    m_laest = false;
                }
            }
        }
        return n;
    }

private:
    QByteArray m_navn;
    int m_fd = -1;
    bool m_ok = false;
    bool m_laest = false;
};

} // namespace kvist::test
