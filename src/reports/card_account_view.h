#pragma once

// The engine of the customer and supplier account view: a card's debtor or creditor postings with
// the opening line and running balance, its documents with their open amounts in the base
// currency and the reminder dates, the items it has bought or delivered, the amount due by a date
// for the statement, and the repair of a debtor/creditor posting file whose serials have slipped.
// Nothing here shows anything; questions go through a BeskedSvarer.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "foundation/faktura_rec.h"
#include "ledger/posting_files.h"

namespace kvist {

class BeskedSvarer;

// ---- Postings ---------------------------------------------------------------------------------

// One row of an account's postings list.
struct TDebKredPostRaekke {
    double Dato = 0;
    quint32 Bilag = 0;
    QString Tekst;
    qint64 Beloeb = 0; // debit above 0
    qint64 Saldo = 0;  // running balance from the first row
    quint16 Id = 0;
    bool Overfoert = false; // the opening row "Overført"
};

struct TDebKredPosteringsvisning {
    std::vector<TDebKredPostRaekke> Raekker;
    qint64 Debet = 0;  // the positive amounts shown
    qint64 Kredit = 0; // the others (negative or 0)
    qint64 Saldo = 0;  // the last running balance
};

// The rows of a period fra..til (both days counted) from the card's postings sorted by date and
// serial. start is the open set's first day. A period that does not start at the set's start
// opens with "Overført" (dated fra) holding the sum of the earlier postings when it is not 0; a
// posting of transaction id 0 (a year's opening balance) counts there and is listed only when it is
// the list's first, or, listed, when it is dated fra and fra is the set's start.
TDebKredPosteringsvisning ByggDebKredPosteringer(const TPosteringsListe& poster, double fra, double til, double start);

// The cells of a posting row: "Dato", "Bilag", "Tekst", "Debet", "Kredit", "Saldo".
QStringList DebKredPostCeller(const TDebKredPostRaekke& r);
// The captions of the postings list, from the program's column texts.
QStringList DebKredPostKolonner();

// ---- Documents --------------------------------------------------------------------------------

// A document copy with the year folder it was found in (0 the open set, n the n-th earlier year).
struct TDebKredBilag {
    TFakturaRec Rec;
    int Aar = 0;
};

// One row of an account's documents list; amounts converted into the base currency.
struct TDebKredBilagRaekke {
    int Position = 0; // index in the document list given
    QStringList Celler;
};

struct TDebKredBilagsvisning {
    std::vector<TDebKredBilagRaekke> Raekker;
    qint64 BogfoertBrutto = 0, BogfoertNetto = 0; // posted documents dated from the period's start
    qint64 OrdreBrutto = 0, OrdreNetto = 0;       // unposted ones
};

// An amount of a document in the base currency: amount × rate / 100, halves away from zero (a
// document without a rate is in the base currency).
qint64 IGrundvaluta(qint64 beloeb, double kurs);

// The documents list of a period. A document dated before fra is listed only when it is posted
// and still open; one dated after til is never listed. debitor: the sales side's columns ("Nr.",
// "Dato", "Moms", "Beløb", "Saldo", "Forfaldsdato", "Påmindelse", "1. rykker", "2. rykker",
// "Inkasso", "Ordrenr."), else the purchase side's ("Nr.", "Dato", "Moms", "Beløb", "Saldo",
// "Forfaldsdato", "Kreditors bilagsnr.", "Ordrenr."). Credit notes (sales kind 1, purchase kind 3)
// lower the totals.
TDebKredBilagsvisning ByggDebKredBilag(const std::vector<TDebKredBilag>& bilag, double fra, double til, bool debitor);
QStringList DebKredBilagKolonner(bool debitor);

// The open amount due by a date over the sales documents: unposted ones and those due after the
// date are skipped; invoices add, credit notes subtract, other kinds are ignored. Each open amount
// is taken × rate / 100; with enValuta only documents in that currency count, at face value.
qint64 ForfaldentBeloeb(const std::vector<TDebKredBilag>& bilag, bool enValuta, const QString& valuta, double dato);

// ---- Items ------------------------------------------------------------------------------------

struct TDebKredVareRaekke {
    QString Nr, Navn, Antal;
};

// The items of the documents listed (visteBilag: positions in bilag, in list order), last first.
// linjer gives the lines text of a document (the side's lines file of its year folder); an empty
// text ends the scan. Text lines and dependent lines are rows of their own as written; other lines
// with an item number add their quantity (negated on credit notes) to the item's total, named by
// the first line met; those totals follow in item-number order.
std::vector<TDebKredVareRaekke> ByggDebKredVarer(const std::vector<TDebKredBilag>& bilag,
                                                 const std::vector<int>& visteBilag,
                                                 const std::function<QString(const TDebKredBilag&)>& linjer);

// ---- Loading ----------------------------------------------------------------------------------

// What an account view reads: the card's posting copies of both sides and its documents.
struct TDebKredIndhold {
    TPosteringsListe DebPoster, KredPoster;
    std::vector<TDebKredBilag> DebBilag, KredBilag;
};

// The debtor/creditor postings of the numbers from "debkredposter.dat" of each folder (mapper:
// earlier years first, the open set last), sorted by date and serial; 0 reads no side. A file
// whose first serial is not 1 is offered for repair through svarer before it is read. Throws
// FileError.
void LaesDebKredPoster(const QStringList& mapper, quint32 debitornr, quint32 kreditornr, TDebKredIndhold& ud,
                       BeskedSvarer& svarer);

// The repair of a debtor/creditor posting file (RepairDebKredPoster): from the first record on,
// each record whose serial is not its place (1-based) gets that place, transaction id 0 and, when
// dated outside start..slut, the date start; the pass stops at the first record already in its
// place. The whole file is written back when anything changed. Gives the records changed. Throws
// FileError.
int RepairDebKredPoster(const QString& filnavn, double start, double slut);

// The documents of a number: those of the open set, then those of the earlier years (each list
// given with its year index) whose id is not yet taken; sorted by date (stable).
std::vector<TDebKredBilag> DebKredBilagForNummer(quint32 nummer, const TFakturaListe& aabne,
                                                 const std::vector<std::pair<int, const TFakturaListe*>>& tidligere);

} // namespace kvist
