#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Stock regulation and price adjustment of the items shown on the items page, as one grid of texts:
// how the grid is filled from the item lines, how a row is recomputed, the percentage adjustment,
// the log blocks of "lagerreg.dat" and "prisjust.dat", and how the grid goes back into the item
// records. The dialog (cards_items/forms/frm_lageraendring.h) shows the grid and calls these.

namespace kvist {

class BeskedSvarer;
struct VareLister;

// Stock grid columns (column 0 is the row number).
enum TLagerKolonne { LkNr = 1, LkNavn, LkBeholdning, LkRestordre, LkAendring, LkNyBeholdning, LkNyRestordre };
// Price grid columns; currency g (1, 2, ...) has its old price in 2g+5 and its new price in 2g+6.
enum TPrisKolonne { PkNr = 1, PkNavn, PkKoeb, PkKoebNy, PkSalg, PkSalgNy };

struct TLagerGitter {
    int Tilstand = 0;           // 0 stock regulation, 1 price adjustment
    QStringList Titler;         // one per column, [0] empty; each title has one leading blank
    QList<QStringList> Raekker; // one per item, one cell per column ([0] the row number)
    QStringList Linjer;         // the item line behind each row
    QStringList Valutaer;       // price grid: the base currency, then the others as first met

    int Kolonner() const { return int(Titler.size()); }
};

// The grids of the two modes over the lines shown (in their order).
TLagerGitter OpretLagergitter(const QStringList& visteVarer);
TLagerGitter OpretPrisgitter(const QStringList& visteVarer, const QString& basisvaluta);

// A cell's number: trimmed and read leniently; 0 when empty or not a number.
double TalFraCelle(const QString& tekst);
// A grid number: up to 15 significant digits, decimal comma, no thousands separators.
QString LagerTal(double v);

// Recomputes row r of the grid when its cell in column kol is left. Stock: from the change, or
// (beholdning) from the new stock typed. Prices: a non-empty cell right of the old purchase price
// is rewritten as an amount with two decimals.
void GenberegnRaekke(TLagerGitter& g, int r, int kol, bool beholdning);

// Switches which stock column is typed into: "Beholdning" shows a new back order as a negative new
// stock, "Ændring" shows such a row's new stock as "0".
void SkiftIndtastning(TLagerGitter& g, bool beholdning);

// The rounding step typed ("0,50"): every character but the digits after a leading minus left out,
// read as hundredths.
qint64 AfrundingsTrin(const QString& tekst);

// The percentage adjustment ("Kør"). salg: the sales price is the target (else the purchase price);
// grundlagKoeb: the computation starts from the old purchase price (else from the old sales price of
// the target currency, or of the base currency for a purchase target); valuta: the index of the
// chosen currency in g.Valutaer. Asks before a sales price in another currency is made from a
// purchase price; tells an invalid percentage. False when nothing was computed.
bool JusterPriser(TLagerGitter& g, const QString& procent, bool salg, bool grundlagKoeb, int valuta,
                  const QString& afrund, BeskedSvarer& svarer);

// The log block of the adjustment at the moment tid (day count): "***", the moment, the column
// count, the titles, then every item row (a stock block leaves out the rows whose change is "0").
QStringList LogBlok(const TLagerGitter& g, double tid);

// The note of stock regulations still to be carried into the linked next year, in the set folder:
// written in the step of the regulation itself, and removed once the carry is done
// (FuldfoerLagerTilNytAar, lifecycle/next_year_services.h), so a kill between the two years'
// steps leaves the carry to be finished. Each regulation's block as a line with its number of
// lines, then its lines.
inline const QString kLagerTilNytAarFil = QStringLiteral("lagernytaar.dat");
// The note's blocks in the order written; none when there is no note. Throws FileError when it
// cannot be read, KvistError naming it when it is not whole.
QList<QStringList> LaesLagerTilNytAar(const QString& mappe);

// Commits the grid as one step a kill cannot half-do: the log block appended to the set's
// "lagerreg.dat" or "prisjust.dat" and the item list with the changed records in place of their
// lines are written together into the set folder mappe (GemVarerISkridt; the deleted webshop items
// not yet queued go into the webshop's queue first), and only then does varer.VareListe take the
// new records. With tilNytAar (a stock regulation to carry into the linked next year) the block is
// added to the note kLagerTilNytAarFil in the same step. Throws FileError when a file cannot be
// read or written; the list is then as it was. Gives the block written.
QStringList GemJustering(const TLagerGitter& g, const QString& mappe, VareLister& varer, double tid,
                         bool tilNytAar = false);

} // namespace kvist
