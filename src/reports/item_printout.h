#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "cards_items/card_printout.h" // MarkeringTekst

// The item list and the price list of the items page as fixed-pitch lines: the columns the user
// gave widths for, the price including VAT, stock and back order, and a column per currency the
// page's list shows.

namespace kvist {

class TRegIni;

// Printout kinds of the items page.
inline constexpr int ArtPrisliste = 32; // "Prisliste", widths "KolPrisliste"
inline constexpr int ArtVareliste = 36; // "Varer", widths "KolVarer"

// What the item printouts read of the items page and the open set.
struct TVareudskriftKilde {
    QStringList Linjer;         // the item lines the page's list shows, in list order
    QStringList Valgte;         // those of them selected, in list order; none: every line is printed
    QStringList Valutakolonner; // the captions of the list's currency columns (its thirteenth on)
    QString Regnskabsnavn;
    QString Listetitel;         // what the list shows: the page title after its first " - "
    // Today's VAT rate of a sales account's VAT code, in ten-thousandths of a percent (0 none).
    std::function<qint64(qint64 konto)> Momssats;
    const TRegIni* Indstillinger = nullptr; // the widths; none: the defaults
};

// The 24 fixed columns' captions, in order.
QStringList Vareudskriftkolonner();

// Builds the header and body lines of the item list (ArtVareliste) or price list (ArtPrisliste) at
// the moment nu. Every record is repaired first; the lines are cut to the widths, a column of
// width 0 is left out with its separator.
void OpbygVareudskrift(QStringList& linjer, QStringList& hoved, int art, const TVareudskriftKilde& kilde,
                       double nu);

} // namespace kvist
