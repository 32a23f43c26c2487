#pragma once

#include <QtEndian>

namespace kvist {

// A field of the program's fixed-size records: a little-endian number (whole, or a double) at its
// byte offset in the record.
template <typename T> T LaesFelt(const char* post, int offset) {
    return qFromLittleEndian<T>(post + offset);
}
template <typename T> void SkrivFelt(char* post, int offset, T vaerdi) {
    qToLittleEndian<T>(vaerdi, post + offset);
}

} // namespace kvist
