#pragma once

// Texts of the list printouts (see foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

KVIST_TEKST(KontoplanTitel, "Kontoplan")
KVIST_TEKST(KontoplanType, "Type")
KVIST_TEKST(KontoplanAfdeling, "Afd.")
KVIST_TEKST(KontoplanSumFra, "Sum fra")
KVIST_TEKST(KontoplanSumTil, "Sum til")
KVIST_TEKST(ListeIGruppen, "i gruppen")
KVIST_TEKST(AktiviteterTitel, "Aktiviteter")
KVIST_TEKST(SagerTitel, "Sager")
KVIST_TEKST(KartotekTitel, "Kartotek")

} // namespace kvist::txt
