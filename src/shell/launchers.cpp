#include "shell/launchers.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "foundation/paths.h"

namespace kvist {

int HjaelpeEmne(int side) {
    static constexpr int kEmner[] = {1420, 200, 50, 90, 730, 520, 760, 1000, 1050, 1457};
    return side >= 0 && side < int(std::size(kEmner)) ? kEmner[side] : -1;
}

QString HjaelpeSide(const QString& programMappe, int emne) {
    // The pages lie in the program folder, or in its "resources" folder beside a built binary.
    QString mappe = JoinPath(programMappe, QStringLiteral("hjaelp"));
    if (!QFileInfo(mappe).isDir()) mappe = JoinPath(JoinPath(programMappe, QStringLiteral("resources")), QStringLiteral("hjaelp"));
    if (emne >= 0) {
        const QString side = JoinPath(mappe, QStringLiteral("%1.htm").arg(emne));
        if (QFileInfo(side).isFile()) return side;
    }
    const QString indhold = JoinPath(mappe, QStringLiteral("indhold.htm"));
    return QFileInfo(indhold).isFile() ? indhold : QString();
}

QStringList Lommeregnere() {
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),         QStringLiteral("galculator"),
            QStringLiteral("mate-calc"),        QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

QString FindLommeregner(const QString& path) {
    // Only folders named from the root: a relative one (".", "bin") would find a program of that
    // name wherever the program happens to run, a set or data folder included.
    QStringList mapper;
    for (const QString& mappe : path.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(mappe)) mapper << mappe;
    if (mapper.isEmpty()) return {};
    for (const QString& navn : Lommeregnere()) {
        const QString fundet = QStandardPaths::findExecutable(navn, mapper);
        if (!fundet.isEmpty()) return fundet;
    }
    return {};
}

} // namespace kvist
