/*
 * Reads a backup archive front to back into a UafhArkiv: a title, two counts, then named files
 * whose data comes in runs of chunks, until a zero name length ends it. One stream serves the
 * whole archive. When a continuation record turns up where a name is expected, the reader switches
 * that stream to the next volume and goes on filling the last file. The stream position is the
 * only parsing state, so fields must be read in layout order. Layout errors it detects are thrown
 * as std::runtime_error.
 */
#pragma once

// A reader of the backup archive written from its layout alone, with plain C++ and zlib: what the
// program writes must be readable by anyone who follows the layout, not just by its own reader.

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace kvist::test {

struct UafhFil {
    std::string navn;
    int32_t dato = 0;
    std::vector<int32_t> laengder; // every chunk's stored length n, in order
    std::vector<size_t> stykker;   // every chunk's size once unpacked
    std::vector<int> koersler;     // the volume each data run was read from
    std::string data;
};

struct UafhArkiv {
    std::string titel;
    int32_t total = 0;
    int32_t antal = 0;
    std::vector<UafhFil> filer;
    int bind = 1;
};

// Only a dot after the last slash counts as an extension: "/a.b/kopi.dat" with nr 2 gives
// "/a.b/kopi.002", and "/a.b/kopi" gives the same.
inline std::string UafhBindNavn(const std::string& arkiv, int nr) {
    const size_t skel = arkiv.find_last_of('/');
    const size_t punktum = arkiv.find_last_of('.');
    const std::string rod = punktum != std::string::npos && (skel == std::string::npos || punktum > skel)
                                ? arkiv.substr(0, punktum)
                                : arkiv;
    char cifre[16];
    std::snprintf(cifre, sizeof cifre, ".%03d", nr);
    return rod + cifre;
}

class UafhLaeser {
public:
    explicit UafhLaeser(std::string arkiv) : m_arkiv(std::move(arkiv)) { aabn(m_arkiv); }

    UafhArkiv Laes() {
        UafhArkiv a;
        a.titel = tekst(int32());
        a.total = int32();
        a.antal = int32();
        for (;;) {
            const int32_t n = int32();
            if (n == 0) break;
            if (n < 0) throw std::runtime_error("negative name length");
            const std::string navn = tekst(n);
            if (navn.rfind("NEXT:DISK", 0) == 0) {
                const int nr = std::stoi(navn.substr(9));
                // The record is nine prefix characters and three digits, so "NEXT:DISK002" is
                // accepted only while bind is 1 and some file has begun. No date follows it.
                if (navn.size() != 12 || nr != a.bind + 1 || a.filer.empty())
                    throw std::runtime_error("bad continuation");
                a.bind = nr;
                aabn(UafhBindNavn(m_arkiv, nr));
                koersel(a.filer.back(), a.bind);
                continue;
            }
            UafhFil f;
            f.navn = navn;
            f.dato = int32();
            koersel(f, a.bind);
            a.filer.push_back(std::move(f));
        }
        if (m_ind.peek() != std::char_traits<char>::eof())
            throw std::runtime_error("bytes after the end mark");
        return a;
    }

private:
    void aabn(const std::string& fil) {
        m_ind.close();
        // Closing a stream with no open file sets failbit, as on the constructor's call, so the
        // state is reset before opening.
        m_ind.clear();
        m_ind.open(fil, std::ios::binary);
        if (!m_ind) throw std::runtime_error("cannot open " + fil);
    }

    std::string tekst(int32_t n) {
        std::string s(size_t(n), '\0');
        if (n > 0 && !m_ind.read(s.data(), n)) throw std::runtime_error("short read");
        return s;
    }

    int32_t int32() {
        unsigned char b[4];
        if (!m_ind.read(reinterpret_cast<char*>(b), 4)) throw std::runtime_error("short read");
        // Low byte first whatever the host: 01 02 00 00 gives 513, and four FF bytes give -1.
        return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    }

    void koersel(UafhFil& f, int bind) {
        f.koersler.push_back(bind);
        // The explicit length keeps the trailing NUL; without it, a three-character string would
        // never equal the four bytes read.
        if (tekst(4) != std::string("EC2\0", 4)) throw std::runtime_error("no run marker");
        for (;;) {
            const int32_t n = int32();
            if (n == 0) return;
            // The sign tells how the chunk is stored: -5 means five plain bytes, 5 means five
            // bytes of zlib data.
            const std::string bytes = tekst(n < 0 ? -n : n);
            f.laengder.push_back(n);
            if (n < 0) {
                f.data += bytes;
                f.stykker.push_back(bytes.size());
                continue;
            }
            // A chunk that unpacks to more than 16384 bytes cannot finish in this buffer and is
            // refused below.
            std::string ud(16384, '\0');
            z_stream zs{};
            if (inflateInit(&zs) != Z_OK) throw std::runtime_error("inflateInit");
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
            zs.avail_in = uInt(bytes.size());
            zs.next_out = reinterpret_cast<Bytef*>(ud.data());
            zs.avail_out = uInt(ud.size());
            const int r = inflate(&zs, Z_FINISH);
            const size_t faaet = ud.size() - zs.avail_out;
            // Leftover input after the stream's end is refused too, so n must match the compressed
            // size exactly.
            const bool helt = r == Z_STREAM_END && zs.avail_in == 0;
            inflateEnd(&zs);
            if (!helt) throw std::runtime_error("chunk is no whole zlib stream");
            f.data.append(ud.data(), faaet);
            f.stykker.push_back(faaet);
        }
    }

    std::string m_arkiv;
    std::ifstream m_ind;
};

inline UafhArkiv LaesUafhaengigt(const std::string& arkiv) {
    return UafhLaeser(arkiv).Laes();
}

} // namespace kvist::test
