#pragma once

// Texts of the foundation's file and folder routines.

#include "foundation/texts.h"

namespace kvist::txt {

KVIST_TEKST(
    DatamappeFindesAllerede,
    "Kvistborg har opdaget, at dine data-filer ligger i %s.\r\n\r\nDine data-filer bør ligger i %s, men "
    "mappen findes allerede og du SKAL derfor flytte dine data manuelt til denne mappe")
KVIST_TEKST(
    FejlVedFlytningAfData,
    "Der skete en fejl under flytning af data fra %s til %s. Kontrollér, at alle data er blevet flyttet. "
    "Hvis ikke, skal du flytte mapperne manuelt, før du fortsætter.\rKontrollér også, at %s er angivet "
    "som datamappe under Indstillinger.")
KVIST_TEKST(DatamappeFlyttet, "%s har flyttet %d regnskaber samt %d mapper med brugerdata til mappen %s.")

KVIST_TEKST(KontoudtogIValutaFejl,
            "Kvistborg kunne ikke vise kontoudtog i valuta. Dette kan skyldes at der er "
            "poster/bilag uden for den valgte periode.")
KVIST_TEKST(KlikForFeltnavn, "Klik for feltnavn")
KVIST_TEKST(FilenKanIkkeLaeses, "Filen %s kan ikke læses.")

} // namespace kvist::txt
