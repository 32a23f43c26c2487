#pragma once

#include <QIcon>

#include "cases_calendar/activity_list.h"

namespace kvist {

// The small pictures of the cases and activities pages' trees, of the activity editor's states and
// of the editors' item, customer and case buttons, drawn by the program. An activity done is the same tick wherever it is shown.
enum class TSagsbillede {
    Sager,                    // the cases tree's root
    Sagsgruppe,               // a case group
    Soegeresultat,            // a tree's search result
    Aktiviteter,              // the activities tree's root
    Aktivitetstype,           // a type of activity
    Fakturerbare,             // activities to invoice
    IkkeUdfoertIkkeOverfoert, // to invoice, neither done nor carried to an order
    UdfoertIkkeOverfoert,     // to invoice, done, not yet carried to an order
    IkkeFakturerbare,         // activities not to invoice
    Ubehandlet,               // the five states of an activity
    UnderUdfoerelse,
    Udsat,
    VenterPaaAndre,
    Udfoert,
    Vare,                     // an item, on the activity editor's item button
    Debitor,                  // a customer's card, on the editors' customer buttons
};

QIcon Sagsbillede(TSagsbillede billede);

// The picture of a node of the activities tree.
QIcon AktivitetKnudebillede(AktivitetKnude knude);

// The picture of an activity's state (0 "Ubehandlet" to 4 "Udført"); none for another number.
QIcon AktivitetStatusbillede(int status);

} // namespace kvist
