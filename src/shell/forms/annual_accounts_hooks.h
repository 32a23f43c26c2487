#pragma once

// What the report window asks of the main window for the annual accounts: the result-account
// picker ("Overfør resultat til...") and the cover page.

#include <QString>
#include <functional>

class QWidget;

namespace kvist {

class Kontoplan;
class TPdfDokument;
class TRegnskab;
struct TFakturaRec;
struct TUdData;

// The report window's hook (TRapportKroge::VaelgResultatkonto) over the open set: the picker starts
// at the number in the window's result-account field; an account chosen is stored in the set's
// "status.dat" ("Resultatkonto") and given in konto with true. A store that fails is told in a
// message box naming the file, and nothing is chosen. kontoplan must outlive the window.
std::function<bool(QWidget*, QString& konto)> ResultatkontoVaelger(const Kontoplan& kontoplan, bool ingenMoms,
                                                                   const QString& mappe);

// The report window's cover hook (TRapportKroge::Forside) over the open set: the cover layout drawn
// for an empty document of the set at the resolution of vindue (the main window), into the PDF
// given or on the printer. Messages go to the user's message boxes. regnskab and vindue must
// outlive the report window.
std::function<bool(const TUdData& job, const TFakturaRec& bilag, TPdfDokument* pdf)>
RegnskabsforsideTegner(const TRegnskab& regnskab, QWidget* vindue);

} // namespace kvist
