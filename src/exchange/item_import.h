#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "exchange/import_source.h"

// The item import: source lines into records of the open set's item list, new items appended and,
// when the user allows it, existing items overwritten in the fields that are mapped. And the price
// import: a file of item numbers and prices into the new-price column of the price adjustment grid.

namespace kvist {

struct TLagerGitter;

// The mapping columns of the item import and the item field each fills.
inline constexpr int VareImportKolonner = 15;
const std::array<int, VareImportKolonner>& VareImportFelter();
QStringList VareImportKolonnetitler();
// The price import's two mapping columns (item number, price).
QStringList PrisImportKolonnetitler();

struct TVareImportValg {
    std::array<QString, VareImportKolonner> Kolonner; // the mapping cells
    bool Overskriv = false;    // existing item numbers are overwritten
    bool Koeb = false;         // the purchase-item flag of every imported item
    bool Salg = false;         // the sales-item flag
    bool Lagerstyring = false; // the settings' stock control: the third flag
    bool Webshop = false;      // the set has a webshop and the items become webshop items
    QString KreditorNr;        // when not empty, every item's supplier
    QStringList Valutaer;      // the purchase currencies the settings know
    std::function<bool(const QString&)> KontoFindes;
};

struct TVareImportResultat {
    QString Fil;                 // the source's file
    int UdenNummer = 0;          // lines without an item number (not imported)
    // Lines whose item number an earlier line of the source has (Varenoegle: letter case ignored),
    // not imported, whether or not existing items are overwritten.
    std::vector<TUdeladtLinje> Gentagne;
    int ManglendeKonti = 0;      // account values not in the chart (imported without them)
    QStringList Konti;           // those accounts, each once, in order met
    QStringList Grupper;         // the group values of the good lines, in line order
    int Nye = 0, Overskrevne = 0;
    // The message after the import; empty when nothing is to be told.
    QString Besked() const;
};

// Imports every source line into vareListe: a new item is appended, an existing one (overwriting
// on) replaced. Lines without a number, lines of a number an earlier line has, and existing items
// with overwriting off, are passed over.
TVareImportResultat ImporterVarer(const TImportKilde& kilde, const TVareImportValg& valg, QStringList& vareListe);

// The preview rows of the first lines (at most graense) that are imported: the item number, then the
// fields in the order of the mapping columns.
std::vector<QStringList> VareImportVisning(const TImportKilde& kilde, const TVareImportValg& valg,
                                           const QStringList& vareListe, int graense);

// The groups to create after an import: every collected name, in order, that is not empty and not
// exactly (letter case counts) a name already there or created before it.
QStringList NyeVaregrupperEfterImport(const QStringList& indsamlede, const QStringList& eksisterende);

// The grid column the price import writes to: the new purchase price in purchase mode, the new
// sales price when the currency is the base currency, else the column after the currency's own
// title; -1 when no title is the currency.
int PrisImportKolonne(const TLagerGitter& g, bool koeb, const QString& valuta, const QString& basisvaluta);

// Writes the prices of the source into column kolonne of the grid rows whose item number equals
// the line's (letter case ignored), with two decimals. The mapping cells must hold whole numbers;
// otherwise nothing happens. Every line is checked first: a line without the mapped fields or with
// a price that is no amount gives the message naming the file and line, and the grid is left as
// it was. Gives the message, empty when the prices were written (or nothing was to be done).
QString ImporterPriser(const TImportKilde& kilde, const QString& nrCelle, const QString& prisCelle, int kolonne,
                       TLagerGitter& g);

} // namespace kvist
