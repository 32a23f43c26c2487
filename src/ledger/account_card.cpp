#include "ledger/account_card.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "ledger/ledger_texts.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// Where the fields lie in a stored record (ledger/posting_record.h).
constexpr int OffDato = 0, OffBilag = 8, OffTekst = 12, OffBeloeb = 64, OffMoms = 72, OffNr = 80, OffId = 84,
              OffSag = 88;

// The texts of the card: each distinct text once, found again through a small table of the texts
// seen last (postings of one account repeat a few texts many times).
class Tekstlager {
public:
    explicit Tekstlager(QByteArray& bytes) : m_bytes(bytes) { m_plads.fill(UINT32_MAX); }

    quint32 tilfoej(const char* raa) {
        const quint8 laengde = std::min<quint8>(static_cast<quint8>(raa[0]), TPostering::MaksTekst);
        // A cheap hash of the length and the first and last characters; equal texts are compared whole.
        quint32 h = laengde;
        if (laengde > 0) {
            quint32 a = 0, b = 0;
            std::memcpy(&a, raa + 1, std::min<int>(4, laengde));
            std::memcpy(&b, raa + 1 + std::max(0, laengde - 4), std::min<int>(4, laengde));
            h = (h * 0x9E3779B1u) ^ (a * 0x85EBCA77u) ^ (b * 0xC2B2AE3Du);
            h ^= h >> 15;
        }
        quint32& plads = m_plads[h % m_plads.size()];
        if (plads != UINT32_MAX && static_cast<quint8>(m_bytes[plads]) == laengde &&
            std::memcmp(m_bytes.constData() + plads + 1, raa + 1, laengde) == 0)
            return plads;
        plads = static_cast<quint32>(m_bytes.size());
        m_bytes.append(static_cast<char>(laengde));
        m_bytes.append(raa + 1, laengde);
        return plads;
    }

    // Forgets every text (after the store was emptied).
    void nulstil() { m_plads.fill(UINT32_MAX); }

private:
    QByteArray& m_bytes;
    std::array<quint32, 1024> m_plads;
};

TKontokortPost post(const char* r, Tekstlager& tekster) {
    TKontokortPost p;
    p.Dato = qFromLittleEndian<double>(r + OffDato);
    p.Bilagsnr = qFromLittleEndian<quint32>(r + OffBilag);
    p.Tekst = tekster.tilfoej(r + OffTekst);
    p.Beloeb = qFromLittleEndian<qint64>(r + OffBeloeb);
    p.Moms = qFromLittleEndian<qint64>(r + OffMoms);
    p.Nr = qFromLittleEndian<quint32>(r + OffNr);
    p.Id = qFromLittleEndian<quint16>(r + OffId);
    p.Sag = qFromLittleEndian<qint32>(r + OffSag);
    return p;
}

// The records of an open posting file, read in large blocks.
class Blokke {
public:
    Blokke(QFile& f, const QString& fil, qint64 antal)
        : m_f(f), m_fil(fil), m_antal(antal), m_blok(new char[BlokPoster * TPostering::Stoerrelse]) {}

    void forfra() {
        if (!m_f.seek(0)) fejl();
    }

    // Calls hver with every record, in the file's order.
    template <typename F> void hver(F&& hver) {
        for (qint64 laest = 0; laest < m_antal;) {
            const qint64 n = std::min(BlokPoster, m_antal - laest);
            const qint64 oensket = n * TPostering::Stoerrelse;
            qint64 fik = 0;
            while (fik < oensket) {
                const qint64 r = m_f.read(m_blok.get() + fik, oensket - fik);
                if (r <= 0) fejl();
                fik += r;
            }
            for (qint64 i = 0; i < n; ++i)
                hver(static_cast<const char*>(m_blok.get() + i * TPostering::Stoerrelse));
            laest += n;
        }
    }

private:
    [[noreturn]] void fejl() const {
        throw FileError(txt::PosteringsfilKanIkkeLaeses().arg(QDir::toNativeSeparators(m_fil)));
    }

    static constexpr qint64 BlokPoster = 10923;
    QFile& m_f;
    const QString& m_fil;
    const qint64 m_antal;
    std::unique_ptr<char[]> m_blok;
};

// By date, then serial, as stable as the file's order: sorted through small keys, then the rows
// moved into place cycle by cycle, so no second array of rows is needed.
void sorterEfterDato(std::vector<TKontokortPost>& poster) {
    const auto foer = [](const TKontokortPost& a, const TKontokortPost& b) {
        return a.Dato != b.Dato ? a.Dato < b.Dato : a.Nr < b.Nr;
    };
    if (std::is_sorted(poster.begin(), poster.end(), foer)) return;
    struct Noegle {
        double dato;
        quint32 nr;
        quint32 indeks;
    };
    std::vector<Noegle> noegler(poster.size());
    for (size_t i = 0; i < poster.size(); ++i)
        noegler[i] = {poster[i].Dato, poster[i].Nr, static_cast<quint32>(i)};
    std::sort(noegler.begin(), noegler.end(), [](const Noegle& a, const Noegle& b) {
        if (a.dato != b.dato) return a.dato < b.dato;
        if (a.nr != b.nr) return a.nr < b.nr;
        return a.indeks < b.indeks;
    });
    // Row i takes the row at noegler[i].indeks; each cycle is walked once and marked done.
    constexpr quint32 Flyttet = UINT32_MAX;
    for (size_t i = 0; i < noegler.size(); ++i) {
        if (noegler[i].indeks == Flyttet || noegler[i].indeks == i) continue;
        const TKontokortPost foerste = poster[i];
        size_t j = i;
        while (true) {
            const size_t k = noegler[j].indeks;
            noegler[j].indeks = Flyttet;
            if (k == i) {
                poster[j] = foerste;
                break;
            }
            poster[j] = poster[k];
            j = k;
        }
    }
}

qint64 klemt(__int128 v) {
    if (v > std::numeric_limits<qint64>::max()) return std::numeric_limits<qint64>::max();
    if (v < std::numeric_limits<qint64>::min()) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(v);
}

} // namespace

QString TKontokort::tekst(const TKontokortPost& p) const {
    if (p.Tekst >= static_cast<quint32>(Tekster.size())) return QString();
    const quint8 laengde = static_cast<quint8>(Tekster[p.Tekst]);
    return fromAnsi(QByteArray(Tekster.constData() + p.Tekst + 1, laengde));
}

QString OverfoertTekst() {
    return QStringLiteral("Overført");
}

namespace {

QDate kontokortDag(double d) {
    return SerialToQDate(std::floor(d));
}

} // namespace

void EnMaanedTilbage(double& fra, double& til) {
    const QDate t = kontokortDag(til);
    const QDate d = t.addDays(-t.daysInMonth());
    const QDate f(d.year(), d.month(), 1);
    fra = QDateToSerial(f);
    til = QDateToSerial(QDate(f.year(), f.month(), f.daysInMonth()));
}

void EnMaanedFrem(double& fra, double& til) {
    const QDate s = kontokortDag(fra);
    const QDate d = s.addDays(s.daysInMonth());
    const QDate f(d.year(), d.month(), 1);
    fra = QDateToSerial(f);
    til = QDateToSerial(QDate(f.year(), f.month(), f.daysInMonth()));
}

void MaanedIPerioden(int maaned, double slut, double& fra, double& til) {
    const QDate s = kontokortDag(slut);
    QDate f(s.year(), std::clamp(maaned, 1, 12), 1);
    if (f > s) f = f.addYears(-1);
    fra = QDateToSerial(f);
    til = QDateToSerial(QDate(f.year(), f.month(), f.daysInMonth()));
}

int SammenlignKontokortLinjer(const TKontokortPost& a, const QString& tekstA, const TKontokortPost& b,
                              const QString& tekstB, int kolonne) {
    const auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (kolonne) {
    case 0:
        return cmp(a.Dato, b.Dato);
    case 1:
        return cmp(a.Bilagsnr, b.Bilagsnr);
    case 2:
        return tekstA.toUpper().compare(tekstB.toUpper(), Qt::CaseSensitive);
    case 3:
        return cmp(static_cast<__int128>(a.Beloeb) + a.Moms, static_cast<__int128>(b.Beloeb) + b.Moms);
    case 4:
        return cmp(a.Moms, b.Moms);
    case 5:
    case 6:
        return cmp(a.Beloeb, b.Beloeb);
    case 7:
        return cmp(a.Saldo, b.Saldo);
    case 8:
        return cmp(a.Nr, b.Nr);
    case 9:
        return cmp(static_cast<quint32>(a.Sag), static_cast<quint32>(b.Sag));
    default:
        return 0;
    }
}

TKontokort LaesKontokort(const QStringList& aarMapper, qint64 konto, double fra, double& til) {
    TKontokort kort;
    QString fil;
    for (const QString& mappe : aarMapper) {
        double start = 0, slut = 0;
        if (!TryStrToFloat(LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("Start")), start) ||
            !TryStrToFloat(LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("Slut")), slut))
            continue;
        if (fra < start || fra > slut) continue;
        if (til > slut) til = slut;
        fil = PosteringsfilNavn(konto, mappe);
        const QFileInfo info(fil);
        if (!info.exists()) break; // a missing posting file gives no rows
        // Every record, without filters, read in large blocks straight into an array sized to the
        // file at once.
        QFile f(fil);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            throw FileError(txt::PosteringsfilKanIkkeLaeses().arg(QDir::toNativeSeparators(fil)));
        const qint64 stoerrelse = f.size();
        if (stoerrelse % TPostering::Stoerrelse != 0)
            throw FileError(QStringLiteral("Posteringsfilen %1 er beskadiget: dens størrelse (%2 byte) er ikke et "
                                           "helt antal poster på %3 byte.")
                                .arg(QDir::toNativeSeparators(fil))
                                .arg(stoerrelse)
                                .arg(TPostering::Stoerrelse));
        const qint64 antal = stoerrelse / TPostering::Stoerrelse;
        std::vector<TKontokortPost>& poster = kort.Poster;
        poster.reserve(static_cast<size_t>(antal));
        Tekstlager tekster(kort.Tekster);
        Blokke blokke(f, fil, antal);
        // Records are appended by serial, so the file is nearly always by serial already and only
        // needs putting by date. The dates are read first; when they are whole days over a span
        // that fits a table, each record is then read once more straight into its row (counted
        // placing, in the file's order within a day), so no rows are moved after reading.
        std::vector<qint32> dage;
        dage.reserve(static_cast<size_t>(antal));
        qint32 mindst = std::numeric_limits<qint32>::max(), stoerst = std::numeric_limits<qint32>::min();
        bool hele = true;
        blokke.hver([&](const char* r) {
            const double d = qFromLittleEndian<double>(r + OffDato);
            if (!hele) return;
            if (!(d >= -1e9 && d <= 1e9) || d != std::floor(d)) {
                hele = false;
                return;
            }
            const qint32 dag = static_cast<qint32>(d);
            mindst = std::min(mindst, dag);
            stoerst = std::max(stoerst, dag);
            dage.push_back(dag);
        });
        constexpr qint64 MaksDage = 1 << 20;
        if (hele && antal > 0 && static_cast<qint64>(stoerst) - mindst < MaksDage) {
            std::vector<quint32> naeste(static_cast<size_t>(stoerst - mindst) + 2, 0);
            for (const qint32 dag : dage)
                ++naeste[static_cast<size_t>(dag - mindst) + 1];
            for (size_t i = 1; i < naeste.size(); ++i)
                naeste[i] += naeste[i - 1];
            const std::vector<quint32> dagStart(naeste.begin(), naeste.end() - 1);
            poster.resize(static_cast<size_t>(antal));
            size_t i = 0;
            bool sammeFil = true;
            blokke.forfra();
            blokke.hver([&](const char* r) {
                if (!sammeFil) return;
                const TKontokortPost p = post(r, tekster);
                // A file changed between the two readings is read again the plain way.
                if (!(p.Dato >= -1e9 && p.Dato <= 1e9) || p.Dato != std::floor(p.Dato) ||
                    static_cast<qint32>(p.Dato) != dage[i]) {
                    sammeFil = false;
                    return;
                }
                const qint32 dag = dage[i];
                poster[naeste[static_cast<size_t>(dag - mindst)]++] = p;
                ++i;
            });
            if (sammeFil) {
                dage = {};
                // Within a day, by serial; the file's order stays for equal serials.
                const auto efterNr = [](const TKontokortPost& a, const TKontokortPost& b) { return a.Nr < b.Nr; };
                for (size_t d = 0; d + 1 < naeste.size(); ++d) {
                    const auto fra = poster.begin() + dagStart[d], til = poster.begin() + naeste[d];
                    if (!std::is_sorted(fra, til, efterNr)) std::stable_sort(fra, til, efterNr);
                }
                break;
            }
            poster.clear();
            kort.Tekster.clear();
            tekster.nulstil();
        }
        dage = {};
        blokke.forfra();
        blokke.hver([&](const char* r) { poster.push_back(post(r, tekster)); });
        sorterEfterDato(poster);
        break;
    }
    std::vector<TKontokortPost>& poster = kort.Poster;
    qint64 saldo = 0;
    for (TKontokortPost& p : poster) {
        if (__builtin_add_overflow(saldo, p.Beloeb, &saldo))
            throw FileError(QStringLiteral("Posteringsfilen %1 er beskadiget: kontoens saldo bliver for stor.")
                                .arg(QDir::toNativeSeparators(fil)));
        p.Saldo = saldo;
    }
    return kort;
}

const TKontokortPost& TKontokortVisning::raekke(const TKontokort& kort, int i, bool* aabningen) const {
    const bool erAabning = Aabning && i == 0;
    if (aabningen) *aabningen = erAabning;
    return erAabning ? Overfoert : kort.Poster[Fra + static_cast<size_t>(i - (Aabning ? 1 : 0))];
}

TKontokortVisning KontokortPeriode(const TKontokort& kort, double fra, double til) {
    TKontokortVisning v;
    const std::vector<TKontokortPost>& alle = kort.Poster;
    // The rows are by date: the period is one range of them.
    const auto foerste = std::lower_bound(alle.begin(), alle.end(), fra,
                                          [](const TKontokortPost& p, double d) { return p.Dato < d; });
    const auto efter = std::lower_bound(foerste, alle.end(), til + 1,
                                        [](const TKontokortPost& p, double d) { return p.Dato < d; });
    // The balance brought forward: the row before the first one of the period, or the last row
    // when every row lies before it.
    const TKontokortPost* forrige = nullptr;
    if (foerste != alle.end() && foerste != alle.begin())
        forrige = &*(foerste - 1);
    else if (foerste == alle.end() && !alle.empty())
        forrige = &alle.back();
    if (forrige) {
        v.Aabning = true;
        v.Overfoert.Dato = fra;
        v.Overfoert.Beloeb = forrige->Saldo;
        v.Overfoert.Saldo = forrige->Saldo;
        v.Overfoert.Tekst = UINT32_MAX;
    }
    v.Fra = static_cast<size_t>(foerste - alle.begin());
    v.Til = std::max(v.Fra, static_cast<size_t>(efter - alle.begin()));
    __int128 debet = 0, kredit = 0;
    for (size_t i = v.Fra; i < v.Til; ++i) {
        const qint64 b = alle[i].Beloeb;
        if (b > 0)
            debet += b;
        else
            kredit += b;
    }
    v.AntalPoster = static_cast<int>(v.Til - v.Fra);
    v.Debet = klemt(debet);
    // Shown without its sign, so never below the negated highest amount.
    v.Kredit = std::max(klemt(kredit), -std::numeric_limits<qint64>::max());
    v.Balance = klemt(debet + kredit);
    return v;
}

} // namespace kvist
