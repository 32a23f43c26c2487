#pragma once

// Texts of the currency table, the document languages and the postal codes (see
// foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

KVIST_TEKST(ValutaerKanIkkeIndlaeses, "%s kan ikke indlæse valutakurser. Opret nye valutakurser eller geninstallér %s.")
KVIST_TEKST(UgyldigKurs, "Der er ikke angivet en gyldig kurs for valutaen %s.")
KVIST_TEKST(Kurs, "Kurs")
KVIST_TEKST(AngivKursen, "Angiv kursen for %s:")
KVIST_TEKST(NyValuta, "Ny valuta")
KVIST_TEKST(NavnPrompt, "Navn:")
KVIST_TEKST(IsoKodePrompt, "ISO-kode (3 tegn):")
KVIST_TEKST(IsoKodeTreTegn, "Valutaens ISO-kode skal angives med 3 tegn.")
KVIST_TEKST(StandardSprog, "Dansk,Engelsk,Tysk,Fransk,Spansk")
KVIST_TEKST(UdskiftSprog, "Udskift sprog")
KVIST_TEKST(SprogPrompt, "Sprog:")
KVIST_TEKST(SletNavn, "%s %s?")
KVIST_TEKST(Slet, "Slet")

} // namespace kvist::txt
