#pragma once

#include <QtGlobal>
#include <vector>

#include "foundation/faktura_rec.h"

namespace kvist {

// The in-memory document headers of the open set: the sales list ("fakturaer_s.dat") and the
// purchase list ("fakturaer_k.dat"). A set without documents has empty lists.
using TFakturaListe = std::vector<TFakturaRec>;

// The first header of the list with this document number; nullptr when none (and for 0, the
// number of documents not yet issued).
const TFakturaRec* FindFaktura(const TFakturaListe& liste, qint64 fakturanr);

} // namespace kvist
