/*
 * Reads and writes preferences in a QSettings INI file, finding names in whatever letter case they
 * were stored. Reads, writes, checks and deletes first resolve section and name through storedKey.
 * An empty result means nothing is stored, so a read gives its default and a write creates the
 * entry as the caller spelled it. Integers and booleans pass through the text methods on their way
 * to the file. RegIni() hands out one shared object, and references to it must not be used after
 * FrigivRegIni.
 */
#include "platform/reg_ini.h"

#include <QSettings>
#include <QStringList>

#include "foundation/amounts.h"

namespace kvist {

namespace {

// "Start" and "Datamappe" give "Start/Datamappe"; an empty section gives the bare name, a
// top-level key.
QString joinKey(const QString& section, const QString& name) {
    return section.isEmpty() ? name : section + QLatin1Char('/') + name;
}

std::unique_ptr<TRegIni>& globalRegIni() {
    static std::unique_ptr<TRegIni> instance;
    return instance;
}

} // namespace

TRegIni::TRegIni()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("Hallund's Software"),
                                             QStringLiteral("KvistPro"))) {}

TRegIni::TRegIni(const QString& iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

TRegIni::~TRegIni() {
    m_settings->sync();
}

// The exact spelling wins, so the slower scan runs only when it is missing. QSettings compares INI
// keys by case on some platforms, hence the own comparison.
QString TRegIni::storedKey(const QString& section, const QString& name) const {
    const QString exact = joinKey(section, name);
    if (m_settings->contains(exact)) return exact;
    // Not under this spelling: look for the same name in another letter case.
    QStringList names;
    if (section.isEmpty()) {
        names = m_settings->childKeys();
    } else {
        // Each beginGroup needs its endGroup before any return, or later keys would be resolved
        // inside this group.
        m_settings->beginGroup(section);
        names = m_settings->childKeys();
        m_settings->endGroup();
        if (names.isEmpty()) {
            // The section itself may be stored under another spelling.
            for (const QString& group : m_settings->childGroups()) {
                if (group.compare(section, Qt::CaseInsensitive) != 0) continue;
                m_settings->beginGroup(group);
                const QStringList inGroup = m_settings->childKeys();
                m_settings->endGroup();
                for (const QString& n : inGroup)
                    if (n.compare(name, Qt::CaseInsensitive) == 0) return joinKey(group, n);
            }
            // Another spelling of the section is tried only when the given one has no keys of its
            // own.
            return {};
        }
    }
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return joinKey(section, n);
    return {};
}

// Reusing the stored spelling keeps one entry per name: writing "Datamappe" over a stored
// "DataMappe" updates the latter.
QString TRegIni::keyForWrite(const QString& section, const QString& name) const {
    const QString stored = storedKey(section, name);
    return stored.isEmpty() ? joinKey(section, name) : stored;
}

QString TRegIni::readString(const QString& section, const QString& name, const QString& def) const {
    const QString key = storedKey(section, name);
    if (key.isEmpty()) return def;
    const QVariant v = m_settings->value(key);
    // An unquoted value with commas comes back as a list: it was one text when written.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void TRegIni::writeString(const QString& section, const QString& name, const QString& value) {
    m_settings->setValue(keyForWrite(section, name), value);
}

// readString joins and converts the value first; text that does not parse then falls back to def,
// just as a missing key does.
qint64 TRegIni::readInteger(const QString& section, const QString& name, qint64 def) const {
    const QString key = storedKey(section, name);
    if (key.isEmpty()) return def;
    return TryParseInteger(readString(section, name, QString())).value_or(def);
}

void TRegIni::writeInteger(const QString& section, const QString& name, qint64 value) {
    writeString(section, name, QString::number(value));
}

// The default travels as 1 or 0, so unreadable text also ends in def. A stored "2" reads as true.
bool TRegIni::readBool(const QString& section, const QString& name, bool def) const {
    return readInteger(section, name, def ? 1 : 0) != 0;
}

void TRegIni::writeBool(const QString& section, const QString& name, bool value) {
    writeString(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// QSettings marks byte arrays in the file, so they come back with their own type; a plain text
// under the same name gives an empty array.
QByteArray TRegIni::readBinary(const QString& section, const QString& name) const {
    const QString key = storedKey(section, name);
    if (key.isEmpty()) return {};
    const QVariant v = m_settings->value(key);
    if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
    return {};
}

void TRegIni::writeBinary(const QString& section, const QString& name, const QByteArray& bytes) {
    m_settings->setValue(keyForWrite(section, name), bytes);
}

bool TRegIni::valueExists(const QString& section, const QString& name) const {
    return !storedKey(section, name).isEmpty();
}

void TRegIni::deleteValue(const QString& section, const QString& name) {
    const QString key = storedKey(section, name);
    // The test is essential: QSettings::remove with an empty key deletes everything in the current
    // group, here the whole file.
    if (!key.isEmpty()) m_settings->remove(key);
}

// setValue only changes memory, so the status is meaningful for the file after the sync.
bool TRegIni::sync() {
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString TRegIni::fileName() const {
    return m_settings->fileName();
}

TRegIni& RegIni() {
    auto& instance = globalRegIni();
    if (!instance) instance = std::make_unique<TRegIni>();
    return *instance;
}

void FrigivRegIni() {
    // Destroying the object runs its destructor, which syncs; the emptied pointer makes the next
    // RegIni() build a new one.
    globalRegIni().reset();
}

} // namespace kvist
