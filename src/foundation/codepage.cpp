#include "foundation/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kvist {

QString fromAnsi(const QByteArray& bytes) {
    QStringDecoder dec("windows-1252");
    if (!dec.isValid()) return QString::fromLatin1(bytes);
    return dec.decode(bytes);
}

QByteArray toAnsi(const QString& text) {
    QStringEncoder enc("windows-1252", QStringEncoder::Flag::Default);
    if (!enc.isValid()) return text.toLatin1();
    QByteArray out = enc.encode(text);
    return out;
}

} // namespace kvist
