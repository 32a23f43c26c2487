#pragma once

// Texts of building a document's elements and its tables (see foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

KVIST_TEKST(IngenOversaettelse, "%s fandt ikke en oversættelse til %s. Bilaget udskrives på %s.")
KVIST_TEKST(Dkk, "DKK")
KVIST_TEKST(IkkeBogfoert, "(ikke bogført)")
KVIST_TEKST(IngenPladsTilElement, "Der er ikke plads til designelementet \"%s\". %s.")
KVIST_TEKST(ForoegHoejremargin, "Forøg højremargin på designformularen")
KVIST_TEKST(FastTekstNoegle, "Tekst")
KVIST_TEKST(UgyldigFeltvaerdi,
            "Formularen %s kan ikke udskrives: værdien \"%s\" af %s er ikke et heltal. Ret feltet i "
            "formulardesigneren.")
KVIST_TEKST(UdskriftStoppet, "Udskriften blev ikke lavet.")

} // namespace kvist::txt
