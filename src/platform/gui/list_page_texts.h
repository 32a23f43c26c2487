#pragma once

// Texts of the list pages' shared commands (see foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

KVIST_TEKST(SoegningPaa, "Søgning på \"%s\" i %s")
KVIST_TEKST(Soegning, "Søgning")
KVIST_TEKST(IntetResultat, "Søgningen gav intet resultat")

} // namespace kvist::txt
