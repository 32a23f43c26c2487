#pragma once

// Making e-invoices of saved sales documents in the format the user chose: one document (the
// document editor's "Lav elektronisk") or the documents marked on the documents page.

#include <QString>
#include <QStringList>
#include <vector>

#include "exchange/edocument.h"

namespace kvist {

class BeskedSvarer;

// The formats of the e-invoice dialog, by index.
inline constexpr int kEFormatOioUbl = 0;
inline constexpr int kEFormatOioXml = 1;
const QStringList& EFormater(); // "OIOUBL", "OIOXML"

// Writes the document in the format (0 OIOUBL, 1 OIOXML) and hands it to the delivery step: true
// when the file was saved and, when sending was chosen, delivered. A file of the other set that
// cannot be read is told through svarer and gives false.
bool SkrivEBilag(int format, const TFakturaRec& bilag, const TEBilagValg& valg, const QString& andetRegnskab,
                 const TEBilagKilde& kilde, BeskedSvarer& svarer);

// The outcome of a run over marked documents.
struct TEBilagKoersel {
    int Filer = 0;        // documents whose writer returned true
    int IkkeBogfoert = 0; // unposted documents, skipped
    QStringList Overfoert, IkkeOverfoert; // invoice numbers
};

// Every marked document in list order: unposted ones (invoice number 0) are counted and skipped,
// the others written with SkrivEBilag from the open set.
TEBilagKoersel LavEBilagForBilag(const std::vector<TFakturaRec>& bilag, int format, const TEBilagValg& valg,
                                 const TEBilagKilde& kilde, BeskedSvarer& svarer);

// The message after a run: "Kvistborg genererede n elektronisk(e) bilag.", then the unposted
// count and, when sending was chosen, the lists of documents transferred and not transferred.
QString EBilagRapport(const TEBilagKoersel& k, bool send);

} // namespace kvist
