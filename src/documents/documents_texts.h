#pragma once

// Texts of the documents and the documents page (see foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

KVIST_TEKST(TrinIndlaesBilag, "indlæsning af bilag (%1)")
KVIST_TEKST(FejlGemFaktura, "Der skete en fejl under forsøg på at gemme fakturaen.")
KVIST_TEKST(Bilagstyper, "Bilagstyper")
KVIST_TEKST(BilagTitelPrefix, "Bilag - ")
KVIST_TEKST(Bilagsliste, "Bilagsliste")
KVIST_TEKST(KortbetalingJa, "Ja")

} // namespace kvist::txt
