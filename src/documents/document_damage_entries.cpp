// Checking the entries of a document's lines or texts file (Name=Value lines, the name the
// document's id) against the form the program writes them in, and what "Ja" writes back of them.
#include <QByteArrayView>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>
#include <utility>

#include "documents/document_damage_parts.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/documents_texts.h"
#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/text_file.h"

namespace kvist::bilagsskade {

namespace {

QString kortLinje(const QByteArray& linje) {
    const QString t = fromAnsi(linje.left(40)).replace(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")), QStringLiteral("?"));
    return linje.size() > 40 ? t + QStringLiteral("...") : t;
}

// The id of an entry named by up to 10 digits before its "="; 0 when the line is no entry.
qint64 postId(QByteArrayView linje, qsizetype& lig) {
    lig = -1;
    const qsizetype hoejst = std::min<qsizetype>(linje.size(), 11);
    qint64 id = 0;
    for (qsizetype i = 0; i < hoejst; ++i) {
        const char c = linje[i];
        if (c == '=') {
            if (i == 0) return 0;
            lig = i;
            return id;
        }
        if (c < '0' || c > '9') return 0;
        id = id * 10 + (c - '0');
    }
    return 0;
}

// A byte no text holds becomes "?": it marks the place, and unlike a blank it splits no field
// that is not quoted.
QByteArray udenFremmedeBytes(QByteArrayView v) {
    QByteArray b = v.toByteArray();
    std::replace_if(b.begin(), b.end(), ErIkkeTekstbyte, '?');
    return b;
}

QString vaerdiSomTekst(QByteArrayView v) {
    return fromAnsi(udenFremmedeBytes(v));
}

// The fields of a texts entry, as the program writes it.
constexpr int kTekstfelter = int(std::tuple_size_v<TFakturaTekster>);

// What a line holds that the check of an entry needs: an odd number of quotes, and a NUL.
struct Linjesyn {
    bool ulige = false;
    bool nul = false;
};

Linjesyn linjesyn(QByteArrayView v) {
    return {std::count(v.begin(), v.end(), '"') % 2 != 0, v.contains('\0')};
}

// What a byte is to the reader of comma text. A NUL is any other byte here: it is named by itself.
enum class Tegnart : quint8 { Andet, Citat, Komma, Blank };

constexpr std::array<Tegnart, 256> kTegnarter = [] {
    std::array<Tegnart, 256> a{};
    for (int c = 1; c <= 32; ++c)
        a[size_t(c)] = Tegnart::Blank;
    a[size_t('"')] = Tegnart::Citat;
    a[size_t(',')] = Tegnart::Komma;
    return a;
}();

// The fields of a document line the program writes as amounts, and what a finding calls them.
constexpr std::array<std::pair<int, const char*>, 4> kBeloebsfelter = {
    {{5, "enhedspris"}, {7, "momsbeløb"}, {8, "nettobeløb"}, {9, "beløb med moms"}}};

constexpr const char* beloebsfeltNavn(int felt) {
    for (const auto& [nr, navn] : kBeloebsfelter)
        if (nr == felt) return navn;
    return nullptr;
}

// An amount as the program writes one ("-1.234,56"), or as older versions did without the
// thousands' dots or the decimals; empty is no amount written. A comma turned into a dot
// ("3.116.25") leaves dots that group no thousands. Read a character at a time, by a table of
// where the text has come to.
namespace beloebsform {

enum B : quint8 {
    Tom,      // nothing yet (an amount: none written)
    Minus,    // the sign
    Hel1,     // 1 to 3 digits: a whole amount, or the first group of thousands
    Hel2,
    Hel3,
    HelLang,  // more digits, without dots
    Gruppe0,  // after a thousands' dot, 0 to 2 digits of its group
    Gruppe1,
    Gruppe2,
    Gruppe3,  // a whole group of three
    Komma,    // the decimal comma, no decimal yet
    Decimal,  // decimals
    Fejl,     // no amount, whatever follows
    AntalB
};

enum K : quint8 { Ciffer, Tegn, Prik, Kom, Andet, AntalK };

constexpr K klasse(char16_t c) {
    if (c >= u'0' && c <= u'9') return Ciffer;
    if (c == u'-') return Tegn;
    if (c == u'.') return Prik;
    if (c == u',') return Kom;
    return Andet;
}

constexpr B efter(B b, K k) {
    switch (b) {
    case Tom:
        return k == Ciffer ? Hel1 : k == Tegn ? Minus : Fejl;
    case Minus:
        return k == Ciffer ? Hel1 : Fejl;
    case Hel1:
    case Hel2:
    case Hel3:
        return k == Ciffer ? B(b + 1) : k == Prik ? Gruppe0 : k == Kom ? Komma : Fejl;
    case HelLang:
        return k == Ciffer ? HelLang : k == Kom ? Komma : Fejl;
    case Gruppe0:
    case Gruppe1:
    case Gruppe2:
        return k == Ciffer ? B(b + 1) : Fejl;
    case Gruppe3:
        return k == Prik ? Gruppe0 : k == Kom ? Komma : Fejl;
    case Komma:
    case Decimal:
        return k == Ciffer ? Decimal : Fejl;
    default:
        return Fejl;
    }
}

constexpr bool erBeloeb(B b) {
    return b == Tom || b == Hel1 || b == Hel2 || b == Hel3 || b == HelLang || b == Gruppe3 || b == Decimal;
}

// The next state by a byte of Windows-1252 text: only its ASCII characters are any of the classes.
constexpr auto kEfterByte = [] {
    std::array<std::array<quint8, 256>, AntalB> a{};
    for (int b = 0; b < AntalB; ++b)
        for (int c = 0; c < 256; ++c)
            a[size_t(b)][size_t(c)] = efter(B(b), klasse(char16_t(c)));
    return a;
}();

} // namespace beloebsform

bool erBeloebstekst(QStringView t) {
    beloebsform::B b = beloebsform::Tom;
    for (const QChar c : t)
        b = beloebsform::efter(b, beloebsform::klasse(c.unicode()));
    return beloebsform::erBeloeb(b);
}

// An entry of a lines file read as the reader of comma text reads it, against the form the program
// writes: the comma text of the document's lines, each line the comma text of its fields, so each
// quote of a line stands doubled inside the quotes around it. The program puts a comma or the end
// straight after every closing quote and never a quote in a field without quotes; a quote or a
// comma lost, added or changed leaves an odd number of quotes (counted by the caller), one of
// those, or a line with a field more or less than the others.
//
// Read as two machines, one over the value's bytes (its fields are the lines) and one over the
// characters of the line being read (a doubled quote inside quotes is one quote of the line). Both
// follow the reader: a field ends at a comma, at a blank outside quotes and at a closing quote;
// blanks before a field are passed over; a comma as the last character adds an empty field. Their
// states together are one of 36, and each kind of byte takes a state to the next by a table.
namespace linjeform {

enum T : quint8 { Start, StartKomma, Fri, Citat, CitatSlut, Efter, AntalT };

struct Skridt {
    quint8 til = 0;     // the next state, ydre * AntalT + indre
    quint8 felter = 0;  // the line being read got a field
    bool slut = false;  // the line ended (after that field)
    bool fejl = false;  // a quote or a character where the program writes none
    bool tegn = false;  // the byte is (or, a quote doubled, ends) a character of the line's field being read
};

// One character of the line: the line's state after it, and whether a field ended, the form broke
// or the character is one of the field's.
constexpr T indre(T i, Tegnart t, int& felter, bool& fejl, bool& tegn) {
    switch (i) {
    case Start:
    case StartKomma:
        if (t == Tegnart::Citat) return Citat;
        if (t == Tegnart::Komma) return ++felter, StartKomma;
        if (t == Tegnart::Andet) return tegn = true, Fri;
        return Start;
    case Fri:
        if (t == Tegnart::Komma) return ++felter, StartKomma;
        if (t == Tegnart::Blank) return ++felter, Efter;
        if (t == Tegnart::Citat) fejl = true;
        tegn = true;
        return Fri;
    case Citat:
        if (t == Tegnart::Citat) return CitatSlut;
        tegn = true;
        return Citat;
    case CitatSlut:
        if (t == Tegnart::Citat) return tegn = true, Citat; // a quote of the field, doubled
        ++felter;
        if (t == Tegnart::Komma) return StartKomma;
        if (t == Tegnart::Blank) return Efter;
        fejl = true;
        tegn = true;
        return Fri;
    case Efter:
        if (t == Tegnart::Komma) return StartKomma;
        if (t == Tegnart::Citat) return Citat;
        if (t == Tegnart::Andet) return tegn = true, Fri;
        return Efter;
    default:
        return i;
    }
}

// The line ends: the field it ends in counts (a comma last adds an empty one).
constexpr void linjeslut(T i, int& felter, bool& fejl) {
    if (i == Citat) fejl = true;
    if (i == StartKomma || i == Fri || i == Citat || i == CitatSlut) ++felter;
}

constexpr Skridt skridt(T y, T i, Tegnart t) {
    int felter = 0;
    bool slut = false, fejl = false, tegn = false;
    const auto afslut = [&] {
        linjeslut(i, felter, fejl);
        slut = true;
        i = Start;
    };
    switch (y) {
    case Start:
    case StartKomma:
        if (t == Tegnart::Citat) y = Citat;
        else if (t == Tegnart::Komma) afslut(), y = StartKomma; // an empty line
        else if (t == Tegnart::Andet) i = indre(i, t, felter, fejl, tegn), y = Fri;
        else y = Start;
        break;
    case Fri:
        if (t == Tegnart::Komma) afslut(), y = StartKomma;
        else if (t == Tegnart::Blank) afslut(), y = Efter;
        else fejl = fejl || t == Tegnart::Citat, i = indre(i, t, felter, fejl, tegn);
        break;
    case Citat:
        if (t == Tegnart::Citat) y = CitatSlut;
        else i = indre(i, t, felter, fejl, tegn);
        break;
    case CitatSlut:
        if (t == Tegnart::Citat) {
            i = indre(i, t, felter, fejl, tegn), y = Citat;
            break;
        }
        afslut();
        if (t == Tegnart::Komma) y = StartKomma;
        else if (t == Tegnart::Blank) y = Efter;
        else fejl = true, i = indre(i, t, felter, fejl, tegn), y = Fri;
        break;
    case Efter:
        if (t == Tegnart::Komma) y = StartKomma;
        else if (t == Tegnart::Citat) y = Citat;
        else if (t == Tegnart::Andet) i = indre(i, t, felter, fejl, tegn), y = Fri;
        break;
    default:
        break;
    }
    return {quint8(y * AntalT + i), quint8(felter), slut, fejl, tegn};
}

// The value ends in the state: the line it ends in ends (a comma last adds an empty line).
constexpr Skridt slutning(T y, T i) {
    int felter = 0;
    bool fejl = y == Citat;
    const bool slut = y != Start && y != Efter;
    if (slut) linjeslut(i, felter, fejl);
    return {0, quint8(felter), slut, fejl, false};
}

constexpr auto kSkridt = [] {
    std::array<Skridt, AntalT * AntalT * 4> a{};
    for (int y = 0; y < AntalT; ++y)
        for (int i = 0; i < AntalT; ++i)
            for (int t = 0; t < 4; ++t)
                a[size_t((y * AntalT + i) * 4 + t)] = skridt(T(y), T(i), Tegnart(t));
    return a;
}();

constexpr auto kSlutning = [] {
    std::array<Skridt, AntalT * AntalT> a{};
    for (int y = 0; y < AntalT; ++y)
        for (int i = 0; i < AntalT; ++i)
            a[size_t(y * AntalT + i)] = slutning(T(y), T(i));
    return a;
}();

// Inside the quotes of a field inside the quotes of its line: every byte but a quote is one of the
// field's characters and changes nothing else.
constexpr unsigned kICitat = Citat * AntalT + Citat;

constexpr bool kunCitatFoererUd() {
    for (const Tegnart t : {Tegnart::Andet, Tegnart::Blank, Tegnart::Komma}) {
        const Skridt& k = kSkridt[kICitat * 4 + unsigned(t)];
        if (k.til != kICitat || k.felter != 0 || k.slut || k.fejl || !k.tegn) return false;
    }
    return true;
}
static_assert(kunCitatFoererUd());

// After a comma in a quoted line: another comma ends the empty field begun, and nothing else.
constexpr unsigned kEfterKomma = Citat * AntalT + StartKomma;
constexpr bool kommaGiverEtTomtFelt() {
    const Skridt& k = kSkridt[kEfterKomma * 4 + unsigned(Tegnart::Komma)];
    return k.til == kEfterKomma && k.felter == 1 && !k.slut && !k.fejl && !k.tegn;
}
static_assert(kommaGiverEtTomtFelt());

} // namespace linjeform

// Fed the value's bytes in pieces (the parts of an entry a line break split, one after another);
// what it found can be had at any time. The amount fields of each line (kBeloebsfelter) are read
// on the way, a character at a time, and the first that is no amount is kept with its text.
class Linjeform {
public:
    void bytes(QByteArrayView b) {
        const auto* p = reinterpret_cast<const unsigned char*>(b.data());
        const auto* const slut = p + b.size();
        unsigned s = m_s;
        while (p < slut) {
            const unsigned char c = *p++;
            const Tegnart t = kTegnarter[c];
            const linjeform::Skridt& k = linjeform::kSkridt[s * 4 + unsigned(t)];
            s = k.til;
            if (k.felter) feltSlut(k.felter);
            if (k.tegn && m_beloeb) beloebstegn(c);
            if (k.slut | k.fejl) tag(k);
            // Once one byte of a text is read, the ones after it up to the next quote, comma or
            // blank change nothing of the form; in an amount field they are its characters.
            if (t == Tegnart::Andet) {
                if (m_beloeb)
                    while (p < slut && kTegnarter[*p] == Tegnart::Andet)
                        beloebstegn(*p++);
                else
                    while (p < slut && kTegnarter[*p] == Tegnart::Andet)
                        ++p;
            }
            // Inside a quoted field of a quoted line only a quote changes anything: blanks and
            // commas are the field's characters. A field not read as an amount is passed over to
            // its next quote at once.
            if (s == linjeform::kICitat && !m_beloeb) {
                const void* citat = std::memchr(p, '"', size_t(slut - p));
                p = citat ? static_cast<const unsigned char*>(citat) : slut;
            } else if (s == linjeform::kEfterKomma) {
                // Commas after a comma in a quoted line each end an empty field (an empty field
                // is an amount too): taken at once.
                const auto* const foer = p;
                while (p < slut && *p == ',')
                    ++p;
                if (p != foer) feltSlut(int(p - foer));
            }
        }
        m_s = quint8(s);
    }

    struct Fund {
        bool form = true; // each quote and comma where the program puts them
        int linjer = 0;   // the lines as the reader reads them
        int faerrest = 0; // the fewest fields of a line that has any
        int flest = 0;    // the most
        // The first amount field that is no amount: what a finding calls it (none when every
        // amount field is one) and its text as read.
        const char* beloebsfelt = nullptr;
        QByteArray beloebstekst;
    };

    // What the bytes so far hold, read as a whole value.
    Fund fund() const {
        Linjeform f = *this;
        const linjeform::Skridt& k = linjeform::kSlutning[m_s];
        if (k.felter) f.feltSlut(k.felter);
        f.tag(k);
        return {f.m_form, f.m_linjer, f.m_flest == 0 ? 0 : f.m_faerrest, f.m_flest, f.m_fejlFelt,
                f.m_fejlFelt ? QByteArray(f.m_tekst, f.m_tekstLaengde) : QByteArray()};
    }

private:
    // The text kept of an amount field: as much as a finding shows of it.
    static constexpr int kTekstKant = 40;

    void beloebstegn(unsigned char c) {
        m_b = beloebsform::kEfterByte[m_b][c];
        if (m_tekstLaengde < kTekstKant) m_tekst[m_tekstLaengde++] = char(c);
    }

    // The field being read ended (n is 1 but where the form broke): an amount field is looked at.
    void feltSlut(int n) {
        if (m_beloeb && !beloebsform::erBeloeb(beloebsform::B(m_b))) m_fejlFelt = beloebsfeltNavn(m_felter);
        m_felter += n;
        naesteFelt();
    }

    // The next field of the line begins: it is read as an amount while none was found wrong.
    void naesteFelt() {
        m_beloeb = !m_fejlFelt && beloebsfeltNavn(m_felter) != nullptr;
        m_b = beloebsform::Tom;
        if (m_beloeb) m_tekstLaengde = 0;
    }

    void tag(const linjeform::Skridt& k) {
        m_form = m_form && !k.fejl;
        if (!k.slut) return;
        if (m_felter > 0) {
            m_faerrest = std::min(m_faerrest, m_felter);
            m_flest = std::max(m_flest, m_felter);
        }
        ++m_linjer;
        m_felter = 0;
        naesteFelt();
    }

    quint8 m_s = 0; // linjeform::Start of both
    bool m_form = true;
    bool m_beloeb = false; // the field being read is an amount field, looked at
    quint8 m_b = beloebsform::Tom;
    int m_felter = 0;
    int m_linjer = 0;
    int m_faerrest = std::numeric_limits<int>::max();
    int m_flest = 0;
    const char* m_fejlFelt = nullptr;
    int m_tekstLaengde = 0;
    char m_tekst[kTekstKant] = {};
};

// A lines entry as the program writes it: quotes in pairs, each where the program puts it, and
// every line with the same number of fields, at most a document line's. Older versions wrote fewer
// fields (the readers fill a line up), so fewer is no finding while the lines agree.
bool erSundLinjepost(const Linjeform::Fund& f, bool ulige) {
    return !ulige && f.form && f.flest <= kLinjefelter && f.faerrest == f.flest;
}

// A damaged lines entry as the readers read it, written again as the program writes it: every line
// filled up to a document line's fields, those past the last joined to it.
QByteArray rettetLinjepost(QByteArrayView vaerdi) {
    QStringList linjer = LeesKommatekst(vaerdiSomTekst(vaerdi));
    if (linjer.isEmpty()) return vaerdi.toByteArray();
    for (QString& linje : linjer) {
        QStringList f = LeesKommatekst(linje);
        if (f.size() > kLinjefelter) {
            f[kLinjefelter - 1] = f.mid(kLinjefelter - 1).join(u',');
            f = f.mid(0, kLinjefelter);
        }
        while (f.size() < kLinjefelter)
            f << QString();
        linje = SkrivKommatekst(f);
    }
    return toAnsi(SkrivKommatekst(linjer));
}

// What "Ja" makes of an amount field that is no amount: with its last dot read as the decimal
// comma when that gives an amount (a comma turned into a dot), else empty (no amount).
QString rettetBeloeb(const QString& t) {
    const qsizetype prik = t.lastIndexOf(u'.');
    if (prik >= 0 && !t.contains(u',')) {
        QString r = t;
        r[prik] = u',';
        if (erBeloebstekst(r)) return r;
    }
    return QString();
}

// A lines entry with each amount field that is no amount made one as rettetBeloeb makes it.
QByteArray medRettedeBeloeb(const QByteArray& vaerdi) {
    QStringList linjer = LeesKommatekst(vaerdiSomTekst(vaerdi));
    bool rettet = false;
    for (QString& linje : linjer) {
        QStringList f = LeesKommatekst(linje);
        bool aendret = false;
        for (const auto& felt : kBeloebsfelter) {
            const int nr = felt.first;
            if (nr >= f.size() || erBeloebstekst(f.at(nr))) continue;
            f[nr] = rettetBeloeb(f.at(nr));
            aendret = true;
        }
        if (aendret) linje = SkrivKommatekst(f), rettet = true;
    }
    return rettet ? toAnsi(SkrivKommatekst(linjer)) : vaerdi;
}

// Checks a lines or texts file line by line, every line as the reader splits the file (at CR, LF
// or CR LF), each looked at where it lies: nothing of a sound line is copied.
class Posttjek {
public:
    Posttjek(Postfil art, bool medSunde) : m_art(art), m_medSunde(medSunde) { m_l.filFindes = true; }

    // The next line (empty ones too: they count); udenSlut when the file ended it without a line end.
    void linje(QByteArrayView linje, bool udenSlut);
    SkadePostfil slut();

private:
    // The entry read last, until the next line shows whether a line break split it. A texts
    // entry's value is kept only when it may still be needed: when its quotes are odd, or it has
    // too many fields; a lines entry is read as it comes (Linjeform).
    struct Indgang {
        qint64 id = 0;
        int nr = 0;
        qsizetype sundeFra = 0; // where it begins in sunde
        bool aaben = false;     // read, and its end not yet known
        bool ulige = false;     // an odd number of quotes
        int dele = 1;           // the lines of the file it stands on: more when line breaks split it
        bool afskaaret = false; // the file ends in it
        int felter = 0;         // the fields of a texts entry
        QByteArray vaerdi;
        Linjeform form;         // a lines entry
    };

    void behold(qint64 id, int nr, QByteArrayView linje);
    void dobbelteIds();
    void afslut();
    void tjekTekstpost(const Indgang& e);
    void tjekLinjepost(const Indgang& e);
    bool hoererTil(QByteArrayView rest) const;
    void saetSammen(QByteArrayView rest, bool udenSlut);
    void afskaar(const Indgang& e, QByteArrayView vaerdi);
    void indgang(QByteArrayView linje, qint64 id, qsizetype lig, bool udenSlut, int nr);
    QByteArray sundVaerdi(const Indgang& e) const;
    void erstatSund(const Indgang& e, const QByteArray& vaerdi);

    const Postfil m_art;
    const bool m_medSunde;
    SkadePostfil m_l;
    TFundliste m_fund;
    Indgang m_forrige;
    std::vector<int> m_idLinjer; // the line of each of m_l.ids, while they are in file order
    QByteArray m_navnestart; // a line of digits only, until the next line shows whether it begins an entry
    int m_navnestartNr = 0;
    int m_nr = 0;
};

void Posttjek::behold(qint64 id, int nr, QByteArrayView linje) {
    m_l.ids.push_back(id);
    m_idLinjer.push_back(nr);
    if (m_medSunde) m_l.sunde += linje.toByteArray() + "\r\n";
}

// The value of the entry as kept in sunde (on "Ja"), its parts put together.
QByteArray Posttjek::sundVaerdi(const Indgang& e) const {
    const qsizetype lig = m_l.sunde.indexOf('=', e.sundeFra);
    return m_l.sunde.mid(lig + 1, m_l.sunde.size() - 2 - (lig + 1));
}

void Posttjek::erstatSund(const Indgang& e, const QByteArray& vaerdi) {
    m_l.sunde.truncate(e.sundeFra);
    m_l.sunde += QByteArray::number(e.id) + '=' + vaerdi + "\r\n";
}

// A texts entry is written as the comma text of its 18 fields, every quote with its pair: an odd
// number of quotes, or more fields, is a quote or a comma lost or added, and every later field of
// the document would move one place. Older versions wrote fewer fields, so fewer is no finding.
// Kept on "Ja" as read, written again whole, the fields past the 18th joined to the last one.
void Posttjek::tjekTekstpost(const Indgang& e) {
    if (!e.ulige && e.felter <= kTekstfelter) return;
    m_fund.tilfoej(e.ulige ? txt::TekstpostUligeCitationstegn().arg(e.nr).arg(e.id)
                           : txt::TekstpostForMangeFelter().arg(e.nr).arg(e.id).arg(e.felter).arg(kTekstfelter));
    if (!m_medSunde) return;
    QStringList f = LeesKommatekst(vaerdiSomTekst(sundVaerdi(e)));
    if (f.size() > kTekstfelter) {
        f[kTekstfelter - 1] = f.mid(kTekstfelter - 1).join(u',');
        f = f.mid(0, kTekstfelter);
    }
    erstatSund(e, toAnsi(SkrivKommatekst(f)));
}

// A lines entry not in the form the program writes is named; kept on "Ja" as read, written again
// whole.
void Posttjek::tjekLinjepost(const Indgang& e) {
    const Linjeform::Fund f = e.form.fund();
    if (erSundLinjepost(f, e.ulige)) {
        // An amount field whose comma became a dot still reads as a number, a hundred times larger.
        if (!f.beloebsfelt) return;
        m_fund.tilfoej(txt::LinjepostIkkeBeloeb()
                           .arg(e.nr)
                           .arg(e.id)
                           .arg(QString::fromUtf8(f.beloebsfelt), vaerdiSomTekst(f.beloebstekst)));
        if (m_medSunde) erstatSund(e, medRettedeBeloeb(sundVaerdi(e)));
        return;
    }
    if (e.ulige)
        m_fund.tilfoej(txt::LinjepostUligeCitationstegn().arg(e.nr).arg(e.id));
    else if (!f.form)
        m_fund.tilfoej(txt::LinjepostForkertForm().arg(e.nr).arg(e.id));
    else if (f.flest > kLinjefelter)
        m_fund.tilfoej(txt::LinjepostForMangeFelter().arg(e.nr).arg(e.id).arg(f.flest).arg(kLinjefelter));
    else
        m_fund.tilfoej(txt::LinjepostUensFelter().arg(e.nr).arg(e.id).arg(f.faerrest).arg(f.flest));
    if (m_medSunde) erstatSund(e, medRettedeBeloeb(rettetLinjepost(sundVaerdi(e))));
}

// The entry read last is whole: what is wrong with it is named.
void Posttjek::afslut() {
    Indgang& e = m_forrige;
    if (!e.aaben) return;
    e.aaben = false;
    if (e.afskaaret) return;
    if (e.dele > 1)
        m_fund.tilfoej((m_art == Postfil::Linjer ? txt::BilagspostDelt() : txt::BilagspostDeltTekst())
                           .arg(e.nr)
                           .arg(e.id)
                           .arg(e.dele));
    if (m_art == Postfil::Tekster) {
        if (e.dele > 1) e.felter = AntalKommafelterAnsi(e.vaerdi);
        tjekTekstpost(e);
    } else {
        tjekLinjepost(e);
    }
}

// A line that is no entry, straight after an entry, is the rest of that entry when the entry's
// quotes are not closed, or, in a lines file, when the two read together as the program writes:
// a line break split it.
bool Posttjek::hoererTil(QByteArrayView rest) const {
    const Indgang& e = m_forrige;
    if (!e.aaben || e.afskaaret) return false;
    if (e.ulige) return true;
    if (m_art != Postfil::Linjer) return false;
    Linjeform f = e.form;
    f.bytes(rest);
    return erSundLinjepost(f.fund(), linjesyn(rest).ulige);
}

// The rest of the entry read last is put back after it, as if the line break were not there.
void Posttjek::saetSammen(QByteArrayView rest, bool udenSlut) {
    Indgang& e = m_forrige;
    ++e.dele;
    const Linjesyn syn = linjesyn(rest);
    e.ulige ^= syn.ulige;
    if (syn.nul) m_fund.tilfoej(txt::BilagspostLinjeNul().arg(m_nr).arg(e.id));
    if (m_art == Postfil::Linjer) e.form.bytes(rest);
    if (!e.vaerdi.isNull()) e.vaerdi += rest.toByteArray();
    if (m_medSunde) {
        m_l.sunde.chop(2);
        m_l.sunde += (syn.nul ? udenFremmedeBytes(rest) : rest.toByteArray()) + "\r\n";
    }
    if (!udenSlut) return;
    // The file ends in it: it is cut.
    const QByteArray vaerdi = m_medSunde ? sundVaerdi(e) : e.vaerdi;
    m_l.ids.pop_back();
    m_idLinjer.pop_back();
    if (m_medSunde) m_l.sunde.truncate(e.sundeFra);
    if (m_art == Postfil::Linjer && !m_medSunde) {
        // What is kept of it is known by its lines: those before the last.
        if (e.form.fund().linjer > 1) m_l.ids.push_back(e.id), m_idLinjer.push_back(e.nr);
        m_fund.tilfoej(txt::BilagspostAfskaaret().arg(e.id));
    } else {
        afskaar(e, vaerdi);
    }
    e.afskaaret = true;
}

// An entry cut by the file's end keeps what can be read: the whole lines before the cut (its
// texts, in a texts file).
void Posttjek::afskaar(const Indgang& e, QByteArrayView vaerdi) {
    QStringList dele = LeesKommatekst(vaerdiSomTekst(vaerdi));
    if (m_art == Postfil::Linjer && !dele.isEmpty()) dele.removeLast();
    if (!dele.isEmpty()) {
        QByteArray kept = toAnsi(SkrivKommatekst(dele));
        if (m_art == Postfil::Linjer) kept = medRettedeBeloeb(kept);
        behold(e.id, e.nr, QByteArray(QByteArray::number(e.id) + '=' + kept));
    }
    m_fund.tilfoej(m_art == Postfil::Linjer ? txt::BilagspostAfskaaret().arg(e.id)
                                            : txt::BilagspostAfskaaretTekst().arg(e.id));
}

// Digits only: the start of an entry's name that a line break split from the rest.
bool erNavnestart(QByteArrayView linje) {
    return linje.size() <= 10 && std::all_of(linje.begin(), linje.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void Posttjek::linje(QByteArrayView linje, bool udenSlut) {
    ++m_nr;
    if (linje.isEmpty()) return;
    if (!m_navnestart.isEmpty()) {
        // The line before was digits only: with this line they may be an entry whose name a line
        // break split.
        const QByteArray hel = m_navnestart + linje.toByteArray();
        const QByteArray start = std::exchange(m_navnestart, QByteArray());
        qsizetype lig = -1;
        if (const qint64 id = postId(hel, lig); id > 0) {
            indgang(hel, id, lig, udenSlut, m_navnestartNr);
            m_forrige.dele = 2;
            return;
        }
        m_fund.tilfoej(txt::BilagspostIkkeEtBilags().arg(m_navnestartNr).arg(kortLinje(start)));
    }
    qsizetype lig = -1;
    const qint64 id = postId(linje, lig);
    if (id <= 0) {
        if (hoererTil(linje)) {
            saetSammen(linje, udenSlut);
            return;
        }
        afslut();
        if (erNavnestart(linje) && !udenSlut) {
            m_navnestart = linje.toByteArray();
            m_navnestartNr = m_nr;
            return;
        }
        m_fund.tilfoej(txt::BilagspostIkkeEtBilags().arg(m_nr).arg(kortLinje(linje.toByteArray())));
        return;
    }
    // The entry before is whole: the line after it is an entry of its own.
    afslut();
    indgang(linje, id, lig, udenSlut, m_nr);
}

// An entry's line: its name, the id, ends at lig.
void Posttjek::indgang(QByteArrayView linje, qint64 id, qsizetype lig, bool udenSlut, int nr) {
    const QByteArrayView vaerdi = linje.sliced(lig + 1);
    Indgang& e = m_forrige;
    e.id = id;
    e.nr = nr;
    e.sundeFra = m_l.sunde.size();
    e.dele = 1;
    e.afskaaret = false;
    e.aaben = true;
    e.form = Linjeform();
    e.vaerdi = QByteArray();
    if (udenSlut) {
        afskaar(e, vaerdi);
        e.afskaaret = true;
        return;
    }
    // The name is digits and "=": what the line holds of quotes and NULs, its value holds.
    const Linjesyn syn = linjesyn(linje);
    e.ulige = syn.ulige;
    if (m_art == Postfil::Linjer) {
        e.form.bytes(vaerdi);
    } else {
        e.felter = AntalKommafelterAnsi(vaerdi);
        if (e.ulige || e.felter > kTekstfelter) e.vaerdi = vaerdi.toByteArray();
    }
    if (syn.nul) {
        m_fund.tilfoej(txt::BilagspostLinjeNul().arg(nr).arg(id));
        behold(id, nr, udenFremmedeBytes(linje));
    } else {
        behold(id, nr, linje);
    }
}

// An id standing on two entries: the readers find one of them by the id, so the other document's
// lines or texts are shown in its place. Each later one is named with the line of the first.
void Posttjek::dobbelteIds() {
    const auto& ids = m_l.ids;
    // A file the program wrote holds each id once, in rising order.
    if (std::adjacent_find(ids.begin(), ids.end(), [](qint64 a, qint64 b) { return a >= b; }) == ids.end()) return;
    std::vector<size_t> orden(ids.size());
    for (size_t i = 0; i < orden.size(); ++i)
        orden[i] = i;
    std::stable_sort(orden.begin(), orden.end(), [&ids](size_t a, size_t b) { return ids[a] < ids[b]; });
    std::vector<std::pair<int, size_t>> dobbelte; // the later entry's line, and the first of its id
    for (size_t k = 1, foerste = 0; k < orden.size(); ++k) {
        if (ids[orden[k]] != ids[orden[k - 1]]) foerste = k;
        else dobbelte.emplace_back(m_idLinjer[orden[k]], orden[foerste]);
    }
    std::sort(dobbelte.begin(), dobbelte.end());
    m_l.dobbeltId = !dobbelte.empty();
    const QString hvad = m_art == Postfil::Linjer ? QStringLiteral("linjer") : QStringLiteral("tekster");
    for (const auto& [nr, foerste] : dobbelte)
        m_fund.tilfoej(txt::BilagspostIdToGange().arg(nr).arg(ids[foerste]).arg(m_idLinjer[foerste]).arg(hvad));
}

SkadePostfil Posttjek::slut() {
    afslut();
    if (!m_navnestart.isEmpty())
        m_fund.tilfoej(txt::BilagspostIkkeEtBilags().arg(m_navnestartNr).arg(kortLinje(m_navnestart)));
    dobbelteIds();
    m_l.fejl = m_fund.tekst();
    sorterIds(m_l.ids);
    return std::move(m_l);
}

} // namespace

// The bytes of a lines or texts file held in memory, split into lines as the file's reader splits
// them.
SkadePostfil tjekPostbytes(const QByteArray& bytes, Postfil art, bool medSunde) {
    Posttjek tjek(art, medSunde);
    TLinjedeler<char> linjer(bytes.constData(), bytes.size());
    const char* start;
    for (qsizetype n; linjer.naeste(start, n);)
        tjek.linje(QByteArrayView(start, n), linjer.udenSlut());
    return tjek.slut();
}

SkadePostfil laesPostfil(const QString& fil, Postfil art, bool medSunde, QByteArray& blok) {
    SkadePostfil l;
    if (!filFindes(fil)) return l;
    try {
        Posttjek tjek(art, medSunde);
        TTekstfilLaeser laeser(fil, blok, MaksFilStoerrelse);
        QByteArrayView linje;
        while (laeser.NaesteBytes(linje))
            tjek.linje(linje, laeser.UdenLinjeslut());
        return tjek.slut();
    } catch (const KvistError& e) {
        l.filFindes = true;
        l.kanIkkeLaeses = true;
        l.fejl = txt::DokumentfilKanIkkeLaeses().arg(e.message().simplified());
        return l;
    }
}

} // namespace kvist::bilagsskade
