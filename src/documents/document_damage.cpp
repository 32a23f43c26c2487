#include "documents/document_damage.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "documents/document_files.h"
#include "documents/document_view.h"
#include "documents/documents_texts.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "sets/currency.h"
#include "sets/set_files.h"
#include "sets/sets_texts.h"

namespace kvist {

namespace {

constexpr int kSkaderVist = 5; // findings named per file; the rest are counted
constexpr int kIdsVist = 8;   // ids named in one finding
const QString kGodkendtNoegle = QStringLiteral("KendteBilagsskader");

struct SkadeFund {
    QStringList hvad;
    int antal = 0;
    void tilfoej(const QString& t) {
        if (hvad.size() < kSkaderVist) hvad << t;
        ++antal;
    }
    QString tekst() const {
        QString t = hvad.join(QStringLiteral("; "));
        if (antal > hvad.size()) t += txt::OgFlereSemikolon().arg(antal - hvad.size());
        return t;
    }
};

bool erBilagsdag(double d) {
    return std::isfinite(d) && d >= -693593 && d < 2958466;
}

QString feltTal(double v) {
    return QString::number(v, 'g', 12);
}

QString idListe(QList<qint64> ids) {
    std::sort(ids.begin(), ids.end());
    QStringList t;
    for (qsizetype i = 0; i < ids.size() && i < kIdsVist; ++i)
        t << QString::number(ids[i]);
    if (ids.size() > kIdsVist) t << QStringLiteral("...");
    return t.join(QStringLiteral(", "));
}

// A file of the folder that is there to be read: a regular file (a link or a folder is left to the
// readers, which refuse it by name).
bool filFindes(const QString& fil) {
    const QFileInfo fi(fil);
    return fi.exists() && fi.isFile() && !fi.isSymLink();
}

QString kortLinje(const QByteArray& linje) {
    const QString t = fromAnsi(linje.left(40)).replace(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")), QStringLiteral("?"));
    return linje.size() > 40 ? t + QStringLiteral("...") : t;
}

// Ids in one sorted list without repeats.
using IdListe = std::vector<qint64>;

void sorterIds(IdListe& ids) {
    // A file the program wrote holds its entries in id order already.
    if (!std::is_sorted(ids.begin(), ids.end())) std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

bool harId(const IdListe& ids, qint64 id) {
    return std::binary_search(ids.begin(), ids.end(), id);
}

// Looks ids up in a sorted list. Ids asked in rising order (headers, lines and texts of a file the
// program wrote all are) are found by walking on from the one asked before; any other by halving.
class IdOpslag {
public:
    explicit IdOpslag(const IdListe& ids) : m_ids(ids) {}
    bool har(qint64 id) {
        if (m_i > 0 && id <= m_ids[m_i - 1]) m_i = 0;
        for (int skridt = 0; m_i < m_ids.size() && m_ids[m_i] < id; ++m_i)
            if (++skridt == 8) {
                m_i = size_t(std::lower_bound(m_ids.begin() + qsizetype(m_i), m_ids.end(), id) - m_ids.begin());
                break;
            }
        return m_i < m_ids.size() && m_ids[m_i] == id;
    }

private:
    const IdListe& m_ids;
    size_t m_i = 0; // where the last look-up ended
};

// A lines or a texts file: Name=Value lines, the name a document's id.
enum class Postfil { Linjer, Tekster };

// One side's lines or texts file: what is wrong, the ids it has a readable entry for and, when
// asked for, the file as "Ja" writes it back.
struct SkadePostfil {
    bool filFindes = false;
    bool kanIkkeLaeses = false;
    QString fejl;
    IdListe ids;
    QByteArray sunde;
};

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

bool ulige(QByteArrayView v) {
    return std::count(v.begin(), v.end(), '"') % 2 != 0;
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

// The number of fields the comma-text reader (LeesKommatekst) finds in v, counted on the bytes.
int kommafelter(QByteArrayView v) {
    const auto blank = [](char c) { return c >= 1 && c <= 32; };
    qsizetype n = v.size();
    if (const void* nul = std::memchr(v.data(), 0, size_t(n))) n = static_cast<const char*>(nul) - v.data();
    int felter = 0;
    qsizetype pos = 0;
    while (pos < n && blank(v[pos]))
        ++pos;
    while (pos < n) {
        ++felter;
        if (v[pos] == '"') {
            // To the closing quote; a doubled quote is one quote of the text.
            ++pos;
            while (pos < n) {
                if (v[pos] == '"') {
                    if (pos + 1 < n && v[pos + 1] == '"') {
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                ++pos;
            }
        } else {
            while (pos < n && static_cast<unsigned char>(v[pos]) > 32 && v[pos] != ',')
                ++pos;
        }
        while (pos < n && blank(v[pos]))
            ++pos;
        if (pos < n && v[pos] == ',') {
            if (pos + 1 >= n) ++felter;
            do {
                ++pos;
            } while (pos < n && blank(v[pos]));
        }
    }
    return felter;
}

// Checks the bytes of a lines or texts file line by line. A line ends at CR, LF or CR LF, as the
// readers split it. The sound path copies nothing: each line is looked at where it lies.
SkadePostfil tjekPostbytes(const QByteArray& bytes, Postfil art, bool medSunde) {
    SkadePostfil l;
    l.filFindes = true;
    SkadeFund fund;
    const char* b = bytes.constData();
    const qsizetype n = bytes.size();
    // The entry read last, until the next line shows whether a line break split it.
    struct Indgang {
        qint64 id = 0;
        QByteArrayView vaerdi;
        int nr = 0;
        qsizetype sundeFra = 0; // where it begins in sunde
        bool sund = false;      // kept whole
    } forrige;
    bool iRest = false; // lines that are the rest of an entry a line break split
    const auto behold = [&](qint64 id, const QByteArray& linje) {
        l.ids.push_back(id);
        if (medSunde) l.sunde += linje + "\r\n";
    };
    // An entry cut by a line break or by the file's end keeps what can be read: the whole lines
    // before the cut (its texts, in a texts file).
    // A texts entry is written as the comma text of its 18 fields, every quote with its pair: an
    // odd number of quotes, or more fields, is a quote or a comma lost or added, and every later
    // field of the document would move one place. Older versions wrote fewer fields, so fewer is
    // no finding. Kept on "Ja" as read, written again whole, the fields past the 18th joined to the
    // last one.
    const auto tjekTekstpost = [&](const Indgang& e) {
        const bool uligeAntal = ulige(e.vaerdi);
        const int felter = kommafelter(e.vaerdi);
        if (!uligeAntal && felter <= kTekstfelter) return;
        fund.tilfoej(uligeAntal ? txt::TekstpostUligeCitationstegn().arg(e.nr).arg(e.id)
                                : txt::TekstpostForMangeFelter().arg(e.nr).arg(e.id).arg(felter).arg(kTekstfelter));
        if (!medSunde) return;
        QStringList f = LeesKommatekst(vaerdiSomTekst(e.vaerdi));
        if (f.size() > kTekstfelter) {
            f[kTekstfelter - 1] = f.mid(kTekstfelter - 1).join(u',');
            f = f.mid(0, kTekstfelter);
        }
        l.sunde.truncate(e.sundeFra);
        l.sunde += QByteArray::number(e.id) + '=' + toAnsi(SkrivKommatekst(f)) + "\r\n";
    };
    const auto delt = [&](const Indgang& e, bool afskaaret) {
        QStringList dele = LeesKommatekst(vaerdiSomTekst(e.vaerdi));
        if (art == Postfil::Linjer && !dele.isEmpty()) dele.removeLast();
        if (!dele.isEmpty()) behold(e.id, QByteArray::number(e.id) + '=' + toAnsi(SkrivKommatekst(dele)));
        if (art == Postfil::Linjer)
            fund.tilfoej(afskaaret ? txt::BilagspostAfskaaret().arg(e.id) : txt::BilagspostDelt().arg(e.nr).arg(e.id));
        else
            fund.tilfoej(afskaaret ? txt::BilagspostAfskaaretTekst().arg(e.id)
                                   : txt::BilagspostDeltTekst().arg(e.nr).arg(e.id));
    };
    qsizetype start = 0;
    int nr = 0;
    while (start < n) {
        ++nr;
        const char* lf = static_cast<const char*>(std::memchr(b + start, '\n', size_t(n - start)));
        qsizetype slut = lf ? lf - b : n;
        if (const char* cr = static_cast<const char*>(std::memchr(b + start, '\r', size_t(slut - start))))
            slut = cr - b;
        const bool sidste = slut >= n;
        const QByteArrayView linje(b + start, slut - start);
        if (!linje.isEmpty()) {
            qsizetype lig = -1;
            const qint64 id = linje.size() > MaksBilagslinjepost ? 0 : postId(linje, lig);
            if (linje.size() > MaksBilagslinjepost) {
                fund.tilfoej(txt::BilagspostForLang().arg(nr).arg(linje.size()).arg(MaksBilagslinjepost));
                forrige = {};
                iRest = false;
            } else if (id <= 0) {
                // A line that is no entry straight after one whose quotes are not closed is the rest
                // of that entry: it was split by a line break.
                if (forrige.sund && ulige(forrige.vaerdi)) {
                    l.ids.pop_back();
                    if (medSunde) l.sunde.truncate(forrige.sundeFra);
                    delt(forrige, false);
                    forrige = {};
                    iRest = true;
                } else if (!iRest) {
                    fund.tilfoej(txt::BilagspostIkkeEtBilags().arg(nr).arg(kortLinje(linje.toByteArray())));
                }
            } else {
                iRest = false;
                // The entry before is whole: the line after it is an entry of its own.
                if (art == Postfil::Tekster && forrige.sund) tjekTekstpost(forrige);
                const QByteArrayView vaerdi = linje.sliced(lig + 1);
                forrige = {id, vaerdi, nr, l.sunde.size(), false};
                if (sidste) {
                    delt(forrige, true);
                    forrige = {};
                } else if (std::memchr(linje.data(), 0, size_t(linje.size()))) {
                    fund.tilfoej(txt::BilagspostLinjeNul().arg(nr).arg(id));
                    behold(id, udenFremmedeBytes(linje));
                    forrige.sund = true;
                } else {
                    behold(id, medSunde ? linje.toByteArray() : QByteArray());
                    forrige.sund = true;
                }
            }
        }
        if (sidste) break;
        start = slut + 1 + (b[slut] == '\r' && slut + 1 < n && b[slut + 1] == '\n' ? 1 : 0);
    }
    if (art == Postfil::Tekster && forrige.sund) tjekTekstpost(forrige);
    l.fejl = fund.tekst();
    sorterIds(l.ids);
    return l;
}

SkadePostfil laesPostfil(const QString& fil, Postfil art, bool medSunde) {
    SkadePostfil l;
    if (!filFindes(fil)) return l;
    try {
        return tjekPostbytes(LaesFilBytes(fil), art, medSunde);
    } catch (const KvistError& e) {
        l.filFindes = true;
        l.kanIkkeLaeses = true;
        l.fejl = txt::DokumentfilKanIkkeLaeses().arg(e.message().simplified());
        return l;
    }
}

// A header whose identity can be read (a kind of its side, an id and a number not below 0) with
// each other field that cannot be a document's set to a safe value; what was set is added to
// rettet. Nothing, with afvist telling why, when the identity cannot be read.
std::optional<TFakturaRec> rettetHoved(TFakturaRec r, bool koebsside, QStringList& rettet, QString& afvist) {
    const TBilagsartErklaering* art = FindBilagsart(r.Type);
    if (!art || art->Koebsside != koebsside || r.Id < 0 || r.Fakturanr < 0) {
        afvist = FakturaPostFejl(r, koebsside);
        return std::nullopt;
    }
    if (!erBilagsdag(r.Dato)) {
        rettet << txt::DatoSatTilForfald().arg(feltTal(r.Dato));
        r.Dato = erBilagsdag(r.Forfald) ? r.Forfald : 0;
    }
    if (!erBilagsdag(r.Forfald)) {
        rettet << txt::ForfaldSatTilDato().arg(feltTal(r.Forfald));
        r.Forfald = r.Dato;
    }
    if (r.Kurs != 0 && !ErGyldigKurs(r.Kurs)) {
        rettet << txt::KursSatTil100().arg(feltTal(r.Kurs));
        r.Kurs = 100;
    }
    if (r.Sprog > 4) {
        rettet << txt::SprogSatTilDansk().arg(r.Sprog);
        r.Sprog = 0;
    }
    const auto muligt = [&r](qint64 v) {
        return v <= MaksBilagsbeloeb && v >= -MaksBilagsbeloeb && IGrundvalutaHvisMuligt(v, r);
    };
    if (!muligt(r.Brutto)) {
        rettet << txt::BeloebSatTilNul().arg(QStringLiteral("beløbet")).arg(r.Brutto);
        r.Brutto = 0;
    }
    if (!muligt(r.Moms) || !IGrundvalutaHvisMuligt(r.Brutto - r.Moms, r)) {
        rettet << txt::BeloebSatTilNul().arg(QStringLiteral("momsen")).arg(r.Moms);
        r.Moms = 0;
    }
    if (!muligt(r.Saldo)) {
        rettet << txt::SaldoSatTilBeloeb().arg(r.Saldo);
        r.Saldo = r.Brutto;
    }
    afvist = FakturaPostFejl(r, koebsside);
    if (!afvist.isEmpty()) return std::nullopt;
    return r;
}

// The id and amount of a sound or mended header: what the check across the files reads of it.
struct THovedId {
    qint64 id;
    qint64 brutto;
};

// The header file checked record by record: sound and mended records in sunde, their ids and
// amounts in ids (each in file order, when given); skadet when a record had to be mended or left
// out.
QString hovedbytesFejl(const QByteArray& bytes, bool koebsside, std::vector<TFakturaRec>* sunde, bool* skadet,
                       std::vector<THovedId>* ids = nullptr) {
    constexpr int R = TFakturaRec::Stoerrelse;
    SkadeFund fund;
    const qsizetype hele = bytes.size() / R;
    if (sunde) sunde->reserve(size_t(hele));
    if (ids) ids->reserve(size_t(hele));
    if (bytes.size() % R != 0)
        fund.tilfoej(QStringLiteral("størrelsen (%1 byte) er ikke et helt antal bilag på %2 byte; de sidste %3 byte "
                                    "er et afskåret bilag")
                         .arg(bytes.size())
                         .arg(R)
                         .arg(bytes.size() % R));
    bool postSkadet = false;
    for (qsizetype i = 0; i < hele; ++i) {
        TFakturaRec r = TFakturaRec::laes(QByteArrayView(bytes.constData() + i * R, R));
        if (FakturaPostFejl(r, koebsside).isEmpty()) {
            if (ids) ids->push_back({r.Id, r.Brutto});
            if (sunde) sunde->push_back(std::move(r));
            continue;
        }
        postSkadet = true;
        QStringList rettet;
        QString afvist;
        const std::optional<TFakturaRec> ret = rettetHoved(r, koebsside, rettet, afvist);
        if (!ret) {
            fund.tilfoej(QStringLiteral("post %1: %2").arg(i + 1).arg(afvist));
            continue;
        }
        const QString hvem = r.Fakturanr != 0 ? txt::BilagspostIdentitetNr().arg(i + 1).arg(r.Id).arg(r.Fakturanr)
                                              : txt::BilagspostIdentitet().arg(i + 1).arg(r.Id);
        fund.tilfoej(hvem + QStringLiteral(": ") + rettet.join(QStringLiteral(", ")));
        if (ids) ids->push_back({ret->Id, ret->Brutto});
        if (sunde) sunde->push_back(*ret);
    }
    if (skadet) *skadet = postSkadet;
    return fund.tekst();
}

struct SkadeHovedfil {
    bool filFindes = false;
    bool kanIkkeLaeses = false;
    bool postSkadet = false; // a record was mended or left out
    QString fejl;
    std::vector<THovedId> ids;       // of the sound and mended records, in file order
    std::vector<TFakturaRec> sunde; // the sound and mended records, when asked for
};

SkadeHovedfil laesHovedfil(const QString& fil, bool koebsside, bool medSunde) {
    SkadeHovedfil h;
    if (!filFindes(fil)) return h;
    h.filFindes = true;
    try {
        h.fejl = hovedbytesFejl(LaesFilBytes(fil), koebsside, medSunde ? &h.sunde : nullptr, &h.postSkadet, &h.ids);
    } catch (const KvistError& e) {
        h.kanIkkeLaeses = true;
        h.fejl = txt::DokumentfilKanIkkeLaeses().arg(e.message().simplified());
    }
    return h;
}

struct SkadeSide {
    QString hovedSti, linjeSti, tekstSti;
    SkadeHovedfil hoved;
    SkadePostfil linjer, tekster;
    QList<qint64> udenHoved;        // ids of lines and texts no header has
    QList<qint64> linjerUdenHoved;  // ids only the lines file has, and no header
    QList<qint64> teksterUdenHoved; // ids only the texts file has, and no header
    QList<qint64> udenLinjer;       // ids of headers with an amount and no lines
    QList<qint64> udenTekster;      // ids of headers without texts
    // The entries without a header come from headers cut off or emptied, not from a damaged
    // header (a record left out, or one whose id has neither its lines nor its texts).
    bool afskaaret = true;
};

SkadeSide laesSide(const QString& mappe, int art, bool medSunde) {
    SkadeSide s;
    s.hovedSti = FakturafilNavn(mappe, art);
    s.linjeSti = FakturavarerFilnavn(mappe, art);
    s.tekstSti = FakturastrFilnavn(mappe, art);
    s.hoved = laesHovedfil(s.hovedSti, ErKoebsside(art), medSunde);
    s.linjer = laesPostfil(s.linjeSti, Postfil::Linjer, medSunde);
    s.tekster = laesPostfil(s.tekstSti, Postfil::Tekster, medSunde);
    // The findings across the files only count when the files could be read.
    if (s.hoved.kanIkkeLaeses) return s;
    IdListe hoveder;
    hoveder.reserve(s.hoved.ids.size());
    for (const THovedId& h : s.hoved.ids)
        hoveder.push_back(h.id);
    sorterIds(hoveder);
    const bool linjerOk = s.linjer.filFindes && !s.linjer.kanIkkeLaeses;
    const bool teksterOk = s.tekster.filFindes && !s.tekster.kanIkkeLaeses;
    // An entry without a header in one file only, while the other file is there, has a damaged
    // name: that file is named. One both files have, or one after the last header's id (a header
    // file cut off loses the newest documents), has lost its header.
    const qint64 hoejeste = hoveder.empty() ? 0 : hoveder.back();
    {
        IdOpslag iHoveder(hoveder);
        for (const qint64 id : s.linjer.ids)
            if (!iHoveder.har(id))
                (!teksterOk || id > hoejeste || harId(s.tekster.ids, id) ? s.udenHoved : s.linjerUdenHoved) << id;
    }
    {
        IdOpslag iHoveder(hoveder);
        for (const qint64 id : s.tekster.ids)
            if (!iHoveder.har(id) && !harId(s.linjer.ids, id))
                (!linjerOk || id > hoejeste ? s.udenHoved : s.teksterUdenHoved) << id;
    }
    std::sort(s.udenHoved.begin(), s.udenHoved.end());
    QList<qint64> udenBegge; // headers with neither their lines nor their texts
    IdOpslag iLinjer(s.linjer.ids), iTekster(s.tekster.ids);
    for (const THovedId& r : s.hoved.ids) {
        const bool udenL = linjerOk && r.brutto != 0 && !iLinjer.har(r.id);
        const bool udenT = teksterOk && !iTekster.har(r.id);
        if (udenL && udenT && !s.udenHoved.isEmpty()) {
            udenBegge << r.id;
            continue;
        }
        if (udenL) s.udenLinjer << r.id;
        if (udenT) s.udenTekster << r.id;
    }
    s.afskaaret = !s.hoved.postSkadet && udenBegge.isEmpty();
    for (QList<qint64>* l : {&s.udenLinjer, &s.udenTekster}) {
        std::sort(l->begin(), l->end());
        l->erase(std::unique(l->begin(), l->end()), l->end());
    }
    return s;
}

// The findings across the files of both sides as one text, the key of their being known.
QString tvaergaaende(const SkadeSide (&sider)[2]) {
    QString t;
    for (const SkadeSide& s : sider) {
        for (const QList<qint64>* l :
             {&s.udenHoved, &s.linjerUdenHoved, &s.teksterUdenHoved, &s.udenLinjer, &s.udenTekster}) {
            t += QStringLiteral("|");
            for (const qint64 id : *l)
                t += QString::number(id) + u',';
        }
    }
    return QString::fromLatin1(QCryptographicHash::hash(t.toLatin1(), QCryptographicHash::Sha1).toHex());
}

bool harTvaergaaende(const SkadeSide (&sider)[2]) {
    return std::any_of(std::begin(sider), std::end(sider), [](const SkadeSide& s) {
        return !s.udenHoved.isEmpty() || !s.linjerUdenHoved.isEmpty() || !s.teksterUdenHoved.isEmpty() ||
               !s.udenLinjer.isEmpty() || !s.udenTekster.isEmpty();
    });
}

QString medFund(QString fejl, const QString& mere) {
    if (!fejl.isEmpty()) fejl += QStringLiteral("; ");
    return fejl + mere;
}

} // namespace

QString FakturaPostFejl(const TFakturaRec& r, bool koebsside) {
    const TBilagsartErklaering* art = FindBilagsart(r.Type);
    const bool artOk = art && art->Koebsside == koebsside;
    if (!artOk) return QStringLiteral("bilagsarten %1 hører ikke til filen").arg(r.Type);
    if (r.Id < 0) return QStringLiteral("bilag-id'et %1 er negativt").arg(r.Id);
    if (r.Fakturanr < 0) return QStringLiteral("fakturanummeret %1 er negativt").arg(r.Fakturanr);
    if (!erBilagsdag(r.Dato)) return QStringLiteral("datoen er ikke en gyldig dag (læst: %1)").arg(feltTal(r.Dato));
    if (!erBilagsdag(r.Forfald)) return QStringLiteral("forfaldsdatoen er ikke en gyldig dag (læst: %1)").arg(feltTal(r.Forfald));
    // A header of an older version may hold the rate 0; the bound above is the currency table's.
    if (r.Kurs != 0 && !ErGyldigKurs(r.Kurs))
        return QStringLiteral("kursen er ikke en gyldig kurs (læst: %1)").arg(feltTal(r.Kurs));
    if (r.Valuta.size() > 3) return QStringLiteral("valutakoden er for lang");
    if (r.Sprog > 4) return QStringLiteral("sproget %1 findes ikke").arg(r.Sprog);
    const std::pair<const char*, qint64> beloeb[] = {{"momsen", r.Moms}, {"beløbet", r.Brutto}, {"saldoen", r.Saldo}};
    for (const auto& [navn, v] : beloeb) {
        if (v > MaksBilagsbeloeb || v < -MaksBilagsbeloeb || !IGrundvalutaHvisMuligt(v, r))
            return QStringLiteral("%1 er uden for det mulige (læst: %2 øre)").arg(QString::fromUtf8(navn)).arg(v);
    }
    if (!IGrundvalutaHvisMuligt(r.Brutto - r.Moms, r))
        return QStringLiteral("beløbet uden moms er uden for det mulige");
    return {};
}

QString FakturafilFejl(const QByteArray& bytes, bool koebsside, TFakturaListe* sunde) {
    if (!sunde) return hovedbytesFejl(bytes, koebsside, nullptr, nullptr);
    std::vector<TFakturaRec> poster;
    const QString fejl = hovedbytesFejl(bytes, koebsside, &poster, nullptr);
    for (TFakturaRec& r : poster)
        sunde->push_back(std::move(r));
    return fejl;
}

QString BilagstekstfilFejl(const QByteArray& bytes) {
    return tjekPostbytes(bytes, Postfil::Tekster, false).fejl;
}

std::vector<TBilagsfilSkade> FindBilagsfilSkader(const QString& mappe) {
    const SkadeSide sider[2] = {laesSide(mappe, 0, false), laesSide(mappe, 2, false)};
    std::vector<TBilagsfilSkade> ud;
    const bool kendt = harTvaergaaende(sider) &&
                       LaesStatusVaerdiIMappe(mappe, kGodkendtNoegle).trimmed() == tvaergaaende(sider);
    for (const SkadeSide& s : sider) {
        QString hoved = s.hoved.fejl, linjer = s.linjer.fejl, tekster = s.tekster.fejl;
        if (!kendt) {
            if (!s.udenHoved.isEmpty())
                hoved = medFund(hoved, (s.afskaaret ? txt::BilagUdenHovedAfskaaret() : txt::BilagUdenHovedBeskadiget())
                                           .arg(s.udenHoved.size())
                                           .arg(idListe(s.udenHoved)));
            if (!s.linjerUdenHoved.isEmpty())
                linjer = medFund(linjer, txt::PosterUdenBilag().arg(s.linjerUdenHoved.size()).arg(idListe(s.linjerUdenHoved)));
            if (!s.teksterUdenHoved.isEmpty())
                tekster =
                    medFund(tekster, txt::PosterUdenBilag().arg(s.teksterUdenHoved.size()).arg(idListe(s.teksterUdenHoved)));
            if (!s.udenLinjer.isEmpty())
                linjer = medFund(linjer, txt::BilagUdenLinjer().arg(s.udenLinjer.size()).arg(idListe(s.udenLinjer)));
            if (!s.udenTekster.isEmpty())
                tekster =
                    medFund(tekster, txt::BilagUdenTekster().arg(s.udenTekster.size()).arg(idListe(s.udenTekster)));
        }
        if (!hoved.isEmpty()) ud.push_back({s.hovedSti, hoved});
        if (!linjer.isEmpty()) ud.push_back({s.linjeSti, linjer});
        if (!tekster.isEmpty()) ud.push_back({s.tekstSti, tekster});
    }
    return ud;
}

void RepararerBilagsfiler(const QString& mappe) {
    for (const int art : {0, 2}) {
        const SkadeSide s = laesSide(mappe, art, true);
        // A file that cannot be read at all is left as it is: there is nothing to keep of it.
        if (!s.hoved.fejl.isEmpty() && !s.hoved.kanIkkeLaeses)
            SkrivFakturafil(s.hovedSti, TFakturaListe(s.hoved.sunde));
        for (const auto& [sti, fil] : {std::pair{&s.linjeSti, &s.linjer}, std::pair{&s.tekstSti, &s.tekster}})
            if (!fil->fejl.isEmpty() && !fil->kanIkkeLaeses) writeFileAtomic(*sti, fil->sunde);
    }
    // What cannot be mended is known from now on; new findings are named again.
    const SkadeSide efter[2] = {laesSide(mappe, 0, false), laesSide(mappe, 2, false)};
    if (harTvaergaaende(efter)) SkrivStatusVaerdiIMappe(mappe, kGodkendtNoegle, tvaergaaende(efter));
}

} // namespace kvist
