#pragma once

// What the aged lists, the balance list, the stock and price reports and the item sales report
// read of the open set, gathered for the main window's report dispatch. Each source points into
// the set, which outlives the report window.

#include <QString>
#include <QStringList>
#include <optional>

#include "reports/aged_lists.h"
#include "reports/item_sales.h"
#include "reports/stock_reports.h"

namespace kvist {

class BeskedSvarer;
class TRegIni;
class TRegnskab;
class TValutaTjeneste;

// Kind 2 (the sales documents) or 3 (the purchase documents) in the base currency.
TAldersKilde AldersKilde(const TRegnskab& regnskab, int art, const QString& basisvaluta,
                         const TRegIni* indstillinger);

// The balance list of the cards given (the card page's selection or list, or every card), named by
// the card page's list title and the number selected there.
TSaldolisteKilde SaldolisteKilde(const TRegnskab& regnskab, const QStringList& kort, const QString& listetitel,
                                 int antalMarkerede, const TRegIni* indstillinger);

// The stock value with the rates of its purchase currencies asked for now, through the window's
// currency service (a missing rate is asked for and may be kept), so the report's builds ask
// nothing. AbortError when the user cancels a question.
TLagervaerdiKilde LagervaerdiKilde(const TRegnskab& regnskab, const TValutaTjeneste& valuta, BeskedSvarer& svarer,
                                   const TRegIni* indstillinger);

// Kind 26 ("lagerreg.dat") or 31 ("prisjust.dat"): nothing when the set has no such log. A log
// that cannot be read throws FileError naming the file.
std::optional<TLograpportKilde> LograpportKilde(const TRegnskab& regnskab, int art, const TRegIni* indstillinger);

// The item sales over the set's sales documents and cards; the caller adds the items listed and the
// cards chosen or selected.
TVaresalgKilde VaresalgKilde(const TRegnskab& regnskab, const TRegIni* indstillinger);

} // namespace kvist
