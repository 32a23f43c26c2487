#include "ledger/imbalance.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "ledger/balances.h"
#include "ledger/chart.h"
#include "ledger/chart_fields.h"
#include "ledger/posting_record.h"
#include "ledger/posting_files.h"
#include "ledger/control_file_write.h"
#include "ledger/posting_count.h"
#include "sets/set_files.h"
#include "sets/sets_texts.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace kvist {

namespace {

constexpr qint64 HoejesteUdligningskonto = 99998;
// Above this much either way (100,00 kroner) the report advises the auditor.
constexpr qint64 RevisorGraense = 10000;

// Calls fn(Dato, Beloeb) for every posting on a Drift or Status account of the folder's chart.
template <typename Fn> void hverPostering(const QString& mappe, Fn&& fn) {
    TKontoArray tabel;
    IndlaesKontoArray(mappe, QString(), tabel);
    for (const TKontoRaekke& raekke : tabel) {
        if (raekke[kaSumFra] != -1) continue;
        GennemloebPosteringsfil(PosteringsfilNavn(raekke[kaKonto], mappe), [&](const char* post) {
            const TPostering p = TPostering::laes(post);
            fn(p.Dato, p.Beloeb);
            return true;
        });
    }
}

// The sums of the postings of every day from the first to the last day, by day, in one pass.
std::map<qint64, qint64> dagsSummer(const QString& mappe, double fraDag, double tilDag) {
    std::map<qint64, qint64> summer;
    hverPostering(mappe, [&](double dato, qint64 beloeb) {
        if (dato >= fraDag && dato < tilDag + 1) summer[static_cast<qint64>(std::floor(dato))] += beloeb;
    });
    return summer;
}

double periodeDag(const QString& mappe, const QString& noegle) {
    double dag = 0;
    if (!TryStrToFloat(LaesRegnskabVaerdiIMappe(mappe, noegle), dag)) dag = Today();
    return std::floor(dag);
}

bool erDriftEllerStatus(const QStringList& felter) {
    if (felter.size() <= 2) return false;
    const quint8 type = KontotypeIndeks(felter.at(kfType));
    return type == 0 || type == 1;
}

} // namespace

qint64 SumPosteringer(const QString& mappe, double fraDag, double tilDag) {
    qint64 sum = 0;
    hverPostering(AddBackslash(mappe), [&](double dato, qint64 beloeb) {
        if (dato >= fraDag && dato < tilDag + 1) sum += beloeb;
    });
    return sum;
}

qint64 BeregnUbalance(const QString& mappe) {
    const QString m = AddBackslash(mappe);
    const QString fil = KontoplanFil(m);
    if (!QFileInfo::exists(fil)) return -1;
    qint64 saldi = 0;
    for (const QString& linje : LaesKontoplanLinjer(fil)) {
        const QStringList felter = KontoplanFelter(linje);
        if (!erDriftEllerStatus(felter)) continue;
        saldi += StripToInt64(felter.value(kfSaldo));
    }
    if (saldi == 0) return 0;
    return SumPosteringer(m, UbalanceFoersteDag, UbalanceSidsteDag);
}

bool FindOgRetUbalance(const QString& mappe, const QString& adgangskode, QString& rapport,
                       BeskedSvarer& svarer, const UbalanceFremdriftFn& fremdrift) {
    const QString m = AddBackslash(mappe);
    const QString produkt = txt::Produktnavn();

    // 1. Nothing to repair.
    const qint64 total = SumPosteringer(m, UbalanceFoersteDag, UbalanceSidsteDag);
    if (total == 0) {
        rapport = txt::Udfyld(txt::FandtIngenUbalancer(), {produkt});
        return false;
    }

    // 2. Only an imbalance that lies wholly inside the period can be posted in it. A period whose
    // first day lies after its last sums to 0 here and so is never walked.
    const double foerste = periodeDag(m, txt::Start());
    const double sidste = periodeDag(m, txt::Slut());
    const QString kanIkke = txt::Udfyld(txt::KanIkkeReparereUbalancen(), {produkt}) + QStringLiteral("\r\n") +
                            txt::GendanFraSikkerhedskopi();
    if (foerste > sidste || SumPosteringer(m, foerste, sidste) != total) {
        rapport = kanIkke;
        return false;
    }

    // 3. The repair account: the highest number from 99998 down that the chart does not use.
    const QString kontoplanFil = KontoplanFil(m);
    QStringList linjer = LaesKontoplanLinjer(kontoplanFil);
    std::set<qint64> brugte;
    for (const QString& linje : linjer) {
        qint64 nr = 0;
        if (TryStrToInt64(KontoplanFelter(linje).value(kfNr), nr)) brugte.insert(nr);
    }
    qint64 konto = HoejesteUdligningskonto;
    while (konto > 0 && brugte.count(konto))
        --konto;
    if (konto <= 0) {
        rapport = txt::IngenLedigKonto() + QStringLiteral("\r\n") + kanIkke;
        return false;
    }
    linjer << KontoplanLinje({QString::number(konto), txt::Balanceudligning(), txt::Status(), QString(),
                              QString(), QString(), QString(), FormatAmount(total), QString(),
                              QStringLiteral("0"), QStringLiteral("0")});
    std::stable_sort(linjer.begin(), linjer.end(), [](const QString& a, const QString& b) {
        return CompareNumberText(KontoplanFelter(a).value(kfNr), KontoplanFelter(b).value(kfNr)) < 0;
    });
    SkrivKontoplanLinjer(kontoplanFil, linjer);

    // 4. and 5. The day walk: one posting per day whose postings do not sum to 0, the last day of
    // the period taking whatever is left, until the postings made equal the imbalance.
    qint64 antalPoster = HentAntalPoster(m);
    const std::map<qint64, qint64> summer = dagsSummer(m, foerste, sidste);
    UbalanceFremdrift status;
    status.maks = static_cast<int>(std::min<double>(sidste - foerste, 1e9));
    status.naesteDag = foerste;
    if (fremdrift) fremdrift(status);

    qint64 udlignet = 0;
    int rettelser = 0;
    QString dagLinjer;
    QString skrivefejl;
    auto naeste = summer.begin();
    for (double dag = foerste; udlignet != total && dag <= sidste;) {
        qint64 dagsSum = 0;
        auto it = summer.find(static_cast<qint64>(dag));
        if (it != summer.end()) dagsSum = it->second;
        if (dag == sidste) dagsSum = total - udlignet;
        if (dagsSum != 0) {
            TPostering p;
            p.Dato = dag;
            p.setTekst(txt::Udfyld(txt::UbalancePostTekst(),
                                   {txt::Balanceudligning(), QString::number(rettelser + 1)}));
            p.Konto = static_cast<qint32>(konto);
            p.Beloeb = -dagsSum;
            p.Nr = static_cast<quint32>(antalPoster + 1);
            if (!TilfoejPostering(p, m, svarer, &skrivefejl)) break;
            ++rettelser;
            ++antalPoster;
            udlignet += dagsSum;
            dagLinjer += txt::Udfyld(txt::UbalanceLinje(), {DateToStr(dag), FormatAmount(dagsSum)});
        }
        // Days whose postings sum to 0 have nothing to post: go straight to the next day that has
        // a sum, or to the period's last day.
        while (naeste != summer.end() && naeste->first <= static_cast<qint64>(dag))
            ++naeste;
        const double ny = (naeste != summer.end() && naeste->first < sidste) ? double(naeste->first) : sidste;
        status.trin = static_cast<int>(std::min<double>(ny - foerste, status.maks));
        status.naesteDag = ny;
        status.rettelser = rettelser;
        if (fremdrift) fremdrift(status);
        if (dag >= sidste) break;
        dag = ny;
    }
    status.trin = status.maks;
    status.faerdig = true;
    if (fremdrift) fremdrift(status);

    // 6. and 7. The set's count, the moment of the repair, the chart's balances and the control file.
    SkrivStatusVaerdiIMappe(m, txt::AntalPoster(), QString::number(antalPoster));
    const QString tidligere = LaesStatusVaerdiIMappe(m, txt::Balanceudligning());
    SkrivStatusVaerdiIMappe(m, txt::Balanceudligning(),
                            tidligere + u'"' + FloatToStr(Now()) + QStringLiteral("\","));
    OpdaterKontoplanSaldi(m, sidste);
    SkrivKontrolfil(m, adgangskode);
    if (!skrivefejl.isEmpty()) throw FileError(skrivefejl);

    // 8. The report.
    rapport = txt::Udfyld(txt::FandtUbalancer(),
                          {produkt, QString::number(rettelser), dagLinjer, QString::number(konto)});
    if (total > RevisorGraense || total < -RevisorGraense || rettelser > 1)
        rapport += QStringLiteral("\r\n\r\n") + txt::AnbefalRevisor();
    return rettelser > 0;
}

} // namespace kvist
