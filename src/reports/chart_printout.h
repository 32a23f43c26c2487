#pragma once

#include <QString>
#include <QStringList>

// The chart of accounts as a fixed-pitch printout, or as comma-separated lines for saving.

namespace kvist {

class Kontoplan;
class TRegIni;

inline constexpr int ArtKontoplan = 22; // "Kontoplan"

// The widths' key under "Udskriv" and its default, the left margin first.
inline constexpr const char* KolKontoplanNoegle = "KolKontoplan";
inline constexpr const char* KolKontoplanStandard = "10,8,32,8,4,8,8,8";

struct TKontoplanudskriftKilde {
    const Kontoplan* Kontoplanen = nullptr;
    QString Regnskabsnavn;
    bool IngenMoms = false;                 // no VAT column
    const TRegIni* Indstillinger = nullptr; // the widths; none: the defaults
};

// The seven captions: number, name, type, VAT code, department, sum from, sum to.
QStringList Kontoplankolonner();

// Builds the chart printout at the moment nu: fixed-pitch (title, captions, one line per row of
// the chart, rules) or, with kommatekst, one comma-text line of the captions and one per row.
// Gives the left margin of the widths read.
int OpbygKontoplanudskrift(QStringList& linjer, QStringList& hoved, bool kommatekst,
                           const TKontoplanudskriftKilde& kilde, double nu);

} // namespace kvist
