#pragma once

// The syncs of a benchmark program timed where they are called, for a benchmark that shows how
// long its run waited for the disk: fsync, fdatasync and sync_file_range are defined here and stand
// in for the C library's own (found behind them, which do the work) for every caller in the
// program, the program's libraries and Qt alike. Each call is counted with its time in
// synkninger(); a benchmark takes the difference around what it times. Include it in one file of a
// benchmark program only.

#include <cerrno>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace kvist::bench {

struct Synkninger {
    long antal = 0;
    double ms = 0;
};

inline Synkninger& synkninger() {
    static Synkninger s;
    return s;
}

// The C library's function of that name, behind the one defined here.
template <typename F> F aegte(const char* navn) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, navn));
}

// Calls the sync and adds it and its time to synkninger(); errno as the sync left it.
template <typename Kald> int timetSynk(const Kald& kald) {
    timespec start{}, slut{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const int r = kald();
    const int fejl = errno;
    clock_gettime(CLOCK_MONOTONIC, &slut);
    Synkninger& s = synkninger();
    ++s.antal;
    s.ms += double(slut.tv_sec - start.tv_sec) * 1e3 + double(slut.tv_nsec - start.tv_nsec) / 1e6;
    errno = fejl;
    return r;
}

} // namespace kvist::bench

extern "C" int fsync(int fd) {
    static const auto f = kvist::bench::aegte<int (*)(int)>("fsync");
    return kvist::bench::timetSynk([fd] { return f ? f(fd) : (errno = ENOSYS, -1); });
}
extern "C" int fdatasync(int fd) {
    static const auto f = kvist::bench::aegte<int (*)(int)>("fdatasync");
    return kvist::bench::timetSynk([fd] { return f ? f(fd) : (errno = ENOSYS, -1); });
}
extern "C" int sync_file_range(int fd, off64_t pos, off64_t antal, unsigned int flag) {
    static const auto f =
        kvist::bench::aegte<int (*)(int, off64_t, off64_t, unsigned int)>("sync_file_range");
    return kvist::bench::timetSynk([=] { return f ? f(fd, pos, antal, flag) : (errno = ENOSYS, -1); });
}
