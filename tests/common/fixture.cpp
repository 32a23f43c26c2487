#include "common/fixture.h"

#include <QFile>
#include <QFileInfo>

namespace kvist::test {

TempEnvironment::TempEnvironment() {
    QDir().mkpath(dataFolder());
    QDir().mkpath(root() + QStringLiteral("config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root() + QStringLiteral("config"));
}

TempEnvironment::~TempEnvironment() = default;

QString TempEnvironment::settingsFile() const {
    return root() + QStringLiteral("config/Hallund's Software/KvistPro.ini");
}

void TempEnvironment::pointSettingsAtDataFolder() const {
    QSettings s(settingsFile(), QSettings::IniFormat);
    s.setValue(QStringLiteral("Start/Datamappe"), QDir::toNativeSeparators(dataFolder()));
    s.sync();
}

QString TempEnvironment::writeFile(const QString& relative, const QByteArray& bytes) const {
    const QString path = root() + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    f.write(bytes);
    return path;
}

QByteArray TempEnvironment::readFile(const QString& relative) const {
    return laesFil(root() + relative);
}

QByteArray laesFil(const QString& sti) {
    QFile f(sti);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

} // namespace kvist::test
