#pragma once
// Counts the heap a benchmark uses: malloc and its siblings are wrapped to keep the bytes in use and
// their peak (g_iBrug, g_top). Include it in one file per benchmark program only. Without it (under
// the sanitizers, which wrap the allocator themselves) KVIST_TAELLER is not defined.
#include <atomic>
#include <cstddef>
#include <malloc.h>

// GCC names AddressSanitizer by a macro, Clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define KVIST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KVIST_UNDER_ASAN 1
#endif
#endif

#if !defined(KVIST_UNDER_ASAN)
#define KVIST_TAELLER 1
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
}

namespace {
std::atomic<long long> g_iBrug{0};
std::atomic<long long> g_top{0};

inline void tael(long long d) {
    const long long nu = g_iBrug.fetch_add(d, std::memory_order_relaxed) + d;
    long long top = g_top.load(std::memory_order_relaxed);
    while (nu > top && !g_top.compare_exchange_weak(top, nu, std::memory_order_relaxed)) {
    }
}
} // namespace

extern "C" {
void* malloc(size_t n) {
    void* p = __libc_malloc(n);
    if (p) tael(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
void* calloc(size_t a, size_t b) {
    void* p = __libc_calloc(a, b);
    if (p) tael(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
void* realloc(void* q, size_t n) {
    const long long foer = q ? static_cast<long long>(malloc_usable_size(q)) : 0;
    void* p = __libc_realloc(q, n);
    if (p)
        tael(static_cast<long long>(malloc_usable_size(p)) - foer);
    else if (n == 0 && q)
        tael(-foer);
    return p;
}
void free(void* p) {
    if (!p) return;
    tael(-static_cast<long long>(malloc_usable_size(p)));
    __libc_free(p);
}
}
#endif

namespace {
// Bytes in use now, the peak since the last nulstilTop(), and a fresh start for the peak; all 0
// where the allocator is not counted.
[[maybe_unused]] long long iBrug() {
#ifdef KVIST_TAELLER
    return g_iBrug.load();
#else
    return 0;
#endif
}
[[maybe_unused]] long long top() {
#ifdef KVIST_TAELLER
    return g_top.load();
#else
    return 0;
#endif
}
[[maybe_unused]] void nulstilTop() {
#ifdef KVIST_TAELLER
    g_top.store(g_iBrug.load());
#endif
}
} // namespace
