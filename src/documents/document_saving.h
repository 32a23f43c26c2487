#pragma once

// Storing one document from the editor: posted first when the user asked for it, then its header,
// lines and texts, then the stock. Stored without posting, the header, lines, texts, the items it
// reserves and the activities it holds are written under the documents' marker
// (GemBilagsaendring): nothing has changed when that cannot begin, and once begun the change is
// finished, now or by the next opening. Posted, the lines and texts written before the header are
// put back when the header or the posting fails. A posting asks all its questions before anything
// is written, so a program stopped while one is open leaves the set as it was.

#include <QString>
#include <functional>

#include "documents/document_files.h"
#include "documents/orders.h"
#include "foundation/faktura_rec.h"

namespace kvist {

class BeskedSvarer;

// One document as the editor hands it over.
struct TBilagTilGemning {
    TFakturaRec Rec;           // the header as built from the form (Id set; 0 takes the next id)
    QString Linjer;            // the lines' comma text
    TFakturaTekster Tekster;   // the 18 texts
    QString OprindeligeLinjer; // the lines as loaded, whose stock effect is taken back
    bool Eksisterende = false; // an existing document was opened
    bool Bogfoert = false;     // it was opened posted: only header and texts are stored
    bool Bogfoer = false;      // post it now (never for an offer)
    bool Konverteret = false;  // an offer turned into an order in the editor (no reservation to undo)
    QString Modregning;        // the invoice number a credit note offsets
    QString Kassekonto;        // the account of a cash sale; empty for none
    bool Stille = false;
};

// Posts a document: the posting run's refusal or failure gives false with fejl set, and then it
// has changed nothing. The header may change (number, open amount). foerSkrivning is called after
// the posting's last question, before it writes anything (BogfoerBilag); what it throws refuses. A
// posting that gives true has called it (it stores the document's lines and texts).
using TBogfoerEtBilag =
    std::function<bool(TFakturaRec& rec, const QString& linjer, const QString& modregning, const QString& kassekonto,
                       QString& fejl, const std::function<void()>& foerSkrivning)>;

// Stores the document (post when asked, then header, lines, texts, stock). g.Rec comes back as
// stored. False with fejl set when posting was refused or a file could not be written; nothing of
// the set has changed then. A store that could not be finished once its marker was written is
// stored: true, and the fault is told through svarer.
bool GemBilag(TBilagTilGemning& g, TOrdreKontekst& k, const TBogfoerEtBilag& bogfoer, BeskedSvarer& svarer,
              QString& fejl);

// The day offset of a date from a base date as a header byte (RykkerDage): 0 for no date, the
// rounded difference otherwise, at least 1 (0 means "not done"), at most 255.
quint8 DageFraBasis(double dato, double basis);

} // namespace kvist

namespace kvist {

// The rows of the editor's lines grid, each the 19 fields of a line.
using TLinjeRaekker = QList<QStringList>;

// Puts an item into row r (IndsaetVare): its number, text, account, unit, price and cost (in the
// document's currency valuta), the marker "V" + the bill usage digit (blank for 0) + blank, and
// the owner ejer. A bill of materials with usage 2, 3 or 4 adds one row per component below r,
// each owned by the item (usage 2 without prices, account or cost, so they are not computed;
// usage 3 takes price and account off r). besoegt
// holds ",nr," of the items above on this path: an item met again is not expanded. Every priced row
// is computed for dato. Gives the number of rows added below r. mangler gets the numbers of
// components that are no item. rabat (the card's standard discount) goes into the discount of
// every priced row but that of a usage-3 parent, unless the row has one or the item gives none.
//
// The item's volume, weight and location go into the row, an empty quantity becomes 1, and the
// item's text lines follow it as rows of their own (marker "B", owned by the item; the item's
// marker then ends in "B"), before its components. On a purchase document an item priced in
// another currency than valuta asks spoergValuta (item name, item currency, document currency):
// true (and unset) converts the price into valuta, false gives the document the item's currency,
// which nyValuta then holds (and the rows that follow use). cirkulaere gets "<number>-<name>" of
// each item that is its own ancestor (the bill's circular reference), for the caller to tell.
// omregnet gets the name of each priced sales item whose price had to be converted from its base
// price, the item having no price in valuta.
using TSpoergKoebsvaluta =
    std::function<bool(const QString& varenavn, const QString& vareValuta, const QString& bilagsValuta)>;
int IndsaetVareILinjer(TLinjeRaekker& raekker, int r, const QStringList& vare, const QString& besoegt, bool udenPris,
                       const QString& ejer, bool koeb, const QString& valuta, double dato,
                       const TBilagslinjeKontekst& k, QStringList* mangler = nullptr, const QString& rabat = {},
                       const TSpoergKoebsvaluta& spoergValuta = {}, QString* nyValuta = nullptr,
                       QStringList* cirkulaere = nullptr, QStringList* omregnet = nullptr);

// Deletes row r and, when it is an item with dependent rows, every row it owns (SletLinje); a last
// remaining row is only cleared.
void SletLinjeMedStykliste(TLinjeRaekker& raekker, int r);

// The lines text of the rows (HentLinjer): every row that holds anything, as its comma text.
QString LinjerFraRaekker(const TLinjeRaekker& raekker);
// The rows of a lines text, each padded to 19 fields.
TLinjeRaekker RaekkerFraLinjer(const QString& linjer);

} // namespace kvist

namespace kvist {

// Deletes the marked documents (SletMarkeredeBilag): a posted one is told ("Du kan ikke slette en
// bogført faktura") and kept, the others leave the side's list and header file first (one write),
// then their lines and texts; the reservation of their lines is taken back and their activities
// released. The side is that of the first document. Gives the number deleted; a header file that
// cannot be written deletes nothing and is told.
int SletMarkeredeBilag(const std::vector<TFakturaRec>& markerede, TOrdreKontekst& k, BeskedSvarer& svarer);

} // namespace kvist
