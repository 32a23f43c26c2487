#pragma once

#include <QString>

namespace kvist {

class RegnskabsEgenskaber;

// Deleting an account of the chart page.

// Why the account cannot be deleted, as the message to show (caption "Information"); empty when
// it can. An account with postings never can; nor one the set's properties use as a VAT account,
// reconciliation account or debtor or creditor collective account.
QString SletKontoAfvisning(const QString& mappe, qint64 nr, const QString& navn,
                           const RegnskabsEgenskaber& e);
// "Ønsker du at slette kontoen "nr navn"?"
QString SletKontoSpoergsmaal(qint64 nr, const QString& navn);
// Removes the first line of the folder's chart file whose field 0 is exactly the caption. False,
// and the file as it was, when no line has it.
bool FjernKontoplanlinje(const QString& mappe, const QString& caption);

} // namespace kvist
