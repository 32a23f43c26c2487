#pragma once

// Storing one document from the editor: posted first when the user asked for it, then its header,
// lines and texts, then the stock. The whole step either completes or leaves every file of the set
// (and the lists in memory) as it was: the lines and texts written before the header are put back
// when the header or the posting fails.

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
// has changed nothing. The header may change (number, open amount).
using TBogfoerEtBilag = std::function<bool(TFakturaRec& rec, const QString& linjer, const QString& modregning,
                                          const QString& kassekonto, QString& fejl)>;

// Stores the document (post when asked, then header, lines, texts, stock). g.Rec comes back as
// stored. False with fejl set when posting was refused or a file could not be written; nothing of
// the set has changed then.
bool GemBilag(TBilagTilGemning& g, TOrdreKontekst& k, const TBogfoerEtBilag& bogfoer, BeskedSvarer& svarer,
              QString& fejl);

// The day offset of a date from a base date as a header byte (RykkerDage): 0 for no date, the
// rounded difference otherwise, at least 1 (0 means "not done"), at most 255.
quint8 DageFraBasis(double dato, double basis);

} // namespace kvist
