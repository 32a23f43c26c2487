/*
 * Replaces, filters, cuts, pads and tests texts for files, fixed-width printouts, boxes and postal
 * addresses. The functions keep nothing between calls except the letter table that the text form
 * of OemDanishToAnsi builds once. Larger ones lean on smaller ones: the character filters go
 * through RemoveChars, the list forms call the one-text forms, and TilpasTekst asks ErTal whether
 * it may shorten a text. In TilpasTekst, VenstreHoejreTekst and GentagTegn a width or count of
 * zero or less gives an empty text.
 */
#include "foundation/text_helpers.h"

#include "foundation/amounts.h"
#include "foundation/codepage.h"

#include <QFontMetrics>
#include <algorithm>

namespace kvist {

namespace {
struct OemLetter {
    unsigned char oem;
    unsigned char ansi;
};
constexpr OemLetter OemLetters[] = {{134, 229}, {143, 197}, {145, 230}, {146, 198}, {155, 248}, {157, 216}};
} // namespace

QString ReplaceCount(const QString& text, const QString& search, const QString& replacement, int flags,
                     int& counter) {
    // An empty search text is found at every position without moving `from` on, so with ReplaceAll
    // the loop would never end.
    if (search.isEmpty()) return text;
    const Qt::CaseSensitivity cs = (flags & ReplaceIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString out;
    int from = 0;
    int p;
    while ((p = text.indexOf(search, from, cs)) >= 0) {
        out += QStringView(text).mid(from, p - from);
        out += replacement;
        // The search goes on behind the match in the source text, so a replacement holding the
        // search text is not replaced again. With ReplaceAll, "aaa" with "aa" to "b" gives "ba"
        // and counts 1.
        from = p + search.size();
        ++counter;
        if (!(flags & ReplaceAll)) break;
    }
    out += QStringView(text).mid(from);
    return out;
}

QString ReplaceChar(const QString& text, QChar from, QChar to) {
    QString s = text;
    s.replace(from, to);
    return s;
}

QString UpperFirstChar(const QString& text) {
    if (text.isEmpty()) return text;
    return text.left(1).toUpper() + text.mid(1);
}

QString LowerFirstChar(const QString& text) {
    if (text.isEmpty()) return text;
    return text.left(1).toLower() + text.mid(1);
}

// No ansi value in the table is also an oem value, so converting bytes a second time changes
// nothing more.
QByteArray OemDanishToAnsi(const QByteArray& bytes) {
    QByteArray out = bytes;
    for (char& b : out)
        for (const OemLetter& l : OemLetters)
            if (static_cast<unsigned char>(b) == l.oem) {
                b = static_cast<char>(l.ansi);
                break;
            }
    return out;
}

QString OemDanishToAnsi(const QString& text) {
    // The same bytes as they come out of the Windows-1252 reading.
    static const auto table = [] {
        QList<QPair<QChar, QChar>> t;
        for (const OemLetter& l : OemLetters) {
            const QString from = fromAnsi(QByteArray(1, static_cast<char>(l.oem)));
            const QString to = fromAnsi(QByteArray(1, static_cast<char>(l.ansi)));
            // The pairs hold single characters, so a letter is used only when both its bytes read
            // as exactly one.
            if (from.size() == 1 && to.size() == 1) t.append({from[0], to[0]});
        }
        return t;
    }();
    QString out = text;
    for (QChar& c : out)
        for (const auto& [from, to] : table)
            if (c == from) {
                c = to;
                break;
            }
    return out;
}

QString RemoveChars(const QString& text, const QString& chars) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!chars.contains(c)) out += c;
    return out;
}

QString RemoveFileNameChars(const QString& text) {
    return RemoveChars(text, QStringLiteral("\\/:*?\"<>|"));
}

QString FjernSpecialtegn(const QString& text) {
    return RemoveChars(text, QStringLiteral(" -(),/.æøå"));
}

// The length stays the same. A "\r\n" becomes a comma and a blank: "Vej 1\r\nBy" gives "Vej 1,
// By".
QString TilEnLinje(const QString& text) {
    QString s = text;
    s.replace(u'\r', u',');
    s.replace(u'\n', u' ');
    return s;
}

QString UdenKontroltegn(QString text) {
    const auto kontrol = [](QChar c) { return c.unicode() < 0x20; };
    // The read-only check comes first because the non-const begin() below makes a shared text copy
    // its data; a text without control characters is returned uncopied.
    if (std::none_of(text.cbegin(), text.cend(), kontrol)) return text;
    std::replace_if(text.begin(), text.end(), kontrol, QChar(u' '));
    return text;
}

void UdenKontroltegn(QStringList& texts) {
    for (QString& t : texts)
        t = UdenKontroltegn(std::move(t));
}

QString FjernSidsteTegn(const QString& text, int count) {
    if (count <= 0) return text;
    // The lower bound of 0 matters: left() with a negative length gives the whole text, where a
    // count beyond the length must give an empty one.
    return text.left(qMax(0, int(text.size()) - count));
}

void FjernSidsteTegnILinjer(QStringList& lines, int count) {
    for (QString& line : lines)
        line = FjernSidsteTegn(line, count);
}

QString GentagTegn(int count, QChar c) {
    return count <= 0 ? QString() : QString(count, c);
}

// Narrows i and n to the part between blanks, "%" and sign, then checks what is left. At least one
// digit is needed, so "-" and "%" are no figures. The places of the points are not checked, but
// neither a point nor a second comma may follow the comma: "1.234,5" passes, "1,234.5" does not.
bool ErTal(QStringView text) {
    // An optional sign, digits with thousands points, an optional decimal comma, an optional "%".
    qsizetype i = 0, n = text.size();
    while (i < n && text.at(i) == u' ')
        ++i;
    while (n > i && text.at(n - 1) == u' ')
        --n;
    if (i < n && text.at(n - 1) == u'%') {
        --n;
        while (n > i && text.at(n - 1) == u' ')
            --n;
    }
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) ++i;
    bool ciffer = false, komma = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') ciffer = true;
        else if (c == u',' && !komma) komma = true;
        else if (c != u'.' || komma) return false;
    }
    return ciffer;
}

// The suffix comes on top of the width, so a fitted column takes width plus suffix characters. A
// width of 0 drops the suffix too.
QString TilpasTekst(const QString& text, int width, int alignment, const QString& suffix, QChar fill) {
    if (width <= 0) return QString();
    QString s;
    const int len = text.size();
    // A figure cut short is a wrong figure: it is given whole and takes the room it needs.
    if (len > width && ErTal(text)) {
        s = text;
    } else if (len > width) {
        s = text.left(width - 1) + u'.';
    } else if (alignment == 1) {
        s = QString(width - len, fill) + text;
    } else if (alignment == 2) {
        // An odd blank goes to the right: a text of 7 in width 10 gets 1 before and 2 after.
        const int before = (width - len) / 2;
        s = QString(before, fill) + text + QString(width - len - before, fill);
    } else {
        s = text + QString(width - len, fill);
    }
    return s + suffix;
}

QString VenstreHoejreTekst(const QString& left, const QString& right, int width) {
    if (width <= 0) return QString();
    QString s(width, u' ');
    const QString l = left.left(width);
    s.replace(0, l.size(), l);
    // Written last, so the right text wins where the two meet: "Konto 1000" and "125,00" in width
    // 12 give "Konto 125,00".
    if (right.size() < width) s.replace(width - right.size(), right.size(), right);
    return s;
}

QString TekstFoerCifre(const QString& text) {
    for (int i = 0; i < text.size(); ++i)
        if (ErCiffer(text[i])) return text.left(i).trimmed();
    return text.trimmed();
}

bool HasOperator(const QString& text) {
    // A leading minus is a sign, not an operator: "-5" gives false, "-5+3" and "5-3" give true.
    const QString s = text.startsWith(u'-') ? text.mid(1, 100) : text;
    for (QChar c : s)
        if (c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u':') return true;
    return false;
}

// The result holds no line breaks of its own. The lines are only measured here to find how much
// text fits, so the drawing code has to wrap it.
QString FitTextToBox(const QString& text, const QFontMetrics& metrics, int boxHeight, int boxWidth,
                     int lineHeight) {
    // The last line is kept back for the rest and its dots: height 50 with line height 12 gives 4
    // - 1 = 3 full lines.
    const int fullLines = lineHeight > 0 ? boxHeight / lineHeight - 1 : 0;
    QString rest = text;
    QString result;
    for (int n = 0; n < fullLines; ++n) {
        QString line;
        for (;;) {
            // Without this stop an empty rest would give empty words that always fit, and the loop
            // would not end.
            if (rest.isEmpty()) break;
            const int blank = rest.indexOf(u' ');
            const QString word = blank < 0 ? rest : rest.left(blank + 1);
            // A word too wide for an empty line is not consumed. The remaining turns then add
            // nothing, and the text from that word on is cut below.
            if (metrics.horizontalAdvance(line + word) >= boxWidth) break;
            line += word;
            rest.remove(0, word.size());
        }
        result += line;
    }
    if (metrics.horizontalAdvance(rest) > boxWidth) {
        const QString dots = QStringLiteral("...");
        // Room for the dots is counted while cutting. If nothing fits beside them, the dots stand
        // alone.
        while (!rest.isEmpty() && metrics.horizontalAdvance(rest + dots) > boxWidth)
            rest.chop(1);
        rest += dots;
    }
    return result + rest;
}

QString DelVejOgNummer(const QStringList& address, bool number) {
    if (address.isEmpty()) return QString();
    QString street = address[0];
    const int att = street.indexOf(QStringLiteral("Att."));
    // A first line with "Att." and a colon somewhere after it names a recipient, so the street is
    // taken from the second line. {"Att.: Lager", "Vestergade 12 B"} gives "Vestergade" and "12
    // B".
    if (att >= 0 && street.indexOf(u':', att + 4) >= 0) {
        if (address.size() < 2) return QString();
        street = address[1];
    }
    int digit = -1;
    for (int i = 0; i < street.size(); ++i)
        if (ErCiffer(street[i])) {
            digit = i;
            break;
        }
    // Without a digit the whole line counts as street and the number is empty.
    if (digit < 0) return number ? QString() : street.trimmed();
    return number ? street.mid(digit, 100).trimmed() : street.left(digit).trimmed();
}

QString DelPostnrOgBy(const QStringList& address, bool postcode) {
    if (address.isEmpty()) return QString();
    QString line = address.last();
    const QString t = line.trimmed();
    // A last line that does not start with a digit is passed over, as a country would be, and the
    // line before it is used: {"Vestergade 12", "8000 Aarhus C", "Danmark"} gives "8000" and
    // "Aarhus C".
    if (!(t.size() > 1 && ErCiffer(t[0]))) {
        if (address.size() < 2) return QString();
        line = address[address.size() - 2];
    }
    int i = 0;
    while (i < line.size() && ErCiffer(line[i]))
        ++i;
    // If the chosen line has no leading digits, i is 0: the postcode is empty and the whole line
    // is the town.
    return postcode ? line.left(i).trimmed() : line.mid(i, 100).trimmed();
}

} // namespace kvist
