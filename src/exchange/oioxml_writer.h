#pragma once

// The older public-sector e-invoice format, OIOXML 0.7: an invoice is a PIE document and a credit
// note a PCM document, both with the root "Invoice". Same inputs as the OIOUBL writer; it checks
// less (no supplier, account or quantity checks) and carries payment means, payment terms and
// discounts on credit notes too.

#include <QByteArray>
#include <QString>
#include <optional>

#include "exchange/edocument.h"

namespace kvist {

class BeskedSvarer;

// The XML of one sales document. Asks through svarer where the address lacks a postal code (for
// the customer and for the company) and where the payment card's type is empty: Yes ends with
// nothing. Tells of text lines before the first goods line (left out). What else is missing is
// appended to mangler ("- name\r" each) for the delivery step to ask about once. Throws FileError
// when the document's files of another set cannot be read.
std::optional<QByteArray> LavOioXml(const TFakturaRec& bilag, const TEBilagValg& valg, const QString& andetRegnskab,
                                    const TEBilagKilde& kilde, BeskedSvarer& svarer, QString& mangler);

// LavOioXml, then the delivery step (EkspederEBilag): true when the file was saved and, when
// sending was asked for, delivered.
bool WriteOioXml(const TFakturaRec& bilag, const TEBilagValg& valg, const QString& andetRegnskab,
                 const TEBilagKilde& kilde, BeskedSvarer& svarer);

} // namespace kvist
