#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace kvist {

// Compares two texts as the program sorts names and numbers in lists: Danish collation (æ, ø, å
// after z), without regard to letter case. Negative, 0 or positive.
int compareTextDanish(const QString& a, const QString& b);

// Name=Value lines (the set's files, the label file): the index of the first line whose name, the
// text before its first "=", equals navn without regard to letter case; -1 when none. A line
// without "=" has no name and never matches.
int NavnIndeks(const QStringList& linjer, const QString& navn);
// The value of a Name=Value line: everything after its first "=", which may itself hold "=";
// empty for a line without "=".
QString VaerdiILinje(const QString& linje);

// A text list kept sorted by compareTextDanish that ignores a text already present (equal without
// regard to case). The department list and the lists of numbers in use are of this kind.
class SortedTextList {
public:
    SortedTextList() = default;

    // Inserts the text at its sorted place; a text already present is not added again. Gives the
    // index of the text in the list.
    int add(const QString& text);
    // Binary search: true and the index when present; false and the index where it would go.
    bool find(const QString& text, int* index = nullptr) const;
    int indexOf(const QString& text) const;
    bool contains(const QString& text) const { return find(text); }
    // Removes the text when present; gives whether it was.
    bool remove(const QString& text);
    void removeAt(int index) { m_lines.removeAt(index); }
    void clear() { m_lines.clear(); }

    int count() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    const QString& at(int index) const { return m_lines.at(index); }
    const QStringList& lines() const { return m_lines; }
    // Replaces the content by the given texts, sorted and without duplicates.
    void setLines(const QStringList& texts);

    QStringList::const_iterator begin() const { return m_lines.cbegin(); }
    QStringList::const_iterator end() const { return m_lines.cend(); }

private:
    QStringList m_lines;
};

// An unsorted list of Name=Value lines with a hash index on the names, for the lists that map a
// document id to the comma text of its text fields. Names are matched without regard to case.
class HashedTextList {
public:
    HashedTextList() = default;

    void append(const QString& line);
    // Index of the first line whose name (the text before the first '=') is the given name; -1.
    int indexOfName(const QString& name) const;
    // The value of the first line with that name; empty when none.
    QString value(const QString& name) const;
    // Replaces the value of the first line with that name, or appends "name=value".
    void setValue(const QString& name, const QString& value);
    // Removes the first line with that name; gives whether there was one.
    bool removeName(const QString& name);
    void removeAt(int index);
    void clear();

    int count() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    const QString& at(int index) const { return m_lines.at(index); }
    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& lines);

    // The name part of a Name=Value line (the whole line when it has no '=').
    static QString nameOf(const QString& line);

private:
    void rebuildIndex() const;

    QStringList m_lines;
    mutable QHash<QString, int> m_index; // case-folded name -> first line with it
    mutable bool m_indexValid = true;
};

} // namespace kvist
