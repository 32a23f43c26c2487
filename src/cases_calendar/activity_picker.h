#pragma once

#include <QString>
#include <QStringList>

// What the activity list dialog shows: the activities of one customer or case, of one type and
// one invoicing state, and the time they add up to.

namespace kvist {

// The invoicing states of the dialog's state box, in its order after the empty entry.
enum class AktivitetFakturastatus : int {
    Alle = 0,
    Fakturerbare = 1,
    UdfoertOgOverfoert = 2,
    IkkeUdfoertIkkeOverfoert = 3,
    UdfoertIkkeOverfoert = 4,
    IkkeFakturerbare = 5,
};

// The lines of alle, in their order, that belong to the customer and the case (an empty filter
// takes all; the numbers are compared as texts), are of the type (empty: any) and in the state.
QStringList AktiviteterTilListe(const QStringList& alle, const QString& debitor, const QString& sag,
                                const QString& type, AktivitetFakturastatus status);

// The hours an activity lasts: 24 times the distance between its start and its end, whichever
// comes first.
double AktivitetTimer(const QString& linje);
double AktivitetTimer(const QStringList& linjer);

// Hours as the dialog shows them: hours and minutes, rounded to whole seconds ("03:30").
QString AktivitetTidTekst(double timer);

} // namespace kvist
