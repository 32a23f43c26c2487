#pragma once

// The OIOUBL e-invoice of one sales document: a UBL 2.0 Invoice (every kind but 1) or CreditNote
// (kind 1) with the Danish public-sector customisation. The writer checks what the receiver
// demands and asks through the answerer whether to stop where something is missing; softer gaps go
// into a missing-data list that the dispatch step shows once before the file is saved. Every text
// goes into the file through the XML writer's escaping.

#include <QByteArray>
#include <QString>
#include <optional>

#include "documents/document_files.h"
#include "foundation/faktura_rec.h"

namespace kvist {

class BeskedSvarer;
class RegnskabsEgenskaber;

// The settings dialog's e-invoice field mapping: 0 no field, 1 to 6 the document's user fields 1
// to 6 (texts 4, 5, 9, 10, 11 and 12) ("MapRekv", "MapDeresRef", "MapCVR", "MapEAN",
// "MapInternKonto").
struct OioUblFeltvalg {
    int rekvisition = 0;
    int deresRef = 0;
    int cvr = 0;
    int ean = 0;
    int internKonto = 0;
};

// What the writer reads of the set and the settings for one document, gathered by the caller.
struct OioUblKilde {
    const RegnskabsEgenskaber* firma = nullptr; // the company data of the set properties
    QString basisvaluta;                        // used when the document has no currency
    OioUblFeltvalg felter;
    TFakturaTekster tekster;  // the document's texts (HentFakturaTekster)
    QString linjer;           // the document's lines (HentFakturalinjer)
    quint32 debitorKortnr = 0; // the card number of the document's debtor (KortnrForDebKredNr)
};

// The e-invoice dialog's choices.
struct OioUblValg {
    int betalingsmaade = 0; // 0 "Kontooverførsel", 1 "Indbetalingskort", 2 "NemKonto"
    int strafrente = 0;     // "Strafrentesats" in promille per started month
    bool test = false;      // "&Test": a TestInstance instruction first in the document
};

// The written document and the missing-data list ("- <what>\r" per entry, empty when nothing is
// missing), for the dispatch step.
struct OioUblDokument {
    QByteArray xml; // UTF-8
    QString mangler;
};

// Builds the e-invoice of the document. Nothing when the user chose to stop at a question or an
// error stopped the writer (the answerer was told why); nothing is written to disk here.
std::optional<OioUblDokument> WriteOioUbl(const TFakturaRec& bilag, const OioUblValg& valg,
                                          const OioUblKilde& kilde, BeskedSvarer& svarer);

} // namespace kvist
