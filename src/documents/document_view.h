#pragma once

// What the documents page shows, without a window: the fixed tree of selections, the filter of a
// node over a side's headers with the totals, the columns a node shows, one row's texts and
// pictures, and the order of the rows.

#include <QString>
#include <array>
#include <functional>

#include "foundation/document_header.h"
#include "foundation/document_lists.h"
#include "foundation/record_lists.h"

namespace kvist {

// The documents page's state as the action rules read it.
struct TBilagsValg {
    int ValgteBilag = 0;
    bool BilagslisteTom = true;
    int BilagstraePosition = -1; // absolute position of the selected documents-tree node, -1 none
    // The focused selected document (all zero when nothing is selected).
    bool ErSalgsfaktura = false;
    bool ErKoebsfaktura = false;
    qint64 Fakturanr = 0;
    int Bilagsart = 0;
    qint64 Saldo = 0;
    int DagePaamindelse = 0, DageRykker1 = 0, DageRykker2 = 0, DageInkasso = 0;
};

// ---- The tree ------------------------------------------------------------------------------------

struct TBilagsknude {
    const char* tekst;
    int forfaelder; // absolute position of the parent; -1 for a root
    int billede;    // picture index of the small image list
    int filter;     // filter code; -1 for the search result
};

inline constexpr int AntalBilagsknuder = 31;
inline constexpr int BilagSoegeknude = 30;
// Positions 0 to 18 select sales documents, 19 to 29 purchase documents, 30 the last search.
const std::array<TBilagsknude, AntalBilagsknuder>& Bilagsknuder();
bool ErSalgsknude(int knude);
bool ErKoebsknude(int knude);
// "Bilag - " and the texts of the node and its ancestors from the root down, joined by "/".
QString BilagsTitel(int knude);
// The kind of a new document from the selected node: 1 offer (12), 15-18 sales credit note (1),
// 19-25 purchase (2), 26-29 purchase credit note (3), otherwise a sales invoice or order (0).
int NytBilagsArt(int knude);

// ---- Filtering -----------------------------------------------------------------------------------

// The days after the due date and after each step that the settings give the dunning runs.
struct TRykkerDage {
    int Paamindelse = 10;
    int Rykker1 = 14;
    int Rykker2 = 14;
    int Inkasso = 21;
};

// Sums of the shown documents in øre of the base currency. Gyldige is false when a document's
// amount could not be had in the base currency (a rate or an amount no document has) or a sum left
// the amount range: the sums are then not to be shown as figures.
struct TBilagsTotaler {
    qint64 Brutto = 0;
    qint64 Netto = 0;
    qint64 Saldo = 0;
    bool Gyldige = true;
};

// Adds one document to the sums, credit notes negative when kreditnotaNegativ; every step checked,
// so a document that cannot be summed marks the sums invalid instead of overflowing.
void LaegBilagTilTotaler(const TFakturaRec& rec, bool kreditnotaNegativ, TBilagsTotaler& totaler);
// An amount column's text: the amount in the base currency, or "ugyldigt" when it cannot be had.
QString BilagsbeloebTekst(qint64 beloeb, const TFakturaRec& rec);
// Whether the header passes the filter code (FiltrerBilag), on the day idag.
bool BilagPasserer(const TFakturaRec& rec, int kode, double idag, const TRykkerDage& dage);
// The headers of the list that pass, in list order, and their totals: under code 0 credit notes
// count negative, under any other code every document counts positive.
TFakturaListe FiltrerBilag(const TFakturaListe& liste, int kode, double idag, const TRykkerDage& dage,
                           TBilagsTotaler& totaler);

// ---- Rows ----------------------------------------------------------------------------------------

inline constexpr int AntalBilagskolonner = 15;

// The picture of a document by kind and number (BilagIkon); -1 none.
int BilagIkon(const TFakturaRec& rec);
// The state picture (BilagStatusIkon): 1 paid, 2 not due, 3 overdue, 4 posted credit note with an
// open amount, 5 unposted credit note, 10 delivery note printed, 11 pick list printed; -1 none.
int BilagStatusIkon(const TFakturaRec& rec, double idag);
// The text of one column of a row; the name (column 1) and the webshop order number and card mark
// (columns 13 and 14) come from the document's texts.
QString BilagKolonneTekst(const TFakturaRec& rec, int kolonne, const BilagTekster& tekster);

// ---- Columns -------------------------------------------------------------------------------------

struct TBilagsKolonner {
    QStringList Overskrifter;                    // the 15 captions
    std::array<int, AntalBilagskolonner> Bredde; // -1: leave the width as it is
    std::array<bool, AntalBilagskolonner> Hoejre;
};
// The columns of a node (OpsaetBilagsKolonner and the width of column 6 set when the list is
// filled). bredde(k, standard) reads the user's width "Kol<k>"; webshop is the set's option.
TBilagsKolonner BilagsKolonner(int knude, bool webshop, const std::function<int(int, int)>& bredde);

// ---- Sorting -------------------------------------------------------------------------------------

// Sorts the shown documents by the program-wide sort column and direction (SorterBilagsliste after
// the column was chosen); ties by document id.
void SorterBilag(TFakturaListe& bilag, const BilagTekster& tekster);
// A click on column c: the same column turns the direction, another one becomes the sort column.
void VaelgBilagSortering(int kolonne);

// ---- Type-ahead ----------------------------------------------------------------------------------

// The first row from start onward (then from the top when wrap) whose invoice number in decimal
// begins with the typed text; -1 when none (lwFakturaDataFind).
int FindBilagVedNummer(const TFakturaListe& bilag, const QString& tekst, int start, bool wrap);

// ---- Search -------------------------------------------------------------------------------------

// The shown documents whose texts or lines hold the text, without regard to case (SoegIBilag): the
// side's text entries first, in their order, then the entries of its lines file (Name=Value lines)
// in file order. A text field k counts when bit k of tekstMaske is set, a line field k when bit k of
// linjeMaske is; each document once.
TFakturaListe SoegIBilag(const QString& tekst, const TFakturaListe& vist, const QStringList& tekstlinjer,
                         const QStringList& linjefil, qint64 tekstMaske, qint64 linjeMaske);

} // namespace kvist
