/*
 * Keeps INI settings as a plain list of text lines, with no parsed copy beside it. Each lookup
 * searches anew: headerIndex finds the section and keyIndex scans on from there, while integers
 * and booleans pass through the string routines. Line indexes are therefore good only until the
 * next insert or removal. The editing methods raise Modified when they change lines, and saving
 * clears it.
 */
#include "foundation/ini_text.h"

#include <climits>

#include "foundation/amounts.h"
#include "foundation/text_file.h"

namespace kvist {

// The whole line must equal the bracketed name. The first match wins, so a repeated section
// further down is not reached.
int TIniStrList::headerIndex(const QString& section) const {
    const QString header = QLatin1Char('[') + section + QLatin1Char(']');
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines.at(i).compare(header, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Accepts headerIndex's -1, so the two can be chained. The "=" in the search text keeps key "Port"
// from matching "PortName=x".
int TIniStrList::keyIndex(int header, const QString& key) const {
    if (header < 0) return -1;
    const QString start = key + QLatin1Char('=');
    for (int i = header + 1; i < m_lines.size(); ++i) {
        const QString& line = m_lines.at(i);
        if (line.isEmpty()) break;
        if (line.startsWith(start)) return i;
    }
    return -1;
}

QString TIniStrList::ReadString(const QString& section, const QString& key, const QString& def) const {
    const int i = keyIndex(headerIndex(section), key);
    if (i < 0) return def;
    return m_lines.at(i).mid(key.size() + 1);
}

void TIniStrList::WriteString(const QString& section, const QString& key, const QString& value) {
    const QString line = key + QLatin1Char('=') + value;
    const int header = headerIndex(section);
    if (header < 0) {
        if (value.isEmpty()) return;
        // The empty line ends the section before; without it the new key would count as that
        // section's too.
        if (!m_lines.isEmpty()) m_lines.append(QString());
        m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        m_lines.append(line);
        Modified = true;
        return;
    }
    const QString current = ReadString(section, key, QString());
    if (current == value) return;
    // A key present with an empty value keeps its old line; the new line below the header is
    // found first.
    if (!current.isEmpty()) DeleteKey(section, key);
    // The deletion above took a line below the header, so header still holds. A changed key moves
    // to the top of its section.
    if (!value.isEmpty()) m_lines.insert(header + 1, line);
    Modified = true;
}

int TIniStrList::ReadInteger(const QString& section, const QString& key, int def) const {
    const QString text = ReadString(section, key, QString::number(def));
    qint64 v = 0;
    // The range is checked before narrowing: 3000000000 fits 64 bits but not int, so it gives def.
    if (!TryStrToInt64(text, v) || v < INT_MIN || v > INT_MAX) return def;
    return int(v);
}

void TIniStrList::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

bool TIniStrList::ReadBool(const QString& section, const QString& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniStrList::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniStrList::DeleteKey(const QString& section, const QString& key) {
    const int i = keyIndex(headerIndex(section), key);
    if (i < 0) return;
    m_lines.removeAt(i);
    Modified = true;
}

void TIniStrList::ReadSection(const QString& section, QStringList& names) const {
    names.clear();
    const int header = headerIndex(section);
    if (header < 0) return;
    for (int i = header + 1; i < m_lines.size(); ++i) {
        const QString& line = m_lines.at(i);
        if (line.isEmpty()) break;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without "=" gives an empty name, so names has one entry per line.
        names.append(eq < 0 ? QString() : line.left(eq));
    }
}

void TIniStrList::EraseSection(const QString& section) {
    const int header = headerIndex(section);
    if (header < 0) return;
    while (header < m_lines.size() && !m_lines.at(header).isEmpty())
        m_lines.removeAt(header);
    // header now indexes the empty line that ended the section, or the list's end. Dropping the
    // empty line before it leaves one separator between the neighbours.
    if (header > 0 && m_lines.at(header - 1).isEmpty()) m_lines.removeAt(header - 1);
    Modified = true;
}

QString TIniStrList::Text() const {
    QString out;
    for (const QString& line : m_lines) {
        out += line;
        out += QLatin1String("\r\n");
    }
    return out;
}

void TIniStrList::SetText(const QString& text) {
    m_lines = DelILinjer(text);
}

void TIniStrList::LoadFromFile(const QString& fileName) {
    m_lines = LaesTekstfil(fileName);
}

void TIniStrList::SaveToFile(const QString& fileName) {
    SkrivTekstfil(fileName, m_lines);
    // Reached only when the write did not throw, so a failed save leaves Modified as it was.
    Modified = false;
}

} // namespace kvist
