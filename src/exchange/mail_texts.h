#pragma once

// Texts of handing e-mail to the user's mail program (mail.h).

#include "foundation/texts.h"

namespace kvist::txt {

KVIST_TEKST(
    EmailIkkeAfsendt,
    "E-mailen blev ikke afsendt. Dette kan skyldes at:\r\n1) Afsendelsen blev afbrud af brugeren\r\n2) "
    "E-mailprogrammet ikke er MAPI-kompatibelt\r\n3) MAPI-serveren ikke er aktiv, selv om "
    "e-mailprogrammet er startet")
KVIST_TEKST(EmailVedhaeftningMangler,
            "MAPI forsendelsen mislykkedes, da den vedhæftede fil ikke kunne findes. Tjek at filen er "
            "placeret som angivet og at filnavnet er gyldigt.")
KVIST_TEKST(EmailGemtSomFil,
            "Der blev ikke fundet noget e-mailprogram på denne computer, så e-mailen er ikke sendt. Den er i "
            "stedet gemt i filen:\r\n\r\n%s\r\n\r\nÅbn filen i dit e-mailprogram, og send den derfra.")
KVIST_TEKST(EmailKunneIkkeGemmes, "E-mailen kunne hverken sendes eller gemmes som fil:\r\n\r\n%s")
KVIST_TEKST(EmailFilnavn, "E-mail")

} // namespace kvist::txt
