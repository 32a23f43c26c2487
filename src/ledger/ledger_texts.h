#pragma once

// Texts of the ledger: the journal and chart pages' names, titles and info lines (see
// foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

// Page buttons (the tabs show the same texts) and page titles.
KVIST_TEKST(SideKassekladde, "Kassekladde ")
KVIST_TEKST(SideKontoplan, "Kontoplan")
KVIST_TEKST(TitelKassekladde, "Kassekladde - ")
KVIST_TEKST(NyKassekladdeNavn, "[Ny kassekladde]")

// Info lines.
KVIST_TEKST(Linje, "Linje")
KVIST_TEKST(IngenKontoValgt, "Ingen konto valgt")
KVIST_TEKST(Nettobeloeb, "Nettobeløb")
KVIST_TEKST(IngenSaldo, "Ingen saldo")
KVIST_TEKST(Balance, "Balance")
KVIST_TEKST(IngenAfstemningskonto, "Ingen afstemningskonto")
KVIST_TEKST(SidstePostering, "Sidste postering")
KVIST_TEKST(PosterLille, "poster")

} // namespace kvist::txt
