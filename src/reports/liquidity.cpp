/*
 * Sorts open sales and purchase documents into weeks by due date and lays the result out as a grid
 * of texts. Likviditetsprognose runs FordelFakturaerPaaUger once for sales and once for purchases
 * with the same day nu, so the two week lists line up by index. It then adds the account balances
 * and two summary rows, summing in whole øre and formatting each figure only as it enters a row.
 */
#include "reports/liquidity.h"

#include <QDate>
#include <cmath>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/texts.h"
#include "reports/report_texts.h"

namespace kvist {

namespace {

constexpr int kUger = 8;
constexpr double kDageFraNu = 60;
constexpr quint8 kSalgskreditnota = 1;
constexpr quint8 kKoebskreditnota = 3;
constexpr quint8 kTilbud = 12;

} // namespace

// The time of day is floored away, so any moment of a day gives that day's week. A non-finite or
// invalid day gives 0, which is no real week number.
int UgeNummer(double dato) {
    if (!std::isfinite(dato)) return 0;
    const QDate d = SerialToQDate(std::floor(dato));
    return d.isValid() ? d.weekNumber() : 0;
}

bool ErSkudaar(int aar) {
    return (aar % 4 == 0 && aar % 100 != 0) || aar % 400 == 0;
}

void FordelFakturaerPaaUger(std::vector<TUgespand>& uger, const TFakturaListe& bilag, double nu,
                            const QString& basisvaluta) {
    if (uger.empty()) {
        // UgeNummer never returns -1, so the first day opens a week. 56 days are enough: the
        // eighth week begins at k = 49 from a Monday and at k = 43 from a Sunday.
        int forrige = -1;
        for (int k = 0; int(uger.size()) < kUger && k < 8 * 7; ++k) {
            const int uge = UgeNummer(nu + k);
            if (uge != forrige) uger.push_back({uge, 0});
            forrige = uge;
        }
    }
    for (const TFakturaRec& f : bilag) {
        if (f.Fakturanr == 0 || f.Saldo == 0 || f.Type == kTilbud) continue;
        // Week numbers carry no year, so this window keeps a due date a year away out of the week
        // with the same number. A date inside the window can still match no week and then adds
        // nothing.
        if (!std::isfinite(f.Forfald) || std::fabs(f.Forfald - nu) > kDageFraNu) continue;
        qint64 beloeb = f.Saldo;
        // A document without a currency code is in the base currency.
        if (!f.Valuta.isEmpty() && f.Valuta != basisvaluta) {
            // A balance of 10000 at rate 745.5 gives 10000 * 745.5 / 100 = 74550.
            const long double omregnet = static_cast<long double>(f.Saldo) * f.Kurs / 100;
            if (!std::isfinite(static_cast<double>(omregnet))) continue;
            beloeb = RoundHalfAway(omregnet);
        }
        if (f.Type == kSalgskreditnota || f.Type == kKoebskreditnota) beloeb = -beloeb;
        const int uge = UgeNummer(f.Forfald);
        for (TUgespand& u : uger) {
            if (u.uge == uge) {
                u.beloeb += beloeb;
                break;
            }
        }
    }
}

QList<QStringList> Likviditetsprognose(const TFakturaListe& salg, const TFakturaListe& koeb,
                                       const std::vector<TLikviditetskonto>& konti, double nu,
                                       const QString& basisvaluta) {
    std::vector<TUgespand> salgUger, koebUger;
    FordelFakturaerPaaUger(salgUger, salg, nu, basisvaluta);
    FordelFakturaerPaaUger(koebUger, koeb, nu, basisvaluta);
    const int n = int(salgUger.size());

    QStringList titler{txt::Uge()};
    QStringList salgRaekke{txt::Salgsfaktura()};
    QStringList koebRaekke{txt::Koebsfaktura()};
    std::vector<qint64> total(size_t(n), 0);
    std::vector<qint64> dokumenter(size_t(n), 0);
    for (int k = 0; k < n; ++k) {
        const qint64 ud = k < int(koebUger.size()) ? -koebUger[size_t(k)].beloeb : 0;
        titler << QString::number(salgUger[size_t(k)].uge);
        salgRaekke << FormatAmount(salgUger[size_t(k)].beloeb);
        koebRaekke << FormatAmount(ud);
        dokumenter[size_t(k)] = salgUger[size_t(k)].beloeb + ud;
        total[size_t(k)] = dokumenter[size_t(k)];
    }
    QList<QStringList> raekker{titler, salgRaekke, koebRaekke};
    for (const TLikviditetskonto& konto : konti) {
        QStringList r{konto.navn};
        for (int k = 0; k < n; ++k) {
            r << FormatAmount(konto.saldo);
            total[size_t(k)] += konto.saldo;
        }
        raekker << r;
    }
    QStringList totalRaekke{txt::Total()};
    QStringList akkumuleret{txt::Akkumuleret()};
    // With documents 100, 50 and -30 and a balance of 1000, the totals are 1100, 1050 and 970,
    // while the accumulation runs 1100, 1150, 1120.
    qint64 akk = 0;
    for (int k = 0; k < n; ++k) {
        totalRaekke << FormatAmount(total[size_t(k)]);
        // The balances count once, in the first week.
        akk = k == 0 ? total[0] : akk + dokumenter[size_t(k)];
        akkumuleret << FormatAmount(akk);
    }
    raekker << totalRaekke << akkumuleret;
    return raekker;
}

QStringList GitterEksportlinjer(const QList<QStringList>& raekker) {
    QStringList linjer;
    for (const QStringList& r : raekker)
        linjer << SkrivKommatekst(r);
    return linjer;
}

} // namespace kvist
