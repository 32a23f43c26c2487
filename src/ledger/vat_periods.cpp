/*
 * Works out where a set stands in its VAT periods: the period around a day, the day its settlement
 * falls due, and whether the VAT accounts have been emptied and the settlement account cleared.
 * BeregnMomsstatus joins these into one status for display, and its early returns leave later
 * fields at their defaults. Dates are day serials cut to whole days before they are compared.
 * Balances come through a lookup the caller supplies, and nothing is stored between calls.
 */
#include "ledger/vat_periods.h"

#include <algorithm>
#include <cmath>

#include "foundation/amounts.h"
#include "foundation/calendar.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/tables.h"
#include "ledger/vat_texts.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

// Drops the time of day, so a moment late on a period's last day still belongs to that period.
double periodeDag(double d) {
    return std::floor(d);
}

// Qt counts weekdays from Monday as 1, so 6 and 7 are Saturday and Sunday.
bool erWeekend(double d) {
    const int ugedag = SerialToQDate(d).dayOfWeek();
    return ugedag == 6 || ugedag == 7;
}

} // namespace

// Kind 0 is a month, 1 a quarter and 2 a half year; for another kind fra and til keep the values
// they came with.
void MomsperiodeGraenser(double& fra, double& til, int art, double dato) {
    const double d = periodeDag(dato);
    const int aar = YearOf(d);
    switch (art) {
    case 0:
        fra = FirstDayOfMonth(d);
        til = LastDayOfMonth(d);
        break;
    case 1:
        fra = FirstDayOfQuarter(QuarterOf(d), aar);
        til = LastDayOfQuarter(QuarterOf(d), aar);
        break;
    case 2:
        fra = FirstDayOfHalfYear(HalfYearOf(d), aar);
        til = LastDayOfHalfYear(HalfYearOf(d), aar);
        break;
    default:
        break;
    }
}

void MomsperiodeNavn(int art, QString& navn, double dato) {
    const double d = periodeDag(dato);
    switch (art) {
    case 0:
        navn = MaanedsNavne().value(MonthOf(d) - 1);
        break;
    case 1:
        navn = txt::Udfyld(txt::PeriodeNummerMoenster(), {QString::number(QuarterOf(d)), txt::Kvartal()});
        break;
    case 2:
        navn = txt::Udfyld(txt::PeriodeNummerMoenster(), {QString::number(HalfYearOf(d)), txt::Halvaar()});
        break;
    default:
        break;
    }
}

double MomsAfregningsdato(int art, double periodeSlut) {
    const double e = periodeDag(periodeSlut);
    const bool juni = MonthOf(e) == 6;
    double d = 0;
    switch (art) {
    case 0:
        // A period ending 31 March gives 25 April, one ending 30 June gives 17 August.
        d = e + (juni ? 48 : 25);
        break;
    case 1:
        // e + 1 is the first day of the next month, so its length leads to that month's end and 10
        // days more: 31 March gives 10 May.
        d = juni ? e + 48 : e + DaysInMonthOf(e + 1) + 10;
        break;
    case 2:
        d = juni ? EncodeDate(YearOf(e), 9, 1) : EncodeDate(YearOf(e) + 1, 3, 1);
        break;
    default:
        return 0;
    }
    // A Saturday or Sunday moves back to the Friday before.
    while (erWeekend(d))
        d -= 1;
    return d;
}

std::vector<qint64> MomsOgAfgiftskonti(const RegnskabsEgenskaber& e) {
    std::vector<qint64> konti;
    const auto tilfoej = [&](const QString& tekst) {
        // Text that is not a number is skipped, and an account used for several codes is listed
        // once, at its first place.
        const std::optional<qint64> k = TryParseInteger(tekst);
        if (k && std::find(konti.begin(), konti.end(), *k) == konti.end()) konti.push_back(*k);
    };
    for (const MomsLinje& l : e.Moms.linjer)
        tilfoej(l.konto);
    for (const KontoPost& p : e.AfgiftKonti)
        tilfoej(p.nummer);
    return konti;
}

std::optional<qint64> GyldigMomsafregningskonto(const RegnskabsEgenskaber& e,
                                                const std::function<bool(qint64)>& erDriftStatus) {
    const std::optional<qint64> k = TryParseInteger(e.Momsafregningskonto);
    if (!k || !erDriftStatus || !erDriftStatus(*k)) return std::nullopt;
    return k;
}

bool MomskontiTomme(const std::vector<qint64>& konti, double dato, const MomsSaldoOpslag& saldo) {
    for (const qint64 k : konti) {
        // Each account is tested alone, so opposite balances cannot cancel out. A balance of
        // exactly the tolerance passes, and an empty list counts as emptied.
        const qint64 s = saldo(k, periodeDag(dato));
        if (s > MomsTolerance || s < -MomsTolerance) return false;
    }
    return true;
}

TMomsstatus BeregnMomsstatus(const TMomsstatusData& d) {
    TMomsstatus s;
    const double idag = periodeDag(d.idag);
    // No VAT, or a fiscal year that is over.
    if (d.ingenMoms || d.art < 0 || d.art > 2 || idag > periodeDag(d.slut)) {
        s.periode = QStringLiteral("-");
        s.besked = d.afsluttet ? txt::AfsluttetRegnskab() : txt::AfslutRegnskab();
        return s;
    }
    double f = 0, t = 0;
    MomsperiodeGraenser(f, t, d.art, idag);
    s.periode = QStringLiteral("%1%2%3%2 %4 %5")
                    .arg(DayOf(f))
                    .arg(DateSeparator)
                    .arg(MonthOf(f))
                    .arg(txt::Til(), DateToStr(t));
    // Must come before the balances are read, since the account is dereferenced below.
    if (!d.afregningskonto) {
        s.visToemKnap = false;
        s.besked = txt::IngenGyldigMomsafregningskonto();
        s.roed = true;
        s.visOpsaet = true;
        return s;
    }
    s.sidsteMomsperiodeSlut = f - 1;
    s.visDato = true;
    bool betalt = false;
    try {
        // The VAT accounts are read as of the previous period's last day, the settlement account
        // as of today. On 15 May with quarters these are 31 March and 15 May.
        s.afstemt = MomskontiTomme(d.konti, f - 1, d.saldo);
        if (s.afstemt) {
            const qint64 k = d.saldo(*d.afregningskonto, idag);
            betalt = k >= -MomsTolerance && k <= MomsTolerance;
        }
    } catch (const KvistError& e) {
        s.besked = e.message();
        s.roed = true;
        // The first check may have set this to true before the second lookup threw.
        s.afstemt = false;
        s.visDato = false;
        return s;
    }
    if (!s.afstemt) {
        s.besked = txt::MomskontiIkkeOpdateret();
        s.roed = true;
        s.opdaterAktiv = true;
    }
    // The next settlement date: a date in the window is kept.
    double fra = f, til = t, periodeSlut = f - 1;
    // Once paid, the window moves on a period. On 15 May with quarters it becomes July to
    // September, with a date reckoned from 30 June; unpaid, it stays April to June, reckoned from
    // 31 March.
    if (s.afstemt && betalt) {
        MomsperiodeGraenser(fra, til, d.art, t + 1);
        periodeSlut = t;
    }
    const double felt = periodeDag(d.feltDato);
    s.afregningsdato = (felt < fra || felt > til) ? MomsAfregningsdato(d.art, periodeSlut) : felt;
    if (s.afstemt) {
        if (idag > s.afregningsdato) {
            s.besked = txt::MomsafregningsdatoOverskredet();
            s.roed = true;
            s.fed = true;
        } else {
            s.besked = txt::Udfyld(txt::MomsafregningOmDage(),
                                   {QString::number(qint64(std::llround(s.afregningsdato - idag)))});
            // Red with 2, 1 or 0 days left: a date on the 10th turns red on the 8th.
            if (idag + 3 > s.afregningsdato) {
                s.roed = true;
                s.besked += QLatin1Char('!');
            }
        }
    }
    return s;
}

} // namespace kvist
