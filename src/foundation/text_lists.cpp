/*
 * Compares texts in Danish order and looks up names in Name=Value lines, either by a plain scan or
 * through two list classes. SortedTextList sends its searches and insertions through find(), which
 * relies on the lines being in compareTextDanish order without equals. HashedTextList keeps its
 * lines in the order given and finds names through a hash index that is rebuilt at the next lookup
 * after a change has made it invalid.
 */
#include "foundation/text_lists.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace kvist {

namespace {

const QCollator& danishCollator() {
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Danish, QLocale::Denmark));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        // Digits are compared one by one, so "10" comes before "9". The shortcut for digit texts
        // in compareTextDanish relies on this setting.
        c.setNumericMode(false);
        return c;
    }();
    return collator;
}

bool kunCifre(const QString& s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

// Scans from the start at each call. Blanks around the name count, so "Navn =x" is not found as
// "Navn".
int NavnIndeks(const QStringList& linjer, const QString& navn) {
    for (int i = 0; i < linjer.size(); ++i) {
        const QString& linje = linjer.at(i);
        const qsizetype p = linje.indexOf(QLatin1Char('='));
        if (p >= 0 && QStringView(linje).left(p).compare(navn, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QString VaerdiILinje(const QString& linje) {
    const qsizetype p = linje.indexOf(QLatin1Char('='));
    return p < 0 ? QString() : linje.mid(p + 1);
}

int compareTextDanish(const QString& a, const QString& b) {
    // Texts of digits alone (the lists of numbers in use) sort by the collation as they sort by
    // their characters: each digit weighs more than the one before it, and a text that is the
    // start of another comes first. Compared as characters, without the collator's cost.
    if (kunCifre(a) && kunCifre(b)) {
        const int c = a.compare(b);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const int r = danishCollator().compare(a, b);
    // Brought down to -1, 0 or 1, as in the digit branch.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Lines before lo sort before the text and lines after hi sort after it, so on a miss lo is the
// place to insert. In {"10", "2", "9"} a search for "3" passes "2", stops before "9" and gives
// index 2.
bool SortedTextList::find(const QString& text, int* index) const {
    int lo = 0;
    int hi = int(m_lines.size()) - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const int c = compareTextDanish(m_lines.at(mid), text);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                lo = mid; // the first equal entry
                break;
            }
        }
    }
    if (index) *index = lo;
    return found;
}

int SortedTextList::indexOf(const QString& text) const {
    int i = -1;
    // On a miss find() still sets i to the insertion place, so its result decides, not i.
    return find(text, &i) ? i : -1;
}

int SortedTextList::add(const QString& text) {
    int i = 0;
    // The entry already there keeps its spelling: adding "KASSE" to a list with "Kasse" changes
    // nothing and gives the index of "Kasse".
    if (find(text, &i)) return i;
    m_lines.insert(i, text);
    return i;
}

bool SortedTextList::remove(const QString& text) {
    int i = 0;
    if (!find(text, &i)) return false;
    m_lines.removeAt(i);
    return true;
}

void SortedTextList::setLines(const QStringList& texts) {
    m_lines.clear();
    m_lines.reserve(texts.size());
    // A file written from such a list is in order already: each text goes after the last.
    for (const QString& t : texts)
        if (m_lines.isEmpty() || compareTextDanish(m_lines.constLast(), t) < 0)
            m_lines.append(t);
        else
            add(t);
}

// A line without "=" is all name, so indexOfName can find it, unlike NavnIndeks.
QString HashedTextList::nameOf(const QString& line) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? line : line.left(eq);
}

void HashedTextList::rebuildIndex() const {
    m_index.clear();
    for (int i = 0; i < int(m_lines.size()); ++i) {
        const QString key = nameOf(m_lines.at(i)).toCaseFolded();
        // The first line with a name wins; later ones stay in the list but are not reached by
        // name.
        if (!m_index.contains(key)) m_index.insert(key, i);
    }
    m_indexValid = true;
}

void HashedTextList::append(const QString& line) {
    m_lines.append(line);
    // An invalid index is left alone, as the next lookup rebuilds it with this line included.
    if (m_indexValid) {
        const QString key = nameOf(line).toCaseFolded();
        if (!m_index.contains(key)) m_index.insert(key, int(m_lines.size()) - 1);
    }
}

int HashedTextList::indexOfName(const QString& name) const {
    if (!m_indexValid) rebuildIndex();
    return m_index.value(name.toCaseFolded(), -1);
}

QString HashedTextList::value(const QString& name) const {
    const int i = indexOfName(name);
    if (i < 0) return QString();
    const QString& line = m_lines.at(i);
    // For a line without "=" the start lies beyond its end, and mid() gives an empty text.
    return line.mid(nameOf(line).size() + 1);
}

void HashedTextList::setValue(const QString& name, const QString& value) {
    // The lookup also makes the index valid, so append() below extends it and no rebuild is
    // needed.
    const int i = indexOfName(name);
    const QString line = name + QLatin1Char('=') + value;
    if (i < 0)
        append(line);
    else
        m_lines[i] = line; // the name is unchanged, so the index stays right
}

bool HashedTextList::removeName(const QString& name) {
    const int i = indexOfName(name);
    if (i < 0) return false;
    removeAt(i);
    return true;
}

void HashedTextList::removeAt(int index) {
    m_lines.removeAt(index);
    // Later lines have moved up, and another line with the same name may now be the first. Several
    // removals by index in a row cost one rebuild, at the next lookup.
    m_indexValid = false;
}

void HashedTextList::clear() {
    m_lines.clear();
    m_index.clear();
    // An empty index is right for an empty list, so following appends keep it up to date.
    m_indexValid = true;
}

void HashedTextList::setLines(const QStringList& lines) {
    m_lines = lines;
    m_indexValid = false;
}

} // namespace kvist
