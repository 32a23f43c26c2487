/*
 * Gives the printouts and the column-width dialog their wording as named entries, each fetched by
 * calling its name as a function in kvist::txt. Entries holding %s or %d are patterns that the
 * page layout passes to Udfyld with a list of values, so a changed pattern must still suit the
 * list its caller builds.
 */
#pragma once

// Texts of the fixed-pitch printouts' output and of the column-width dialog (see
// foundation/texts.h for the rules).

#include "foundation/texts.h"
#include "reports/print_dialog_texts.h" // "Udskriv", "Lav PDF", "Indstil printer..."

namespace kvist::txt {

// The page number is passed as a string although its place is %d: SideOrd and "3" give "Side 3".
// LoebetitelSide takes the moment first and then the same two values, so changing SideOrd alters
// both page headings.
KVIST_TEKST(SideNr, "%s %d")
KVIST_TEKST(SideOrd, "Side")
KVIST_TEKST(LoebetitelSide, "%s - %s %d")
KVIST_TEKST(SkrivTilFilTitel, "Skriv til fil")
KVIST_TEKST(FormateretTekstFilter, "%s (*.prn)")
KVIST_TEKST(FormateretTekst, "Formateret tekst (mellemrumssepareret)")
KVIST_TEKST(UdskrivSpoergsmaal, "%s %s?")
KVIST_TEKST(SkrifttypeVedUdskrift, "Skritfttype ved udskrift...")

// The column-width dialog.
KVIST_TEKST(Kolonnebredder, "Kolonnebredder")
KVIST_TEKST(KolonnebredderGruppe, " Kolonnebredder ")
KVIST_TEKST(AngivKolonnebredde, "Angiv hvor bred hver kolonne skal være angivet i antal tegn.")
KVIST_TEKST(VenstremarginEtiket, "&Venstremargin (antal tegn):")
KVIST_TEKST(AntalTegnIAlt, "Antal tegn i alt:")
KVIST_TEKST(KolonnerPaaPapiret, "Hvis kolonnerne ikke kan være på papiret ved udskrift, må du enten mindske "
                                "skriftstørrelsen eller kolonnebredden eller vende papiret.")
KVIST_TEKST(SkrifttypeGruppe, " Skrifttype ")
KVIST_TEKST(SkriftEksempel, "AaBbCcDd")
KVIST_TEKST(VaelgKnap, "Vælg...")
KVIST_TEKST(VaelgPrinterGruppe, " Vælg printer ")
KVIST_TEKST(PrinterEtiket, "&Printer:")
KVIST_TEKST(IndstilPrinterKnap, "&Indstil printer...")
KVIST_TEKST(SkrivTilFilBoks, "Skriv til fil")
KVIST_TEKST(AntalGruppe, " Antal ")
KVIST_TEKST(AntalKopier, "Antal &kopier:")
KVIST_TEKST(OKKnap, "&OK")
KVIST_TEKST(UdskrivKnap, "&Udskriv")
KVIST_TEKST(KolonneOverskrift, " Kolonne")
KVIST_TEKST(BreddeOverskrift, " Bredde")
KVIST_TEKST(MarkeretTekst, "%s (%s)")

} // namespace kvist::txt
