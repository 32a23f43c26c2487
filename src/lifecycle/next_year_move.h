#pragma once

#include <QString>
#include <vector>

#include "cards_items/stock_engine.h"
#include "foundation/document_lists.h"

namespace kvist {

class BeskedSvarer;
class TRegnskab;

// Moving one document of the open year into its linked next year ("Flyt til nyt regnskab" of the
// documents page).

// What moving a document changed of the open year's lists besides its documents: the items (their
// reserved quantities) and the activities, for the caller to have written.
struct TFlytningAendrede {
    bool Varer = false;
    bool Aktiviteter = false;
};

// Carries the open year's document with this id alone into the linked year in nyMappe
// (FlytBilagTilNytAar): purchase files for document types 2 and 3, sales files for the others;
// the document is looked up in the set's list of that kind (its file when the list was not
// loaded). A posted document (it has an invoice number) is refused with "Du kan ikke flytte et
// bilag, der er bogført!"; an unposted one is merged into the linked year's files as the closing
// of a year carries it (its id already there with another recipient, amount or number: the
// document message). Then the document leaves this year: its header, its line entry and its text
// entry, and then what hangs on it as when it is deleted: the reservation of its lines is taken back
// from this year's items in memory (lager; the linked year's items carry it already) and the
// activities its lines name are released (aendrede says which lists changed). Every file of both
// years is written under the linked year's marker and put back when a later one fails. False when
// it was refused or failed (reported through svarer); the set's lists, its text store and both
// years' files then are as before.
bool FlytBilagTilNytAar(TRegnskab& regnskab, const QString& nyMappe, qint32 id, quint8 type,
                        const TLagerKontekst& lager, BeskedSvarer& svarer, TFlytningAendrede* aendrede = nullptr);

// The command on the documents page (FlytMarkeretBilagTilNytAar), given the headers of the rows
// selected there: exactly one is required. Asks "Bilag flyttes til det nye regnskabsår, ønsker du
// at fortsætte?"; the linked year (by "NyOpretDato" in dataMappe) must exist and be had alone (its
// files and its set lock), then FlytBilagTilNytAar. Its failure, and a missing linked year, give
// "Det lykkedes ikke for Kvistborg, at flytte bilaget til nyt regnskabsår.". True when the
// document was moved; the page then keeps a single selection and fills its list again.
bool FlytMarkeretBilagTilNytAar(TRegnskab& regnskab, const QString& dataMappe, const TFakturaListe& markerede,
                                const TLagerKontekst& lager, BeskedSvarer& svarer,
                                TFlytningAendrede* aendrede = nullptr);

} // namespace kvist
