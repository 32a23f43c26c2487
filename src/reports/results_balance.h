#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "reports/report_lines.h"

// The results and balance reports (kinds 4 to 9): one line per account of the chart with the
// movement of the period, the balance at its end, last year's figures beside them and, with
// budget, the budget of the period, of the year so far and of the whole year. Printed in the
// columns of "KolBalance" / "KolBalanceBudget", or written as comma text.

namespace kvist {

class BeskedSvarer;
class Kontoplan;
class TRegIni;

inline constexpr int ArtResultatOgBalance = 4;
inline constexpr int ArtResultat = 5;
inline constexpr int ArtBalance = 6;
inline constexpr int ArtResultatOgBalanceBudget = 7;
inline constexpr int ArtResultatBudget = 8;
inline constexpr int ArtBalanceBudget = 9;

// The widths' keys under "Udskriv" and their defaults, the left margin first: kinds 4 to 6 share
// one list, the budget kinds 7 to 9 the other.
inline constexpr const char* KolBalanceNoegle = "KolBalance";
inline constexpr const char* KolBalanceStandard = "5,8,25,9,9,0,9,9,9,0,9,9";
inline constexpr const char* KolBalanceBudgetNoegle = "KolBalanceBudget";
inline constexpr const char* KolBalanceBudgetStandard = "5,8,25,9,9,9,9,0,0,9,9,9,10,0,0,0,9,3";

// Which part of the chart a report shows.
enum class TBalanceDel { Balance = 0, Resultat = 1, Begge = 2 };

// What the results and balance reports read of the open set. The pointers point into the open
// set, which outlives the report window.
struct TResultatBalanceKilde {
    QString Mappe;                          // the set folder
    const Kontoplan* Kontoplanen = nullptr; // the chart, walked in its own order
    QString Regnskabsnavn;
    double RegnskabStart = 0; // the fiscal year (the budget's months)
    double RegnskabSlut = 0;
    // The folder of last year's set; empty when there is none.
    QString SidsteAarsMappe;
    // Last year's closing balances as one comma text of "number=balance" (the balances of last
    // year's chart); false when there is no last year. Empty: no closing balances.
    std::function<bool(QString& saldi)> SidsteAarsSaldi;
    const TRegIni* Indstillinger = nullptr; // the widths; none: the defaults
    BeskedSvarer* Svarer = nullptr;         // a budget line that cannot be used is told here; none: not told
};

// The options of one build (from the report window's choices).
struct TResultatBalanceValg {
    double FraDato = 0;
    double TilDato = 0;
    QString Afdeling; // empty: all
    QString Sag;      // the case box's text, empty for none
    int SagNr = -1;   // -1: no case
    bool VisTomme = true;
    bool MedBudget = false;
    bool VisSumkonti = true;
    bool VisBevaegelse = true;
    TBalanceDel Del = TBalanceDel::Begge;
};

// Appends the report to linjer and hoved (in comma-separated mode the caption line is the first of
// linjer, and hoved is not touched unless it is linjer). Throws FileError naming a posting file or
// chart that cannot be read.
void OpbygResultatBalance(QStringList& linjer, QStringList& hoved, bool kommasepareret,
                          const TResultatBalanceKilde& kilde, const TResultatBalanceValg& valg);

// The builder of kinds 4 to 9 over the open set's parts (they outlive the report window): the
// part and budget of the kind, the period, department, case and options of the window's choices.
RapportByggerFn ResultatBalanceBygger(int art, const TResultatBalanceKilde& kilde);

// The part and budget flag of a kind 4 to 9.
TBalanceDel BalanceDelForArt(int art);
bool BalanceMedBudget(int art);

// Of every run of lines that are blank after trimming only the last stays.
void FjernDobbelteTommeLinjer(QStringList& linjer);

} // namespace kvist
