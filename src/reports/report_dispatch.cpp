#include "reports/report_dispatch.h"

#include <cmath>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "ledger/vat_periods.h"

namespace kvist {

namespace {

double dispatchFoersteIMaaned(double dato) {
    int a = 0, m = 0, d = 0;
    DecodeDate(dato, a, m, d);
    return EncodeDate(a, m, 1);
}

double dispatchSidsteIMaaned(double foerste) {
    int a = 0, m = 0, d = 0;
    DecodeDate(foerste, a, m, d);
    return EncodeDate(a, m, DaysInMonth(a, m));
}

} // namespace

void StandardRapportperiode(double start, const QString& sidsteDato, double idag, double& fra, double& til) {
    idag = std::floor(idag);
    if (idag >= std::floor(start)) {
        // The date as the set's properties show it: a stored day count above 0, else today.
        const double sidste = DagstalTilDato(sidsteDato);
        fra = dispatchFoersteIMaaned(sidste > 0 ? sidste : idag);
    } else {
        fra = dispatchFoersteIMaaned(start);
    }
    til = dispatchSidsteIMaaned(fra);
}

void EUListePeriode(double idag, double slut, double& fra, double& til) {
    const int kvartal = (MonthOf(idag) + 2) / 3;
    const int m = 3 * kvartal - 2;
    int aar = YearOf(slut);
    // The quarter of the end date's year, or of the year before when it would begin after the end.
    if (EncodeDate(aar, m, 1) > std::floor(slut)) --aar;
    fra = EncodeDate(aar, m, 1);
    til = EncodeDate(aar, m + 2, DaysInMonth(aar, m + 2));
}

int MomsrapportPeriode(int art, int momsperiode, double slut, double idag, double& fra, double& til) {
    idag = std::floor(idag);
    double dato = idag;
    if (idag > std::floor(slut)) {
        dato = std::floor(slut);
    } else if (art == 29) {
        double f = idag, t = idag;
        MomsperiodeGraenser(f, t, momsperiode, idag);
        dato = f - 1;
    }
    fra = dato;
    til = dato;
    MomsperiodeGraenser(fra, til, momsperiode, dato);
    // The report window knows the VAT return as 28 only (its widths and its period panel).
    return art == 29 ? 28 : art;
}

QStringList SagsboksLinjer(const QStringList& sager) {
    QStringList ud;
    ud.reserve(sager.size());
    for (const QString& linje : sager) ud << HentFelt(linje, 0) + QStringLiteral(" - ") + HentFelt(linje, 1);
    return ud;
}

int VaresalgAntal(int valgte, int viste) {
    return valgte > 1 ? valgte : viste;
}

QStringList SaldolisteKort(bool kartotekssiden, const QStringList& markerede, const QStringList& viste,
                           const QStringList& alle) {
    if (!kartotekssiden) return alle;
    return markerede.size() > 1 ? markerede : viste;
}

} // namespace kvist
