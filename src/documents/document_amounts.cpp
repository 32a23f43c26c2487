#include "documents/document_amounts.h"

#include "foundation/amounts.h"
#include "foundation/errors.h"

namespace kvist {

qint64 IGrundvaluta(qint64 beloeb, const TFakturaRec& rec) {
    // At the base currency's rate the amount is itself (exactly so below 2^56, where the product
    // with 100 is exact in a long double).
    if (rec.Kurs == 100 && beloeb < (qint64(1) << 56) && beloeb > -(qint64(1) << 56)) return beloeb;
    return RoundHalfAway(static_cast<long double>(beloeb) * static_cast<long double>(rec.Kurs) / 100.0L);
}

std::optional<qint64> IGrundvalutaHvisMuligt(qint64 beloeb, const TFakturaRec& rec) {
    try {
        return IGrundvaluta(beloeb, rec);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

} // namespace kvist
