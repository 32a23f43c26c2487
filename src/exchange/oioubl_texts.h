#pragma once

// Texts of the e-invoice writers and look-ups (see foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

KVIST_TEKST(EBilagIkkeXml, "Filen %s er ikke et gyldigt XML-dokument (linje %d, kolonne %d: %s).")

// The writer's questions end with this.
KVIST_TEKST(OenskerDuAtAfbryde, "\r\rØnsker du at afbryde?")
KVIST_TEKST(OioUblLeverandoerCvr, "I henhold til OIOUBL-standarden skal leverandøren være angivet.\r\rCVR-nr. under "
                                  "Egenskaber, Firmaoplysninger skal være korrekt.")
KVIST_TEKST(OioUblIntetPostnr, "%s kunne ikke udtrække et postnummer fra %s. Du skal kontrollere, at postnummer og by "
                               "står på en selvstændig linje i adressefeltet.")
KVIST_TEKST(OioUblFirmaAdressefelt, "adressefeltet med dit firmas oplysninger")
KVIST_TEKST(OioUblBilagAdressefelt, "bilagets adressefelt")
KVIST_TEKST(OioUblKontaktEmail, "I henhold til OIOUBL-standarden skal ID-nr. på kontaktpersonen være angivet. E-mail "
                                "under Egenskaber skal være udfyldt.")
KVIST_TEKST(OioUblBankkonto, "Du har valgt kontooverførsel som betalingsform, men ”Bankkonto”er ikke gyldig (regnr + "
                             "kontonr = 4 + 10 sifre). Se Filer, Egenskaber for regnskab, Firmaoplysninger.")
KVIST_TEKST(OioUblKortartTom, "Du har valgt indbetalingskort som betalingsform, men ”Betalingskort, art”er ikke "
                              "udfyldt. Se Filer, Egenskaber for regnskab, Firmaoplysninger.")
KVIST_TEKST(OioUblKortartUgyldig, "Du har valgt indbetalingskort som betalingsform, men ”Betalingskort, art”er ikke "
                                  "gyldig. Se Filer, Egenskaber for regnskab, Firmaoplysninger.")
KVIST_TEKST(OioUblGiro, "Du har valgt indbetalingskort som betalingsform, men ”Giro”er ikke gyldig. Se Filer, "
                        "Egenskaber for regnskab, Firmaoplysninger.")
KVIST_TEKST(OioUblKreditornr, "I henhold til OIOUBL–standarden skal Kreditornr. under Egenskaber, Firmaoplysninger "
                              "indeholde 8 tegn.")
KVIST_TEKST(OioUblUgyldigtAntal, "Linje %d: Der er ikke angivet gyldigt antal.")
KVIST_TEKST(OioUblTekstlinjeUdenVare,
            "Varelinje %d med teksten \"%s\" er ikke knyttet til en vare. Tekst og noter skal skrives i linjen EFTER "
            "en vare for at og komme med på den elektroniske faktura nr. %d.")
KVIST_TEKST(OioUblKreditnotaBeskrivelse, "Kreditnota ifølge aftale")
KVIST_TEKST(OioUblRabat, "Rabat")
KVIST_TEKST(OioUblMoms, "Moms")

// Entries of the missing-data list.
KVIST_TEKST(OioUblManglerRekvisition, "Rekvisitionsnr.")
KVIST_TEKST(OioUblManglerEan, "EAN-lokationsnr.")
KVIST_TEKST(OioUblManglerCvr, "CVR-nr.")
KVIST_TEKST(OioUblManglerDeresRef, "Deres ref.")
KVIST_TEKST(OioUblManglerEnhed, "Enhed i varelinje nr. %d, \"gensidigt definieret\" (ZZ) bruges i stedet.")

} // namespace kvist::txt
