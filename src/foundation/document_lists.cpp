#include "foundation/document_lists.h"

namespace kvist {

const TFakturaRec* FindFaktura(const TFakturaListe& liste, qint64 fakturanr) {
    if (fakturanr == 0) return nullptr;
    for (const TFakturaRec& f : liste)
        if (f.Fakturanr == fakturanr) return &f;
    return nullptr;
}

} // namespace kvist
