#pragma once

// Texts of the aged lists, the balance list, the stock and price reports, the item sales report
// and the card selection dialog (see foundation/texts.h for the rules).

#include "foundation/texts.h"
#include "ledger/ledger_texts.h"          // "pr."
#include "reports/list_printout_texts.h" // "Saldoliste"

namespace kvist::txt {

// Report titles.

// The aged lists.
KVIST_TEKST(AlderForfaldneBeloeb, "Forfaldne beløb pr. dato på bilag")
KVIST_TEKST(AlderAkkumuleret, "akkumuleret")
KVIST_TEKST(AlderSenere, "Senere")
KVIST_TEKST(AlderIkkeFundet, "Ikke fundet")
KVIST_TEKST(AlderIkkeFundetMoenster, "[%s. %s: %d]")

// The balance list.
KVIST_TEKST(SaldoHeleKartoteket, "Hele kartoteket")
KVIST_TEKST(SaldoMarkerede, "markerede")

// The stock and price reports.
KVIST_TEKST(LagerSamletVaerdi, "Samlet værdi")
KVIST_TEKST(LagerForetaget, "Foretaget")
KVIST_TEKST(LagerManglerKurs, "Der mangler en kurs for valutaen %s.")
KVIST_TEKST(LogBlokUdenTid, "rapporten i linje %d har intet gyldigt tidspunkt")
KVIST_TEKST(LogBlokUdenKolonner, "rapporten fra %s har intet gyldigt antal kolonner")

// The item sales report.
KVIST_TEKST(VaresalgPeriode, "Periode")
KVIST_TEKST(VaresalgVarer, "vare(r)")
KVIST_TEKST(VaresalgAlle, "Alle")
KVIST_TEKST(VaresalgVarerOrd, "Varer")
KVIST_TEKST(VaresalgVaregruppen, "Varegruppen")
KVIST_TEKST(VaresalgDebitorerOrd, "Debitorer")
KVIST_TEKST(VaresalgDebitor, "Debitor")

// The card selection dialog.
KVIST_TEKST(KortvalgTitel, "Kartotek")
KVIST_TEKST(KortvalgDebitorkontonummer, "Debitorkontonummer")
KVIST_TEKST(KortvalgGruppe, "Gruppe")

} // namespace kvist::txt
