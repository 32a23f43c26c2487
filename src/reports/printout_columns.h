#pragma once

#include <QChar>
#include <QString>
#include <vector>

// The column widths of the fixed-pitch printouts and the lines every printout header shares.

namespace kvist {

class TRegIni;

// Rules of the printouts: the long dash and the row of dots (Windows-1252 151 and 133).
inline constexpr QChar TegnStreg = QChar(0x2014);
inline constexpr QChar TegnPrikker = QChar(0x2026);

// The journal printouts' widths (Dato, Bilag, Tekst, Konto, Moms, Debet, Kredit,
// Afstemningskonto, Faktura, Sag) after the left margin.
inline constexpr const char* KolKladdeNoegle = "KolKladde";
inline constexpr const char* KolKladdeStandard = "6,10,5,20,22,4,9,9,9,5,5";

struct TKolonnebredder {
    int Venstremargin = 10;
    std::vector<int> Bredder;
};

// A printout kind's widths, kept per user in section "Udskriv" under its key: the left margin, then
// one width per column. A value that is missing or no whole number reads as 10; a stored 0 leaves
// the column out. Without settings the default list is read.
TKolonnebredder LaesKolonnebredder(const TRegIni* indstillinger, const QString& noegle,
                                   const QString& standardliste, int antal);

// A rule of the width.
QString Streg(QChar tegn, int bredde);

// The set's name at the left and the date and time at the right, exactly bredde characters.
QString Rapporttitel(const QString& regnskabsnavn, int bredde, double nu);

} // namespace kvist
