#pragma once

// The stock engine: the lines of a sales or purchase document change the item records (stock on
// hand, reserved for open sales orders, ordered from suppliers, units and amount sold, dates of
// the last sale and purchase). A line whose bill of materials is not shown on the document is
// expanded into the item's components, level by level, at most four component levels deep. Also
// the shortfall warnings the document checks use.
//
// Every quantity of a call is checked before anything changes, and the changed records are put
// into the lists together at the end: a call changes all its lines or none.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace kvist {

class BeskedSvarer;
struct VareLister;

// What one application of a document's lines is.
struct TLagerBilag {
    int Art = 0;            // 0 sale, 1 sales credit note, 2 purchase, 3 purchase credit note
    double Kurs = 100;      // the document's rate per 100 units of its currency (TFakturaRec::Kurs)
    bool Reserver = false;  // change reserved or ordered instead of stock and statistics
    bool Negativ = false;   // apply every quantity with the opposite sign (take back earlier lines)
    bool NytAar = false;    // also change the linked next year's items
    bool Stille = false;    // no error box for a too deep or circular bill of materials
};

// One change of a number field of an item in the linked next year: delta added to field felt of
// the item with that number (15 stock, 16 reserved, 17 ordered).
struct TLagerAendring {
    QString Varenr;
    int Felt = 0;
    double Delta = 0;
};

// What the engine reads of the program and the set besides the items.
struct TLagerKontekst {
    bool Lagerstyring = true; // settings "&Anvend lagerstyring"
    // The moment written as last sale or purchase (a day serial); unset: the clock.
    std::function<double()> Nu;
    // Carries the changes into the linked next year's items; unset: no linked next year. Called
    // once per call that has changes for it, after this year's items have changed.
    std::function<void(const QList<TLagerAendring>&)> NytAar;
};

// Applies a document's lines (the comma text of its 19-field lines) to the items
// (OpdaterLagerForBilag). niveau is the bill-of-materials level of the lines, 0 for a document.
// Notes about back orders and minimum stock are shown through svarer (caption "Beholdning") when
// stock control is on. A quantity that is not a number throws ConversionError before any item has
// changed.
void OpdaterLagerForBilag(const QString& linjer, const TLagerBilag& bilag, VareLister& varer,
                          const TLagerKontekst& k, BeskedSvarer& svarer, int niveau = 0);

// Adds the changes to the items of the next year's "varer.dat" in the folder and writes it whole;
// a field that is not a number gets the delta; a webshop item (field 27 "1") gets field 28 "1".
// An item that is missing there, or a file that cannot be read or written, is told through svarer
// ("Det lykkedes ikke for Kvistborg, at opdatere lager beholdning i nyt regnskabsår for vare med
// id: ...") and the others are still written.
void OpdaterLagerINytAar(const QString& nytAarMappe, const QList<TLagerAendring>& aendringer,
                         BeskedSvarer& svarer);

// Appends a shortfall warning to tekst when delivering antal of the item at indeks exceeds its
// stock (StockShortfallText): "\r\nVaren <nr> <name>: Der skal leveres <antal> <enhed>, men
// beholdningen er <stock>." A negative stock shows as 0.
void StockShortfallText(const QStringList& vareListe, int indeks, const QString& varenr, const QString& navn,
                        double antal, const QString& enhed, QString& tekst);

// Appends the shortfall warnings of the components of the item at indeks for antal units, level
// by level (TjekStyklisteBeholdning). besoegt holds ",i,j," of the items above on this path
// ("," for a document line); an item that is its own ancestor is told through svarer as a
// circular bill of materials.
void TjekStyklisteBeholdning(const QStringList& vareListe, int indeks, QString& tekst, const QString& besoegt,
                             double antal, BeskedSvarer& svarer);

} // namespace kvist
