/*
 * Gathers the Danish messages shown when a printout, PDF or e-mail cannot be made as asked, each
 * under a name in kvist::txt so that the output code holds no wording itself. Several carry
 * numbered places for values known only when the error occurs.
 */
#pragma once

// Texts of the renderers, the document output and the plain-text e-mail (see foundation/texts.h).

#include "foundation/texts.h"

namespace kvist::txt {

// Complete as it stands, with no place to fill. In the texts below, the numbers follow
// QString::arg, which fills the lowest one left: UdskriftStoppetIngenPlads takes title, page, then
// layout, so rewording must keep each number with its value.
KVIST_TEKST(FejlVedUdskrivning, "Fejl ved udskrivning")
KVIST_TEKST(KanIkkeAabneBilledfil, "%1 kan ikke åbne billedfilen \"%2\". Tjek at den angivne sti er korrekt.")
KVIST_TEKST(UdskriftStoppetIngenPlads,
            "Udskriften af \"%1\" er stoppet på side %2: der er ikke plads til flere tabellinjer på siden. Giv "
            "tabellen mere plads over de faste felter nederst i formularen %3.")
KVIST_TEKST(PrinterKanIkkeStarte, "Udskriften af \"%1\" kunne ikke startes på printeren. Tjek printeren, og prøv igen.")
// A printout without a title (a label sheet).
KVIST_TEKST(PrinterKanIkkeStarteUdenTitel, "Udskriften kunne ikke startes på printeren. Tjek printeren, og prøv igen.")
KVIST_TEKST(IngenPrinter, "Der er ingen printer valgt. Vælg en printer, og prøv igen.")
KVIST_TEKST(IngenPrinterInstalleret, "Der er ingen printer installeret på computeren, så der er intet at indstille. "
                                   "Installér en printer, og prøv igen.")
KVIST_TEKST(IngenEmailklient, "Der er intet e-mailprogram at sende med. E-mailen er ikke sendt.")
KVIST_TEKST(VedhaeftningUdenforPdfMappe,
            "Filen \"%1\" ligger ikke i PDF-mappen \"%2\" og vedhæftes derfor ikke e-mailen.")

} // namespace kvist::txt
