#pragma once

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvist::test {

// Runs fn in a child process in which no file can grow past limitBytes, as on a disk that fills up
// while it is written: a write past the limit fails (EFBIG) instead of ending the process. Gives
// fn's result, or -1 when the child did not end normally. What fn changes in memory stays in the
// child; what it writes to files is seen afterwards.
inline int MedFuldDisk(rlim_t limitBytes, const std::function<int()>& fn) {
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

} // namespace kvist::test
