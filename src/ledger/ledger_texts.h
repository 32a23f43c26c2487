#pragma once

// Texts of the ledger: journal, journal check, posting (see foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

// The journal's file.
KVIST_TEKST(IndlaesningAfKassekladden, "indlæsning af kassekladden")
KVIST_TEKST(FejlVedGemKassekladde, "Der opstod en fejl under forsøg på at gemme kassekladden. Regnskabet er "
                                   "muligvis ikke blevet gemt korrekt.")

// The journal check.
KVIST_TEKST(DenAngivneFakturaFindesIkke, "Den angivne faktura \"%s\" findes ikke.")
KVIST_TEKST(IkkeGyldigDebKredKonto,
            "Kontoen \"%s\" er ikke en gyldig debitor-/kreditorkonto. Tjek kontonummeret i kartoteket.")

} // namespace kvist::txt
