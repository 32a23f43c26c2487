#pragma once

// Texts of the documents and the documents page (see foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

KVIST_TEKST(TrinIndlaesBilag, "indlæsning af bilag (%1)")
KVIST_TEKST(FejlGemFaktura, "Der skete en fejl under forsøg på at gemme fakturaen.")
KVIST_TEKST(FejlGemFakturaTitel, "Fejl under skrivning til fil")
KVIST_TEKST(IndlaeserFakturaer, "Indlæser fakturaer...")
KVIST_TEKST(Bilagstyper, "Bilagstyper")
KVIST_TEKST(BilagTitelPrefix, "Bilag - ")
KVIST_TEKST(OpdaterFakturaoversigt, "Opdater fakturaoversigt")
KVIST_TEKST(AfsluttetIngenFaktura, "Der kan ikke udstedes faktura og kreditnota i et afsluttet regnskab.")
KVIST_TEKST(AfsluttetRegnskabTitel, "Afsluttet regnskab")
KVIST_TEKST(IngenDebKredPaaBilag, "Der er ikke angivet debitor-/kreditornr. på det markerede bilag.")
KVIST_TEKST(KortbetalingJa, "Ja")

} // namespace kvist::txt
