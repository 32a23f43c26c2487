#pragma once

#include <QString>
#include <QStringList>

namespace kvist {

// A small INI text kept entirely in memory as a list of lines (the set's "ini.dat", the saved
// import definitions "importer.dat"). Files are Windows-1252 with CR LF line ends, read and written
// whole.
//
// Line rules:
// - a section begins with a line that is exactly "[" + name + "]", the name compared without
//   regard to case;
// - its keys follow as name=value lines; a key name matches exactly, case and all, at the start of
//   the line;
// - a section ends at the first empty line after its header (or at the end), so a key line after
//   an empty line does not belong to the section;
// - a new section is appended after one empty line, and a newly written key goes directly below
//   its section's header.
class TIniStrList {
public:
    TIniStrList() = default;

    // True when a write, delete or erase has changed the lines since the last save.
    bool Modified = false;

    // The value of the first line of the section that begins with key + "="; the default when the
    // section or the key is missing. A key with an empty value gives an empty text.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Sets the key; an empty value removes it; writing the value the key already has changes
    // nothing.
    void WriteString(const QString& section, const QString& key, const QString& value);
    // ReadString converted to a 32-bit integer; the default when the text is not one.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    void WriteInteger(const QString& section, const QString& key, int value);
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    void WriteBool(const QString& section, const QString& key, bool value);
    // Removes the first line of the section that begins with key + "=".
    void DeleteKey(const QString& section, const QString& key);
    // Clears names and fills it with the key names of the section in their order.
    void ReadSection(const QString& section, QStringList& names) const;
    // Removes the section's lines up to (not including) the empty line that ends it, and the empty
    // line before its header.
    void EraseSection(const QString& section);
    bool SectionExists(const QString& section) const { return headerIndex(section) >= 0; }

    // Reads the file's lines (Windows-1252); throws FileError when it cannot be read. Does not
    // touch Modified.
    void LoadFromFile(const QString& fileName);
    // Writes every line followed by CR LF, replacing the file, and clears Modified. Throws
    // FileError; the old file is then untouched.
    void SaveToFile(const QString& fileName);

    // The lines as one text, each followed by CR LF; SetText splits at CR LF, LF or CR.
    QString Text() const;
    void SetText(const QString& text);

    void Clear() { m_lines.clear(); }
    int Count() const { return int(m_lines.size()); }
    const QString& operator[](int i) const { return m_lines.at(i); }
    const QStringList& Lines() const { return m_lines; }
    QStringList& Lines() { return m_lines; }

private:
    int headerIndex(const QString& section) const;
    // Index of the key's line within the section whose header is at header; -1 when none.
    int keyIndex(int header, const QString& key) const;

    QStringList m_lines;
};

} // namespace kvist
