#pragma once

// A document's amounts in the base currency, by the rate of its header: for the documents page's
// columns and sums and for the check of the header files, which refuses a header whose amounts
// cannot be had so.

#include <QtGlobal>
#include <optional>

#include "foundation/faktura_rec.h"

namespace kvist {

// An amount of the document's currency in the base currency: amount × Kurs / 100, halves away from
// zero. Throws ConversionError when the result leaves the amount range or the rate is no number.
qint64 IGrundvaluta(qint64 beloeb, const TFakturaRec& rec);
// The same, nothing where IGrundvaluta would throw.
std::optional<qint64> IGrundvalutaHvisMuligt(qint64 beloeb, const TFakturaRec& rec);

} // namespace kvist
