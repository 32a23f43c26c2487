/*
 * Holds the Danish wording shown around sending e-mail: why a message did not go out, where it was
 * kept as a file, what the mail server refused, and the titles and questions of the e-mail window.
 * Each entry pairs a name with one text, which callers fetch as a function of that name in
 * kvist::txt. The %s and %d marks are gaps for the caller's values.
 */
#pragma once

// Texts of handing e-mail to the user's mail program (mail.h).

#include "foundation/texts.h"

namespace kvist::txt {

// The pieces of a split literal are joined with nothing between them, so a piece that stops inside
// a sentence must carry its own blank: "2) " followed by "E-mailprogrammet" gives one numbered
// line. The CR LF pairs make the line breaks of the list. A rewording must keep each %s and %d,
// and their order.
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
KVIST_TEKST(EmailUgyldigAdresse, "\"%s\" er ikke en gyldig e-mailadresse. E-mailen er ikke sendt.")
KVIST_TEKST(EmailUgyldigServer, "Mailserveren \"%s\" er ikke et gyldigt værtsnavn (Indstillinger, E-mail).")
KVIST_TEKST(EmailAfsenderMangler,
            "Der er ikke angivet en gyldig afsenderadresse til mailserveren (Indstillinger, E-mail).")
KVIST_TEKST(EmailAdgangskodeMangler, "Adgangskoden til mailserveren kunne ikke hentes fra nøgleringen.")
KVIST_TEKST(EmailLoginAfvist, "Mailserveren %s afviste brugernavnet eller adgangskoden.")
KVIST_TEKST(SmtpNoeglringSvarerIkke,
            "Skrivebordets nøglering svarer ikke, så adgangskoden til mailserveren kan ikke gemmes. Den "
            "huskes kun, indtil Kvistborg lukkes.")
KVIST_TEKST(EmailServerFejl, "Mailserveren %s: %s")

// The e-mail window and mail to selected entries.
KVIST_TEKST(EmailTitel, "E-mail")
KVIST_TEKST(SendEmailTitel, "Send e-mail")
KVIST_TEKST(EmailNy, "[Ny]")
KVIST_TEKST(EmailModtagereAntal, "[%d modtagere]")
KVIST_TEKST(EmailIngenAdresser, "De(n) valgte modtager(e) har ingen e-mailadresse(r).")
KVIST_TEKST(EmailNogleUdenAdresse, "%d af de valgte modtagere har ingen e-mailadresse. %s")
KVIST_TEKST(EmailSendTilMarkerede, "Ønsker du at sende e-mail til de %d markerede modtagere?")
KVIST_TEKST(EmailIntetEmne, "Du har ikke angivet emne. %s")
KVIST_TEKST(EmailIngenTekst, "Meddelelsen har ingen tekst. %s")
KVIST_TEKST(EmailLukUsendt, "E-mailen er ikke sendt, og den gemmes ikke. Ønsker du at lukke den?")
KVIST_TEKST(EmailVaelgFiler, "Vælg filer")
KVIST_TEKST(EmailAlleFiler, "Alle filer")
KVIST_TEKST(EmailTekstfiler, "Tekstfiler")

} // namespace kvist::txt
