#pragma once

// A growing buffer of bytes for a whole file being made in memory, taken from the system in pages
// of its own rather than from the heap: a buffer of tens of megabytes asked of the heap makes the
// allocator first tidy every small block freed before (after an import of a million lines, more
// time than the writing itself), and growing it moves no bytes.

#include <QtGlobal>

#include <cstddef>
#include <new>
#include <sys/mman.h>

namespace kvist {

class TStorBuffer {
public:
    TStorBuffer() = default;
    ~TStorBuffer() {
        if (m_data) ::munmap(m_data, m_plads);
    }
    TStorBuffer(TStorBuffer&& o) noexcept : m_data(o.m_data), m_brugt(o.m_brugt), m_plads(o.m_plads) {
        o.m_data = nullptr;
        o.m_brugt = o.m_plads = 0;
    }
    TStorBuffer& operator=(TStorBuffer&& o) noexcept {
        if (this != &o) {
            this->~TStorBuffer();
            new (this) TStorBuffer(std::move(o));
        }
        return *this;
    }
    TStorBuffer(const TStorBuffer&) = delete;
    TStorBuffer& operator=(const TStorBuffer&) = delete;

    const char* data() const { return m_data; }
    size_t size() const { return m_brugt; }
    bool empty() const { return m_brugt == 0; }

    // Room for at least n more bytes after what is used; gives where they go. Throws
    // std::bad_alloc when the system gives no more memory.
    char* Plads(size_t n) {
        if (m_plads - m_brugt < n) {
            size_t ny = m_plads ? 2 * m_plads : size_t(1) << 20;
            while (ny - m_brugt < n)
                ny *= 2;
            void* p = m_data ? ::mremap(m_data, m_plads, ny, MREMAP_MAYMOVE)
                             : ::mmap(nullptr, ny, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED) throw std::bad_alloc();
            m_data = static_cast<char*>(p);
            m_plads = ny;
        }
        return m_data + m_brugt;
    }
    // Marks the bytes up to slut (within the room given by Plads) as used.
    void Brugt(const char* slut) { m_brugt = size_t(slut - m_data); }

private:
    char* m_data = nullptr;
    size_t m_brugt = 0;
    size_t m_plads = 0;
};

} // namespace kvist
