#include "common/kill_at_call.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/full_disk.h"

namespace kvist::test {

namespace {

// Where a descriptor of the traced process points ("" for none).
QByteArray draebFdSti(pid_t pid, long fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/%d/fd/%ld", int(pid), fd);
    char sti[PATH_MAX];
    const ssize_t n = ::readlink(link, sti, sizeof sti - 1);
    return n > 0 ? QByteArray(sti, n) : QByteArray();
}

// A path argument of the traced process, made absolute against its descriptor or working folder.
QByteArray draebStiArg(pid_t pid, long dirfd, quint64 adresse) {
    char mem[64];
    std::snprintf(mem, sizeof mem, "/proc/%d/mem", int(pid));
    const int fd = ::open(mem, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char buf[PATH_MAX];
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, off_t(adresse));
    ::close(fd);
    if (n <= 0) return {};
    buf[n] = '\0';
    const QByteArray sti(buf);
    if (sti.startsWith('/')) return sti;
    char cwd[64];
    std::snprintf(cwd, sizeof cwd, "/proc/%d/cwd", int(pid));
    char basis[PATH_MAX];
    QByteArray b;
    if (dirfd == AT_FDCWD) {
        const ssize_t m = ::readlink(cwd, basis, sizeof basis - 1);
        if (m > 0) b = QByteArray(basis, m);
    } else {
        b = draebFdSti(pid, dirfd);
    }
    return b + '/' + sti;
}

// Whether the call about to be made changes a file below mappe.
bool draebAendrerMappe(pid_t pid, const __ptrace_syscall_info& info, const QByteArray& mappe) {
    const auto& a = info.entry.args;
    const long nr = long(info.entry.nr);
    const auto iMappe = [&](const QByteArray& sti) { return sti.startsWith(mappe); };
    const auto fdIMappe = [&](quint64 fd) { return iMappe(draebFdSti(pid, long(fd))); };
    const auto skriver = [](quint64 flag) { return (flag & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; };
    switch (nr) {
    case SYS_write:
    case SYS_pwrite64:
    case SYS_writev:
    case SYS_pwritev:
    case SYS_pwritev2:
    case SYS_ftruncate:
    case SYS_fsync:
    case SYS_fdatasync:
    case SYS_fallocate:
    case SYS_sync_file_range:
        return fdIMappe(a[0]);
    case SYS_openat:
        return skriver(a[2]) && iMappe(draebStiArg(pid, long(int(a[0])), a[1]));
    case SYS_renameat:
    case SYS_renameat2:
    case SYS_linkat:
        return iMappe(draebStiArg(pid, long(int(a[0])), a[1])) || iMappe(draebStiArg(pid, long(int(a[2])), a[3]));
    case SYS_unlinkat:
    case SYS_mkdirat:
        return iMappe(draebStiArg(pid, long(int(a[0])), a[1]));
#ifdef SYS_open
    case SYS_open:
        return skriver(a[1]) && iMappe(draebStiArg(pid, AT_FDCWD, a[0]));
    case SYS_creat:
    case SYS_unlink:
    case SYS_mkdir:
    case SYS_truncate:
        return iMappe(draebStiArg(pid, AT_FDCWD, a[0]));
    case SYS_rename:
    case SYS_link:
        return iMappe(draebStiArg(pid, AT_FDCWD, a[0])) || iMappe(draebStiArg(pid, AT_FDCWD, a[1]));
#endif
    default:
        return false;
    }
}

} // namespace

DraebUdfald KoerOgDraebVedKald(const QString& mappe, int ved, const std::function<QByteArray()>& fn) {
    DraebUdfald udfald;
    QByteArray rod = QFile::encodeName(QDir(mappe).canonicalPath());
    if (rod.isEmpty()) return udfald;
    rod += '/';
    int ror[2];
    if (::pipe(ror) != 0) return udfald;
    NurEnTraadFoerFork();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ror[0]);
        const rlimit ingenKerne{0, 0};
        ::setrlimit(RLIMIT_CORE, &ingenKerne);
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        const QByteArray ud = fn();
        for (qsizetype skrevet = 0; skrevet < ud.size();) {
            const ssize_t n = ::write(ror[1], ud.constData() + skrevet, size_t(ud.size() - skrevet));
            if (n <= 0) break;
            skrevet += n;
        }
        ::_exit(0);
    }
    ::close(ror[1]);
    if (pid < 0) {
        ::close(ror[0]);
        return udfald;
    }
    int status = 0;
    bool foerste = true;
    // Every thread the child starts is traced too; a thread stops at each entry and exit.
    for (;;) {
        const pid_t t = ::waitpid(-1, &status, __WALL);
        if (t < 0) break;
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (t != pid) continue;
            udfald.afsluttet = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            udfald.draebt = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && udfald.kald == ved;
            break;
        }
        if (!WIFSTOPPED(status)) continue;
        int signal = 0;
        const int stop = WSTOPSIG(status);
        if (foerste && t == pid && stop == SIGSTOP) {
            foerste = false;
            ::ptrace(PTRACE_SETOPTIONS, t, nullptr,
                     reinterpret_cast<void*>(long(PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACECLONE | PTRACE_O_EXITKILL)));
        } else if (stop == (SIGTRAP | 0x80)) {
            __ptrace_syscall_info info{};
            if (::ptrace(PTRACE_GET_SYSCALL_INFO, t, reinterpret_cast<void*>(sizeof info), &info) > 0 &&
                info.op == PTRACE_SYSCALL_INFO_ENTRY && draebAendrerMappe(pid, info, rod)) {
                if (udfald.kald == ved) {
                    ::kill(pid, SIGKILL);
                    continue; // the exit of the process comes next
                }
                ++udfald.kald;
            }
        } else if (stop != SIGTRAP && stop != SIGSTOP) {
            signal = stop; // a signal of the child's own goes on to it
        }
        ::ptrace(PTRACE_SYSCALL, t, nullptr, reinterpret_cast<void*>(long(signal)));
    }
    char blok[4096];
    for (ssize_t n; (n = ::read(ror[0], blok, sizeof blok)) > 0;)
        udfald.svar.append(blok, n);
    ::close(ror[0]);
    return udfald;
}

} // namespace kvist::test
