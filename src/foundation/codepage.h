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

} // namespace kvist
