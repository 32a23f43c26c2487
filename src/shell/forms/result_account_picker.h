#pragma once

// The annual accounts' "Overfør resultat til...": the account picker over the open set's Drift and
// Status accounts, the choice stored as the set's result account.

#include <QString>
#include <functional>

class QWidget;

namespace kvist {

class Kontoplan;

// The report window's hook (TRapportKroge::VaelgResultatkonto) over the open set: the picker starts
// at the number in the window's result-account field; an account chosen is stored in the set's
// "status.dat" ("Resultatkonto") and given in konto with true. A store that fails is told in a
// message box naming the file, and nothing is chosen. kontoplan must outlive the window.
std::function<bool(QWidget*, QString& konto)> ResultatkontoVaelger(const Kontoplan& kontoplan, bool ingenMoms,
                                                                   const QString& mappe);

} // namespace kvist
