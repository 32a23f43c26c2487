#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace kvist {

// The checks of the settings dialog's OK, on the values as typed. The dialog shows the faults and
// focuses the field of the first.

enum class IndstillingFelt { Basisvaluta, Datamappe };

struct IndstillingFejl {
    IndstillingFelt felt;
    QString titel;
    QString besked;
    // The dialog stays open. Otherwise the field gets back the value in force and OK goes on.
    bool holderAaben = true;
};

struct IndstillingsTjekValg {
    QString basisvaluta;
    QString datamappeIBrug; // the data folder the program uses now
    QString datamappe;      // the data folder chosen in the dialog
    bool flytData = true;   // "Flyt data til den angivne mappe"
};

// The faults of the values, in the order they are told; empty when OK may go on.
std::vector<IndstillingFejl> TjekIndstillinger(const IndstillingsTjekValg& v);

// The data folder chosen (by the folder button or on OK): the data can be moved only into a
// folder that is missing or empty.
std::optional<IndstillingFejl> TjekDatamappe(const QString& mappe, bool flytData);

// "Du har valgt at Kvistborg's data skal flyttes til mappen <mappe>."
QString FlytDataTekst(const QString& mappe);

} // namespace kvist
