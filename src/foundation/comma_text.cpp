#include "foundation/comma_text.h"

#include "foundation/amounts.h"
#include "foundation/calendar.h"
#include "foundation/codepage.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace kvist {

namespace {

constexpr QChar Quote = u'"';

// Codes 1 to 32 are skipped between fields; code 0 ends the text as it ends a C string.
bool isBlank(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= 32;
}
bool endsUnquoted(QChar c) {
    return c.unicode() <= 32;
}

// The body of a quoted field starting at `pos` (on the opening quote); `pos` ends after the
// closing quote, or at the end of the text when there is none.
QString readQuoted(const QString& s, int& pos) {
    const int n = s.size();
    // Most quoted fields hold no doubled quote: taken whole.
    const qsizetype slut = s.indexOf(Quote, pos + 1);
    if (slut < 0) {
        const int fra = pos + 1;
        pos = n;
        return s.mid(fra);
    }
    if (slut + 1 >= n || s[slut + 1] != Quote) {
        const int fra = pos + 1;
        pos = static_cast<int>(slut) + 1;
        return s.mid(fra, slut - fra);
    }
    QString out;
    int i = pos + 1;
    while (i < n) {
        if (s[i] == Quote) {
            if (i + 1 < n && s[i + 1] == Quote) {
                out += Quote;
                i += 2;
                continue;
            }
            ++i; // the closing quote
            pos = i;
            return out;
        }
        out += s[i++];
    }
    pos = n;
    return out;
}

// Reads the fields of a line; with `wanted` >= 0 it stops once field `wanted` has been read.
QStringList readFields(const QString& text, QChar separator, bool emptyFieldAfterFinalSeparator,
                       int wanted = -1) {
    QStringList fields;
    fields.reserve(wanted >= 0 ? wanted + 1 : 16);
    const int nul = text.indexOf(QChar(u'\0'));
    const QString s = nul < 0 ? text : text.left(nul);
    const int n = s.size();
    int pos = 0;
    while (pos < n && isBlank(s[pos]))
        ++pos;
    while (pos < n) {
        if (s[pos] == Quote) {
            fields.append(readQuoted(s, pos));
        } else {
            const int start = pos;
            while (pos < n && !endsUnquoted(s[pos]) && s[pos] != separator)
                ++pos;
            fields.append(s.mid(start, pos - start));
        }
        if (wanted >= 0 && fields.size() > wanted) break;
        while (pos < n && isBlank(s[pos]))
            ++pos;
        if (pos < n && s[pos] == separator) {
            if (pos + 1 >= n && emptyFieldAfterFinalSeparator) fields.append(QString());
            do {
                ++pos;
            } while (pos < n && isBlank(s[pos]));
        }
    }
    return fields;
}

// The writing rule of a field: quoted when it holds a blank, a control character, a comma or a
// double quote before any NUL (the text ends there for the writer).
bool needsQuotes(QStringView field) {
    for (QChar c : field) {
        if (c.unicode() == 0) return false;
        if (c.unicode() <= 32 || c == Quote || c == u',') return true;
    }
    return false;
}

// A field as the writing rule writes it, character by character into put: in quotes with its
// inner quotes doubled when citer, a minus sign before it when minus.
template <class Put>
void skrivFelt(QStringView field, bool citer, bool minus, Put&& put) {
    if (citer) put(u'"');
    if (minus) put(u'-');
    for (const QChar ch : field) {
        put(ch.unicode());
        if (citer && ch == Quote) put(u'"');
    }
    if (citer) put(u'"');
}

int findStart(int current, int start, ListFindKind kind, const QStringList& lines, bool wrap,
              const QString& text, bool secondField) {
    if (kind != ListFindKind::PartialString && kind != ListFindKind::ExactString) return current;
    const int n = lines.size();
    const QString wanted = text.toUpper();
    int i = start < 0 ? 0 : start;
    for (int examined = 0; examined < n; ++examined, ++i) {
        if (i >= n) {
            if (!wrap) break;
            i = 0;
        }
        const QString key = secondField ? HentAndetFelt(lines[i]) : lines[i];
        if (key.toUpper().startsWith(wanted)) return i;
    }
    return current;
}

} // namespace

QStringList LeesKommatekst(const QString& line) {
    return readFields(line, u',', true);
}

QString SkrivKommatekst(const QStringList& fields) {
    if (fields.size() == 1 && fields[0].isEmpty()) return QStringLiteral("\"\"");
    QString out;
    // One allocation for the whole line (quotes and commas included) instead of one per growth.
    qsizetype n = fields.size();
    for (const QString& f : fields)
        n += f.size() + 2;
    out.reserve(n);
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0) out += u',';
        if (needsQuotes(fields[i]))
            skrivFelt(fields[i], true, false, [&out](char16_t u) { out += QChar(u); });
        else
            out += fields[i];
    }
    return out;
}

char* SkrivKommafeltAnsi(char* p, QStringView field, bool minus) {
    // Most fields need no quotes and hold only characters that are their own byte in
    // Windows-1252 (as in Latin-1): those are copied in one pass. Any other field is written
    // again from the start by the writing rule, through the converter when it holds a character
    // that is not its own byte.
    char* const start = p;
    const char16_t* c = reinterpret_cast<const char16_t*>(field.utf16());
    const char16_t* const slut = c + field.size();
    if (minus) *p++ = '-';
    for (; c != slut; ++c) {
        const char16_t u = *c;
        if (u <= 32 || u >= 0x7F || u == u'"' || u == u',') break;
        *p++ = char(u);
    }
    if (c == slut) return p;
    const bool citer = needsQuotes(field);
    const bool latin1 = std::all_of(field.begin(), field.end(), [](QChar ch) {
        return ch.unicode() < 0x80 || (ch.unicode() >= 0xA0 && ch.unicode() <= 0xFF);
    });
    if (latin1) {
        p = start;
        skrivFelt(field, citer, minus, [&p](char16_t u) { *p++ = char(u); });
        return p;
    }
    QString tekst;
    tekst.reserve(KommafeltPlads(field));
    skrivFelt(field, citer, minus, [&tekst](char16_t u) { tekst += QChar(u); });
    const QByteArray b = toAnsi(tekst);
    std::memcpy(start, b.constData(), size_t(b.size()));
    return start + b.size();
}

QString HentFelt(const QString& line, int nr) {
    // readFields' walk, with the fields before nr passed over instead of copied: list sorts and
    // filters read one field of every line.
    if (nr < 0) return QString();
    qsizetype n = line.indexOf(QChar(u'\0'));
    if (n < 0) n = line.size();
    const QChar* s = line.constData();
    qsizetype pos = 0;
    while (pos < n && isBlank(s[pos]))
        ++pos;
    for (int felt = 0; pos < n; ++felt) {
        if (s[pos] == Quote) {
            if (felt == nr) {
                int p = static_cast<int>(pos);
                return readQuoted(n == line.size() ? line : line.left(n), p);
            }
            // Past the closing quote; a doubled quote inside is passed as two.
            ++pos;
            while (pos < n) {
                if (s[pos] == Quote) {
                    if (pos + 1 < n && s[pos + 1] == Quote) {
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                ++pos;
            }
        } else {
            const qsizetype start = pos;
            while (pos < n && !endsUnquoted(s[pos]) && s[pos] != u',')
                ++pos;
            if (felt == nr) return line.mid(start, pos - start);
        }
        while (pos < n && isBlank(s[pos]))
            ++pos;
        if (pos < n && s[pos] == u',') {
            // A separator ending the text is followed by one empty field.
            if (pos + 1 >= n && felt + 1 == nr) return QString();
            do {
                ++pos;
            } while (pos < n && isBlank(s[pos]));
        }
    }
    return QString();
}

namespace {

bool erBlankAnsi(char c) {
    return c >= 1 && c <= 32;
}

// The bytes of a line of comma text as the reader takes them: to a NUL, and from the first byte
// after the blanks that begin it.
void kommatekstAnsi(QByteArrayView linje, const char*& p, const char*& slut) {
    p = linje.data();
    slut = p + linje.size();
    if (const void* nul = std::memchr(p, 0, size_t(linje.size()))) slut = static_cast<const char*>(nul);
    while (p < slut && erBlankAnsi(*p))
        ++p;
}

// The first quote from p on before slut (slut when there is none), the bytes before it copied to ud
// when Kopier (ud moved past them).
template <bool Kopier>
inline const char* tilCitat(const char* p, const char* slut, char*& ud) {
    const void* citat = std::memchr(p, '"', size_t(slut - p));
    const char* q = citat ? static_cast<const char*>(citat) : slut;
    if constexpr (Kopier) {
        std::memcpy(ud, p, size_t(q - p));
        ud += q - p;
    }
    return q;
}

// One field from p on (p before slut, at the field's first byte), its bytes copied to ud when Kopier
// (a quoted field without its quotes, its doubled quotes made single; ud moved past them). Gives
// where the next field begins: past the blanks after the field and a comma with the blanks after
// it; tomtFelt is set when that comma was the text's last byte (one empty field follows).
template <bool Kopier>
inline const char* kommafeltAnsi(const char* p, const char* slut, char*& ud, bool& tomtFelt) {
    const auto kopier = [&](const char* fra, const char* til) {
        if constexpr (Kopier) {
            std::memcpy(ud, fra, size_t(til - fra));
            ud += til - fra;
        } else {
            (void)fra;
            (void)til;
        }
    };
    if (*p == '"') {
        ++p;
        for (;;) {
            const char* q = tilCitat<Kopier>(p, slut, ud);
            if (q == slut) {
                p = slut;
                break;
            }
            if (q + 1 < slut && q[1] == '"') {
                // A doubled quote: one quote.
                if constexpr (Kopier) *ud++ = '"';
                p = q + 2;
                continue;
            }
            p = q + 1; // the closing quote
            break;
        }
    } else {
        const char* start = p;
        while (p < slut && static_cast<unsigned char>(*p) > 32 && *p != ',')
            ++p;
        kopier(start, p);
    }
    while (p < slut && erBlankAnsi(*p))
        ++p;
    if (p < slut && *p == ',') {
        if (p + 1 >= slut) tomtFelt = true;
        do {
            ++p;
        } while (p < slut && erBlankAnsi(*p));
    }
    return p;
}

} // namespace

TKommafelterAnsi::TKommafelterAnsi(QByteArrayView linje) {
    kommatekstAnsi(linje, m_p, m_slut);
}

bool TKommafelterAnsi::laes(QByteArray* felt) {
    if (m_p >= m_slut) {
        if (felt) felt->truncate(0);
        const bool tomt = m_tomtFelt;
        m_tomtFelt = false;
        return tomt;
    }
    if (!felt) {
        char* ud = nullptr;
        m_p = kommafeltAnsi<false>(m_p, m_slut, ud, m_tomtFelt);
        return true;
    }
    // The field is copied straight into felt, sized for the rest of the line and cut to what was
    // copied (no field is longer).
    felt->resize(m_slut - m_p);
    char* ud = felt->data();
    m_p = kommafeltAnsi<true>(m_p, m_slut, ud, m_tomtFelt);
    felt->truncate(ud - felt->constData());
    return true;
}

int AntalKommafelterAnsi(QByteArrayView linje) {
    const char *p, *slut;
    kommatekstAnsi(linje, p, slut);
    int antal = 0;
    bool tomtFelt = false;
    char* ud = nullptr;
    for (; p < slut; ++antal)
        p = kommafeltAnsi<false>(p, slut, ud, tomtFelt);
    return antal + (tomtFelt ? 1 : 0);
}

TListensFelterAnsi::TListensFelterAnsi(std::span<const int> nr)
    : m_nr(nr.begin(), nr.end()), m_felter(nr.size()) {
    for (const int f : m_nr)
        m_hoejeste = std::max(m_hoejeste, f);
    // For each field up to the highest, the first place it is wanted in (-1: passed over).
    m_foerste.assign(size_t(m_hoejeste + 1), -1);
    for (size_t i = m_nr.size(); i-- > 0;)
        if (m_nr[i] >= 0) m_foerste[size_t(m_nr[i])] = int(i);
}

void TListensFelterAnsi::gennemloeb(QByteArrayView liste,
                                    const std::function<void(std::span<const QByteArray> felter)>& hverLinje) {
    TKommafelterAnsi linjer(liste);
    while (linjer.naeste(m_linje)) {
        for (QByteArray& f : m_felter)
            f.truncate(0);
        // The line's fields up to the highest wanted, in one pass: those wanted copied, the rest
        // passed over.
        TKommafelterAnsi felter(m_linje);
        for (int k = 0; k <= m_hoejeste; ++k) {
            const int i = m_foerste[size_t(k)];
            if (i < 0) {
                if (!felter.spring()) break;
                continue;
            }
            if (!felter.naeste(m_felter[size_t(i)])) break;
            for (size_t j = size_t(i) + 1; j < m_nr.size(); ++j)
                if (m_nr[j] == k) m_felter[j] = m_felter[size_t(i)];
        }
        hverLinje(m_felter);
    }
}

void HentFeltAnsi(QByteArrayView linje, int nr, QByteArray& felt) {
    TKommafelterAnsi felter(linje);
    for (int i = 0; i < nr; ++i)
        if (!felter.spring()) {
            felt.truncate(0);
            return;
        }
    felter.naeste(felt);
}

QString SaetFelt(const QString& line, int nr, const QString& value) {
    if (nr < 0) return line;
    QStringList fields = LeesKommatekst(line);
    while (fields.size() <= nr)
        fields.append(QString());
    fields[nr] = value;
    return SkrivKommatekst(fields);
}

bool FeltErLig(const QString& value, const QString& line, int nr) {
    return HentFelt(line, nr) == value;
}

QString KommatekstTilTekst(const QString& line) {
    return LeesKommatekst(line).join(QStringLiteral(", "));
}

int ErstatFeltVaerdi(const QString& oldValue, const QString& newValue, int nr, QStringList& lines) {
    int changed = 0;
    if (nr < 0) return 0;
    for (QString& line : lines) {
        QStringList fields = LeesKommatekst(line);
        if (nr < fields.size() && fields[nr] == oldValue) {
            fields[nr] = newValue;
            line = SkrivKommatekst(fields);
            ++changed;
        }
    }
    return changed;
}

int FindLinjeMedNr(quint32 nr, const QStringList& lines) {
    for (int i = 0; i < lines.size(); ++i) {
        const QString first = HentFoersteFelt(lines[i]);
        qint64 v = 0;
        if (!TryStrToInt64(first, v)) v = StripToInt64(first);
        if (v >= 0 && v <= std::numeric_limits<quint32>::max() && static_cast<quint32>(v) == nr) return i;
    }
    return -1;
}

void FiltrerLinjer(const QString& text, const QStringList& source, QStringList& target) {
    const QString wanted = text.toUpper();
    for (const QString& line : source)
        if (line.toUpper().contains(wanted)) target.append(line);
}

void SoegILinjer(const QString& text, bool part, const QStringList& source, qint64 fieldMask,
                 QStringList& target) {
    const QString wanted = text.toUpper();
    for (const QString& line : source) {
        const QStringList fields = LeesKommatekst(line);
        for (int j = 0; j < fields.size(); ++j) {
            if (!IsBitSet(j, fieldMask)) continue;
            const QString f = fields[j].toUpper();
            if (f == wanted || (part && f.contains(wanted))) {
                target.append(line);
                break;
            }
        }
    }
}

int FindLinjeMedStart(const QString& text, const QStringList& lines) {
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(text, Qt::CaseInsensitive)) return i;
    return -1;
}

QString HentFoersteFelt(const QString& line) {
    const int p = line.indexOf(u',');
    return p < 0 ? QString() : line.left(p);
}

QString HentFoersteFeltCiteret(const QString& line) {
    if (line.isEmpty()) return QString();
    if (line[0] == Quote) {
        const int p = line.indexOf(QStringLiteral("\","));
        return p < 0 ? QString() : line.mid(1, p - 1);
    }
    return HentFoersteFelt(line);
}

QString HentAndetFelt(const QString& line) {
    const int p = line.indexOf(u',');
    if (p < 0) return QString();
    if (p + 1 < line.size() && line[p + 1] == Quote) {
        const int q = line.indexOf(QStringLiteral("\","), p + 2);
        return q < 0 ? QString() : line.mid(p + 2, q - (p + 2));
    }
    const QString rest = line.mid(p + 1, 250);
    const int q = rest.indexOf(u',');
    return q < 0 ? QString() : rest.left(q);
}

QString BeskytCitattegn(const QString& value) {
    QString s = value;
    if (s.startsWith(Quote)) s.prepend(u' ');
    int p = 0;
    while ((p = s.indexOf(QStringLiteral("\","), p)) >= 0) {
        s.insert(p + 1, u' ');
        p += 2;
    }
    return s;
}

QString FjernIndreCitattegn(const QString& text) {
    const QString sep = QStringLiteral("\",\"");
    QStringList parts = text.split(sep);
    for (QString& part : parts)
        part.remove(Quote);
    return Quote + parts.join(sep) + Quote;
}

void DelTekst(const QString& text, QChar separator, QStringList& list) {
    list = readFields(text, separator, false);
}

int FindStartIListe(int current, int start, ListFindKind kind, const QStringList& lines, bool wrap,
                    const QString& text) {
    return findStart(current, start, kind, lines, wrap, text, false);
}

int FindStartIAndetFelt(int current, int start, ListFindKind kind, const QString& text, bool wrap,
                        const QStringList& lines) {
    return findStart(current, start, kind, lines, wrap, text, true);
}

} // namespace kvist
