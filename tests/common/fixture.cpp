#include "common/fixture.h"

#include <QFile>
#include <QFileInfo>

#include "platform/reg_ini.h"

namespace kvist::test {

TempEnvironment::TempEnvironment()
    : m_runtimeFoer(qgetenv("XDG_RUNTIME_DIR")), m_configFoer(qgetenv("XDG_CONFIG_HOME")) {
    QDir().mkpath(dataFolder());
    QDir().mkpath(root() + QStringLiteral("config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root() + QStringLiteral("config"));
    // The program's settings object is made on first use and kept: one made before this fixture
    // reads another folder's file, and one made during it must not outlive the folder.
    FrigivRegIni();
    // A runtime folder of its own: the local sockets (the reminder program's) of tests running side
    // by side never meet.
    const QString runtime = root() + QStringLiteral("run");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    // The desktop's configuration folder (autostart entries) is the settings folder, where a program
    // the test starts also finds the settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root() + QStringLiteral("config")));
}

TempEnvironment::~TempEnvironment() {
    FrigivRegIni();
    if (m_runtimeFoer.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", m_runtimeFoer);
    if (m_configFoer.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_configFoer);
}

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
