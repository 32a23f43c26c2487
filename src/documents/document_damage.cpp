#include "documents/document_damage.h"
#include "documents/document_damage_parts.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "cards_items/card_file.h"
#include "documents/document_amounts.h"
#include "documents/document_sides.h"
#include "documents/documents_texts.h"
#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "sets/currency.h"
#include "sets/set_files.h"
#include "sets/set_step.h"
#include "sets/sets_texts.h"

namespace kvist {

namespace bilagsskade {
namespace {

constexpr int kIdsVist = 8;   // ids named in one finding
const QString kGodkendtNoegle = QStringLiteral("KendteBilagsskader");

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

QString medFund(QString fejl, const QString& mere) {
    if (!fejl.isEmpty()) fejl += QStringLiteral("; ");
    return fejl + mere;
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

// The size of the block buffer the check reads the files of a folder through, one after another.
constexpr qsizetype kTjekblok = qsizetype(256) << 10;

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

// A posted invoice or credit note is known by its kind, number, day, card and amount: a header
// that has them all is its copy, whatever its id and the fields that change after the posting (the
// open amount, the reminders, what was printed), which a copy taken before cannot tell. An offer or
// an order has none.
using TFakturaNoegle = std::tuple<quint8, qint32, double, quint32, qint64>;

std::optional<TFakturaNoegle> fakturaNoegle(const TFakturaRec& r) {
    if (r.Fakturanr == 0 || r.erTilbud()) return std::nullopt;
    return TFakturaNoegle{r.Type, r.Fakturanr, r.Dato, r.Konto, r.Brutto};
}

// How a later header of an id is an earlier one's: not at all, its copy byte for byte, or the same
// posted invoice (fakturaNoegle).
enum class Kopi { Ingen, Hel, Faktura };

Kopi kopiAf(const TFakturaRec& foerste, const TFakturaRec& senere) {
    if (foerste.tilBytes() == senere.tilBytes()) return Kopi::Hel;
    const std::optional<TFakturaNoegle> n = fakturaNoegle(foerste);
    return n && n == fakturaNoegle(senere) ? Kopi::Faktura : Kopi::Ingen;
}

// The id and amount of a sound or mended header: what the check across the files reads of it.
struct THovedId {
    qint64 id;
    qint64 brutto;
    qint32 fakturanr;
    qint64 post; // its record in the file, from 1
    std::optional<TFakturaNoegle> faktura;
};

// The header file checked record by record, fed its bytes as they are read: sound and mended
// records in sunde, their ids and amounts in ids (each in file order, when given).
class Hovedtjek {
public:
    Hovedtjek(bool koebsside, std::vector<TFakturaRec>* sunde, std::vector<THovedId>* ids, qint64 stoerrelse)
        : m_koebsside(koebsside), m_sunde(sunde), m_ids(ids) {
        const size_t hele = size_t(stoerrelse / R);
        if (m_sunde) m_sunde->reserve(hele);
        if (m_ids) m_ids->reserve(hele);
    }

    // The next bytes of the file; a record across two of them is put together.
    void bytes(QByteArrayView b) {
        m_bytes += b.size();
        if (m_rest > 0) {
            const qsizetype mere = std::min<qsizetype>(R - m_rest, b.size());
            std::memcpy(m_stykke + m_rest, b.data(), size_t(mere));
            m_rest += int(mere);
            b = b.sliced(mere);
            if (m_rest < R) return;
            post(QByteArrayView(m_stykke, R));
            m_rest = 0;
        }
        const qsizetype hele = b.size() / R;
        for (qsizetype i = 0; i < hele; ++i)
            post(QByteArrayView(b.data() + i * R, R));
        m_rest = int(b.size() - hele * R);
        if (m_rest > 0) std::memcpy(m_stykke, b.data() + hele * R, size_t(m_rest));
    }

    // Names each record whose id an earlier one has: a copy of an earlier record of the id (every
    // field as "Ja" keeps it, or the same posted invoice), which "Ja" keeps once and so is no
    // document of its own (it leaves the ids), or another document, which "Ja" gives an id of its own. hent gives the bytes of a
    // record by its number, from 1. Before slut.
    void navngivDobbelte(const std::function<QByteArray(qint64 nr)>& hent) {
        if (m_dobbelte.empty()) return;
        std::map<qint64, std::optional<TFakturaRec>> poster; // the records of the ids, as kept
        const auto post = [&](qint64 nr) -> const std::optional<TFakturaRec>& {
            auto [i, ny] = poster.try_emplace(nr);
            if (ny) {
                const QByteArray b = hent(nr);
                if (b.size() == R) {
                    const TFakturaRec r = TFakturaRec::laes(b);
                    QStringList rettet;
                    QString afvist;
                    i->second = FakturaPostFejl(r, m_koebsside).isEmpty() ? std::optional(r)
                                                                           : rettetHoved(r, m_koebsside, rettet, afvist);
                }
            }
            return i->second;
        };
        std::set<qint64> kopier;
        std::map<qint64, std::vector<qint64>> andre; // the records of an id that are no copy, by its first
        for (const TDobbeltId& d : m_dobbelte) {
            std::vector<qint64>& foer = andre[d.foerste];
            if (foer.empty()) foer.push_back(d.foerste);
            const std::optional<TFakturaRec>& r = post(d.post);
            const auto original = std::find_if(foer.begin(), foer.end(), [&](qint64 f) {
                const std::optional<TFakturaRec>& o = post(f);
                return r && o && kopiAf(*o, *r) != Kopi::Ingen;
            });
            QString t;
            if (original != foer.end()) {
                kopier.insert(d.post);
                const TFakturaRec& o = *post(*original);
                const QString af = o.Fakturanr != 0 ? txt::BilagspostIdentitetNr().arg(*original).arg(o.Id).arg(o.Fakturanr)
                                                    : txt::BilagspostIdentitet().arg(*original).arg(o.Id);
                if (kopiAf(o, *r) == Kopi::Hel) {
                    m_kopi = true;
                    t = txt::BilagshovedKopi().arg(d.post).arg(af);
                } else {
                    m_fakturaKopi = true;
                    t = txt::BilagshovedFakturaKopi().arg(d.post).arg(d.id).arg(af);
                }
            } else {
                foer.push_back(d.post);
                m_andetId = true;
                t = txt::BilagshovedIdToGange().arg(d.post).arg(d.id).arg(d.foerste);
            }
            if (d.fund >= 0) m_fund.hvad[d.fund] = t;
        }
        if (!kopier.empty() && m_ids)
            m_ids->erase(std::remove_if(m_ids->begin(), m_ids->end(), [&](const THovedId& h) { return kopier.count(h.post) > 0; }),
                         m_ids->end());
    }
    // A header was another's copy byte for byte, or the same posted invoice; another document had
    // an id an earlier one has.
    bool kopi() const { return m_kopi; }
    bool fakturaKopi() const { return m_fakturaKopi; }
    bool andetId() const { return m_andetId; }

    // What is wrong with the file as a whole and record by record; skadet when a record had to be
    // mended or left out.
    QString slut(bool* skadet) const {
        if (skadet) *skadet = m_postSkadet;
        if (m_rest == 0) return m_fund.tekst();
        TFundliste fund;
        fund.tilfoej(QStringLiteral("størrelsen (%1 byte) er ikke et helt antal bilag på %2 byte; de sidste %3 byte "
                                    "er et afskåret bilag")
                         .arg(m_bytes)
                         .arg(R)
                         .arg(m_rest));
        for (const QString& t : m_fund.hvad)
            fund.tilfoej(t);
        fund.antal += m_fund.antal - int(m_fund.hvad.size());
        return fund.tekst();
    }

private:
    static constexpr int R = TFakturaRec::Stoerrelse;

    // An id a record before already has: the lines and texts are found by the id, so one of the two
    // documents shows the other's. Ids stand in rising order in a file the program wrote; only
    // once one does not is a set of them kept.
    void idSet(qint32 id) {
        if (!m_uordnet && id > m_hoejeste) {
            m_hoejeste = id;
            m_seteIds.emplace_back(id, m_nr);
            return;
        }
        if (!m_uordnet) {
            m_uordnet = true;
            m_set.reserve(qsizetype(m_seteIds.size()) * 2);
            for (const auto& [i, nr] : m_seteIds)
                m_set.insert(i, nr);
            m_seteIds = {};
        }
        if (const auto f = m_set.constFind(id); f != m_set.constEnd()) {
            // Named once the records of the id are compared (navngivDobbelte): a copy or another
            // document.
            m_dobbelte.push_back({m_nr, *f, id, m_fund.hvad.size() < TFundliste::kVistHoejst ? m_fund.hvad.size() : -1});
            m_fund.tilfoej(QString());
            return;
        }
        m_set.insert(id, m_nr);
    }

    void post(QByteArrayView bytes) {
        ++m_nr;
        TFakturaRec r = TFakturaRec::laes(bytes);
        if (FakturaPostFejl(r, m_koebsside).isEmpty()) {
            idSet(r.Id);
            if (m_ids) m_ids->push_back({r.Id, r.Brutto, r.Fakturanr, m_nr, fakturaNoegle(r)});
            if (m_sunde) m_sunde->push_back(std::move(r));
            return;
        }
        m_postSkadet = true;
        QStringList rettet;
        QString afvist;
        const std::optional<TFakturaRec> ret = rettetHoved(r, m_koebsside, rettet, afvist);
        if (!ret) {
            m_fund.tilfoej(QStringLiteral("post %1: %2").arg(m_nr).arg(afvist));
            return;
        }
        const QString hvem = r.Fakturanr != 0 ? txt::BilagspostIdentitetNr().arg(m_nr).arg(r.Id).arg(r.Fakturanr)
                                              : txt::BilagspostIdentitet().arg(m_nr).arg(r.Id);
        m_fund.tilfoej(hvem + QStringLiteral(": ") + rettet.join(QStringLiteral(", ")));
        idSet(ret->Id);
        if (m_ids) m_ids->push_back({ret->Id, ret->Brutto, ret->Fakturanr, m_nr, fakturaNoegle(*ret)});
        if (m_sunde) m_sunde->push_back(*ret);
    }

    const bool m_koebsside;
    std::vector<TFakturaRec>* const m_sunde;
    std::vector<THovedId>* const m_ids;
    TFundliste m_fund;
    bool m_postSkadet = false;
    qint64 m_bytes = 0;
    qint64 m_nr = 0;
    char m_stykke[R] = {}; // the start of a record the bytes given so far ended in
    qint32 m_hoejeste = -1;
    bool m_uordnet = false;
    std::vector<std::pair<qint32, qint64>> m_seteIds; // ids and their records, while they rise
    QHash<qint32, qint64> m_set;                      // once they do not
    int m_rest = 0;
    // A record whose id an earlier one has: its number, the first record of the id, and where
    // its finding stands among those shown (-1 past them).
    struct TDobbeltId {
        qint64 post, foerste;
        qint32 id;
        qsizetype fund;
    };
    std::vector<TDobbeltId> m_dobbelte;
    bool m_kopi = false, m_fakturaKopi = false, m_andetId = false;
};

QString hovedbytesFejl(const QByteArray& bytes, bool koebsside, std::vector<TFakturaRec>* sunde) {
    Hovedtjek tjek(koebsside, sunde, nullptr, bytes.size());
    tjek.bytes(bytes);
    tjek.navngivDobbelte([&bytes](qint64 nr) { return bytes.mid((nr - 1) * TFakturaRec::Stoerrelse, TFakturaRec::Stoerrelse); });
    return tjek.slut(nullptr);
}

struct SkadeHovedfil {
    bool filFindes = false;
    bool kanIkkeLaeses = false;
    bool postSkadet = false; // a record was mended or left out
    bool kopi = false;        // a record was an earlier one's copy byte for byte
    bool fakturaKopi = false; // a record was a posted invoice's copy (fakturaNoegle)
    bool andetId = false;     // another document had an id an earlier one has
    QString fejl;
    std::vector<THovedId> ids;       // of the sound and mended records, in file order
    std::vector<TFakturaRec> sunde; // the sound and mended records, when asked for
};

// What the check of a header file found, once it has seen every record.
void slutHovedfil(Hovedtjek& tjek, SkadeHovedfil& h) {
    h.fejl = tjek.slut(&h.postSkadet);
    h.kopi = tjek.kopi();
    h.fakturaKopi = tjek.fakturaKopi();
    h.andetId = tjek.andetId();
}

// A header file held in memory (as a repair is to write it).
SkadeHovedfil hovedfilIHukommelsen(const QByteArray& bytes, bool koebsside) {
    SkadeHovedfil h;
    h.filFindes = true;
    Hovedtjek tjek(koebsside, nullptr, &h.ids, bytes.size());
    tjek.bytes(bytes);
    tjek.navngivDobbelte([&bytes](qint64 nr) { return bytes.mid((nr - 1) * TFakturaRec::Stoerrelse, TFakturaRec::Stoerrelse); });
    slutHovedfil(tjek, h);
    return h;
}

SkadeHovedfil laesHovedfil(const QString& fil, bool koebsside, bool medSunde, QByteArray& blok) {
    SkadeHovedfil h;
    if (!filFindes(fil)) return h;
    h.filFindes = true;
    try {
        TBlokLaeser laeser(fil, blok, MaksFilStoerrelse);
        Hovedtjek tjek(koebsside, medSunde ? &h.sunde : nullptr, &h.ids, laeser.Stoerrelse());
        for (QByteArrayView b; laeser.Naeste(b);)
            tjek.bytes(b);
        // The records of an id written twice are read again: they are few.
        QFile f(fil);
        const bool aaben = f.open(QIODevice::ReadOnly);
        tjek.navngivDobbelte([&](qint64 nr) {
            return aaben && f.seek((nr - 1) * TFakturaRec::Stoerrelse) ? f.read(TFakturaRec::Stoerrelse) : QByteArray();
        });
        slutHovedfil(tjek, h);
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
    // Invoice numbers two headers have: the later header's record, its number, the first's record,
    // and the two headers' ids. Two documents that differ cannot both keep a number without one of them losing the
    // postings, printouts and payments that carry it, so the finding stands once known.
    std::vector<std::array<qint64, 5>> dobbeltNr;
    // The entries without a header come from headers cut off or emptied, not from a damaged
    // header (a record left out, or one whose id has neither its lines nor its texts).
    bool afskaaret = true;
};

// The invoice numbers of posted headers that an earlier header has: the later record, the number,
// the first record with it and the two records' ids, in the later records' order. A file the program wrote numbers its
// documents as it posts them, mostly in the order of the file; only when they are not is a sorted
// list made.
std::vector<std::array<qint64, 5>> dobbelteNumre(const std::vector<THovedId>& hoveder) {
    std::vector<std::array<qint64, 5>> ud;
    std::vector<std::tuple<qint32, qint64, qint64>> numre; // number, record and id, in file order
    bool stigende = true;
    for (const THovedId& h : hoveder) {
        if (h.fakturanr == 0) continue;
        stigende = stigende && (numre.empty() || h.fakturanr > std::get<0>(numre.back()));
        numre.emplace_back(h.fakturanr, h.post, h.id);
    }
    if (stigende) return ud;
    std::stable_sort(numre.begin(), numre.end(), [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    for (size_t k = 1, foerste = 0; k < numre.size(); ++k) {
        const auto& [nr, post, id] = numre[k];
        if (nr != std::get<0>(numre[k - 1])) foerste = k;
        else ud.push_back({post, nr, std::get<1>(numre[foerste]), id, std::get<2>(numre[foerste])});
    }
    std::sort(ud.begin(), ud.end());
    return ud;
}

// The posted invoices written again under another id: of the headers with one invoice's key
// (fakturaNoegle), the first whose id has lines or texts (else the first) is the invoice, and each
// other one without lines and texts of its own is its copy; one with lines or texts of its own is
// another document of the number. Gives the copies' places in hoveder, each with the invoice's, in
// file order.
std::vector<std::pair<size_t, size_t>> fakturaKopier(const std::vector<THovedId>& hoveder, const IdListe& linjer,
                                                     const IdListe& tekster) {
    std::map<TFakturaNoegle, std::vector<size_t>> fakturaer;
    for (size_t i = 0; i < hoveder.size(); ++i)
        if (hoveder[i].faktura) fakturaer[*hoveder[i].faktura].push_back(i);
    const auto egne = [&](size_t i) { return harId(linjer, hoveder[i].id) || harId(tekster, hoveder[i].id); };
    std::vector<std::pair<size_t, size_t>> ud;
    for (const auto& [noegle, steder] : fakturaer) {
        if (steder.size() < 2) continue;
        const auto med = std::find_if(steder.begin(), steder.end(), egne);
        const size_t faktura = med != steder.end() ? *med : steder.front();
        for (const size_t i : steder)
            if (i != faktura && !egne(i)) ud.emplace_back(i, faktura);
    }
    std::sort(ud.begin(), ud.end());
    return ud;
}

// Leaves the places out of the list.
template <typename T> void udenSteder(std::vector<T>& liste, const std::vector<std::pair<size_t, size_t>>& steder) {
    std::vector<bool> ud(liste.size());
    for (const auto& [i, af] : steder)
        ud[i] = true;
    size_t j = 0;
    for (size_t i = 0; i < liste.size(); ++i)
        if (!ud[i]) liste[j++] = std::move(liste[i]);
    liste.resize(j);
}

// The files a repair is to write, by path, with their bytes.
using TNyeBilagsfiler = std::map<QString, QByteArray>;

// blok: the block buffer the files are read through. nye: files read from memory instead (not with
// medSunde).
SkadeSide laesSide(const QString& mappe, int art, bool medSunde, QByteArray& blok, const TNyeBilagsfiler& nye = {}) {
    SkadeSide s;
    s.hovedSti = FakturafilNavn(mappe, art);
    s.linjeSti = FakturavarerFilnavn(mappe, art);
    s.tekstSti = FakturastrFilnavn(mappe, art);
    const auto ny = nye.find(s.hovedSti);
    s.hoved = ny != nye.end() ? hovedfilIHukommelsen(ny->second, ErKoebsside(art))
                              : laesHovedfil(s.hovedSti, ErKoebsside(art), medSunde, blok);
    for (const auto& [sti, fil, slags] : {std::tuple{&s.linjeSti, &s.linjer, Postfil::Linjer},
                                          std::tuple{&s.tekstSti, &s.tekster, Postfil::Tekster}}) {
        const auto nyPost = nye.find(*sti);
        *fil = nyPost != nye.end() ? tjekPostbytes(nyPost->second, slags, false)
                                   : laesPostfil(*sti, slags, medSunde, blok);
    }
    // The findings across the files only count when the files could be read.
    if (s.hoved.kanIkkeLaeses) return s;
    // An invoice's copy under another id has its number: only a number written twice can be one. It
    // is named as the copy and leaves the ids, so the invoice counts once below.
    s.dobbeltNr = dobbelteNumre(s.hoved.ids);
    if (!s.dobbeltNr.empty() && !s.linjer.kanIkkeLaeses && !s.tekster.kanIkkeLaeses) {
        const std::vector<std::pair<size_t, size_t>> kopier = fakturaKopier(s.hoved.ids, s.linjer.ids, s.tekster.ids);
        if (!kopier.empty()) {
            TFundliste fund;
            for (const auto& [i, af] : kopier) {
                const THovedId &kopi = s.hoved.ids[i], &faktura = s.hoved.ids[af];
                fund.tilfoej(txt::BilagshovedFakturaKopi().arg(kopi.post).arg(kopi.id).arg(
                    txt::BilagspostIdentitetNr().arg(faktura.post).arg(faktura.id).arg(faktura.fakturanr)));
            }
            s.hoved.fejl = medFund(s.hoved.fejl, fund.tekst());
            s.hoved.fakturaKopi = true;
            udenSteder(s.hoved.ids, kopier);
            s.dobbeltNr = dobbelteNumre(s.hoved.ids);
        }
    }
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
        if (!s.dobbeltNr.empty()) t += QStringLiteral("|nr");
        for (const auto& [post, nr, foerste, id, foersteId] : s.dobbeltNr)
            t += QStringLiteral("%1:%2:%3,").arg(post).arg(nr).arg(foerste);
    }
    return QString::fromLatin1(QCryptographicHash::hash(t.toLatin1(), QCryptographicHash::Sha1).toHex());
}

bool harTvaergaaende(const SkadeSide (&sider)[2]) {
    return std::any_of(std::begin(sider), std::end(sider), [](const SkadeSide& s) {
        return !s.udenHoved.isEmpty() || !s.linjerUdenHoved.isEmpty() || !s.teksterUdenHoved.isEmpty() ||
               !s.udenLinjer.isEmpty() || !s.udenTekster.isEmpty() || !s.dobbeltNr.empty();
    });
}

// One entry of a lines or texts file as "Ja" writes it back: "id=value" and its line end.
struct TPoststed {
    qint64 id;
    qsizetype fra, lig, til; // the line's start, its "=" and its line end
};

std::vector<TPoststed> poststeder(const QByteArray& b) {
    std::vector<TPoststed> ud;
    for (qsizetype fra = 0; fra < b.size();) {
        qsizetype til = b.indexOf("\r\n", fra);
        if (til < 0) til = b.size();
        const qsizetype lig = b.indexOf('=', fra);
        if (lig > fra && lig < til) ud.push_back({b.mid(fra, lig - fra).toLongLong(), fra, lig, til});
        fra = til + 2;
    }
    return ud;
}

// The entries' bytes with the names given, in their order.
QByteArray medNyeNavne(const QByteArray& b, const std::vector<TPoststed>& poster, const std::vector<qint64>& navne) {
    QByteArray ud;
    ud.reserve(b.size() + 16);
    qsizetype fra = 0;
    for (size_t i = 0; i < poster.size(); ++i) {
        ud += QByteArrayView(b).sliced(fra, poster[i].fra - fra);
        ud += QByteArray::number(navne[i]);
        fra = poster[i].lig;
    }
    ud += QByteArrayView(b).sliced(fra);
    return ud;
}

// The amount with VAT of a lines entry's lines, in øre; nothing when one cannot be read.
std::optional<qint64> linjesum(const QByteArray& b, const TPoststed& p) {
    qint64 sum = 0;
    for (const QString& linje : LeesKommatekst(fromAnsi(b.mid(p.lig + 1, p.til - p.lig - 1)))) {
        const std::optional<qint64> v = TryParseAmount(LeesKommatekst(linje).value(9));
        if (!v || __builtin_add_overflow(sum, *v, &sum)) return std::nullopt;
    }
    return sum;
}

// A texts entry is addressed to the name: the first line of its address (or the address, a
// single line written without its quotes).
bool tekstpostTil(const QByteArray& b, const TPoststed& p, const QString& navn) {
    const QString adresse = LeesKommatekst(fromAnsi(b.mid(p.lig + 1, p.til - p.lig - 1))).value(0);
    return adresse.trimmed() == navn || LeesKommatekst(adresse).value(0).trimmed() == navn;
}

// The names of the folder's cards by their debtor (or creditor) number, read as they stand.
std::map<qint64, QString> kortnavne(const QString& mappe, bool koebsside) {
    std::map<qint64, QString> ud;
    try {
        for (const QString& linje : LaesTekstfilEllerTom(mappe + QStringLiteral("kartotek.dat"))) {
            const QStringList f = KortFelter(linje);
            bool ok = false;
            const qint64 nr = f.at(koebsside ? KfKreditornr : KfDebitornr).trimmed().toLongLong(&ok);
            if (ok) ud.emplace(nr, f.at(KfNavn).trimmed());
        }
    } catch (const KvistError&) {
        // Without the cards the texts go with the documents in file order.
    }
    return ud;
}

// Gives each document, lines entry and texts entry of the side whose id another one has too an id
// of its own, so that every one of them can be read: of the headers with one id the first posted
// one (else the first) keeps it, the others get new ids above every id of the side and of the
// status; a lines entry goes with the header whose amount
// its lines add up to, else with the next header of the id without lines, in file order; a texts
// entry with the header whose card's name it is addressed to (when no other header of the id is
// of that card), else with the next header without texts, in file order. An entry left over keeps the id when no other entry of its
// file has it, else gets a new one, and stands without a header. The status's last id is raised
// past the new ones. Gives which files changed.
struct TNyeIds {
    bool hoved = false, linjer = false, tekster = false;
};

// status: status.dat's values, in which the side's last id is raised.
TNyeIds fordelDobbelteIds(SkadeSide& s, const QString& mappe, int art, NavnVaerdiListe& status) {
    TNyeIds aendret;
    std::vector<TFakturaRec>& hoveder = s.hoved.sunde;
    const std::vector<TPoststed> linjer = poststeder(s.linjer.sunde), tekster = poststeder(s.tekster.sunde);
    std::map<qint64, std::vector<size_t>> hId, lId, tId; // the places of each id, in file order
    for (size_t i = 0; i < hoveder.size(); ++i)
        hId[hoveder[i].Id].push_back(i);
    for (size_t i = 0; i < linjer.size(); ++i)
        lId[linjer[i].id].push_back(i);
    for (size_t i = 0; i < tekster.size(); ++i)
        tId[tekster[i].id].push_back(i);
    std::set<qint64> dobbelte;
    for (const auto* m : {&hId, &lId, &tId})
        for (const auto& [id, steder] : *m)
            if (steder.size() > 1) dobbelte.insert(id);
    if (dobbelte.empty()) return aendret;

    qint64 naeste = 0;
    if (bool ok = false; (naeste = status.vaerdi(SidsteBilagIdNoegle(art)).trimmed().toLongLong(&ok)), !ok)
        naeste = 0;
    for (const auto* m : {&hId, &lId, &tId})
        if (!m->empty()) naeste = std::max(naeste, m->rbegin()->first);
    const qint64 foersteNye = ++naeste;
    std::vector<qint64> lNavne(linjer.size()), tNavne(tekster.size());
    for (size_t i = 0; i < linjer.size(); ++i)
        lNavne[i] = linjer[i].id;
    for (size_t i = 0; i < tekster.size(); ++i)
        tNavne[i] = tekster[i].id;
    std::optional<std::map<qint64, QString>> navne; // read when a texts entry is to be placed by it

    for (const qint64 id : dobbelte) {
        const std::vector<size_t> H = hId[id], L = lId[id], T = tId[id];
        // The lines entry of each header: by its amount, else the next one left.
        std::vector<std::optional<size_t>> hL(H.size());
        std::vector<bool> brugt(L.size());
        for (size_t h = 0; h < H.size(); ++h)
            for (size_t l = 0; l < L.size(); ++l)
                if (!brugt[l] && linjesum(s.linjer.sunde, linjer[L[l]]) == hoveder[H[h]].Brutto) {
                    hL[h] = l, brugt[l] = true;
                    break;
                }
        for (size_t h = 0; h < H.size(); ++h)
            if (!hL[h])
                for (size_t l = 0; l < L.size(); ++l)
                    if (!brugt[l]) {
                        hL[h] = l, brugt[l] = true;
                        break;
                    }
        // The header keeping the id, then the others in file order: the first posted one (a posted
        // document keeps what it was posted and printed with), else the first.
        std::vector<size_t> orden(H.size());
        for (size_t h = 0; h < H.size(); ++h)
            orden[h] = h;
        const auto bogfoert = std::find_if(orden.begin(), orden.end(), [&](size_t h) { return hoveder[H[h]].Fakturanr != 0; });
        if (bogfoert != orden.end()) std::rotate(orden.begin(), bogfoert, bogfoert + 1);
        std::vector<qint64> hNavn(H.size());
        for (size_t k = 0; k < orden.size(); ++k)
            hNavn[orden[k]] = k == 0 ? id : naeste++;
        bool lIdBrugt = false, tIdBrugt = false;
        for (size_t h = 0; h < H.size(); ++h) {
            hoveder[H[h]].Id = qint32(hNavn[h]);
            if (hL[h]) lNavne[L[*hL[h]]] = hNavn[h], lIdBrugt = lIdBrugt || hNavn[h] == id;
        }
        for (size_t l = 0; l < L.size(); ++l)
            if (!brugt[l]) lNavne[L[l]] = lIdBrugt ? naeste++ : id, lIdBrugt = true;
        // The texts entry of each header: by the name of its card, else the next one left.
        std::vector<bool> tBrugt(T.size());
        std::vector<std::optional<size_t>> hT(H.size());
        if (!T.empty() && !H.empty()) {
            if (!navne) navne = kortnavne(mappe, ErKoebsside(art));
            for (size_t h = 0; h < H.size(); ++h) {
                const auto navn = navne->find(hoveder[H[h]].Konto);
                if (navn == navne->end() || navn->second.isEmpty()) continue;
                // Documents of one customer are not told apart by the name: they go in order.
                const auto sammeKunde = [&](size_t anden) {
                    return anden != h && hoveder[H[anden]].Konto == hoveder[H[h]].Konto;
                };
                bool delt = false;
                for (size_t anden = 0; anden < H.size() && !delt; ++anden)
                    delt = sammeKunde(anden);
                if (delt) continue;
                for (size_t t = 0; t < T.size(); ++t)
                    if (!tBrugt[t] && tekstpostTil(s.tekster.sunde, tekster[T[t]], navn->second)) {
                        hT[h] = t, tBrugt[t] = true;
                        break;
                    }
            }
        }
        for (size_t h = 0; h < H.size(); ++h)
            for (size_t t = 0; !hT[h] && t < T.size(); ++t)
                if (!tBrugt[t]) hT[h] = t, tBrugt[t] = true;
        for (size_t h = 0; h < H.size(); ++h)
            if (hT[h]) tNavne[T[*hT[h]]] = hNavn[h], tIdBrugt = tIdBrugt || hNavn[h] == id;
        for (size_t t = 0; t < T.size(); ++t)
            if (!tBrugt[t]) tNavne[T[t]] = tIdBrugt ? naeste++ : id, tIdBrugt = true;
        aendret.hoved = aendret.hoved || H.size() > 1;
    }
    for (size_t i = 0; i < linjer.size(); ++i)
        aendret.linjer = aendret.linjer || lNavne[i] != linjer[i].id;
    for (size_t i = 0; i < tekster.size(); ++i)
        aendret.tekster = aendret.tekster || tNavne[i] != tekster[i].id;
    if (aendret.linjer) s.linjer.sunde = medNyeNavne(s.linjer.sunde, linjer, lNavne);
    if (aendret.tekster) s.tekster.sunde = medNyeNavne(s.tekster.sunde, tekster, tNavne);
    if (naeste > foersteNye) status.saetVaerdi(SidsteBilagIdNoegle(art), QString::number(naeste - 1));
    return aendret;
}

// A header that is another's copy under its id, byte for byte (its id, its number and every field)
// or the same posted invoice (fakturaNoegle), is one document written twice: it is kept once, where
// it stood first. Then, given the ids of the lines and texts, an invoice's copy under another id
// (fakturaKopier) leaves the invoice with its lines and texts. Gives whether one was left out.
bool udenKopier(std::vector<TFakturaRec>& hoveder, const IdListe* linjer, const IdListe* tekster) {
    std::map<qint32, std::vector<size_t>> steder;
    for (size_t i = 0; i < hoveder.size(); ++i)
        steder[hoveder[i].Id].push_back(i);
    std::vector<bool> kopi(hoveder.size());
    bool nogen = false;
    for (const auto& [id, i] : steder)
        for (size_t k = 1; k < i.size(); ++k)
            for (size_t f = 0; f < k && !kopi[i[k]]; ++f)
                if (!kopi[i[f]] && kopiAf(hoveder[i[f]], hoveder[i[k]]) != Kopi::Ingen) kopi[i[k]] = nogen = true;
    if (nogen) {
        std::vector<TFakturaRec> ud;
        ud.reserve(hoveder.size());
        for (size_t i = 0; i < hoveder.size(); ++i)
            if (!kopi[i]) ud.push_back(std::move(hoveder[i]));
        hoveder = std::move(ud);
    }
    if (!linjer || !tekster) return nogen;
    std::vector<THovedId> ids;
    ids.reserve(hoveder.size());
    for (size_t i = 0; i < hoveder.size(); ++i)
        ids.push_back({hoveder[i].Id, hoveder[i].Brutto, hoveder[i].Fakturanr, qint64(i) + 1, fakturaNoegle(hoveder[i])});
    if (dobbelteNumre(ids).empty()) return nogen;
    const std::vector<std::pair<size_t, size_t>> kopier = fakturaKopier(ids, *linjer, *tekster);
    udenSteder(hoveder, kopier);
    return nogen || !kopier.empty();
}

} // namespace
} // namespace bilagsskade

QString FakturaPostFejl(const TFakturaRec& r, bool koebsside) {
    using namespace bilagsskade;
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
    using namespace bilagsskade;
    if (!sunde) return hovedbytesFejl(bytes, koebsside, nullptr);
    std::vector<TFakturaRec> poster;
    const QString fejl = hovedbytesFejl(bytes, koebsside, &poster);
    for (TFakturaRec& r : poster)
        sunde->push_back(std::move(r));
    return fejl;
}

QString BilagstekstfilFejl(const QByteArray& bytes) {
    using namespace bilagsskade;
    return tjekPostbytes(bytes, Postfil::Tekster, false).fejl;
}

std::vector<TBilagsfilSkade> FindBilagsfilSkader(const QString& mappe, TBilagsfilFund* fund) {
    using namespace bilagsskade;
    QByteArray blok(kTjekblok, Qt::Uninitialized);
    const SkadeSide sider[2] = {laesSide(mappe, 0, false, blok), laesSide(mappe, 2, false, blok)};
    std::vector<TBilagsfilSkade> ud;
    const bool kendt = harTvaergaaende(sider) &&
                       LaesStatusVaerdiIMappe(mappe, kGodkendtNoegle).trimmed() == tvaergaaende(sider);
    for (const SkadeSide& s : sider) {
        QString hoved = s.hoved.fejl, linjer = s.linjer.fejl, tekster = s.tekster.fejl;
        if (!kendt) {
            if (!s.dobbeltNr.empty()) {
                TFundliste nr;
                for (const auto& [post, fakturanr, foerste, id, foersteId] : s.dobbeltNr)
                    nr.tilfoej(txt::BilagshovedNrToGange().arg(post).arg(id).arg(fakturanr).arg(foerste).arg(foersteId));
                hoved = medFund(hoved, nr.tekst());
            }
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
        if (fund) {
            fund->kopi = fund->kopi || s.hoved.kopi;
            fund->fakturaKopi = fund->fakturaKopi || s.hoved.fakturaKopi;
            fund->andetId = fund->andetId || s.hoved.andetId;
            fund->postId = fund->postId || s.linjer.dobbeltId || s.tekster.dobbeltId;
            fund->sammeNr = fund->sammeNr || (!kendt && !s.dobbeltNr.empty());
        }
    }
    return ud;
}

QString BilagsfilerJaTekst(const TBilagsfilFund& fund) {
    QStringList t{txt::BilagsfilerJa()};
    if (fund.kopi) t << txt::BilagsfilerJaKopi();
    if (fund.fakturaKopi) t << txt::BilagsfilerJaFakturaKopi();
    if (fund.andetId) t << txt::BilagsfilerJaAndetId();
    if (fund.postId) t << txt::BilagsfilerJaPostId();
    if (fund.sammeNr) t << txt::BilagsfilerJaSammeNr();
    return t.join(QStringLiteral("; ")) + txt::BilagsfilerJaSlut();
}

std::vector<TSkridtfil> RettedeBilagsfiler(const QString& mappe) {
    using namespace bilagsskade;
    QByteArray blok(kTjekblok, Qt::Uninitialized);
    const QString statusfil = FilIMappe(mappe, kStatusFil);
    NavnVaerdiListe status;
    if (QFileInfo::exists(statusfil)) status = NavnVaerdiListe::laes(statusfil);
    const QByteArray statusFoer = status.bytes();
    TNyeBilagsfiler nye;
    std::vector<TSkridtfil> ud;
    for (const int art : {0, 2}) {
        SkadeSide s = laesSide(mappe, art, true, blok);
        // An invoice's copy under another id is told by the lines and texts: only where both files
        // could be read.
        const bool postfiler = !s.linjer.kanIkkeLaeses && !s.tekster.kanIkkeLaeses;
        const bool kopier = !s.hoved.kanIkkeLaeses && udenKopier(s.hoved.sunde, postfiler ? &s.linjer.ids : nullptr,
                                                                 postfiler ? &s.tekster.ids : nullptr);
        // Ids are given out again only where all three files could be read.
        const TNyeIds nyeIds = s.hoved.kanIkkeLaeses || s.linjer.kanIkkeLaeses || s.tekster.kanIkkeLaeses
                                   ? TNyeIds{}
                                   : fordelDobbelteIds(s, mappe, art, status);
        // A file that cannot be read at all is left as it is: there is nothing to keep of it.
        if ((!s.hoved.fejl.isEmpty() || nyeIds.hoved || kopier) && !s.hoved.kanIkkeLaeses)
            nye[s.hovedSti] = FakturafilBytes(TFakturaListe(s.hoved.sunde));
        for (const auto& [sti, fil, ny] : {std::tuple{&s.linjeSti, &s.linjer, nyeIds.linjer},
                                           std::tuple{&s.tekstSti, &s.tekster, nyeIds.tekster}})
            if ((!fil->fejl.isEmpty() || ny) && !fil->kanIkkeLaeses) nye[*sti] = fil->sunde;
    }
    // What cannot be mended is known from now on; new findings are named again.
    const SkadeSide efter[2] = {laesSide(mappe, 0, false, blok, nye), laesSide(mappe, 2, false, blok, nye)};
    if (harTvaergaaende(efter)) status.saetVaerdi(kGodkendtNoegle, tvaergaaende(efter));
    for (const auto& [sti, bytes] : nye)
        ud.push_back({QFileInfo(sti).fileName(), bytes, false});
    if (status.bytes() != statusFoer) ud.push_back({kStatusFil, status.bytes(), false});
    return ud;
}

void RepararerBilagsfiler(const QString& mappe) {
    SkrivSkridt(mappe, RettedeBilagsfiler(mappe));
}

} // namespace kvist
