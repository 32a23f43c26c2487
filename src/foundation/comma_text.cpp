#include "foundation/comma_text.h"

#include "foundation/amounts.h"
#include "foundation/calendar.h"
#include "foundation/codepage.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

bool needsQuotes(const QString& field) {
    for (QChar c : field) {
        if (c.unicode() == 0) return false; // the text ends here for the writer
        if (c.unicode() <= 32 || c == Quote || c == u',') return true;
    }
    return false;
}

QString quoted(const QString& field) {
    QString out;
    out.reserve(field.size() + 2);
    out += Quote;
    for (QChar c : field) {
        out += c;
        if (c == Quote) out += Quote;
    }
    out += Quote;
    return out;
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
        out += needsQuotes(fields[i]) ? quoted(fields[i]) : fields[i];
    }
    return out;
}

char* SkrivKommafeltAnsi(char* p, QStringView field, bool minus) {
    // Most fields need no quotes and hold only characters that are their own byte in
    // Windows-1252 (as in Latin-1): those are copied in one pass. Any other field is written
    // again from the start, quoted where it must be, through the converter where it must be.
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
    p = start;
    bool citer = false;
    for (const QChar ch : field) {
        if (ch.unicode() == 0) break; // the text ends here for the writer
        if (ch.unicode() <= 32 || ch == Quote || ch == u',') {
            citer = true;
            break;
        }
    }
    if (citer) *p++ = '"';
    if (minus) *p++ = '-';
    for (const QChar ch : field) {
        const char16_t u = ch.unicode();
        if (u >= 0x80 && (u < 0xA0 || u > 0xFF)) {
            QString tekst = minus ? QStringLiteral("-") + field.toString() : field.toString();
            if (citer) tekst = quoted(tekst);
            const QByteArray b = toAnsi(tekst);
            std::memcpy(start, b.constData(), size_t(b.size()));
            return start + b.size();
        }
        *p++ = char(u);
        if (citer && u == u'"') *p++ = '"';
    }
    if (citer) *p++ = '"';
    return p;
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
// when Kopier (ud moved past them). Looked through and copied 16 bytes at a time (a quoted field
// holding a list of lines holds many quotes): ud never lies ahead of p in the field copied from the
// same line, so what is stored past the copied bytes lies within the room for the rest of the line.
template <bool Kopier>
inline const char* tilCitat(const char* p, const char* slut, char*& ud) {
#if defined(__SSE2__)
    const __m128i citat = _mm_set1_epi8('"');
    for (; slut - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if constexpr (Kopier) _mm_storeu_si128(reinterpret_cast<__m128i*>(ud), v);
        if (const int lig = _mm_movemask_epi8(_mm_cmpeq_epi8(v, citat))) {
            const int foer = std::countr_zero(unsigned(lig));
            if constexpr (Kopier) ud += foer;
            return p + foer;
        }
        if constexpr (Kopier) ud += 16;
    }
#endif
    for (; p < slut && *p != '"'; ++p)
        if constexpr (Kopier) *ud++ = *p;
    return p;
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

namespace {

// 64 bytes of a line, a bit for each (bit i for byte i; none past the line's end): the quotes, the
// commas, the blanks and control characters (codes 0 to 32) and the NULs.
struct TBytemasker {
    quint64 citat = 0, komma = 0, blank = 0, nul = 0;
};

TBytemasker bytemasker(const char* linje, qsizetype fra, qsizetype antal) {
    TBytemasker m;
    const char* p = linje + fra;
#if defined(__SSE2__)
    const __m128i citat = _mm_set1_epi8('"'), komma = _mm_set1_epi8(','), blank = _mm_set1_epi8(32);
    const __m128i nul = _mm_setzero_si128();
    const auto tilfoej = [&](__m128i v, int skift, int udenfor) {
        const auto bits = [&](__m128i lig) {
            return quint64(quint32(_mm_movemask_epi8(lig)) >> udenfor) << skift;
        };
        m.citat |= bits(_mm_cmpeq_epi8(v, citat));
        m.komma |= bits(_mm_cmpeq_epi8(v, komma));
        m.blank |= bits(_mm_cmpeq_epi8(_mm_min_epu8(v, blank), v));
        m.nul |= bits(_mm_cmpeq_epi8(v, nul));
    };
    qsizetype i = 0;
    for (; i + 16 <= antal; i += 16)
        tilfoej(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), int(i), 0);
    if (const int rest = int(antal - i)) {
        if (fra + antal >= 16) {
            // The 16 bytes that end where the piece ends, the ones before i left out.
            tilfoej(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + antal - 16)), int(i), 16 - rest);
        } else {
            alignas(16) char kort[16] = {};
            std::memcpy(kort, p + i, size_t(rest));
            // The bytes past the line read as NUL: their bits are cleared.
            const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(kort));
            tilfoej(v, int(i), 0);
            const quint64 inde = (quint64(1) << antal) - 1;
            m.blank &= inde;
            m.nul &= inde;
        }
    }
#else
    Q_UNUSED(linje);
    for (qsizetype i = 0; i < antal; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        const quint64 bit = quint64(1) << i;
        if (c == '"') m.citat |= bit;
        if (c == ',') m.komma |= bit;
        if (c <= 32) m.blank |= bit;
        if (c == 0) m.nul |= bit;
    }
#endif
    return m;
}

// Bit i: the parity of the set bits 0 to i.
quint64 prefiksXor(quint64 x) {
    for (int skift = 1; skift < 64; skift *= 2)
        x ^= x << skift;
    return x;
}

// Field nr of a line in the form SkrivKommatekst writes (fields joined by single commas, with no
// blank outside quotes, a quoted field followed by a comma or the end, and no NUL), taken from the
// bytes' masks 64 at a time instead of byte by byte: the quotes' running parity tells the bytes
// inside quotes, and the field starts after the nr-th comma outside them. In that form this is the
// field TKommafelterAnsi reads. False, with felt untouched, when a piece of the line that decides
// the field is in another form (the caller reads it by the rules then).
bool feltIFastForm(QByteArrayView linje, int nr, QByteArray& felt) {
    const char* s = linje.data();
    const qsizetype n = linje.size();
    quint64 inde = 0;       // all ones when the piece before ended inside quotes
    quint64 foerAabning = 1; // bit 0: the byte before the piece may stand before an opening quote
    bool lukketSidst = false; // the piece before ended on a closing quote
    int kommaer = 0;        // commas outside quotes before the piece
    qsizetype start = nr == 0 ? 0 : -1, slut = n;
    for (qsizetype fra = 0; fra < n; fra += 64) {
        const qsizetype antal = std::min<qsizetype>(64, n - fra);
        const TBytemasker m = bytemasker(s, fra, antal);
        const quint64 inden = prefiksXor(m.citat) ^ inde; // inside quotes, opening quotes counted in
        const quint64 aabner = m.citat & inden, lukker = m.citat & ~inden, adskiller = m.komma & ~inden;
        if (m.nul || (m.blank & ~inden)) return false;
        // An opening quote begins a field or doubles the quote that closed just before it.
        if (aabner & ~((adskiller << 1) | (lukker << 1) | foerAabning)) return false;
        if (lukketSidst && !((adskiller | aabner) & 1)) return false;
        // A closing quote is followed by a comma, the quote it doubles or the end (the last bit
        // of a whole piece is seen with the next piece).
        quint64 efterLukning = (adskiller >> 1) | (aabner >> 1) | (quint64(1) << 63);
        if (antal < 64) efterLukning |= quint64(1) << (antal - 1);
        if (lukker & ~efterLukning) return false;
        lukketSidst = (lukker >> 63) != 0;
        foerAabning = (adskiller | lukker) >> 63;
        inde = quint64(0) - (inden >> 63);
        quint64 kommabits = adskiller;
        for (; start < 0 && kommabits; kommabits &= kommabits - 1)
            if (++kommaer == nr) start = fra + std::countr_zero(kommabits) + 1;
        if (start >= 0 && kommabits) {
            slut = fra + std::countr_zero(kommabits);
            break;
        }
    }
    if (start < 0 || start >= slut) {
        felt.truncate(0);
        return true;
    }
    if (s[start] != '"') {
        felt.resize(slut - start);
        std::memcpy(felt.data(), s + start, size_t(slut - start));
        return true;
    }
    // A field running to the end of the line inside quotes has no closing quote.
    if (slut == n && inde) return false;
    // Quoted: between its quotes, each doubled quote made single.
    felt.resize(slut - start - 2);
    char* ud = felt.data();
    for (qsizetype i = start + 1; i < slut - 1; i += s[i] == '"' ? 2 : 1)
        *ud++ = s[i];
    felt.truncate(ud - felt.constData());
    return true;
}

} // namespace

namespace {

// Bit i of masks held a word for each 64 bytes.
bool bitI(const std::vector<quint64>& m, qsizetype i) {
    return (m[size_t(i >> 6)] >> (i & 63)) & 1;
}

// The first set bit of such masks from i on before slut; slut when there is none.
qsizetype naesteBit(const std::vector<quint64>& m, qsizetype i, qsizetype slut) {
    if (i >= slut) return slut;
    size_t w = size_t(i >> 6);
    quint64 x = m[w] & (~quint64(0) << (i & 63));
    while (!x) {
        if (qsizetype(++w) * 64 >= slut) return slut;
        x = m[w];
    }
    return std::min(slut, qsizetype(w) * 64 + std::countr_zero(x));
}

// The bytes fra to til with the second quote of each pair left out: what TKommafelterAnsi makes
// of the inside of a quoted field in the form SkrivKommatekst writes.
void udenPar(const char* s, qsizetype fra, qsizetype til, QByteArray& ud) {
    ud.resize(til - fra);
    char* p = ud.data();
    for (qsizetype i = fra; i < til; i += s[i] == '"' ? 2 : 1)
        *p++ = s[i];
    ud.truncate(p - ud.constData());
}

// Field a to b of a line held in a quoted field of a list in the form SkrivKommatekst writes, from
// the list's bytes.
void udtagFelt(const char* s, qsizetype a, qsizetype b, QByteArray& f) {
    if (s[a] != '"') {
        f.resize(b - a);
        std::memcpy(f.data(), s + a, size_t(b - a));
        return;
    }
    // Quoted in the line: between its pairs, each doubled quote of the line is two pairs.
    f.resize(b - a - 4);
    char* p = f.data();
    for (qsizetype j = a + 2; j < b - 2; j += s[j] == '"' ? 4 : 1)
        *p++ = s[j];
    f.truncate(p - f.constData());
}

} // namespace

TListensFelterAnsi::TListensFelterAnsi(std::span<const int> nr)
    : m_nr(nr.begin(), nr.end()), m_felter(nr.size()) {
    for (const int f : m_nr) {
        m_hoejeste = std::max(m_hoejeste, f);
        if (f < 64) m_oenskede |= quint64(1) << f;
    }
}

bool TListensFelterAnsi::maal(QByteArrayView liste) {
    const char* s = liste.data();
    const qsizetype n = liste.size();
    const size_t antal = size_t((n + 63) / 64);
    m_ord.resize(antal);
    m_skille.resize(antal);
    m_indreSkille.resize(antal);
    m_parInde.resize(antal);
    m_fejl.resize(antal);
    // The list's own form, as feltIFastForm reads a line; and of each quote of its lines, written
    // as a pair, the pair's second quote (par) with their running parity.
    quint64 inde = 0, parInde = 0, foerAabning = 1, lukkerFoer = 0;
    for (size_t w = 0; w < antal; ++w) {
        const qsizetype fra = qsizetype(w) * 64, ialt = std::min<qsizetype>(64, n - fra);
        const TBytemasker b = bytemasker(s, fra, ialt);
        const quint64 inden = prefiksXor(b.citat) ^ inde;
        const quint64 aabner = b.citat & inden, lukker = b.citat & ~inden, skille = b.komma & ~inden;
        if (b.nul || (b.blank & ~inden)) return false;
        if (aabner & ~((skille << 1) | (lukker << 1) | foerAabning)) return false;
        if (lukkerFoer && !((skille | aabner) & 1)) return false;
        quint64 efterLukning = (skille >> 1) | (aabner >> 1) | (quint64(1) << 63);
        if (ialt < 64) efterLukning |= quint64(1) << (ialt - 1);
        if (lukker & ~efterLukning) return false;
        const quint64 par = aabner & ((lukker << 1) | lukkerFoer);
        m_ord[w] = {b.komma, b.blank, inden, aabner, lukker, par};
        m_skille[w] = skille;
        m_parInde[w] = prefiksXor(par) ^ parInde;
        lukkerFoer = lukker >> 63;
        foerAabning = (skille | lukker) >> 63;
        inde = quint64(0) - (inden >> 63);
        parInde = quint64(0) - (m_parInde[w] >> 63);
    }
    if (inde) return false; // a quote left open runs to the end
    // The lines' form, each line read as if its quotes' parity began even (checked for each line):
    // the commas between its fields, and where it leaves that form (fejl).
    struct Lokal {
        quint64 aabner = 0, lukker = 0, forud = 0, efter = 0;
    };
    const auto lokal = [&](size_t w) {
        Lokal l;
        if (w >= antal) return l;
        const Ord& o = m_ord[w];
        const quint64 inden = m_parInde[w];
        const quint64 naestePar = w + 1 < antal ? m_ord[w + 1].par : 0;
        l.aabner = o.par & inden;
        l.lukker = o.par & ~inden;
        const quint64 indreSkille = o.komma & o.inde & ~inden;
        // A closing quote of the list that is not the first of a pair ends a line.
        const quint64 linjeslut = o.lukker & ~((o.par >> 1) | (naestePar << 63));
        l.forud = (o.aabner & ~o.par) | indreSkille | l.lukker; // may stand two bytes before an opening quote
        l.efter = indreSkille | linjeslut;                      // may stand right after a closing quote
        m_indreSkille[w] = indreSkille;
        return l;
    };
    Lokal foer, nu = lokal(0), naeste = lokal(1);
    for (size_t w = 0; w < antal; ++w) {
        const Ord& o = m_ord[w];
        // A line's quote opens a field (two bytes after the line's opening quote or a comma of
        // the line) or doubles the quote that closed just before it; a closing one is followed by
        // a comma, the quote it doubles or the end of the line. No blank outside the line's quotes.
        const quint64 forud = (nu.forud << 2) | (foer.forud >> 62);
        const quint64 efter = (nu.efter >> 1) | (naeste.efter << 63) | (nu.aabner >> 2) | (naeste.aabner << 62);
        m_fejl[w] = (nu.aabner & ~forud) | (nu.lukker & ~efter) | (o.blank & o.inde & ~m_parInde[w]);
        foer = nu;
        nu = naeste;
        naeste = lokal(w + 2);
    }
    return true;
}

bool TListensFelterAnsi::linjensFelter(const char* s, qsizetype fs, qsizetype fe) {
    const qsizetype fra = fs + 1, til = fe - 1; // the line: between the list's quotes
    if (bitI(m_parInde, fs) || (fra < til && bitI(m_parInde, til - 1)) || naesteBit(m_fejl, fs, fe) < fe)
        return false;
    for (QByteArray& f : m_felter)
        f.truncate(0);
    // Field k runs from a to the next comma of the line (b); the commas are taken a word at a time.
    qsizetype a = fra;
    size_t w = size_t(fra >> 6);
    quint64 kommaer = m_indreSkille[w] & (~quint64(0) << (fra & 63));
    for (int k = 0;; ++k) {
        while (!kommaer && qsizetype(w + 1) * 64 < til)
            kommaer = m_indreSkille[++w];
        const qsizetype b = kommaer ? std::min(til, qsizetype(w) * 64 + std::countr_zero(kommaer)) : til;
        kommaer &= kommaer - 1;
        if (a < b && (k >= 64 || ((m_oenskede >> k) & 1)))
            for (size_t i = 0; i < m_nr.size(); ++i)
                if (m_nr[i] == k) udtagFelt(s, a, b, m_felter[i]);
        if (b >= til || k >= m_hoejeste) break;
        a = b + 1;
    }
    return true;
}

void TListensFelterAnsi::gennemloeb(QByteArrayView liste,
                                    const std::function<void(std::span<const QByteArray> felter)>& hverLinje) {
    const auto vedRegler = [&](QByteArrayView linje) {
        for (size_t i = 0; i < m_nr.size(); ++i)
            HentFeltAnsi(linje, m_nr[i], m_felter[i]);
        hverLinje(m_felter);
    };
    if (liste.isEmpty() || !maal(liste)) {
        TKommafelterAnsi linjer(liste);
        while (linjer.naeste(m_linje))
            vedRegler(m_linje);
        return;
    }
    const char* s = liste.data();
    const qsizetype n = liste.size();
    for (qsizetype fs = 0;;) {
        const qsizetype fe = naesteBit(m_skille, fs, n);
        if (fs < fe && s[fs] == '"') {
            if (linjensFelter(s, fs, fe)) {
                hverLinje(m_felter);
            } else {
                udenPar(s, fs + 1, fe - 1, m_linje);
                vedRegler(m_linje);
            }
        } else {
            // Not quoted: the line is one field, these bytes.
            for (size_t i = 0; i < m_nr.size(); ++i) {
                QByteArray& f = m_felter[i];
                f.truncate(0);
                if (m_nr[i] == 0) f.append(s + fs, fe - fs);
            }
            hverLinje(m_felter);
        }
        if (fe >= n) break;
        fs = fe + 1;
    }
}

void HentFeltAnsi(QByteArrayView linje, int nr, QByteArray& felt) {
    if (nr >= 0 && feltIFastForm(linje, nr, felt)) return;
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
