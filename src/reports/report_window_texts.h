/*
 * Binds names in kvist::txt to the Danish wording the report window shows, so that code refers to
 * a name and the wording is changed in one place. Some entries are patterns whose slots the caller
 * must fill: %1 is a numbered slot, so "%1. kvartal" with 2 reads "2. kvartal". The PDF message
 * instead has two %s slots filled in order, first the subject of the sentence, then the place
 * where the file was saved. An edited wording must keep its slots.
 */
#pragma once

// Texts of the report window: its commands, panels and status line (see foundation/texts.h for
// the rules).

#include "foundation/texts.h"
#include "ledger/ledger_texts.h" // "Hele perioden"
#include "reports/printout_texts.h" // "Indstil printer...", the print font command

namespace kvist::txt {

// The letter after "&" is the Alt shortcut, so those in use together must differ: F, E, V and H
// for the menus and help, R for the report box. The manual page break label is separate from the
// bracketed marker kManueltSideskift that report lines are compared with.
KVIST_TEKST(RapportMenuFiler, "&Filer")
// Alt+R belongs to the "&Rapport:" box of the stock adjustment reports.
KVIST_TEKST(RapportMenuRediger, "R&ediger")
KVIST_TEKST(RapportMenuVis, "&Vis")
KVIST_TEKST(GemIFilHandling, "Gem i fil...")
KVIST_TEKST(LavSomPdf, "Lav som PDF...")
KVIST_TEKST(PdfKanIkkeAabnes, "%s kan ikke vise PDF-filen, fordi der ikke er et program til at åbne PDF-filer. "
                              "Filen er gemt her:\r\r%s")
KVIST_TEKST(SkrivTilFilHandling, "Skriv til fil...")
KVIST_TEKST(SendPaaEmail, "Send på e-mail")
KVIST_TEKST(SendSomPdf, "Send som PDF")
KVIST_TEKST(SendSomFil, "Send som fil")
KVIST_TEKST(KolonnebredderHandling, "Kolonnebredder...")
KVIST_TEKST(ManueltSideskift, "Manuelt sideskift")
KVIST_TEKST(IndsaetTomLinie, "Indsæt tom linie")
KVIST_TEKST(SletTomLinie, "Slet tom linie")
KVIST_TEKST(VisTommePoster, "Vis tomme poster")
KVIST_TEKST(VisSumkonti, "Vis sumkonti")
KVIST_TEKST(VisBevaegelse, "Vis bevægelse")
KVIST_TEKST(EnMaanedTilbage, "En måned tilbage")
KVIST_TEKST(EnMaanedFrem, "En måned frem")
KVIST_TEKST(KvartalNr, "%1. kvartal")
KVIST_TEKST(HalvaarNr, "%1. halvår")
KVIST_TEKST(PeriodeHint, "Periode")
KVIST_TEKST(OverfoerResultatTil, "Overfør resultat til...")
KVIST_TEKST(VaelgResultatkonto, "Vælg resultatkonto")
KVIST_TEKST(RapportKartotek, "Kartotek")
KVIST_TEKST(RapportHjaelp, "&Hjælp")
KVIST_TEKST(ForPerioden, "for perioden")
KVIST_TEKST(LinjerTaelling, "linje(r)")
KVIST_TEKST(Slutdato, "Slutdato")
KVIST_TEKST(Startdato, "Startdato")
KVIST_TEKST(DatoEtiket, "Dato")
KVIST_TEKST(RapportEtiket, "&Rapport:")
KVIST_TEKST(MomsnrFelt, "Momsnr.-felt")
KVIST_TEKST(AfdelingEtiket, "Afdeling:  ")
KVIST_TEKST(SagEtiket, "Sag:")
KVIST_TEKST(IntervalEtiket, "Interval:")
KVIST_TEKST(ResultatkontoEtiket, "Resultatkonto:")
KVIST_TEKST(KolonnebredderPaaUdskrift, "Kolonnebredder på udskrift...")
KVIST_TEKST(KontokortFraTil, "Kontokort fra/til...")
KVIST_TEKST(SaetPaaSag, "Sæt på sag...")
KVIST_TEKST(FjernSagFraMarkerede, "Ønsker du at fjerne den registrerede sag fra de %1 markerede poster?")
KVIST_TEKST(VisHeleRegnskabsperioden, "Vis hele regnskabsperioden")
KVIST_TEKST(UdskrivKontokort, "Udskriv kontokort")
KVIST_TEKST(SammenhaengendePoster, "Sammenhængende poster")
KVIST_TEKST(OpdaterLikviditetsprognose, "Opdater likviditetsprognose")
KVIST_TEKST(FjernSag, "Fjern sag")

} // namespace kvist::txt
