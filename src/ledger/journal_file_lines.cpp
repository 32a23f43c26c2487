#include "ledger/journal_file_lines.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/file_write.h"
#include "foundation/side_by_side.h"
#include "foundation/grid_cells.h"
#include "ledger/journal.h"

namespace kvist {

const QString& TDagstalHuske::dagstal(const QString& dato, bool& hel) {
    quint32 h = 2166136261u;
    for (const QChar c : dato)
        h = (h ^ c.unicode()) * 16777619u;
    // A few places after the one the sum points at are tried before one is given up: a year's
    // dates fit without pushing each other out.
    Plads* fri = nullptr;
    for (quint32 i = 0; i < Forsoeg; ++i) {
        Plads& p = m_pladser[(h + i) & (AntalPladser - 1)];
        if (!p.brugt) {
            fri = &p;
            break;
        }
        if (p.dato == dato) {
            hel = p.hel;
            return p.dagstal;
        }
    }
    Plads& p = fri ? *fri : m_pladser[h & (AntalPladser - 1)];
    p.dato = dato;
    p.dagstal = DateTextToSerial(dato);
    // A date given without its year (or a leap day without one) reads by today's year.
    p.hel = dato.isEmpty() || (!p.dagstal.isEmpty() && SerialToDateText(p.dagstal) == dato);
    p.brugt = true;
    hel = p.hel;
    return p.dagstal;
}

bool SkrivKladdefilLinje(const QStringList& r, int mode, TDagstalHuske& dage, TStorBuffer& ud) {
    static const QString tom;
    const KladdeKolonner k = KladdeKolonner::For(mode);
    const auto felt = [&r](int kol) -> const QString& { return kol >= 0 && kol < r.size() ? r[kol] : tom; };
    QStringView tekst = felt(KladdeKolTekst);
    QString rettet;
    if (tekst.contains(QLatin1Char('\r')) || tekst.contains(QLatin1Char('\n'))) {
        rettet = tekst.toString();
        rettet.replace(QLatin1Char('\r'), QLatin1Char(','));
        rettet.replace(QLatin1Char('\n'), QLatin1Char(' '));
        tekst = rettet;
    }
    // The amount from the reconciliation account's side: the debit column turned round in the
    // modes where it is the account's side (as SkiftFortegn turns it).
    QStringView beloeb;
    bool minus = false;
    const QString& debet = felt(k.Debet);
    if (mode != optAfstem && mode != optDrift && debet.isEmpty()) {
        beloeb = felt(k.Kredit);
    } else {
        beloeb = debet;
        if (mode != optAfstem && !beloeb.isEmpty()) {
            if (beloeb.startsWith(u'-'))
                beloeb = beloeb.mid(1);
            else
                minus = true;
        }
    }
    bool hel = false;
    const QStringView felter[] = {dage.dagstal(felt(KladdeKolDato), hel), felt(KladdeKolBilag), tekst,
                                  felt(k.Afstem), beloeb, felt(k.Konto), felt(k.Moms),
                                  felt(KladdeKolFaktura), u"0", felt(KladdeKolSag)};
    qsizetype plads = 2;
    for (const QStringView f : felter)
        plads += KommafeltPlads(f) + 1;
    char* p = ud.Plads(size_t(plads));
    for (size_t i = 0; i < std::size(felter); ++i) {
        if (i > 0) *p++ = ',';
        p = SkrivKommafeltAnsi(p, felter[i], i == 4 && minus);
    }
    *p++ = '\r';
    *p++ = '\n';
    ud.Brugt(p);
    return hel;
}

TKladdefilLinjer::TKladdefilLinjer() = default;
TKladdefilLinjer::~TKladdefilLinjer() = default;

size_t TKladdefilLinjer::Bytes() const {
    size_t n = 0;
    for (const TStorBuffer& del : m_dele)
        n += del.size();
    return n;
}

void TKladdefilLinjer::Glem(TGridCells& celler) {
    celler.clearRowMarks();
    m_dele.clear();
    m_steder.clear();
    m_mode = -1;
    m_samlNaeste = false;
}

int TKladdefilLinjer::FriDel() const {
    for (size_t i = 0; i < kMaksDele; ++i)
        if (i >= m_dele.size() || m_dele[i].size() == 0) return int(i);
    return -1;
}

TKladdefilLinjer::Tilfoejer::Tilfoejer(TKladdefilLinjer& linjer, TGridCells& celler, int mode, size_t raekker)
    : m_linjer(linjer), m_celler(celler), m_mode(mode) {
    if (linjer.m_mode != mode) {
        linjer.Glem(celler);
        linjer.m_mode = mode;
    }
    m_del = linjer.FriDel();
    if (m_del < 0) return;
    if (size_t(m_del) >= linjer.m_dele.size()) linjer.m_dele.resize(size_t(m_del) + 1);
    linjer.m_dele[size_t(m_del)].Plads(raekker * 64);
    linjer.m_steder.reserve(linjer.m_steder.size() + raekker);
}

void TKladdefilLinjer::Tilfoejer::Tilfoej(int row) {
    quint32 mark = 0;
    if (m_del >= 0 && m_linjer.m_steder.size() < std::numeric_limits<quint32>::max()) {
        TStorBuffer& ud = m_linjer.m_dele[size_t(m_del)];
        const size_t foer = ud.size();
        const quint64 sted = SkrivKladdefilLinje(m_celler.rowTexts(row), m_mode, m_dage, ud)
                                 ? Sted(size_t(m_del), foer, ud.size() - foer)
                                 : 0;
        if (sted != 0) {
            m_linjer.m_steder.push_back(sted);
            mark = quint32(m_linjer.m_steder.size());
        } else {
            ud.Brugt(ud.data() + foer);
        }
    }
    m_celler.setRowMark(row, mark);
}

TKladdefilLinjer::Udskrift TKladdefilLinjer::Udskriv(const TGridCells& celler, int mode, int sidste) const {
    Udskrift u;
    u.Mode = mode;
    if (sidste <= 0) return u;
    const bool kendte = m_mode == mode;
    const size_t dele = sidste < 50000 ? 1 : std::clamp<size_t>(AntalProcessorer(), 1, 4);
    // The rows written anew go to parts of their own; when too few parts are free, or the parts
    // hold much that no row names any more, every line is gathered into the new parts instead.
    u.Samlet = !kendte || m_samlNaeste;
    if (!u.Samlet) {
        for (size_t i = 0; i < kMaksDele && u.NyeDele.size() < dele; ++i)
            if (i >= m_dele.size() || m_dele[i].size() == 0) u.NyeDele.push_back(i);
        u.Samlet = u.NyeDele.size() < dele;
    }
    if (u.Samlet) {
        u.NyeDele.clear();
        for (size_t i = 0; i < dele; ++i)
            u.NyeDele.push_back(i);
    }
    u.Nye.resize(dele);
    u.Steder.assign(size_t(sidste), 0);
    std::vector<std::vector<Udskrift::Stykke>> stykker(dele);
    SideOmSide(dele, [&](size_t d) {
        const int fra = 1 + int(qint64(sidste) * qint64(d) / qint64(dele));
        const int til = int(qint64(sidste) * qint64(d + 1) / qint64(dele));
        if (fra > til) return;
        TStorBuffer& ny = u.Nye[d];
        const size_t id = u.NyeDele[d];
        std::vector<Udskrift::Stykke>& mine = stykker[d];
        ny.Plads(u.Samlet ? size_t(til - fra + 1) * 64 : 4096);
        TDagstalHuske dage;
        const auto stykke = [&mine](size_t del, quint64 offset, size_t n) {
            if (!mine.empty() && mine.back().Del == del && mine.back().Offset + mine.back().Laengde == offset)
                mine.back().Laengde += n;
            else
                mine.push_back({offset, n, del});
        };
        // Lines held are copied a run at a time where everything is gathered.
        const char* loeb = nullptr;
        size_t loebLaengde = 0;
        const auto skrivLoeb = [&] {
            if (loebLaengde == 0) return;
            char* p = ny.Plads(loebLaengde);
            std::memcpy(p, loeb, loebLaengde);
            ny.Brugt(p + loebLaengde);
            loebLaengde = 0;
        };
        const auto holdt = [&](int row) { return kendte ? StedFor(celler.rowMark(row)) : 0; };
        for (int row = fra; row <= til; ++row) {
            if (const quint64 s = holdt(row)) {
                const size_t n = StedLaengde(s);
                if (!u.Samlet) {
                    u.Steder[size_t(row - 1)] = s;
                    stykke(StedDel(s), StedOffset(s), n);
                    continue;
                }
                const char* linje = m_dele[StedDel(s)].data() + StedOffset(s);
                const size_t her = ny.size() + loebLaengde;
                u.Steder[size_t(row - 1)] = Sted(id, her, n);
                stykke(id, her, n);
                if (loebLaengde > 0 && loeb + loebLaengde == linje) {
                    loebLaengde += n;
                } else {
                    skrivLoeb();
                    loeb = linje;
                    loebLaengde = n;
                }
                continue;
            }
            skrivLoeb();
            // The cells of the rows a little ahead are asked into the cache meanwhile: each text
            // lies in memory of its own, and waiting for them one by one cost more than the writing.
            if (row + 32 <= til && !holdt(row + 32)) {
                const QStringList& frem = celler.rowTexts(row + 32);
                const char* a = reinterpret_cast<const char*>(frem.constData());
                for (qsizetype b = 0; b < frem.size() * qsizetype(sizeof(QString)); b += 64)
                    __builtin_prefetch(a + b);
            }
            if (row + 16 <= til && !holdt(row + 16))
                for (const QString& t : celler.rowTexts(row + 16))
                    __builtin_prefetch(t.constData());
            const size_t foer = ny.size();
            const bool hel = SkrivKladdefilLinje(celler.rowTexts(row), mode, dage, ny);
            const size_t n = ny.size() - foer;
            if (hel) u.Steder[size_t(row - 1)] = Sted(id, foer, n);
            stykke(id, foer, n);
        }
        skrivLoeb();
    });
    for (const std::vector<Udskrift::Stykke>& mine : stykker)
        u.Stykker.insert(u.Stykker.end(), mine.begin(), mine.end());
    return u;
}

void TKladdefilLinjer::Skriv(const Udskrift& u, THelFilSkriver& skriver) const {
    const auto data = [&](size_t del) {
        for (size_t k = 0; k < u.NyeDele.size(); ++k)
            if (u.NyeDele[k] == del) return u.Nye[k].data();
        return m_dele[del].data();
    };
    // Short pieces (between rows changed here and there) are gathered before they are written.
    constexpr size_t kBlok = size_t(1) << 20;
    std::vector<char> samlet;
    const auto toem = [&] {
        if (!samlet.empty()) skriver.Skriv(samlet.data(), qint64(samlet.size()));
        samlet.clear();
    };
    for (const Udskrift::Stykke& s : u.Stykker) {
        const char* p = data(s.Del) + s.Offset;
        if (s.Laengde >= kBlok / 4) {
            toem();
            skriver.Skriv(p, qint64(s.Laengde));
            continue;
        }
        if (samlet.empty()) samlet.reserve(kBlok);
        samlet.insert(samlet.end(), p, p + s.Laengde);
        if (samlet.size() >= kBlok) toem();
    }
    toem();
}

void TKladdefilLinjer::Overtag(TGridCells& celler, Udskrift&& u) {
    celler.clearRowMarks();
    if (u.Samlet) m_dele.clear();
    for (size_t k = 0; k < u.Nye.size(); ++k) {
        const size_t id = u.NyeDele[k];
        if (id >= m_dele.size()) m_dele.resize(id + 1);
        m_dele[id] = std::move(u.Nye[k]);
    }
    m_steder = std::move(u.Steder);
    m_mode = u.Mode;
    // The rows are marked with their lines, and a part no row names any more is let go.
    std::array<size_t, kMaksDele> levende{};
    size_t iAlt = 0;
    const int raekker = int(std::min<size_t>(m_steder.size(), size_t(std::max(0, celler.rowCount() - 1))));
    for (int row = 1; row <= raekker; ++row)
        if (const quint64 s = m_steder[size_t(row - 1)]) {
            celler.setRowMark(row, quint32(row));
            levende[StedDel(s)] += StedLaengde(s);
            iAlt += StedLaengde(s);
        }
    for (size_t id = 0; id < m_dele.size(); ++id)
        if (levende[id] == 0) m_dele[id] = TStorBuffer();
    while (!m_dele.empty() && m_dele.back().size() == 0)
        m_dele.pop_back();
    // Lines of rows changed since pile up in the parts kept; past twice what the rows name, the
    // next save gathers them anew.
    m_samlNaeste = Bytes() > 2 * iAlt + (size_t(1) << 20);
}

} // namespace kvist
