#include "reports/report_dispatch.h"

#include <cmath>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "ledger/vat_periods.h"
#include "reports/report_dispatch_texts.h"
#include "reports/vat_return_texts.h"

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

// The title of the results and balance kinds without a case.
QString dispatchBalanceTitel(int art) {
    switch (art) {
    case 5:
        return txt::TitelResultat();
    case 6:
        return txt::TitelBalance();
    case 7:
        return txt::TitelResultatOgBalanceMedBudget();
    case 8:
        return txt::TitelResultatMedBudget();
    case 9:
        return txt::TitelBalanceMedBudget();
    default:
        return txt::TitelResultatOgBalance();
    }
}

// With a case the title is "<case name> - <part>".
QString dispatchSagsdel(int art) {
    if (art == 5 || art == 8) return txt::TitelResultat();
    if (art == 6 || art == 9) return txt::TitelBalance();
    return txt::TitelResultatOgBalance();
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

TRapportStart RapportStart(int art, int sagsnr, const TRapportStartKilde& k) {
    TRapportStart s;
    s.Art = art;
    s.VisTomme = k.VisTomme;
    const bool balance = art >= 4 && art <= 9;
    if (balance) {
        s.SagBoks = SagsboksLinjer(k.Sager);
        if (sagsnr != -1) {
            for (int i = 0; i < k.Sager.size(); ++i) {
                if (HentFelt(k.Sager[i], 0).trimmed() != QString::number(sagsnr)) continue;
                s.SagIndeks = i + 1;
                s.Titel = HentFelt(k.Sager[i], 1) + QStringLiteral(" - ") + dispatchSagsdel(art);
                break;
            }
        }
        if (s.SagIndeks > 0) s.VisTomme = k.SagVisTomme;
    }
    switch (art) {
    case 2:
    case 3:
        s.Titel = art == 2 ? txt::TitelDebitorlisteAldersfordelt() : txt::TitelKreditorlisteAldersfordelt();
        s.Vinduestitel = s.Titel;
        s.Dato = std::floor(k.Idag);
        s.Interval = art == 2 ? k.AldersIntervalDeb : k.AldersIntervalKred;
        s.Akkumuleret = art == 2 ? k.AkkumuleretDeb : k.AkkumuleretKred;
        break;
    case 4:
    case 5:
    case 6:
        if (s.SagIndeks > 0) {
            // A case covers the whole accounting period.
            s.Fra = k.Start;
            s.Til = k.Slut;
        } else {
            s.Titel = dispatchBalanceTitel(art);
            StandardRapportperiode(k.Start, k.SidsteDato, k.Idag, s.Fra, s.Til);
        }
        break;
    case 7:
    case 8:
    case 9:
        StandardRapportperiode(k.Start, k.SidsteDato, k.Idag, s.Fra, s.Til);
        if (s.SagIndeks == 0) s.Titel = dispatchBalanceTitel(art);
        break;
    case 13:
        s.Titel = txt::TitelEUSalgUdenMoms();
        EUListePeriode(k.Idag, k.Slut, s.Fra, s.Til);
        s.ValgIndeks = k.MomsnrFelt >= 0 && k.MomsnrFelt < 6 ? k.MomsnrFelt : 0;
        break;
    case 26:
        s.Titel = txt::TitelLagerregulering();
        s.Vinduestitel = s.Titel;
        break;
    case 31:
        s.Titel = txt::TitelPrisjustering();
        s.Vinduestitel = s.Titel;
        break;
    case 27:
        s.Titel = txt::TitelLagervaerdi();
        s.Vinduestitel = s.Titel;
        break;
    case 28:
    case 29:
    case 30:
        s.Art = MomsrapportPeriode(art, k.Momsperiode, k.Slut, k.Idag, s.Fra, s.Til);
        s.Titel = art == 30 ? txt::Momsspecifikation() : txt::Momsangivelse();
        break;
    case 34:
        s.Titel = txt::TitelSaldoliste();
        s.Vinduestitel = s.Titel;
        s.Dato = std::floor(k.Idag);
        break;
    case 37:
        s.Titel = txt::TitelVaresalg();
        StandardRapportperiode(k.Start, k.SidsteDato, k.Idag, s.Fra, s.Til);
        break;
    case 40:
        s.Titel = txt::Aarsregnskab();
        s.Vinduestitel = s.Titel;
        break;
    default:
        break;
    }
    return s;
}

} // namespace kvist
