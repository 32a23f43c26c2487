/*
 * Gives the Danish wording of the activity page, its list columns and commands, the reminder
 * program's messages and the transfer of activities to sales orders one name each, so code refers
 * to the name and the words stand in one place. Texts with placeholders are patterns that the
 * caller must fill before they are shown. There is no logic here, only the entries handed to
 * KVIST_TEKST.
 */
#pragma once

// Texts of the activities, their page and the calendar (see foundation/texts.h for the rules).

#include "foundation/texts.h"
#include "cases_calendar/cases_texts.h"

namespace kvist::txt {

// Two kinds of placeholder occur and must not be mixed up: %s and %d are taken in the order they
// stand, while %1 to %5 are numbered. In AktIkkeOverfoert %2, %3 and %4 are the three reasons
// counted in TAktOrdreRaekker and %1 is their sum, so 2, 1 and 1 go with 4. In
// AktMarkeretTilOverfoersel %2 follows the word directly, so its filling must bring its own space.
KVIST_TEKST(AktivitetLille, "aktivitet")
KVIST_TEKST(Aktivitetstyper, "Aktivitetstyper")
KVIST_TEKST(NyAktivitetstype, "Ny aktivitetstype")
KVIST_TEKST(SletTitel, "Slet")
KVIST_TEKST(EnMarkeretAktivitet, "1 markeret %s")
KVIST_TEKST(FlereMarkeredeAktiviteter, "%d markerede %s")
KVIST_TEKST(IndlaeserAktiviteter, "Indlæser aktiviteter...")
KVIST_TEKST(AktivitetstypeIkkeGemt, "Aktivitetstyperne kunne ikke gemmes.")
KVIST_TEKST(
    KalenderOpdateringFejlede,
    "Opdateringen kunne ikke gennemføres, da der i forvejen er aftaler eller alarmer på et eller flere af "
    "de efterspurgte tidspunkter.")
KVIST_TEKST(AktivitetTaelleord, "aktivitet(er)")

// The list's columns.
KVIST_TEKST(KolType, "Type")
KVIST_TEKST(KolStart, "Start")
KVIST_TEKST(KolSlut, "Slut")
KVIST_TEKST(KolStatus, "Status")

// The page's own commands.
KVIST_TEKST(ActNyAktType, "Ny aktivitetstype...")
KVIST_TEKST(ActOmdoebAktType, "Omdøb")
KVIST_TEKST(ActOpdaterAktIKalenderOgAlarm, "Opdater kalender og påmindelser med aktiviteter")
KVIST_TEKST(ActOverfoerAktTilOrdre, "Overfør til ordre/salgsfaktura...")
KVIST_TEKST(ActNyAktivitet, "Ny aktivitet...")

// The reminder program.
KVIST_TEKST(Firmanavn, "Hallund's Software")
KVIST_TEKST(PaamindelsesprogrammetsTitel, "Påmindelser")
KVIST_TEKST(PaamindelsesprogramMangler,
            "Påmindelser er slået til i kalenderen, men %s kan ikke finde påmindelsesprogrammet.\n\nDu skal "
            "installere Påmindelsesprogrammet fra din CD'rom eller fra %s's hjemmeside i den mappe, hvor %s er "
            "installeret.")
KVIST_TEKST(PaamindelsesprogramFejl, "%s kunne ikke starte Påmindelsesprogrammet (fejl-ID: %d)")
KVIST_TEKST(PaamindelserIngen, "Ingen påmindelser.")

// Activities to sales orders.
KVIST_TEKST(AktMarkeretTilOverfoersel, "%1 aktivitet(er) er markeret til overførsel%2")
KVIST_TEKST(AktUdenDebitorSelvstaendig,
            "%1 aktivitet(er) har ikke angivet debitor og vil blive overført til en selvstændig ordre.")
KVIST_TEKST(AktIkkeOverfoert,
            "%1 af de markerede aktiviteter bliver ikke overført:\n - %2 er ikke markeret til fakturering\n - %3 er "
            "allerede overført eller bogført\n - %4 har ikke angivet et gyldigt tidsinterval (sluttidspunktet ligger "
            "ikke efter starttidspunktet)\n\n%5")
KVIST_TEKST(AktOverfoerTilOrdreTitel, "Overfør til ordre")
KVIST_TEKST(AktOverfoertNyeOrdrer, "%1 overførte %2 aktivitet(er) på %3 ny(e) ordre(r).")
KVIST_TEKST(AktFakturaIkkeFundet, "%1 kunne ikke finde fakturaen, der skal opdateres")
KVIST_TEKST(AktTilOrdreTitel, "Overfør til ordre/salgsfaktura")
KVIST_TEKST(AktAngivDebitor, "Angiv hvem aktiviterne uden debitor skal faktureres til:")
KVIST_TEKST(AktUgyldigOrdre, "Der er ikke angivet en gyldig ordre.")
KVIST_TEKST(AktUgyldigDebitor, "Der er ikke angivet en gyldig debitor.")

} // namespace kvist::txt
