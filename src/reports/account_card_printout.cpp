#include "reports/account_card_printout.h"

#include <algorithm>
#include <limits>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/text_helpers.h"
#include "ledger/chart.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "reports/printout_columns.h"

namespace kvist {

namespace {

enum KontokortKol { kkkDato, kkkBilag, kkkTekst, kkkBrutto, kkkMoms, kkkDebet, kkkKredit, kkkSaldo, kkkNr, kkkSag,
                    kkkAntal };

// Joins the shown columns: two blanks between them, none after "Debet", so "Debet" and "Kredit"
// adjoin; a column of width 0 is left out.
QString kontokortSaml(const std::vector<int>& b, const QString (&felt)[kkkAntal]) {
    QString s;
    int forrige = -1;
    for (int i = 0; i < kkkAntal; ++i) {
        if (b[size_t(i)] <= 0) continue;
        if (forrige >= 0 && forrige != kkkDebet) s += QStringLiteral("  ");
        s += felt[i];
        forrige = i;
    }
    return s;
}

QString kontokortBeloeb(__int128 v) {
    if (v > std::numeric_limits<qint64>::max() || v < -std::numeric_limits<qint64>::max()) return QString();
    return FormatAmount(static_cast<qint64>(v));
}

struct KontokortRaekke {
    double Dato = 0;
    quint32 Bilag = 0;
    QString Tekst;
    qint64 Beloeb = 0, Moms = 0;
    quint32 Nr = 0;
    qint32 Sag = 0;
};

QString kontokortLinje(const std::vector<int>& b, const KontokortRaekke& r, __int128 saldo) {
    const auto f = [&](int k, const QString& t, int j) { return TilpasTekst(t, b[size_t(k)], j, {}, u' '); };
    const QString felt[kkkAntal] = {
        f(kkkDato, DateToStr(r.Dato), 0),
        f(kkkBilag, r.Bilag ? QString::number(r.Bilag) : QString(), 1),
        f(kkkTekst, r.Tekst, 0),
        f(kkkBrutto, kontokortBeloeb(static_cast<__int128>(r.Beloeb) + r.Moms), 1),
        f(kkkMoms, FormatAmount(r.Moms), 1),
        f(kkkDebet, r.Beloeb > 0 ? FormatAmount(r.Beloeb) : QString(), 1),
        f(kkkKredit, r.Beloeb > 0 ? QString() : kontokortBeloeb(-static_cast<__int128>(r.Beloeb)), 1),
        f(kkkSaldo, kontokortBeloeb(saldo), 1),
        f(kkkNr, r.Nr ? QString::number(r.Nr) : QString(), 1),
        f(kkkSag, r.Sag ? QString::number(r.Sag) : QString(), 1),
    };
    return kontokortSaml(b, felt);
}

} // namespace

QString KontoAfdeling(const Kontoplan& kontoplan, qint64 konto) {
    const QString nr = QString::number(konto);
    for (const TKontoplanRaekke& r : kontoplan.raekker())
        if (r.caption.trimmed() == nr) return r.sub[kkAfdeling].trimmed();
    return {};
}

QStringList KontokortEksportLinjer(const std::vector<TKontokortEksportRaekke>& raekker) {
    QStringList ud;
    ud << SkrivKommatekst({QStringLiteral("Dato"), QStringLiteral("Bilag"), QStringLiteral("Tekst"),
                           QStringLiteral("Bruttobeløb"), QStringLiteral("Moms"), QStringLiteral("Beløb"),
                           QStringLiteral("Saldo"), QStringLiteral("Nr."), QStringLiteral("Sag")});
    for (const TKontokortEksportRaekke& r : raekker) {
        const TKontokortPost& p = r.Post;
        ud << SkrivKommatekst({DateToStr(p.Dato), p.Bilagsnr ? QString::number(p.Bilagsnr) : QString(), r.Tekst,
                               kontokortBeloeb(static_cast<__int128>(p.Beloeb) + p.Moms), FormatAmount(p.Moms),
                               FormatAmount(p.Beloeb), FormatAmount(p.Saldo), QString::number(p.Nr),
                               QString::number(p.Sag)});
    }
    return ud;
}

std::vector<TKontokortUdskriftKort> OpbygKontokortSerie(const Kontoplan& kontoplan, const TKontokortSerieValg& valg,
                                                        int* venstremargin) {
    TKolonnebredder kb = LaesKolonnebredder(valg.Indstillinger, QStringLiteral("KolKontokort"),
                                            QStringLiteral("6,10,5,22,9,9,9,9,9,4,4"), kkkAntal);
    std::vector<int> b = kb.Bredder;
    b.resize(kkkAntal, 0);
    if (valg.IngenMoms) b[kkkMoms] = 0;
    if (venstremargin) *venstremargin = kb.Venstremargin;
    int antal = 0, sum = 0;
    for (int w : b)
        if (w > 0) {
            ++antal;
            sum += w;
        }
    const int W = sum + 2 * std::max(0, antal - 2);
    const QString periode =
        QStringLiteral("%1: %2 - %3").arg(QStringLiteral("Periode"), DateToStr(valg.Fra), DateToStr(valg.Til));
    const char* const titler[kkkAntal] = {"Dato",  "Bilag",  "Tekst", "Bruttobeløb", "Moms",
                                          "Debet", "Kredit", "Saldo", "Nr.",         "Sag"};
    QString titelfelter[kkkAntal];
    for (int i = 0; i < kkkAntal; ++i)
        titelfelter[i] = TilpasTekst(QString::fromUtf8(titler[i]), b[size_t(i)], 2, {}, u' ');
    const QString titellinje = kontokortSaml(b, titelfelter);

    std::vector<TKontokortUdskriftKort> serie;
    for (const TKontoplanRaekke& r : kontoplan.raekker()) {
        const int type = KontotypeIndeks(r.sub[kkType]);
        if (type != 0 && type != 1) continue;
        bool ok = false;
        const qint64 konto = r.caption.trimmed().toLongLong(&ok);
        if (!ok || konto < valg.FraKonto || konto > valg.TilKonto) continue;
        const QString afdeling = r.sub[kkAfdeling].trimmed();
        if (!valg.Afdeling.isEmpty() && afdeling != valg.Afdeling) continue;

        TKontokortUdskriftKort kort;
        kort.Konto = konto;
        TPosteringsListe poster;
        qint64 debet = 0, kredit = 0;
        TPosteringsFilter filter;
        filter.fraDato = valg.Fra;
        filter.tilDato = valg.Til;
        LaesPosteringsfil(PosteringsfilNavn(konto, valg.Mappe), poster, filter, debet, kredit);
        std::stable_sort(poster.begin(), poster.end(), [](const TPostering& a, const TPostering& b2) {
            return a.Dato != b2.Dato ? a.Dato < b2.Dato : a.Nr < b2.Nr;
        });
        kort.Bevaegelser = static_cast<int>(poster.size());
        if (kort.Bevaegelser == 0 && !valg.Tomme) continue;

        const bool top = serie.empty() || valg.NySide;
        if (top) {
            kort.Hoved << Streg(TegnStreg, W) << Rapporttitel(valg.Regnskabsnavn, W, valg.Nu)
                       << TilpasTekst(QStringLiteral("KONTOKORT"), W, 2, {}, u' ') << QString();
        }
        const QString navn = r.sub[kkNavn].trimmed();
        const QString kontolinje =
            QStringLiteral("%1: %2 %3%4")
                .arg(QStringLiteral("Konto"))
                .arg(konto)
                .arg(navn, afdeling.isEmpty() ? QString() : QStringLiteral(", afd.: %1").arg(afdeling));
        kort.Hoved << VenstreHoejreTekst(kontolinje, top ? periode : QString(), W) << Streg(TegnStreg, W)
                   << titellinje << Streg(TegnStreg, W);

        __int128 saldo = 0;
        if (valg.Start < valg.Fra) {
            KontokortRaekke aabning;
            aabning.Dato = valg.Fra;
            aabning.Tekst = QStringLiteral("%1 %2 %3").arg(QStringLiteral("Saldo"), QStringLiteral("pr."),
                                                          DateToStr(valg.Fra));
            aabning.Beloeb = KontoSaldo(valg.Mappe, konto, valg.Fra - 1);
            saldo = aabning.Beloeb;
            kort.Linjer << kontokortLinje(b, aabning, saldo);
        }
        for (const TPostering& p : poster) {
            KontokortRaekke rk{p.Dato, p.Bilagsnr, p.tekst(), p.Beloeb, p.Moms, p.Nr, p.Sag};
            saldo += p.Beloeb;
            kort.Linjer << kontokortLinje(b, rk, saldo);
        }
        kort.Linjer << Streg(TegnStreg, W);
        serie.push_back(std::move(kort));
    }
    return serie;
}

TUdskrift SamletKontokortUdskrift(const std::vector<TKontokortUdskriftKort>& kort, bool sideskift, int venstremargin) {
    TUdskrift u;
    u.Venstremargin = venstremargin;
    for (size_t i = 0; i < kort.size(); ++i) {
        u.Linjer << kort[i].Hoved << kort[i].Linjer;
        if (!sideskift)
            u.Linjer << QString();
        else if (i + 1 < kort.size())
            u.Linjer << QStringLiteral("[Manuelt sideskift]");
    }
    return u;
}

QString KontokortJobtitel(const TKontokortSerieValg& valg) {
    return QStringLiteral("%1, %2 %3 - %4")
        .arg(valg.Regnskabsnavn, QStringLiteral("KONTOKORT"), DateToStr(valg.Fra), DateToStr(valg.Til));
}

QString KontokortSerieFilnavn(const TKontokortSerieValg& valg) {
    return QStringLiteral("%1 %2-%3%4")
        .arg(QStringLiteral("Konto"))
        .arg(valg.FraKonto)
        .arg(valg.TilKonto)
        .arg(valg.Afdeling.isEmpty() ? QString()
                                     : QStringLiteral(", %1: %2").arg(QStringLiteral("afd."), valg.Afdeling));
}

} // namespace kvist
