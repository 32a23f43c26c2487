#pragma once

#include <QByteArray>
#include <QDir>
#include <QThread>
#include <QThreadPool>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KVIST_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(KVIST_TEST_ASAN)
#define KVIST_TEST_ASAN 1
#endif
#ifdef KVIST_TEST_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace kvist::test {

// Call right before fork(): a child starts with only the forking thread, so a lock another thread
// held at that moment (the sanitizer's allocator lock, say) is never released in the child and its
// first allocation waits for ever. Earlier cases in the same process leave Qt's pooled worker
// threads behind; they are ended here, and a thread that is still ending is waited for.
// Under AddressSanitizer the memory its allocator holds back (freed blocks kept from reuse to catch
// a late use, and free pages) goes back to the system first: a fork write-protects every page the
// process holds, and a test that forks at each of a step's calls would otherwise copy and fault in
// that memory, in the parent and in each child, at every fork.
inline void NurEnTraadFoerFork() {
    QThreadPool::globalInstance()->waitForDone();
    for (int i = 0; i < 500 && QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() > 1; ++i)
        QThread::msleep(10);
#ifdef KVIST_TEST_ASAN
    __sanitizer_purge_allocator();
#endif
}

// Runs fn in a child process in which no file can grow past limitBytes, as on a disk that fills up
// while it is written: a write past the limit fails (EFBIG) instead of ending the process. Gives
// fn's result, or -1 when the child did not end normally. What fn changes in memory stays in the
// child; what it writes to files is seen afterwards.
inline int MedFuldDisk(rlim_t limitBytes, const std::function<int()>& fn) {
    NurEnTraadFoerFork();
    const pid_t pid = fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{limitBytes, limitBytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(fn());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// What a child process of KoerIBarn left: whether a signal ended it, whether it ended normally
// with 0, and the bytes it sent back.
struct Barneudfald {
    bool draebt = false;
    bool afsluttet = false;
    QByteArray svar;
};

// Runs fn in a child process without a core file and gives what fn returned, sent back through a
// pipe. With draebesAfGraense a write past a file-size limit that fn sets ends the child, as a kill
// in the middle of a write would; without it such a write fails as on a full disk.
inline Barneudfald KoerIBarn(bool draebesAfGraense, const std::function<QByteArray()>& fn) {
    int ror[2];
    Barneudfald udfald;
    if (pipe(ror) != 0) return udfald;
    NurEnTraadFoerFork();
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(ror[0]);
        const rlimit ingenKerne{0, 0};
        setrlimit(RLIMIT_CORE, &ingenKerne);
        std::signal(SIGXFSZ, draebesAfGraense ? SIG_DFL : SIG_IGN);
        const QByteArray ud = fn();
        for (qsizetype skrevet = 0; skrevet < ud.size();) {
            const ssize_t n = ::write(ror[1], ud.constData() + skrevet, static_cast<size_t>(ud.size() - skrevet));
            if (n <= 0) break;
            skrevet += n;
        }
        _exit(0);
    }
    ::close(ror[1]);
    char blok[4096];
    for (ssize_t n; pid > 0 && (n = ::read(ror[0], blok, sizeof blok)) > 0;)
        udfald.svar.append(blok, n);
    ::close(ror[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return udfald;
    udfald.draebt = WIFSIGNALED(status);
    udfald.afsluttet = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return udfald;
}

} // namespace kvist::test
