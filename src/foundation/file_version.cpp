/*
 * Answers version questions for the running program's own file; for other files the lookup fails
 * and each function gives its fallback. The text from programVersion is split into numbers, and
 * the formatting functions all go through GetFileVersionWords.
 */
#include "foundation/file_version.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "foundation/app_info.h"
#include "foundation/amounts.h"

namespace kvist {

// Stops at the first part that does not parse, keeping those before it: "2.1.beta.5" gives 2 and
// 1. The upper limit is what a quint16 holds.
QVector<quint16> ParseVersionText(const QString& text) {
    QVector<quint16> out;
    for (const QString& part : text.split(QLatin1Char('.'))) {
        const std::optional<qint64> v = TryParseInteger(part, 0, 0xFFFF);
        if (!v) break;
        out.append(quint16(*v));
    }
    return out;
}

bool GetFileVersionWords(const QString& fileName, std::array<quint16, 4>& parts) {
    parts = {0, 0, 0, 0};
    const QString own = QCoreApplication::applicationFilePath();
    if (fileName.isEmpty() || own.isEmpty()) return false;
    // Canonical paths let a link to the program match. A missing file gives an empty path, which
    // is refused before comparing.
    const QString a = QFileInfo(fileName).canonicalFilePath();
    if (a.isEmpty() || a != QFileInfo(own).canonicalFilePath()) return false;
    const QVector<quint16> v = ParseVersionText(programVersion());
    if (v.isEmpty()) return false;
    // Version "2.5" leaves the last two words at 0; a fifth number is dropped.
    for (int i = 0; i < 4 && i < v.size(); ++i)
        parts[size_t(i)] = v[i];
    return true;
}

QString GetFileVersionText(const QString& fileName, int count) {
    std::array<quint16, 4> p{};
    if (!GetFileVersionWords(fileName, p)) return QString();
    if (count < 1 || count > 4) count = 4;
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString::number(p[size_t(i)]);
    return out.join(QLatin1Char('.'));
}

// The third number follows the second without a dot: 2.1.5 becomes "2.15".
QString GetFileVersionShort(const QString& fileName) {
    std::array<quint16, 4> p{};
    if (!GetFileVersionWords(fileName, p)) return QStringLiteral("0.00");
    return QStringLiteral("%1.%2%3").arg(p[0]).arg(p[1]).arg(p[2]);
}

// 0 can mean a real zero, a bad index or a failed lookup.
int GetFileVersionPart(const QString& fileName, int index) {
    std::array<quint16, 4> p{};
    if (index < 0 || index > 3 || !GetFileVersionWords(fileName, p)) return 0;
    return p[size_t(index)];
}

} // namespace kvist
