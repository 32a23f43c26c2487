#pragma once

// Texts of the e-invoice writers, their dialog and their delivery (see foundation/texts.h for the
// rules).

#include "foundation/texts.h"

namespace kvist::txt {

// Delivery.
KVIST_TEKST(EBilagManglerSpoergsmaal,
            "Der er ikke angivet korrekt\r\r%s\rpå bilag nr. %s. Bilaget vil muligvis ikke kunne håndteres korrekt "
            "af modtageren.\rØnsker du at ekspedere bilaget?")
KVIST_TEKST(EBilagIkkeBogfoert, "Bilaget med tilbuds-/ordrenr. %s kan ikke sendes, da det ikke er bogført.")
KVIST_TEKST(EBilagKanIkkeGemmes, "Det elektroniske bilag kunne ikke gemmes som %s.\r\r%s")
KVIST_TEKST(EBilagMappeKanIkkeOprettes, "Mappen %s kan ikke oprettes.")
KVIST_TEKST(EBilagIngenServer,
            "Der er ikke angivet en FTP-server til %s. Angiv den under Indstillinger, Elektronisk fakturering.")
KVIST_TEKST(EBilagIngenEmail, "Der er ikke angivet en e-mail-adresse til %s. Angiv den under Indstillinger, "
                              "Elektronisk fakturering.")

// Missing data and the writers' questions.
KVIST_TEKST(ManglerEAN, "EAN-lokationsnr.")
KVIST_TEKST(ManglerRekv, "Rekvisitionsnr.")
KVIST_TEKST(ManglerEnhed, "Enhed i varelinje nr. %s")
KVIST_TEKST(PostnummerSpoergsmaal, "%s kunne ikke udtrække et postnummer fra %s. Du skal kontrollere, at postnummer og "
                                   "by står på en selvstændig linje i adressefeltet.\r\rØnsker du at afbryde?")
KVIST_TEKST(PostnummerBilagetsAdresse, "bilagets adressefelt")
KVIST_TEKST(PostnummerFirmaetsAdresse, "adressefeltet med dit firmas oplysninger")
KVIST_TEKST(KortartTomSpoergsmaal,
            "Du har valgt indbetalingskort som betalingsform, men ”Betalingskort, art”er ikke udfyldt. Se Filer, "
            "Egenskaber for regnskab, Firmaoplysninger.\r\rØnsker du at afbryde?")
KVIST_TEKST(TekstlinjeFoerVare,
            "Varelinje %s med teksten \"%s\" er ikke knyttet til en vare. Tekst og noter skal skrives i linjen EFTER "
            "en vare for at og komme med på den elektroniske faktura nr. %s.")

// The e-invoice dialog and its commands.
KVIST_TEKST(LavElektroniskBilag, "Lav elektronisk bilag")
KVIST_TEKST(LavElektroniskBilagHandling, "Lav elektronisk bilag...")
KVIST_TEKST(EBilagIkkeBogfoertAntal, "%s af de markerede bilag var ikke bogført, og blev ikke ekspederet.")
KVIST_TEKST(EBilagOverfoert, "Følgende bilag blev overført: ")
KVIST_TEKST(EBilagIkkeOverfoert, "Følgende bilag blev ikke overført: ")
KVIST_TEKST(EBilagGenereret, "%s genererede %s elektronisk(e) bilag.")

} // namespace kvist::txt
