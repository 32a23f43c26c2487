#pragma once

// Texts of the layouts and their output (see foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

// Layout files.
KVIST_TEKST(NyFormular, "[Ny formular]")
KVIST_TEKST(NytEtiketdesign, "[Nyt etiketdesign]")
KVIST_TEKST(FormularenErBeskadiget,
            "Formularen %s er beskadiget (den indeholder binære data) og kan ikke indlæses.")
KVIST_TEKST(SomIndtastetPaaBilag, "Som indtastet på bilag")

// Print jobs.
KVIST_TEKST(UkendtPapir,
            "Papirformatet \"%s\" i formularen %s kendes ikke. Vælg et af formaterne A3, A4, A5, B4, B5, C3, "
            "C4, C5, C6 eller C65 i formulardesigneren.")
KVIST_TEKST(UgyldigtPapirIndeks, "Udskriften har intet gyldigt papirformat (nr. %d). Udskriften er stoppet.")
KVIST_TEKST(NyeStandardetiketter, "Der er tilføjet nye standardetiketter til formulardesigneren. Du skal "
                                  "opdatere dine brugeretiketter.")
KVIST_TEKST(Etiketter, "Etiketter")

// The texts editor and the fixed-text dialog.
KVIST_TEKST(KolonnetitlerTekst, "Kolonnetitler")
KVIST_TEKST(TeksterKolonne0, " Tekst")
KVIST_TEKST(FastTekstTitel, "Fast tekst %d")
KVIST_TEKST(FeltPrompt, "&Felt:")
KVIST_TEKST(IndsaetFelt, "&Indsæt felt")
KVIST_TEKST(SprogPromptFelt, "&Sprog:")
KVIST_TEKST(TekstPrompt, "&Tekst:")

// Label sheets.
KVIST_TEKST(UgyldigeEtiketafstande, "%s fandt ikke gyldige værdier for etiketafstande.")
KVIST_TEKST(IngenEtiketterPaaArket, "Etiketdesignet \"%s\" giver ingen etiketter på arket: der er plads til %s "
                                    "vandret og %s lodret. Ret etiketafstandene i designet.")
KVIST_TEKST(NegativEtiketafstand, "Etiketdesignet \"%s\" har en negativ etiketafstand. Ret etiketafstandene i "
                                  "designet.")
KVIST_TEKST(UgyldigEtiketlinje, "Etiketlisten \"%s\" indeholder i linje %s et ugyldigt kortnummer: \"%s\". Der er "
                                "ikke udskrevet noget.")

} // namespace kvist::txt
