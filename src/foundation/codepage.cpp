#include "foundation/codepage.h"

#include <QStringDecoder>

#include <algorithm>
#include <iterator>

namespace kvist {

namespace {

// Outside 0x80-0x9F the code page is Latin-1: such text needs no converter, which is costly to set up.
bool latin1Bytes(const QByteArray& bytes) {
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 && u < 0xA0) return false;
    }
    return true;
}

bool latin1Text(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return SomLatin1(c.unicode()); });
}

} // namespace

QString fromAnsi(const QByteArray& bytes) {
    if (latin1Bytes(bytes)) return QString::fromLatin1(bytes);
    QStringDecoder dec("windows-1252");
    if (!dec.isValid()) return QString::fromLatin1(bytes);
    return dec.decode(bytes);
}

QByteArray toAnsi(const QString& text) {
    if (latin1Text(text)) return text.toLatin1();
    // The converter writes a character outside the code page as the control character 0x1A, which
    // every reader of comma text takes for a blank between fields: it is written as '?' instead.
    static constexpr char16_t kAnsi80[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        const char16_t* const slut = std::end(kAnsi80);
        const char16_t* const fundet = std::find(std::begin(kAnsi80), slut, u);
        out += fundet != slut ? char(0x80 + (fundet - std::begin(kAnsi80))) : '?';
        // A character beyond the first 65536 is two units and one '?'.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    }
    return out;
}

} // namespace kvist
