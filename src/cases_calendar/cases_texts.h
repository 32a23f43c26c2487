#pragma once

// Texts of the cases and their dialogs (see foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

KVIST_TEKST(SagLille, "sag")
KVIST_TEKST(SagerOrd, "Sager")
KVIST_TEKST(Sagsnummerinterval, "Der skal angives et %snummer mellem %d og %d")
KVIST_TEKST(NummerAnvendesAllerede,
            "Det tildelte %snummer %d anvendes allerede eller har været anvendt tidligere.")
KVIST_TEKST(NyOrd, "Ny")
KVIST_TEKST(EgenskaberFor, "Egenskaber for %s")
KVIST_TEKST(AlleGrupper, "Alle")
KVIST_TEKST(NyGenvej, "&Ny...")
KVIST_TEKST(EgenskaberGenvej, "&Egenskaber")
KVIST_TEKST(
    NytRegnskabOverfoeresIkke,
    "Bemærk! Nye aktiviteter eller sager, samt ændringer i Egenskaber overføres IKKE til det nye regnskab. "
    "I begge tilfælde gælder, at oprettelsen/ændringen også skal ske manuelt i det nye regnskab, hvis du "
    "ønsker en fuldstændig sammenhæng mellem regnskaberne.")
KVIST_TEKST(StatusDetteAar, " Status dette år ")
KVIST_TEKST(StatusInklTidligereAar, " Status inkl. tidligere år ")
KVIST_TEKST(NoterFane, "Noter")
KVIST_TEKST(DebitorGenvej, "&Debitor:")
KVIST_TEKST(NulBeloeb, "0,00")
KVIST_TEKST(NulProcent, "0,0%")

} // namespace kvist::txt
