/*
 * Picks activity lines by plain tests on their fields and hands them on untouched, and works out
 * how long activities last from their start and end. Nothing is kept between calls, so the result
 * depends on the arguments alone.
 */
#include "cases_calendar/activity_picker.h"

#include <cmath>

#include "cases_calendar/activity_list.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"

namespace kvist {

QStringList AktiviteterTilListe(const QStringList& alle, const QString& debitor, const QString& sag,
                                const QString& type, AktivitetFakturastatus status) {
    QStringList ud;
    for (const QString& linje : alle) {
        // A field the line lacks reads as empty here, so a short line fails a filter that is set.
        const QStringList f = LeesKommatekst(linje);
        if (!debitor.isEmpty() && f.value(akDebitor) != debitor) continue;
        if (!sag.isEmpty() && f.value(akSag) != sag) continue;
        if (!type.isEmpty() && f.value(akType) != type) continue;
        const bool fakturerbar = HarAktivitetFlag(linje, akfFakturerbar);
        const bool overfoert = HarAktivitetFlag(linje, akfOverfoert);
        const bool udfoert = f.value(akStatus) == QString::number(AktivitetUdfoert);
        bool med = true;
        // A billable activity that is done but not transferred passes under Alle, Fakturerbare and
        // UdfoertIkkeOverfoert.
        switch (status) {
        case AktivitetFakturastatus::Alle:
            break;
        case AktivitetFakturastatus::Fakturerbare:
            med = fakturerbar;
            break;
        case AktivitetFakturastatus::UdfoertOgOverfoert:
            med = fakturerbar && overfoert && udfoert;
            break;
        case AktivitetFakturastatus::IkkeUdfoertIkkeOverfoert:
            med = fakturerbar && !overfoert && !udfoert;
            break;
        case AktivitetFakturastatus::UdfoertIkkeOverfoert:
            med = fakturerbar && !overfoert && udfoert;
            break;
        case AktivitetFakturastatus::IkkeFakturerbare:
            med = !fakturerbar;
            break;
        }
        if (med) ud << linje;
    }
    return ud;
}

double AktivitetTimer(const QString& linje) {
    double start = 0, slut = 0;
    // An unreadable start or end counts as 0 hours, so a sum goes on past it.
    if (!TryStrToFloat(HentFelt(linje, akStart), start) || !TryStrToFloat(HentFelt(linje, akSlut), slut)) return 0;
    // The times count in days: 0.375 to 0.5 gives 0.125 x 24 = 3 hours.
    return 24.0 * std::fabs(slut - start);
}

double AktivitetTimer(const QStringList& linjer) {
    double t = 0;
    for (const QString& l : linjer)
        t += AktivitetTimer(l);
    return t;
}

QString AktivitetTidTekst(double timer) {
    // Rounding keeps a product just under a whole second from losing it.
    return FormatSeconds(std::llround(timer * 3600.0), false);
}

} // namespace kvist
