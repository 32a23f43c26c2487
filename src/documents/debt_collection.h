#pragma once

// Handing overdue sales invoices over to debt collection: each transferred invoice gets its
// collection mark (the day offset from its due date to the transfer date), and the second kind of
// transfer also writes the collection file, fixed-width records for the lawyers' case system: for
// each debtor the records "10", "11", "20" and "21", then one "30" per invoice.

#include <QString>
#include <QStringList>
#include <vector>

#include "documents/document_files.h"

namespace kvist {

class BeskedSvarer;

// The kinds of a collection run (TInkassokoersel::Type).
inline constexpr int kInkassoKunMarkering = 0;
inline constexpr int kInkassoMedFil = 1;

struct TInkassokoersel {
    int Type = 0;       // 0 marks only; 1 also writes the file (kInkassoMedFil)
    QString Filnavn;    // the collection file (type 1)
    QString Rentetekst; // the yearly interest rate in percent as typed; not a number: no interest
    QString Gebyrtekst; // the fees as typed
    double Dato = 0;    // the transfer date
    double Idag = 0;    // the day interest is counted to
    QString Firmanavn;  // the company's name
};

// The records of the collection file for the invoices given, in that order (each a debtor's
// invoices together): a debtor's header records before its first invoice. The debtor's name,
// address and phone come from its card in kortListe; a debtor without a card gets blank fields.
QStringList Inkassoposter(const std::vector<TFakturaRec>& fakturaer, const QStringList& kortListe,
                          const TInkassokoersel& koersel);

// The marked invoices (in list order) in the order of the file: by debtor number, then by document
// id, all reversed when the document lists sort descending.
std::vector<TFakturaRec> InkassoOrden(const std::vector<TFakturaRec>& markerede, bool faldende);

// Transfers the marked invoices that are posted and not transferred before: for type 1 the file
// is written whole first (also when empty), then the sales header file of the set folder with the
// marks; salg takes the marks only when both were written. The invoices left out are told through
// svarer. Throws FileError when a file cannot be written; nothing is then marked. Gives the number
// transferred.
int LavInkassofil(const std::vector<TFakturaRec>& markerede, TFakturaListe& salg, const QStringList& kortListe,
                  const QString& saetMappe, const TInkassokoersel& koersel, bool faldende, BeskedSvarer& svarer);

} // namespace kvist
