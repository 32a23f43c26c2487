#include "foundation/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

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
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && (u < 0xA0 || u > 0xFF)) return false;
    }
    return true;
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
    QStringEncoder enc("windows-1252", QStringEncoder::Flag::Default);
    if (!enc.isValid()) return text.toLatin1();
    QByteArray out = enc.encode(text);
    return out;
}

} // namespace kvist
