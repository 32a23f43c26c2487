#pragma once

// The check of a sales document's e-invoice data before it is posted with "Lav elektronisk"
// ticked: what the OIOUBL and OIOXML rules need of the form, the settings' field mapping and the
// company, so a document that could not become an e-invoice is not posted first.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace kvist {

class BeskedSvarer;
struct TEBilagKilde;

// The form's share: the address lines, user fields 1 to 6 and the line rows (columns as the
// editor's grid: 0 item, 2 account, 3 quantity, 4 unit, 5 price, 6 discount).
struct TEFakturaForm {
    QStringList Adresse;
    std::array<QString, 6> Brugerfelter;
    QList<QStringList> Linjer;
};

// The problems, each a line "- <text>\r": warnings (EAN location number, the two addresses'
// postal codes) and errors (requisition number, CVR number, reference, the company's CVR number
// and e-mail, each line's quantity and unit).
struct TEFakturaProblemer {
    QString Advarsler;
    QString Fejl;
};
TEFakturaProblemer EFakturaProblemer(const TEFakturaForm& form, const TEBilagKilde& kilde);

// True to go on: errors are told and stop; warnings are asked about ("Ønsker du at afbryde?",
// No goes on).
bool TjekEFakturaData(const TEFakturaForm& form, const TEBilagKilde& kilde, BeskedSvarer& svarer);

} // namespace kvist
