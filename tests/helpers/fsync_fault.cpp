// Preloaded into a program a test starts: fsync and fdatasync fail with "no space left" for the
// kind of file named by KVIST_FSYNC_FEJL ("fil": a regular file, "mappe": a folder) inside the
// folder KVIST_FSYNC_MAPPE (given as its real path), as a network drive that reports a full disk
// only when asked to sync. Every other sync goes to the system.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool skalFejle(int fd) {
    const char* art = std::getenv("KVIST_FSYNC_FEJL");
    const char* mappe = std::getenv("KVIST_FSYNC_MAPPE");
    if (!art || !mappe) return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char sti[PATH_MAX];
    const ssize_t n = ::readlink(link, sti, sizeof sti - 1);
    struct stat st {};
    if (n <= 0 || ::fstat(fd, &st) != 0) return false;
    sti[n] = '\0';
    const size_t m = std::strlen(mappe);
    if (std::strncmp(sti, mappe, m) != 0) return false;
    if (std::strcmp(art, "mappe") == 0) return S_ISDIR(st.st_mode) && sti[m] == '\0';
    return std::strcmp(art, "fil") == 0 && S_ISREG(st.st_mode) && sti[m] == '/';
}

using Synk = int (*)(int);

int videre(const char* navn, int fd) {
    const auto rigtig = reinterpret_cast<Synk>(::dlsym(RTLD_NEXT, navn));
    if (!rigtig) {
        errno = ENOSYS;
        return -1;
    }
    return rigtig(fd);
}

} // namespace

extern "C" int fsync(int fd) {
    if (skalFejle(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return videre("fsync", fd);
}

extern "C" int fdatasync(int fd) {
    if (skalFejle(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return videre("fdatasync", fd);
}
