#pragma once

// Texts of the e-invoice writers, their dialog and their delivery (see foundation/texts.h for the
// rules).

#include "foundation/texts.h"

namespace kvist::txt {

// Delivery.
KVIST_TEKST(EBilagManglerSpoergsmaal,
            "Der er ikke angivet korrekt\r\r%s\rpå bilag nr. %d. Bilaget vil muligvis ikke kunne håndteres korrekt "
            "af modtageren.\rØnsker du at ekspedere bilaget?")
KVIST_TEKST(EBilagIkkeBogfoert, "Bilaget med tilbuds-/ordrenr. %d kan ikke sendes, da det ikke er bogført.")
KVIST_TEKST(EBilagKanIkkeGemmes, "Det elektroniske bilag kunne ikke gemmes som %s.\r\r%s")
KVIST_TEKST(EBilagMappeKanIkkeOprettes, "Mappen %s kan ikke oprettes.")
KVIST_TEKST(EBilagIngenServer,
            "Der er ikke angivet en FTP-server til %s. Angiv den under Indstillinger, Elektronisk fakturering.")
KVIST_TEKST(EBilagIngenEmail, "Der er ikke angivet en e-mail-adresse til %s. Angiv den under Indstillinger, "
                              "Elektronisk fakturering.")

// Missing data of the OIOXML writer (the other entries and questions are the OIOUBL writer's).
KVIST_TEKST(OioXmlManglerEnhed, "Enhed i varelinje nr. %d")

// The check of a document's e-invoice data before it is posted.
KVIST_TEKST(EFakturaProblemer, "%s fandt problemer ift. at lave en elektronisk udgave af fakturaen iht. "
                               "OIOUBL/OIOXML-standarden:")
KVIST_TEKST(EFakturaIkkeGyldigt, "Ikke gyldigt")
KVIST_TEKST(EFakturaFirmaCvr, "CVR-nr under Egenskaber, Firmaoplysninger er ikke korrekt angivet.")
KVIST_TEKST(EFakturaFirmaEmail, "E-mail under Egenskaber skal være udfyldt.")
KVIST_TEKST(EFakturaEnhed, "Enhed i varelinje nr. %d, er ikke gyldig.")
KVIST_TEKST(EFakturaAfbryde, "Ønsker du at afbryde?")

// The e-invoice dialog and its commands.
KVIST_TEKST(LavElektroniskBilag, "Lav elektronisk bilag")
KVIST_TEKST(LavElektroniskBilagHandling, "Lav elektronisk bilag...")
KVIST_TEKST(EBilagIkkeBogfoertAntal, "%d af de markerede bilag var ikke bogført, og blev ikke ekspederet.")
KVIST_TEKST(EBilagOverfoert, "Følgende bilag blev overført: ")
KVIST_TEKST(EBilagIkkeOverfoert, "Følgende bilag blev ikke overført: ")
KVIST_TEKST(EBilagGenereret, "%s genererede %d elektronisk(e) bilag.")

} // namespace kvist::txt
