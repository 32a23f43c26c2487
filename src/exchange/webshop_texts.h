#pragma once

// Texts of the webshop's order import and data send (see foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

// The set's "status.dat" keys and the file of the webshop customers that got a card.
KVIST_TEKST(WebshopSidsteOrdreNoegle, "WebshopLastOrderNoImport")
KVIST_TEKST(WebshopFejledeOrdrerNoegle, "WebshopFailedOrderImport")
KVIST_TEKST(WebshopKundenrFil, "custno_webshop.dat")

// The order import.
KVIST_TEKST(WebshopIndlaesSpoergsmaal, "Ønsker du at indlæse ordrer fra Norvane Webshop?")
KVIST_TEKST(WebshopIndlaesTitel, "Indlæs ordrer fra Norvane Webshop")
KVIST_TEKST(WebshopIndlaeserTitel, "Indlæser ordrer fra Norvane Webshop")
KVIST_TEKST(WebshopIndlaeserOrdrer, "Indlæser ordrer.")
KVIST_TEKST(WebshopAfbrudt, "Overførslen blev afbrudt af brugeren.")
KVIST_TEKST(WebshopOrdreIkkeIndlaest, "Orderen kunne ikke indlæses.")
KVIST_TEKST(WebshopIndlaesningFaerdigTitel, "Indlæsning af ordrer fra Norvane Webshop er færdig")
KVIST_TEKST(WebshopIndlaesningResultat, "Indlæsningen fra Norvane Webshop blev afsluttet med følgende resultat:")
KVIST_TEKST(WebshopOrdrerIndlaest, "%d ordrer blev indlæst uden problemer.")
KVIST_TEKST(WebshopInfotypeFejl, "Fejl")

// The settings an import needs.
KVIST_TEKST(WebshopMomsLinjevis,
            "Kvistborg kan ikke indlæse ordrer fra Norvane Webshop, eftersom der er markeret \"Beregn moms "
            "linjevis på faktura\"  er aktiv. Ændre denne indstilling under ”Filer, Egenskaber for regnskaber, "
            "Moms”.")
KVIST_TEKST(WebshopTabelMangler,
            "Tabellen under ”Filer, Egenskaber for regnskab, Norvane Online”, mangler de nødvendige "
            "indstillinger, som kræves for at kunne håndtere indlæste ordrer. Tilknyt en vare og/eller et "
            "kontonr. til hver linje i tabellen.")
KVIST_TEKST(WebshopUgyldigtVarenr, "%s: Der er ikke angivet et gyldigt varenr.")
KVIST_TEKST(WebshopStyklistetype,
            "Norvane Webshop virker ikke sammen med varer, der anvender styklistetyperne: \"Anvend styklistens "
            "priser på faktura\" eller \"Indsæt både varens og styklistens priser på faktura\".")
KVIST_TEKST(WebshopIngenStandardgruppe,
            "Du har ikke valgt en gyldig standardgruppe for kunder som dannes i forbindelse med, at ordrer "
            "hentes fra Norvane Webshop.")
KVIST_TEKST(WebshopVaelgGruppe, "Vælg en gruppe under ”Filer, Egenskaber for regnskab, Norvane Online”.")
KVIST_TEKST(WebshopGruppeValuta,
            "Den standardgruppe for kunder, som oprettes i forbindelse med at der indlæses ordrer fra Norvane "
            "Webshop, har ikke nogen gyldig valutakode.")

// An order that cannot become an invoice.
KVIST_TEKST(WebshopKundegruppeValuta, "Ordrens kunde ligger i en kundegruppe, som ikke har en gyldig valutakode.")
KVIST_TEKST(WebshopVareMangler,
            "Vare %s mangler eller er ikke markeret som en webshopvare i varekartoteket.")
KVIST_TEKST(WebshopVareKonto, "Vare %s mangler et gyldigt kontonr.")
KVIST_TEKST(WebshopVareMomskode, "Vare %s mangler en gyldig momskode.")
KVIST_TEKST(WebshopVareMomssats,
            "Vare %s har ikke samme momssats i Norvane Webshop, som den har i Kvistborg.")
KVIST_TEKST(WebshopGebyrMomssats, "%s på ordren har ikke samme momssats i Norvane Webshop, som i Kvistborg.")
KVIST_TEKST(WebshopFragtmetode, "Fragtmetode")
KVIST_TEKST(WebshopBetalingsmetode, "Betalingsmetode")
KVIST_TEKST(WebshopBetalingsreference, "Betalingsreference")
KVIST_TEKST(WebshopOrdrenr, "Webshopordrenr.")
KVIST_TEKST(WebshopTotalForskellig, "Totalen er ikke ens i Norvane Webshop og i Kvistborg.")

// The data send.
KVIST_TEKST(WebshopSendSpoergsmaal,
            "Vil du sende vareoplysninger til Norvane Webshop? Alle dine ændrede varer og stamdata vil blive "
            "sendt.")
KVIST_TEKST(WebshopSendTitel, "Send vareoplysninger til Norvane Webshop")
KVIST_TEKST(WebshopSenderStamdata, "Sender stamdata.")
KVIST_TEKST(WebshopSenderVarer, "Sender varer:")
KVIST_TEKST(WebshopBetalingsbetingelse, "Bestemmes i Kvist")
KVIST_TEKST(WebshopLeveringsmaade, "Standard")
KVIST_TEKST(WebshopOpdatererStamdata, "Opdaterer stamdata")
KVIST_TEKST(WebshopOpdatererVarer, "Opdaterer varer")
KVIST_TEKST(WebshopIngenKonto, "Der findes ingen gyldig konto på varen.")
KVIST_TEKST(WebshopIngenMomskode, "Der findes ingen gyldig momskode på konto %d.")
KVIST_TEKST(WebshopIngenPris, "Der findes ingen gyldig pris på varen.")
KVIST_TEKST(WebshopTitel, "Norvane Webshop")
KVIST_TEKST(WebshopSendResultat, "Overførslen til Norvane Webshop afsluttede med følgende resultat:")
KVIST_TEKST(WebshopVarerOpdateret, "%d varer blev opdateret uden problemer.")
KVIST_TEKST(WebshopStamdataOpdateret, "Stamdata blev opdateret uden problemer.")
KVIST_TEKST(WebshopStamdataFejlede, "Opdateringen af stamdata mislykkedes.")
KVIST_TEKST(KunKontonrTilKortbetalinger, "Det er kun muligt at tilknytte et kontonr. til kortbetalinger, ikke et varenr!")

} // namespace kvist::txt
