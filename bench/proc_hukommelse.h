#pragma once

// The process's resident memory as the kernel counts it: the peak since the last NulstilRssTop()
// ("VmHWM" of /proc/self/status, reset by writing 5 to /proc/self/clear_refs) and the memory now
// ("VmRSS"), in bytes; -1 where they cannot be read.

#include <cstdio>
#include <cstring>

namespace kvist::bench {

inline long long ProcStatusKb(const char* felt) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char linje[256];
    long long kb = -1;
    const size_t n = std::strlen(felt);
    while (std::fgets(linje, sizeof linje, f))
        if (std::strncmp(linje, felt, n) == 0 && linje[n] == ':') {
            std::sscanf(linje + n + 1, "%lld", &kb);
            break;
        }
    std::fclose(f);
    return kb;
}

inline long long RssNu() {
    const long long kb = ProcStatusKb("VmRSS");
    return kb < 0 ? -1 : kb * 1024;
}

inline long long RssTop() {
    const long long kb = ProcStatusKb("VmHWM");
    return kb < 0 ? -1 : kb * 1024;
}

// True when the peak could be reset (else RssTop() keeps the peak of the whole run).
inline bool NulstilRssTop() {
    FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f) return false;
    const bool ok = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && ok;
}

} // namespace kvist::bench
