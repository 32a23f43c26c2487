/*
 * Defines the wordings the layout designer shows, each tied by KVIST_TEKST to an identifier in
 * kvist::txt that other code uses in its place.
 */
#pragma once

// Texts of the layout designer (see foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

// ProeveUdskrivInfo takes a text for %s and then a number for %d, in that order. The limits 30 and
// 200 in ZoomUdenforGraense are plain wording and do not follow a limit changed elsewhere.
KVIST_TEKST(Formulardesigner, "Formulardesigner")
KVIST_TEKST(Etiketdesigner, "Etiketdesigner")
KVIST_TEKST(Formulardesign, "Formulardesign")
KVIST_TEKST(Etiketdesign, "Etiketdesign")
KVIST_TEKST(ZoomUdenforGraense, "Tallet skal være mellem 30 og 200.")
KVIST_TEKST(Stoerrelsesforhold, "Størrelsesforhold")
KVIST_TEKST(GemFormular, "Gem formular")
KVIST_TEKST(GemSomTitel, "Gem som")
KVIST_TEKST(SkalGemmesFoerUdskrift, "Designet skal gemmes, før det kan udskrives.")
KVIST_TEKST(Gitterstoerrelse, "Gitterstørrelse")
KVIST_TEKST(Hoejremargin, "Højremargin")
KVIST_TEKST(Grafikstoerrelse, "Grafikstørrelse")
KVIST_TEKST(EtiketterStatus, "etiket(er)")
KVIST_TEKST(ProeveUdskrivInfo, "Vælg et bilag, som %s kan hente oplysninger fra til udskriften. Hvis du ikke har "
                               "oprettet nogen bilag, så opret et enkelt til afprøvning af dit design. Du behøver "
                               "ikke bogføre bilaget.\r\n(Denne besked vises %d gang(e) til.)")

} // namespace kvist::txt
