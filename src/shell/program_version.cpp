/*
 * Splits a dotted version text into four numbers and writes them in the short, full and About
 * forms.
 */
#include "shell/program_version.h"

#include <QStringList>
#include <climits>

#include "foundation/amounts.h"

namespace kvist {

std::array<int, 4> VersionsDele(const QString& version) {
    std::array<int, 4> parts{0, 0, 0, 0};
    const QStringList texts = version.split(QLatin1Char('.'));
    for (int i = 0; i < 4 && i < texts.size(); ++i) {
        // A missing, unreadable or negative part becomes 0 and a fifth is ignored, so "4.3" gives
        // 4, 3, 0, 0.
        parts[static_cast<size_t>(i)] = static_cast<int>(TryParseInteger(texts[i], 0, INT_MAX).value_or(0));
    }
    return parts;
}

QString KortProgramVersion(const QString& version) {
    const auto v = VersionsDele(version);
    return QStringLiteral("%1.%2").arg(v[0]).arg(v[1]);
}

QString FuldProgramVersion(const QString& version) {
    const auto v = VersionsDele(version);
    return QStringLiteral("%1.%2.%3.%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
}

QString OmVersionTekst(const QString& version) {
    const auto v = VersionsDele(version);
    return QStringLiteral("Version %1.%2%3 ").arg(v[0]).arg(v[1]).arg(v[2]);
}

} // namespace kvist
