#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QSettings;

namespace kvist {

// The program-wide preferences: one INI file per user (organisation "Hallund's Software",
// application "KvistPro"), the stand-in for the program's registry key. A section is an INI group
// ("Start", "Kartotek", ...); a value is a named entry in it. Integers and booleans are stored as
// decimal text (booleans "0" and "1"), so the file reads the same whoever wrote it. Value names are
// matched without regard to letter case ("Datamappe" finds a stored "DataMappe"), and writing a name
// that is already stored under another spelling rewrites that entry rather than adding a second.
// An empty section means the program key itself (the binary "FontStil" lives there).
class TRegIni {
public:
    TRegIni();
    // Over a given INI file (tests, tools).
    explicit TRegIni(const QString& iniFile);
    ~TRegIni();
    TRegIni(const TRegIni&) = delete;
    TRegIni& operator=(const TRegIni&) = delete;

    QString readString(const QString& section, const QString& name, const QString& def) const;
    void writeString(const QString& section, const QString& name, const QString& value);

    // A text that is no whole number, or a missing value, gives the default.
    qint64 readInteger(const QString& section, const QString& name, qint64 def) const;
    void writeInteger(const QString& section, const QString& name, qint64 value);

    // Reads an integer and tests it against 0.
    bool readBool(const QString& section, const QString& name, bool def) const;
    void writeBool(const QString& section, const QString& name, bool value);

    // Raw bytes; a missing value gives an empty array.
    QByteArray readBinary(const QString& section, const QString& name) const;
    void writeBinary(const QString& section, const QString& name, const QByteArray& bytes);

    bool valueExists(const QString& section, const QString& name) const;
    void deleteValue(const QString& section, const QString& name);

    // Writes pending changes to the file now (otherwise they go when the event loop is idle and when
    // the object is destroyed). False when the file could not be written.
    bool sync();
    QString fileName() const;

private:
    // The stored key ("Start/DataMappe") for a section and name, whatever the letter case on disk;
    // empty when no such value is stored.
    QString storedKey(const QString& section, const QString& name) const;
    QString keyForWrite(const QString& section, const QString& name) const;

    std::unique_ptr<QSettings> m_settings;
};

// The program's one settings object, created on first use and kept until FrigivRegIni.
TRegIni& RegIni();
// Writes and frees the settings object (at shutdown); the next RegIni() opens it again.
void FrigivRegIni();

} // namespace kvist
