#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

// The column widths of the fixed-pitch printouts and the lines every printout header shares.

namespace kvist {

class TRegIni;

// Rules of the printouts: the long dash and the row of dots (Windows-1252 151 and 133).
inline constexpr QChar TegnStreg = QChar(0x2014);
inline constexpr QChar TegnPrikker = QChar(0x2026);

struct TKolonnebredder {
    int Venstremargin = 10;
    std::vector<int> Bredder;
};

// A printout kind's widths, kept per user in section "Udskriv" under its key: the left margin, then
// one width per column. A value that is missing or no whole number reads as 10; a stored 0 leaves
// the column out. Without settings the default list is read.
TKolonnebredder LaesKolonnebredder(const TRegIni* indstillinger, const QString& noegle,
                                   const QString& standardliste, int antal);

// Where the rows of the column-width dialog of a printout kind come from.
enum class TKolonnekilde {
    Faste,       // the kind's own captions
    Liste,       // the columns of the list view passed in
    ListeUdenFoerste, // the same without the list's hidden first column (the chart list)
    Kartotek,    // the card fields, the four user fields named as the settings name them
    Varer,       // the item fields, then the item list's own columns from its thirteenth on
};

// One printout kind: its width list's key under "Udskriv" and default, the dialog's rows and
// caption. Kinds sharing a key share one list.
struct TKolonneart {
    int Art = 0;
    QString Noegle;
    QString Standardliste;
    TKolonnekilde Kilde = TKolonnekilde::Faste;
    QStringList Kolonner; // the captions of Faste, the fixed rows of Kartotek and Varer
    QString Titel;
    // The blanks the printout puts in front of each column that follows another; a column the
    // list does not reach takes two.
    std::vector<int> Mellemrum = {};
};

// A list printout's entry in the table here; null for any other number. A report kind's entry
// stands in its declaration (FindUdskriftsart, reports/report_kinds.h).
const TKolonneart* FindListeudskriftsart(int art);

// The dialog's rows of a kind: the fixed captions, the list's column captions, or the card fields
// with the user fields' names (every "&" removed) in their four places; for the items the list's
// captions from its thirteenth column on follow the fixed rows.
QStringList KolonneRaekker(const TKolonneart& art, const QStringList& listeKolonner,
                           const QStringList& brugerfelter);

// The width list the dialog stores: the margin ("0" when it is no whole number), then per row a
// comma and its trimmed width, or 0 when the width is no whole number or below 1.
QString KolonnebredderTekst(const QString& margin, const QStringList& bredder);

// The width of the printed lines: the margin, every column shown (a width of 0 leaves the column
// out, with the blanks in front of it) and the blanks between them. A negative margin counts as 0.
int UdskriftsbreddeIalt(const TKolonneart& art, int margin, const std::vector<int>& bredder);

// A figure (ErTal) wider than its column is given whole, so its column widens to it for the whole
// printout, the heading and every row alike: each column shown (width above 0) takes the width of
// the widest figure among the cells. Call it with every row's cells before the lines are made.
void UdvidTilTal(std::vector<int>& bredder, const QStringList& celler);

// A rule of the width.
QString Streg(QChar tegn, int bredde);

// The set's name at the left and the date and time at the right, exactly bredde characters.
QString Rapporttitel(const QString& regnskabsnavn, int bredde, double nu);

} // namespace kvist
