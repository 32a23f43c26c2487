#pragma once

#include <QByteArray>
#include <QDir>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace kvist::test {

// A throw-away user environment: a temporary folder holding the settings file and a data folder,
// so no test touches the real user folders. The settings object of the program (INI format, user
// scope) is pointed into the temporary folder for the life of the fixture.
class TempEnvironment {
public:
    TempEnvironment();
    ~TempEnvironment();

    QString root() const { return m_dir.path() + QLatin1Char('/'); }
    // The data folder, ending in a separator. Created on construction.
    QString dataFolder() const { return root() + QStringLiteral("data/"); }
    // The INI file that stands in for the program's registry key.
    QString settingsFile() const;
    // Writes "Start"/"Datamappe" so the program uses this fixture's data folder.
    void pointSettingsAtDataFolder() const;

    // Writes bytes to a file below root(), creating folders. Returns the absolute path.
    QString writeFile(const QString& relative, const QByteArray& bytes) const;
    QByteArray readFile(const QString& relative) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_runtimeFoer; // XDG_RUNTIME_DIR before the fixture (null: not set)
    QByteArray m_configFoer;  // XDG_CONFIG_HOME before it
};

// The bytes of a file; empty when it cannot be read.
QByteArray laesFil(const QString& sti);

} // namespace kvist::test
