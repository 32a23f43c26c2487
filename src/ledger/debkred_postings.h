#pragma once

#include <QString>
#include <vector>

#include "foundation/document_lists.h"
#include "foundation/faktura_rec.h"
#include "ledger/posting_files.h"

namespace kvist {

class TSamletSkrivning;

// The debtor and creditor side of the ledger as the posting engine needs it: the shared posting
// file "debkredposter.dat" and the settlement of invoices in the in-memory document lists. The
// document editor and the documents page build on these; a set without documents simply has empty
// lists, so nothing is settled and every invoice lookup answers 0.

inline const QString kDebKredPosteringer = QStringLiteral("debkredposter.dat");

// Appends every record of the list, in list order, to "debkredposter.dat" of the folder (created
// when missing). Each record's Nr becomes its 1-based place in the file: the file's whole records
// before the append plus its place in the list (a torn record at the end is overwritten). The
// records are written with one write and flushed. Throws FileError naming the file.
void TilfoejDebKredPosteringer(const QString& mappe, const TPosteringsListe& liste,
                               TSamletSkrivning* samlet = nullptr);

// Lowers the open amount of every document of the list whose Fakturanr equals the number by the
// posted amount (TfrmKvist.UdlignFaktura): kinds 0 and 3 take the amount negated; a document in a
// foreign currency (Kurs not 100, per 100 units) is paid in full when round(Kurs * Saldo / 100)
// equals the amount, else loses round(amount * 100 / Kurs) units; halves away from zero.
void UdlignFaktura(qint64 fakturanr, TFakturaListe& liste, qint64 beloeb);
// The same for one document, whatever its number.
void UdlignBilag(TFakturaRec& bilag, qint64 beloeb);

// The debtor of the sales invoice with that number, the creditor of the purchase invoice; 0 when
// the list has none.
quint32 DebitornrForSalgsfaktura(qint64 fakturanr, const TFakturaListe& salgsbilag);
quint32 KreditornrForKoebsfaktura(qint64 fakturanr, const TFakturaListe& koebsbilag);

// Reads a file of 76-byte document records into the list (emptied first); a missing file leaves it
// empty. Gives the list's count. Throws FileError when the file cannot be read.
int LaesFakturafil(const QString& filnavn, TFakturaListe& liste);
// Rewrites the whole file with the list's records in list order. Throws FileError.
void SkrivFakturafil(const QString& filnavn, const TFakturaListe& liste);
// The bytes SkrivFakturafil writes.
QByteArray FakturafilBytes(const TFakturaListe& liste);

} // namespace kvist
