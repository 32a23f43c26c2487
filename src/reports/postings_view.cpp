#include "reports/postings_view.h"

#include <algorithm>

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/paths.h"
#include "ledger/balances.h"
#include "ledger/debkred_postings.h"
#include "ledger/posting_engine.h"

#include <QSet>
#include <cstdint>
#include <sys/mman.h>

namespace kvist {

namespace {

TPeriode postvisningMaaned(double dag) {
    int a = 0, m = 0, d = 0;
    if (!DecodeDate(dag, a, m, d)) return {dag, dag};
    return {EncodeDate(a, m, 1), EncodeDate(a, m, DaysInMonth(a, m))};
}

// Large row lists are asked to be backed by huge pages: filling a hundred megabytes page by page
// costs more in page faults than reading the files does.
void postvisningStorSide(void* data, size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t side = uintptr_t(2) << 20;
    if (bytes < 4 * side) return;
    const uintptr_t start = (reinterpret_cast<uintptr_t>(data) + side - 1) & ~(side - 1);
    const uintptr_t slut = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(side - 1);
    if (slut > start) madvise(reinterpret_cast<void*>(start), slut - start, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

// The posting files of the chosen account types of one folder's chart.
void postvisningFiler(const QString& mappe, unsigned typer, std::vector<QString>& filer, qint64& antal) {
    TKontoArray tabel;
    IndlaesKontoArray(mappe, QString(), tabel);
    for (const TKontoRaekke& r : tabel)
        if (r[kaType] >= 0 && r[kaType] < 32 && (typer & (1u << r[kaType]))) {
            filer.push_back(PosteringsfilNavn(r[kaKonto], mappe));
            antal += AntalPosteringer(filer.back());
        }
}

} // namespace

TPosterIndhold IndlaesPosterForVisning(const TPosterUdvalg& u) {
    TPosterIndhold ud;
    TPosteringsFilter f;
    f.fraDato = u.Fra;
    f.tilDato = u.Til;
    f.id = u.Id;
    f.tekst = u.SoegeTekst;
    std::vector<QString> filer;
    qint64 antal = 0;
    switch (u.Visning) {
    case TPosterVisning::Simulering:
        break;
    case TPosterVisning::Sag:
        f.sag = u.Sag;
        postvisningFiler(u.Mappe, u.KunDrift ? ktDrift : (ktDrift | ktStatus), filer, antal);
        break;
    case TPosterVisning::DebKred:
        filer.push_back(AddBackslash(u.Mappe) + kDebKredPosteringer);
        antal = AntalPosteringer(filer.back());
        break;
    case TPosterVisning::Periode:
    case TPosterVisning::Soegning:
    case TPosterVisning::Sammenhaengende:
        for (const QString& mappe : u.AarMapper)
            postvisningFiler(mappe, ktDrift | ktStatus, filer, antal);
        break;
    }
    // Room for every record of the files, taken once; a filter that keeps few leaves it untouched.
    ud.Poster.reserve(size_t(std::max<qint64>(0, antal)));
    postvisningStorSide(ud.Poster.data(), ud.Poster.capacity() * sizeof(TPostering));
    for (const QString& fil : filer)
        LaesPosteringsfil(fil, ud.Poster, f, ud.SumDebet, ud.SumKredit);
    return ud;
}

void SummerPoster(const TPosteringsListe& poster, qint64& debet, qint64& kredit) {
    debet = kredit = 0;
    for (const TPostering& p : poster)
        (p.Beloeb > 0 ? debet : kredit) += p.Beloeb;
}

std::vector<quint32> SorterOrden(const TPosteringsListe& poster, int kolonne, bool faldende,
                                 const std::function<QString(const TPostering&)>& navn) {
    // The rows are ordered through a compact key per row.
    struct Noegle {
        double k = 0;
        quint32 nr = 0;
        quint32 i = 0;
    };
    const size_t n = poster.size();
    std::vector<quint32> orden(n);
    if (kolonne == pkTekst || kolonne == pkKontonavn) {
        // The texts are upper-cased once per row, not once per comparison.
        std::vector<QString> tekster(n);
        for (size_t i = 0; i < n; ++i)
            tekster[i] = (kolonne == pkTekst ? poster[i].tekst() : (navn ? navn(poster[i]) : QString())).toUpper();
        for (size_t i = 0; i < n; ++i)
            orden[i] = quint32(i);
        std::sort(orden.begin(), orden.end(), [&](quint32 a, quint32 b) {
            const int c = QString::compare(tekster[a], tekster[b], Qt::CaseSensitive);
            if (c != 0) return c < 0;
            if (poster[a].Nr != poster[b].Nr) return poster[a].Nr < poster[b].Nr;
            return a < b;
        });
    } else {
        std::vector<Noegle> noegler;
        noegler.reserve(n);
        postvisningStorSide(noegler.data(), n * sizeof(Noegle));
        noegler.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const TPostering& p = poster[i];
            double k = 0;
            switch (kolonne) {
            case pkDato: k = p.Dato; break;
            case pkBilag: k = double(p.Bilagsnr); break;
            case pkKonto: k = double(p.Konto); break;
            case pkMoms: k = double(p.Moms); break;
            case pkDebet:
            case pkKredit: k = double(p.Beloeb); break;
            case pkId: k = double(p.Id); break;
            case pkSag: k = double(p.Sag); break;
            default: break; // the serial alone
            }
            noegler[i] = {k, p.Nr, quint32(i)};
        }
        // Amounts beyond 2^53 would lose their order as doubles: they are compared whole.
        const bool beloeb = kolonne == pkMoms || kolonne == pkDebet || kolonne == pkKredit;
        const auto foer = [&](const Noegle& a, const Noegle& b) {
            if (beloeb) {
                const qint64 x = kolonne == pkMoms ? poster[a.i].Moms : poster[a.i].Beloeb;
                const qint64 y = kolonne == pkMoms ? poster[b.i].Moms : poster[b.i].Beloeb;
                if (x != y) return x < y;
            } else if (a.k != b.k) {
                return a.k < b.k;
            }
            if (a.nr != b.nr) return a.nr < b.nr;
            return a.i < b.i;
        };
        // The records come file by file, each file mostly in date and serial order already: the
        // runs that are in order are merged pairwise, which is far cheaper than a sort from scratch
        // when there are few of them.
        std::vector<size_t> loeb{0};
        for (size_t i = 1; i < n; ++i)
            if (foer(noegler[i], noegler[i - 1])) loeb.push_back(i);
        loeb.push_back(n);
        if (loeb.size() - 1 > n / 16 + 1) {
            std::sort(noegler.begin(), noegler.end(), foer);
        } else if (loeb.size() > 2) {
            std::vector<Noegle> buffer;
            buffer.reserve(n);
            postvisningStorSide(buffer.data(), n * sizeof(Noegle));
            buffer.resize(n);
            std::vector<Noegle>* fra = &noegler;
            std::vector<Noegle>* til = &buffer;
            while (loeb.size() > 2) {
                std::vector<size_t> nye{0};
                for (size_t r = 0; r + 1 < loeb.size(); r += 2) {
                    const size_t a = loeb[r], b = loeb[r + 1];
                    const size_t c = r + 2 < loeb.size() ? loeb[r + 2] : b;
                    std::merge(fra->begin() + ptrdiff_t(a), fra->begin() + ptrdiff_t(b), fra->begin() + ptrdiff_t(b),
                               fra->begin() + ptrdiff_t(c), til->begin() + ptrdiff_t(a), foer);
                    nye.push_back(c);
                }
                loeb.swap(nye);
                std::swap(fra, til);
            }
            if (fra != &noegler) noegler.swap(*fra);
        }
        for (size_t i = 0; i < n; ++i)
            orden[i] = noegler[i].i;
    }
    if (faldende) std::reverse(orden.begin(), orden.end());
    return orden;
}

void SorterPoster(TPosteringsListe& poster, int kolonne, bool faldende,
                  const std::function<QString(const TPostering&)>& navn) {
    const std::vector<quint32> orden = SorterOrden(poster, kolonne, faldende, navn);
    const size_t n = poster.size();
    bool uaendret = true;
    for (size_t i = 0; i < n && uaendret; ++i)
        uaendret = orden[i] == i;
    if (uaendret) return;
    TPosteringsListe ny;
    ny.reserve(n);
    for (quint32 i : orden)
        ny.push_back(poster[i]);
    poster.swap(ny);
}

QString PosterCelle(const TPostering& p, int kolonne, const QString& navn) {
    switch (kolonne) {
    case pkDato: return DateToStr(p.Dato);
    case pkBilag: return p.Bilagsnr ? QString::number(p.Bilagsnr) : QString();
    case pkTekst: return p.tekst();
    case pkKonto: return QString::number(quint32(p.Konto));
    case pkKontonavn: return navn;
    case pkMoms: return FormatAmount(p.Moms);
    case pkDebet: return p.Beloeb > 0 ? FormatAmount(p.Beloeb) : QString();
    case pkKredit: return p.Beloeb <= 0 ? FormatAmount(-p.Beloeb) : QString();
    case pkNr: return QString::number(p.Nr);
    case pkId: return QString::number(p.Id);
    case pkSag: return p.Sag ? QString::number(p.Sag) : QString();
    default: return {};
    }
}

QStringList PosterKolonnetitler() {
    return {QStringLiteral("Dato"),     QStringLiteral("Bilag"), QStringLiteral("Tekst"),
            QStringLiteral("Kontonr."), QStringLiteral("Kontonavn"), QStringLiteral("Moms"),
            QStringLiteral("Debet"),    QStringLiteral("Kredit"), QStringLiteral("Nr."),
            QStringLiteral("Id"),       QStringLiteral("Sag")};
}

bool PosterKolonneHoejre(int kolonne) {
    return kolonne == pkBilag || kolonne == pkKonto || kolonne == pkMoms || kolonne == pkDebet ||
           kolonne == pkKredit;
}

QString PosterTitel(TPosterVisning visning, double fra, double til, const QString& soegeTekst, double dato,
                    quint16 id, const QString& sagNavn) {
    const QString periode =
        QStringLiteral("Posteringsjournal for perioden %1-%2").arg(DateToStr(fra), DateToStr(til));
    switch (visning) {
    case TPosterVisning::Simulering: return QStringLiteral("Simuleret bogføring");
    case TPosterVisning::Periode: return periode;
    case TPosterVisning::Soegning: return QStringLiteral("Søgeresultat: %1").arg(soegeTekst);
    case TPosterVisning::Sammenhaengende:
        return QStringLiteral("Sammenhængende poster - Dato: %1, Id: %2").arg(DateToStr(dato)).arg(id);
    case TPosterVisning::Sag: return QStringLiteral("%1 - %2").arg(sagNavn, periode);
    case TPosterVisning::DebKred:
        return QStringLiteral("Debitor-/kreditorposteringsjournal for perioden %1-%2").arg(DateToStr(fra), DateToStr(til));
    }
    return {};
}

QStringList PosterStatustekster(int antal, qint64 debet, qint64 kredit) {
    return {QStringLiteral("%1 post(er)").arg(antal), QStringLiteral("Debet: %1").arg(FormatAmount(debet)),
            QStringLiteral("Kredit: %1").arg(FormatAmount(-kredit)),
            QStringLiteral("Balance: %1").arg(FormatAmount(debet + kredit))};
}

QString PosterMarkeringstekst(int antal, qint64 debet, qint64 kredit) {
    return QStringLiteral("%1 markeret   Debet: %2   Kredit %3")
        .arg(antal)
        .arg(FormatAmount(debet), FormatAmount(-kredit));
}

TSagsaendring SaetSagPaaRaekker(const QString& mappe, TPosteringsListe& poster, const QList<int>& valgte, qint32 sag) {
    TSagsaendring ud;
    QSet<qint64> drift;
    TKontoArray tabel;
    IndlaesKontoArray(mappe, QString(), tabel);
    for (const TKontoRaekke& r : tabel)
        if (r[kaType] == 0) drift.insert(r[kaKonto]);

    std::vector<int> raekker;
    std::vector<TSagPaaPost> rettelser;
    for (int i : valgte) {
        if (i < 0 || size_t(i) >= poster.size()) continue;
        const TPostering& p = poster[size_t(i)];
        if (p.Sag == sag) continue;
        TSagPaaPost r;
        r.Konto = quint32(p.Konto);
        r.Nr = p.Nr;
        r.Sag = sag;
        r.TjekPost = true;
        r.Dato = p.Dato;
        r.Beloeb = p.Beloeb;
        r.Id = p.Id;
        rettelser.push_back(r);
        raekker.push_back(i);
    }
    const std::vector<std::optional<qint32>> foer = SaetSagPaaPosteringer(mappe, rettelser);
    qint64 debet = 0, kredit = 0;
    for (size_t j = 0; j < raekker.size(); ++j) {
        TPostering& p = poster[size_t(raekker[j])];
        if (!foer[j]) {
            ++ud.IkkeFundet;
            continue;
        }
        const bool erDrift = p.Konto > 0 && drift.contains(p.Konto);
        const qint32 gammel = *foer[j];
        if (erDrift) {
            if (gammel != 0) ud.Bevaegelser.push_back({gammel, true, -p.Beloeb});
            if (sag != 0) (p.Beloeb > 0 ? debet : kredit) += p.Beloeb;
        }
        p.Sag = sag;
        ++ud.Aendrede;
    }
    if (sag != 0) {
        if (debet != 0) ud.Bevaegelser.push_back({sag, false, debet});
        if (kredit != 0) ud.Bevaegelser.push_back({sag, false, kredit});
    }
    return ud;
}

TPeriode EnMaanedTilbage(double til) {
    int a = 0, m = 0, d = 0;
    if (!DecodeDate(til, a, m, d)) return {til, til};
    return postvisningMaaned(til - DaysInMonth(a, m));
}

TPeriode EnMaanedFrem(double fra) {
    int a = 0, m = 0, d = 0;
    if (!DecodeDate(fra, a, m, d)) return {fra, fra};
    return postvisningMaaned(fra + DaysInMonth(a, m));
}

TPeriode MaanedIAar(int maaned, double slut) {
    int a = 0, m = 0, d = 0;
    if (maaned < 1 || maaned > 12 || !DecodeDate(slut, a, m, d)) return {slut, slut};
    if (EncodeDate(a, maaned, 1) > slut) --a;
    return {EncodeDate(a, maaned, 1), EncodeDate(a, maaned, DaysInMonth(a, maaned))};
}

TPeriode StartMaaned(double idag, double start, double sidstePostDato) {
    if (idag < start) return postvisningMaaned(start);
    int a = 0, m = 0, d = 0;
    if (sidstePostDato > 0 && DecodeDate(sidstePostDato, a, m, d)) return postvisningMaaned(sidstePostDato);
    return postvisningMaaned(idag);
}

} // namespace kvist
