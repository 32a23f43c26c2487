#include "foundation/scramble.h"

#include "foundation/amounts.h"
#include "foundation/codepage.h"

#include <QByteArray>

#include <chrono>

namespace kvist {

namespace {

constexpr int kForskydning = 27431;
constexpr int kMindsteAntalBytes = 10;
constexpr int kGruppeLaengde = 5;

} // namespace

QString ScrambleText(const QString& text) {
    return ScrambleText(text, quint32(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count()));
}

QString ScrambleText(const QString& text, quint32 tickCount) {
    QByteArray tegn = toAnsi(text);
    if (tegn.size() > 255) tegn.truncate(255);
    const int laengde = int(tegn.size());

    int antal = (laengde % 2 == 1) ? laengde + 1 : laengde + 2;
    if (antal < kMindsteAntalBytes) antal = kMindsteAntalBytes;

    // Byte 0 is the length; what follows the text repeats the text (or, for an empty text, the
    // tick count's digits) and is 0 where a text of 10 or more characters leaves one spare byte.
    QByteArray bytes(antal, '\0');
    bytes[0] = char(laengde);
    const QByteArray fyld = laengde > 0 ? tegn : QByteArray::number(tickCount);
    for (int i = 1; i < antal; ++i) {
        if (i <= laengde)
            bytes[i] = tegn[i - 1];
        else if (laengde < kMindsteAntalBytes)
            bytes[i] = fyld[(i - 1 - laengde) % fyld.size()];
    }

    QString out;
    out.reserve(antal / 2 * kGruppeLaengde);
    for (int k = 0; k < antal / 2; ++k) {
        const int tal = quint8(bytes[2 * k]) + 256 * quint8(bytes[2 * k + 1]) + kForskydning;
        out += QString::number(tal).rightJustified(kGruppeLaengde, QLatin1Char('0'));
    }
    return out;
}

QString UnscrambleText(const QString& scrambled) {
    // The counted string: a length byte and at most 255 characters, blanks where nothing is read.
    QByteArray buffer(256, ' ');
    int forrige = 0;
    const int grupper = int(scrambled.size()) / kGruppeLaengde;
    for (int k = 0; k < grupper && 2 * k + 1 < buffer.size(); ++k) {
        if (const std::optional<qint64> tal =
                TryParseInteger(scrambled.mid(k * kGruppeLaengde, kGruppeLaengde)))
            forrige = static_cast<int>((*tal - kForskydning) & 0xFFFF);
        buffer[2 * k] = char(forrige & 0xFF);
        buffer[2 * k + 1] = char(forrige >> 8);
    }
    const int laengde = quint8(buffer[0]);
    return fromAnsi(buffer.mid(1, laengde));
}

} // namespace kvist
