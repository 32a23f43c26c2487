#pragma once

// Texts of the results and balance reports and of the annual accounts (see foundation/texts.h for
// the rules).

#include "foundation/texts.h"

namespace kvist::txt {

KVIST_TEKST(BalKontonr, "Kontonr.")
KVIST_TEKST(BalKontonavn, "Kontonavn")
KVIST_TEKST(BalBevaegelse, "Bevægelse")
KVIST_TEKST(BalSaldo, "Saldo")
KVIST_TEKST(BalIAlt, "I alt")
KVIST_TEKST(BalDebet, "Debet")
KVIST_TEKST(BalKredit, "Kredit")
KVIST_TEKST(BalProcent, "%")
KVIST_TEKST(BalAfd, "afd.")
KVIST_TEKST(BalSag, "Sag")
KVIST_TEKST(BalPeriode, "Periode")
KVIST_TEKST(BalPr, "pr.")
KVIST_TEKST(BalPosteringsfilForStor, "Posteringsfilen %1 er beskadiget: kontoens saldo er for stor.")
KVIST_TEKST(ForsidedesignEtiket, "Forsidedesign:")
KVIST_TEKST(SpecifikationerTilRegnskabet, "Specifikationer til regnskabet")

} // namespace kvist::txt
