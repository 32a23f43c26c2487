#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "exchange/import_source.h"

// The order and invoice import: every source line mapped onto an order line of 26 fields, and the
// order lines handed to the order making of the documents (documents/orders.h), which groups them
// into unposted documents, looks up cards and items and stores the documents. Other readers that
// make order lines of their own (an e-invoice) hand them over through the same entry point.

namespace kvist {

class BeskedSvarer;
struct TOrdreKontekst;

// The mapping columns and the order line's fields: field k comes from mapping column k + 1.
inline constexpr int OrdreImportKolonner = 26;
// Order line fields the import reads itself.
enum TOrdreImportFelt : int {
    OrdreFeltKort = 0,
    OrdreFeltAntal = 5,
    OrdreFeltPris = 7,
    OrdreFeltRabat = 8,
    OrdreFeltBrugerfelt1 = 11,
    OrdreFeltBilag = 17,
    OrdreFeltDato = 18,
    OrdreFeltForfald = 19,
};

// The document kinds of the dialog's "Bilagstype", index = kind 0-3.
QStringList OrdreImportBilagstyper();

// The captions of the mapping columns, each with a blank in front. Column 1 names the card by the
// document kind (debtor words for the sales kinds and when no kind is chosen, creditor words for
// 2 and 3) and by the identification (card number, or debtor/creditor account number); column 18
// the document's or the supplier's voucher number. brugerfeltnavne holds the names of the document
// user fields 1-6 as the settings give them; an empty name reads "Brugerfelt" and its number.
QStringList OrdreImportKolonnetitler(int bilagstype, bool vedKortnr, const QStringList& brugerfeltnavne);

struct TOrdreImportValg {
    std::array<QString, OrdreImportKolonner> Kolonner; // the mapping cells
    int Bilagstype = 0;      // 0 sales orders, 1 sales credit notes, 2 purchase orders, 3 purchase credit notes
    bool VedKortnr = true;   // field 0 is a card number, else a debtor or creditor number
    bool EtPrLinje = false;  // every line makes a document of its own
};

// The order line of one source line: field k holds the source field the mapping cell of column
// k + 1 names, as it stands (not trimmed); the mark kIkkeAngivet ("¤") when the cell names no
// field or one beyond the line.
QStringList OrdreImportLinje(const QStringList& felter, const std::array<QString, OrdreImportKolonner>& kolonner);

// The order lines of every source line, each checked first: a quantity, price or discount that is
// no amount, or a date or due date that is no date, gives the message naming the file and line
// (and the column), and linjer is left empty. Empty when all lines could be used.
QString OrdreImportLinjer(const TImportKilde& kilde, const std::array<QString, OrdreImportKolonner>& kolonner,
                          std::vector<QStringList>& linjer);

// The order lines as the order making takes them: the comma text of the lines, each the comma text
// of its fields.
QString OrdreImportTekst(const std::vector<QStringList>& linjer);

// Turns order lines of 26 fields into unposted documents of the kind given (the order making in
// import mode): gives the number of documents made, or -1 when no line names its card (field 0 is
// the mark in every line), in which case nothing is made. Lines whose card field is empty or the
// mark are passed over and told in one message. Throws FileError when a document cannot be
// stored; the documents stored before it stay.
int OpretOrdrerFraLinjer(const std::vector<QStringList>& linjer, int bilagstype, bool vedKortnr, bool etPrLinje,
                         TOrdreKontekst& k, BeskedSvarer& svarer);

// The preview rows of the first lines (at most graense): each column's source value, trimmed.
std::vector<QStringList> OrdreImportVisning(const TImportKilde& kilde,
                                            const std::array<QString, OrdreImportKolonner>& kolonner, int graense);

} // namespace kvist
