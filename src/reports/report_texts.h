#pragma once

// Texts of the reports: titles, the save dialog of exports (see
// foundation/texts.h for the rules).

#include "foundation/texts.h"
#include "ledger/ledger_texts.h" // "Uge"
#include "ledger/vat_texts.h"    // "Kassekladde"

namespace kvist::txt {

// Report titles.
KVIST_TEKST(AlleBogfoerteKladdeposteringer, "Alle bogførte kladdeposteringer")
KVIST_TEKST(SidstBogfoerteKassekladde, "Sidst bogførte kassekladde")
KVIST_TEKST(Afstemningskonti, "Afstemningskonti")

// The save dialog of exports.
KVIST_TEKST(KommasepareretTekstfil, "Kommasepareret tekstfil")
KVIST_TEKST(Excelfil, "Excelfil")
KVIST_TEKST(GemIFilTitel, "Gem i fil")

// The budget and the liquidity forecast.
KVIST_TEKST(BudgetvaerdiFejlagtig, "Budgetværdien for konto %1 er fejlagtigt og kan ikke anvendes.\r\n\r\n "
                                   "Anvend budgetmodulet for at rette problemet.")
KVIST_TEKST(BudgetfilKanIkkeSlettes, "Budgetfilen %1 kunne ikke slettes.")
KVIST_TEKST(SletBudgetSpoergsmaal, "Alle budgetangivelser på de enkelte konti vil blive slettet. Ønsker du at "
                                   "fortsætte?")
KVIST_TEKST(BudgettalUdenforFeltet, "%1 kan ikke stå i budgettet: et budgettal og en kontos årstotal skal ligge "
                                    "mellem -2.147.483.648 og 2.147.483.647.")
KVIST_TEKST(GemBudgetTitel, "Gem budget")
KVIST_TEKST(GemAendringerneIBudget, "Ønsker du at gemme ændringerne i budget?")
KVIST_TEKST(Budget, "Budget")
KVIST_TEKST(LikviditetsprognoseFilnavn, "Likviditetsprognose")
KVIST_TEKST(Salgsfaktura, "Salgsfaktura")

} // namespace kvist::txt
