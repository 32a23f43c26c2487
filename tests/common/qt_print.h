#pragma once

// Failed comparisons show Qt texts as texts: a QString or QByteArray in quotes, its letters as
// they are (æ, ø, å too) and only quotes, backslashes and control characters escaped; a
// QStringList as its texts in braces. The build includes this header first in every test file
// (CMakeLists.txt, kvist_testsupport), so every comparison of every test program prints alike and
// the definitions stand once in a unity batch.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <ostream>

namespace kvist::test::detail {

// The bytes in quotes, each that would not show as \x..; bytes from 0x80 on are written as they
// are when they are a text's UTF-8 (somTekst), else escaped too (a file's bytes are no UTF-8).
inline void skrivCitat(const QByteArray& b, bool somTekst, std::ostream* os) {
    *os << '"';
    for (const char c : b) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            *os << '\\' << c;
        } else if (c == '\n') {
            *os << "\\n";
        } else if (c == '\r') {
            *os << "\\r";
        } else if (c == '\t') {
            *os << "\\t";
        } else if (u < 0x20 || u == 0x7F || (u >= 0x80 && !somTekst)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(u));
            *os << hex;
        } else {
            *os << c;
        }
    }
    *os << '"';
}

} // namespace kvist::test::detail

inline void PrintTo(const QString& s, std::ostream* os) {
    kvist::test::detail::skrivCitat(s.toUtf8(), true, os);
}
inline void PrintTo(const QByteArray& b, std::ostream* os) {
    kvist::test::detail::skrivCitat(b, false, os);
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < l.size(); ++i) {
        if (i > 0) *os << ", ";
        PrintTo(l[i], os);
    }
    *os << '}';
}
