#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The card list printout: the cards shown on the card page (all, or the selected ones) as
// fixed-pitch lines, one per card, in up to 26 columns whose widths the user sets.

namespace kvist {

// Printout kind of the card list and its number of columns (its widths: the left margin, then one
// per column, read by the caller).
inline constexpr int ArtKartoteksliste = 17;
inline constexpr int KartotekslisteKolonner = 26;

// "n markerede" when n items are selected, else "Alle m" of the m items.
QString MarkeringTekst(int antal, int valgte);

// What the card list printout reads.
struct TKartotekslisteKilde {
    QStringList VisteKort;          // the card lines the list shows, in list order
    QList<int> Valgte;              // the selected rows, ascending; none: every card
    std::vector<int> Bredder;       // the 26 column widths (0: the column is left out)
    QStringList Brugerfelter;       // the names of the four user fields, as the settings hold them
    QString Listetitel;             // what the list shows: the page title after its first " - "
    // The title line of the printout (the set's name and the moment), exactly bredde wide.
    std::function<QString(int bredde)> Titellinje;
};

// The 26 captions: the card column captions, the user fields' names without "&".
QStringList KartotekslisteTitler(const QStringList& brugerfelter);

// Appends the header lines and the body lines of the card list printout.
void OpbygKartoteksliste(QStringList& linjer, QStringList& hoved, const TKartotekslisteKilde& kilde);

} // namespace kvist
