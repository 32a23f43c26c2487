#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "foundation/grid_cells.h"

// The set's budget: a whole-krone figure per calendar month for every Drift and Status account,
// with a year total, kept in "budget2.dat" of the set folder (Name=Value, the account number = a
// comma text of 13 fields: the total, then January to December, each without thousands points).
// The totals are also copied into the chart's budget field, where the chart list shows them.

namespace kvist {

class BeskedSvarer;
class Kontoplan;
class NavnVaerdiListe;

inline const QString kBudgetFil = QStringLiteral("budget2.dat");

// The budget grid's columns: the account's number and name, the total, January .. December.
inline constexpr int BudgetKolNr = 0;
inline constexpr int BudgetKolNavn = 1;
inline constexpr int BudgetKolTotal = 2;
inline constexpr int BudgetKolJanuar = 3;
inline constexpr int BudgetKolDecember = 14;
inline constexpr int BudgetKolonner = 15;

// The titles of the columns, each with one leading blank (" Kontonr.", " Kontonavn", " Total",
// " Januar" ... " December").
QStringList BudgetKolonnetitler();

// A figure as typed, read leniently (characters that stop the number are dropped: "1.234" reads
// 1234, "12a3" 123, "" and "abc" 0) and kept within 32 signed bits.
qint64 LaesBudgettal(const QString& tekst);

// The grid of the budget page as texts (row 0 the titles, one row per account), and what the user
// does in it. Figures are shown with thousands points and no decimals.
class TBudget {
public:
    TBudget();

    TGridCells& Celler() { return m_celler; }
    const TGridCells& Celler() const { return m_celler; }
    // The account rows (1 .. AntalKonti).
    int AntalKonti() const;

    // The titles in row 0.
    void OpsaetKolonner();
    // One row per Drift and Status account of the chart, in its order: the figures from the
    // budget file of the folder where the account has a line of 13 fields, else the chart's budget
    // figure spread over the months (the total becomes twelve times the month figure). An
    // unsaved edit is dropped. Throws FileError when the budget file cannot be read; the accounts
    // are then shown with the chart's figures.
    void Indlaes(const Kontoplan& kontoplan, const QString& mappe);
    // The total, read leniently, divided over the row's twelve months (the remainder is dropped).
    void FordelPaaMaaneder(const QString& total, int raekke);
    // A cell's text was changed by the user: a month changes the total at once, the total waits
    // until the cell is left (AfslutCelle).
    void CelleRettet(int kolonne, int raekke);
    // Commits the last changed cell: a total that differs from the months' sum is spread over them
    // (and becomes twelve times the month figure); a month is rewritten as its figure.
    void AfslutCelle();
    bool HarRettetCelle() const { return m_kolonne >= 0; }
    // The figure of the last changed cell when it lies beyond what a budget figure holds (32
    // signed bits), or for a month the total its row's months would then make; nothing when the
    // cell can be committed as typed.
    std::optional<qint64> RettetCelleUdenforFeltet() const;
    // A row was moved from one place to another (the rows between shifted by one): the changed
    // cell still to be committed moves with its row.
    void RaekkeFlyttet(int fra, int til);

    // The file's lines for the grid as it stands (after AfslutCelle), in row order.
    QStringList Fillinjer() const;
    // Commits the pending cell, writes the budget file of the folder whole and copies the totals
    // into the chart file's budget field. Throws FileError naming the file.
    void Gem(const QString& mappe);
    // The lines of an export: the titles, then one line per account with the cells as shown.
    QStringList Eksportlinjer();

private:
    void saet(int kolonne, int raekke, const QString& tekst);

    TGridCells m_celler;
    int m_kolonne = -1; // the last changed cell, -1 when none
    int m_raekke = -1;
};

// Empties the chart file's budget field of every account and deletes the folder's budget file (an
// old "budget.dat" is left), as one step (SkrivSkridt). Throws FileError naming the file.
void SletBudget(const QString& mappe);

// The budget of one account for a period, for the reports with budget: the months from's to til's
// (within the fiscal year start .. slut, a year across New Year wrapping from December to January)
// and the months from the year's first to til's. Both "0" when the folder has no budget file, the
// account has no line, or the period lies outside the year. A line of fewer than 13 fields, or a
// month of the year so far that is no whole number, is told through svarer and gives "0" and "0".
struct TPeriodebudget {
    QString periode = QStringLiteral("0");
    QString aarTilDato = QStringLiteral("0");
};
TPeriodebudget BeregnBudgetForPeriode(const QString& mappe, qint64 konto, double fra, double til, double start,
                                      double slut, BeskedSvarer& svarer);
TPeriodebudget BeregnBudgetForPeriode(const NavnVaerdiListe& budget, qint64 konto, double fra, double til,
                                      double start, double slut, BeskedSvarer& svarer);

// The sum of the figures of a Name=Value list whose names are whole numbers from fra to til (both
// counted) and whose values are whole numbers; "0" when either bound is no whole number.
QString SummerBudgetInterval(const QString& fra, const QString& til, const NavnVaerdiListe& liste);

} // namespace kvist
