#pragma once

// What the results and balance reports and the annual accounts read of the open set, gathered in
// one place for the main window's report dispatch.

#include <QString>

#include "reports/annual_accounts.h"
#include "reports/results_balance.h"

namespace kvist {

class BeskedSvarer;
class TRegIni;
class TRegnskab;

// The source of kinds 4 to 9 over an open set: its folder, chart, name and fiscal year, last
// year's folder (found once, in the data folder) and last year's closing balances. The source
// points into regnskab and svarer, which must outlive the report window.
TResultatBalanceKilde ResultatBalanceKilde(const TRegnskab& regnskab, const QString& dataMappe,
                                           const TRegIni* indstillinger, BeskedSvarer& svarer);

// The source of the annual accounts over an open set: its folder, name, fiscal year and the
// captions of this year and the year before, and last year's folder.
TAarsregnskabKilde AarsregnskabKilde(const TRegnskab& regnskab, const QString& dataMappe,
                                     const TRegIni* indstillinger);

} // namespace kvist
