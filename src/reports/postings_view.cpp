#include "reports/postings_view.h"

#include <algorithm>

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "ledger/balances.h"
#include "ledger/debkred_postings.h"
#include "ledger/posting_engine.h"

#include <QSet>

namespace kvist {

namespace {

int postvisningSammenlign(qint64 a, qint64 b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

TPeriode postvisningMaaned(double dag) {
    int a = 0, m = 0, d = 0;
    if (!DecodeDate(dag, a, m, d)) return {dag, dag};
    return {EncodeDate(a, m, 1), EncodeDate(a, m, DaysInMonth(a, m))};
}

void postvisningLaesMappe(const QString& mappe, unsigned typer, const TPosteringsFilter& filter, TPosterIndhold& ud) {
    LaesPosteringer(mappe, ud.Poster, typer, filter, ud.SumDebet, ud.SumKredit);
}

} // namespace

TPosterIndhold IndlaesPosterForVisning(const TPosterUdvalg& u) {
    TPosterIndhold ud;
    TPosteringsFilter f;
    f.fraDato = u.Fra;
    f.tilDato = u.Til;
    f.id = u.Id;
    f.tekst = u.SoegeTekst;
    switch (u.Visning) {
    case TPosterVisning::Simulering:
        break;
    case TPosterVisning::Sag:
        f.sag = u.Sag;
        postvisningLaesMappe(u.Mappe, u.KunDrift ? ktDrift : (ktDrift | ktStatus), f, ud);
        break;
    case TPosterVisning::DebKred:
        LaesPosteringsfil(AddBackslash(u.Mappe) + kDebKredPosteringer, ud.Poster, f, ud.SumDebet, ud.SumKredit);
        break;
    case TPosterVisning::Periode:
    case TPosterVisning::Soegning:
    case TPosterVisning::Sammenhaengende:
        for (const QString& mappe : u.AarMapper)
            postvisningLaesMappe(mappe, ktDrift | ktStatus, f, ud);
        break;
    }
    ud.Poster.shrink_to_fit();
    return ud;
}

void SummerPoster(const TPosteringsListe& poster, qint64& debet, qint64& kredit) {
    debet = kredit = 0;
    for (const TPostering& p : poster)
        (p.Beloeb > 0 ? debet : kredit) += p.Beloeb;
}

void SorterPoster(TPosteringsListe& poster, int kolonne, bool faldende,
                  const std::function<QString(const TPostering&)>& navn) {
    const auto nrOrden = [](const TPostering& a, const TPostering& b) { return a.Nr < b.Nr; };
    const auto medNr = [&](int c, const TPostering& a, const TPostering& b) {
        return c != 0 ? c < 0 : nrOrden(a, b);
    };
    std::function<bool(const TPostering&, const TPostering&)> foer;
    switch (kolonne) {
    case pkDato:
        foer = [&](const TPostering& a, const TPostering& b) {
            return medNr(a.Dato < b.Dato ? -1 : (a.Dato > b.Dato ? 1 : 0), a, b);
        };
        break;
    case pkBilag:
        foer = [&](const TPostering& a, const TPostering& b) { return medNr(postvisningSammenlign(a.Bilagsnr, b.Bilagsnr), a, b); };
        break;
    case pkTekst:
    case pkKontonavn: {
        // The texts are upper-cased once per row, not once per comparison.
        std::vector<std::pair<QString, size_t>> noegler;
        noegler.reserve(poster.size());
        for (size_t i = 0; i < poster.size(); ++i)
            noegler.emplace_back((kolonne == pkTekst ? poster[i].tekst() : (navn ? navn(poster[i]) : QString())).toUpper(), i);
        std::stable_sort(noegler.begin(), noegler.end(), [&](const auto& a, const auto& b) {
            const int c = QString::compare(a.first, b.first, Qt::CaseSensitive);
            return c != 0 ? c < 0 : poster[a.second].Nr < poster[b.second].Nr;
        });
        TPosteringsListe ny;
        ny.reserve(poster.size());
        for (const auto& n : noegler)
            ny.push_back(poster[n.second]);
        poster.swap(ny);
        if (faldende) std::reverse(poster.begin(), poster.end());
        return;
    }
    case pkKonto:
        foer = [&](const TPostering& a, const TPostering& b) { return medNr(postvisningSammenlign(a.Konto, b.Konto), a, b); };
        break;
    case pkMoms:
        foer = [&](const TPostering& a, const TPostering& b) { return medNr(postvisningSammenlign(a.Moms, b.Moms), a, b); };
        break;
    case pkDebet:
    case pkKredit:
        foer = [&](const TPostering& a, const TPostering& b) { return medNr(postvisningSammenlign(a.Beloeb, b.Beloeb), a, b); };
        break;
    case pkId:
        foer = [&](const TPostering& a, const TPostering& b) { return medNr(postvisningSammenlign(a.Id, b.Id), a, b); };
        break;
    case pkSag:
        foer = [&](const TPostering& a, const TPostering& b) { return medNr(postvisningSammenlign(a.Sag, b.Sag), a, b); };
        break;
    default:
        foer = nrOrden;
        break;
    }
    std::stable_sort(poster.begin(), poster.end(), foer);
    if (faldende) std::reverse(poster.begin(), poster.end());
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
