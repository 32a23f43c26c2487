/*
 * Holds the Danish wording for electronic invoices in both directions: errors met in a file that
 * is read, questions and errors raised while one is written, and entries for the list of missing
 * data. In the writer these take different roads: questions get OenskerDuAtAfbryde added before
 * they are shown, errors end the writing, and missing-data entries are gathered with a leading
 * dash and handed back with the document. OioUblKreditnotaBeskrivelse is written into the credit
 * note itself, so a change to it changes the XML.
 */
#pragma once

// Texts of the e-invoice writers and look-ups (see foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

// The marks are filled from a list of values, so their order is part of the text: here file, line,
// column and reason. The writer fills its texts through txt::Udfyld and passes numbers as texts
// too, so a %d receives the result of QString::number. OioUblTekstlinjeUdenVare, for instance,
// takes the line number, the text and the invoice number; for the third line of invoice 1024 it
// starts with "Varelinje 3" and ends with "nr. 1024". A rewording that swaps two marks puts the
// values in the wrong places without any error from the compiler.
KVIST_TEKST(EBilagIkkeXml, "Filen %s er ikke et gyldigt XML-dokument (linje %d, kolonne %d: %s).")
KVIST_TEKST(EBilagDokumenttype, "Filen %s indeholder en dokumenttypeerklæring (DOCTYPE). Et e-bilag har ingen, og "
                                "filen læses derfor ikke.")
KVIST_TEKST(EBilagForDybt, "Filen %s har elementer indlejret mere end %d niveauer dybt (linje %d). Så dybt "
                           "indlejrer intet e-bilag, og filen læses derfor ikke.")

// Reading a supplier's e-invoice.
KVIST_TEKST(EBilagIkkeTypen, "Filen %s er ikke en %s i formatet %s.")
KVIST_TEKST(EBilagKoebsfaktura, "købsfaktura")
KVIST_TEKST(EBilagKoebskreditnota, "købskreditnota")
KVIST_TEKST(EBilagKreditorTitel, "Kreditor")
KVIST_TEKST(EBilagIngenKreditor, "Det lykkedes ikke at finde nogen post i kartoteket som er overens med dokumentets "
                                 "EAN-nr. eller CVR-nr. Vælg kreditor ved at klikke, OK")
KVIST_TEKST(EBilagImportFejl, "Der opstod en fejl i forbindelse med importen af XML-filen.")
KVIST_TEKST(EBilagFilen, "Filen: %s")
KVIST_TEKST(EBilagBeloebFejl, "Beløb som skal betales er ikke angivet korrekt.")
KVIST_TEKST(EBilagRabatFejl, "Rabat er ikke angivet korrekt.")
KVIST_TEKST(EBilagLinjetotalFejl, "Linjetotalen er ikke angivet korrekt.")
KVIST_TEKST(EBilagMomsFejl, "Moms er ikke angivet korrekt.")
KVIST_TEKST(EBilagAntalFejl, "Antal er ikke angivet korrekt.")
KVIST_TEKST(EBilagMomssatsFejl, "Momssatsen i en linje er ikke angivet korrekt.")
KVIST_TEKST(EBilagDatoformat, "%s kunne ikke genkende datoformatet for %s, i stedet anvendes %s. Du kan selv ændre "
                              "datoen inden du går videre med bogføringen.")
KVIST_TEKST(EBilagBilagsdato, "bilagsdato")
KVIST_TEKST(EBilagForfaldsdato, "forfaldsdato")
KVIST_TEKST(EBilagKreditorsBilagsnr, "Kreditors bilagsnr.: ")
KVIST_TEKST(EBilagBeloebAfregnes, "Beløb som skal afregnes: ")
KVIST_TEKST(EBilagBeloebBetales, "Beløb som skal betales: ")
KVIST_TEKST(EBilagAfvigelseMomspligtig, "Afvigelse momspligtig ")
KVIST_TEKST(EBilagAfvigelseIkkeMomspligtig, "Afvigelse ikke-momspligtig ")
// The import dialog's e-invoice source.
KVIST_TEKST(EBilagBilagstypeTitel, "Bilagstype")
KVIST_TEKST(EBilagBilagstypeKoeb, "Bilagstype skal være Købsordrer/-fakturaer eller Købskreditnotaer fra kreditor ved "
                                  "import af XML-filer!")
KVIST_TEKST(EBilagFormatUkendt, "%s understøtter ikke formatet for den angivne fil.")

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

// Entries of the missing-data list.
KVIST_TEKST(OioUblManglerRekvisition, "Rekvisitionsnr.")
KVIST_TEKST(OioUblManglerEan, "EAN-lokationsnr.")
KVIST_TEKST(OioUblManglerDeresRef, "Deres ref.")
KVIST_TEKST(OioUblManglerEnhed, "Enhed i varelinje nr. %d, \"gensidigt definieret\" (ZZ) bruges i stedet.")

} // namespace kvist::txt
