#pragma once

// Texts of the reports: titles, the save dialog of exports (see
// foundation/texts.h for the rules).

#include "foundation/texts.h"
#include "ledger/vat_texts.h" // "Kassekladde"

namespace kvist::txt {

// Report titles.
KVIST_TEKST(AlleBogfoerteKladdeposteringer, "Alle bogførte kladdeposteringer")
KVIST_TEKST(SidstBogfoerteKassekladde, "Sidst bogførte kassekladde")
KVIST_TEKST(Afstemningskonti, "Afstemningskonti")

// The save dialog of exports.
KVIST_TEKST(KommasepareretTekstfil, "Kommasepareret tekstfil")
KVIST_TEKST(Excelfil, "Excelfil")
KVIST_TEKST(GemIFilTitel, "Gem i fil")

} // namespace kvist::txt
