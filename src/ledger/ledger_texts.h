#pragma once

// Texts of the ledger: journal, journal check, posting, and the journal and chart pages' names,
// titles and info lines (see foundation/texts.h for the rules).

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

// Page buttons (the tabs show the same texts) and page titles.
KVIST_TEKST(SideKassekladde, "Kassekladde ")
KVIST_TEKST(TitelKassekladde, "Kassekladde - ")
KVIST_TEKST(NyKassekladdeNavn, "[Ny kassekladde]")

// Info lines.
KVIST_TEKST(IngenKontoValgt, "Ingen konto valgt")
KVIST_TEKST(Nettobeloeb, "Nettobeløb")
KVIST_TEKST(IngenSaldo, "Ingen saldo")
KVIST_TEKST(Balance, "Balance")
KVIST_TEKST(IngenAfstemningskonto, "Ingen afstemningskonto")
KVIST_TEKST(SidstePostering, "Sidste postering")
KVIST_TEKST(PosterLille, "poster")

} // namespace kvist::txt
