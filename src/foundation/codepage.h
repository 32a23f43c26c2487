#pragma once

#include <QByteArray>
#include <QString>

namespace kvist {

// The program's own files are Windows-1252 ("ANSI"). These two routines are the only way set-file
// bytes become text and back. Characters outside the code page are written as '?'.
QString fromAnsi(const QByteArray& bytes);
QByteArray toAnsi(const QString& text);

// Whether the code page holds the character as Latin-1 does, its byte being the character's code:
// every character up to 0xFF but 0x80-0x9F.
inline bool SomLatin1(char16_t u) {
    return u < 0x80 || (u >= 0xA0 && u <= 0xFF);
}

// A control character (C0, DEL or C1): no name the user gives may hold one. The code page's bytes
// 0x81, 0x8D, 0x8F, 0x90 and 0x9D come back as such characters, so they are refused with the rest.
inline bool ErStyretegn(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace kvist
