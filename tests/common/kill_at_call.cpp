#include "common/kill_at_call.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <map>
#include <set>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// The calls that can change a file: only these stop the traced child (each also checked by
// draebAendrerMappe for the folder it touches).
constexpr long kDraebKald[] = {
    SYS_write,  SYS_pwrite64,  SYS_writev,  SYS_pwritev,      SYS_pwritev2, SYS_ftruncate,
    SYS_fsync,  SYS_fdatasync, SYS_fallocate, SYS_sync_file_range, SYS_openat, SYS_renameat,
    SYS_renameat2, SYS_linkat, SYS_unlinkat, SYS_mkdirat,
#ifdef SYS_open
    SYS_open,   SYS_creat,     SYS_unlink,  SYS_mkdir,        SYS_truncate, SYS_rename, SYS_link,
#endif
};

// Whether a call with number nr and arguments a, about to be made, changes a file below mappe.
bool draebAendrerMappe(pid_t pid, long nr, const __uint64_t* a, const QByteArray& mappe) {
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

// In the child: a filter that stops the process (for its tracer) only at the calls of kDraebKald,
// an open only when it opens for writing, so every other call runs at full speed. False where the
// kernel or the machine has none; the tracer then stops the child at every call.
bool draebKunVedSkrivekald() {
#if (defined(__x86_64__) || defined(__aarch64__)) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#if defined(__x86_64__)
    constexpr quint32 arkitektur = AUDIT_ARCH_X86_64;
#else
    constexpr quint32 arkitektur = AUDIT_ARCH_AARCH64;
#endif
    constexpr quint32 skrivFlag = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC;
    const auto lav = [](int arg) { return quint32(offsetof(seccomp_data, args) + sizeof(quint64) * size_t(arg)); };
    std::vector<sock_filter> f;
    const auto trin = [&](quint16 kode, quint32 k, quint8 jt = 0, quint8 jf = 0) { f.push_back({kode, jt, jf, k}); };
    trin(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch));
    trin(BPF_JMP | BPF_JEQ | BPF_K, arkitektur, 1, 0);
    trin(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    trin(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr));
    // Every call of the list stops but an open, which stops only when it opens for writing.
    const auto aabn = [&](long nr, int flagArg) {
        trin(BPF_JMP | BPF_JEQ | BPF_K, quint32(nr), 0, 4);
        trin(BPF_LD | BPF_W | BPF_ABS, lav(flagArg));
        trin(BPF_JMP | BPF_JSET | BPF_K, skrivFlag, 0, 1);
        trin(BPF_RET | BPF_K, SECCOMP_RET_TRACE);
        trin(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    };
    for (const long nr : kDraebKald) {
        if (nr == SYS_openat) {
            aabn(nr, 2);
#ifdef SYS_open
        } else if (nr == SYS_open) {
            aabn(nr, 1);
#endif
        } else {
            trin(BPF_JMP | BPF_JEQ | BPF_K, quint32(nr), 0, 1);
            trin(BPF_RET | BPF_K, SECCOMP_RET_TRACE);
        }
    }
    trin(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    const sock_fprog program{quint16(f.size()), f.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
#else
    return false;
#endif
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
        // A second stop tells the tracer that it must stop the child at every call.
        if (!draebKunVedSkrivekald()) ::raise(SIGSTOP);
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
    // Every thread the child starts is traced too and counts; so is every program it starts, which
    // carries its filter (and would fail the calls it stops at untraced): such a program runs on to
    // its end, and its calls do not count.
    int status = 0;
    bool foerste = true;
    bool filtreret = false; // a stop of the filter was seen
    bool alleKald = false;  // no filter: the child's threads stop at each entry and exit of every call
    bool afsluttet = false; // the child itself has ended
    std::map<pid_t, bool> traad;
    std::set<pid_t> andre;
    const auto erTraad = [&](pid_t t) {
        if (t == pid) return true;
        const auto it = traad.find(t);
        if (it != traad.end()) return it->second;
        char sti[64];
        std::snprintf(sti, sizeof sti, "/proc/%d/task/%d", int(pid), int(t));
        const bool ja = ::access(sti, F_OK) == 0;
        traad.emplace(t, ja);
        if (!ja) andre.insert(t);
        return ja;
    };
    // Counts a call about to be made by a thread of the child that changes the folder, or kills the
    // child right before it (false: the child is killed).
    const auto kald = [&](long nr, const __uint64_t* args) {
        if (!draebAendrerMappe(pid, nr, args, rod)) return true;
        if (udfald.kald == ved) {
            ::kill(pid, SIGKILL);
            return false; // the exit of the process comes next
        }
        ++udfald.kald;
        return true;
    };
    for (;;) {
        const pid_t t = ::waitpid(-1, &status, __WALL);
        if (t < 0) break;
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (t == pid) {
                afsluttet = true;
                udfald.afsluttet = WIFEXITED(status) && WEXITSTATUS(status) == 0;
                udfald.draebt = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && udfald.kald == ved;
            } else {
                andre.erase(t);
                traad.erase(t);
            }
            if (afsluttet && andre.empty()) break;
            continue;
        }
        if (!WIFSTOPPED(status)) continue;
        int signal = 0;
        const int stop = WSTOPSIG(status);
        const int haendelse = status >> 16;
        const bool egen = erTraad(t);
        if (foerste && t == pid && stop == SIGSTOP) {
            foerste = false;
            ::ptrace(PTRACE_SETOPTIONS, t, nullptr,
                     reinterpret_cast<void*>(long(PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACECLONE | PTRACE_O_TRACEFORK |
                                                  PTRACE_O_TRACEVFORK | PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL)));
        } else if (t == pid && stop == SIGSTOP && !filtreret && !alleKald) {
            alleKald = true;
        } else if (haendelse == PTRACE_EVENT_SECCOMP) {
            filtreret = true;
            __ptrace_syscall_info info{};
            if (egen && !alleKald &&
                ::ptrace(PTRACE_GET_SYSCALL_INFO, t, reinterpret_cast<void*>(sizeof info), &info) > 0 &&
                info.op == PTRACE_SYSCALL_INFO_SECCOMP && !kald(long(info.seccomp.nr), info.seccomp.args))
                continue;
        } else if (haendelse == PTRACE_EVENT_FORK || haendelse == PTRACE_EVENT_VFORK || haendelse == PTRACE_EVENT_CLONE) {
            unsigned long ny = 0;
            if (::ptrace(PTRACE_GETEVENTMSG, t, nullptr, &ny) == 0) erTraad(pid_t(ny));
        } else if (stop == (SIGTRAP | 0x80)) {
            __ptrace_syscall_info info{};
            if (egen && ::ptrace(PTRACE_GET_SYSCALL_INFO, t, reinterpret_cast<void*>(sizeof info), &info) > 0 &&
                info.op == PTRACE_SYSCALL_INFO_ENTRY && !kald(long(info.entry.nr), info.entry.args))
                continue;
        } else if (stop != SIGTRAP && stop != SIGSTOP) {
            signal = stop; // a signal of the child's own goes on to it
        }
        ::ptrace(egen && alleKald ? PTRACE_SYSCALL : PTRACE_CONT, t, nullptr, reinterpret_cast<void*>(long(signal)));
    }
    char blok[4096];
    for (ssize_t n; (n = ::read(ror[0], blok, sizeof blok)) > 0;)
        udfald.svar.append(blok, n);
    ::close(ror[0]);
    return udfald;
}

} // namespace kvist::test
