/*
 * Gathers the Danish wording for the calendar window, the appointment dialog and the messages
 * about damaged case, activity and calendar files, each text under an identifier in kvist::txt.
 * Some entries are whole sentences, others are fragments such as "aftale" or "kl." that only make
 * sense inside a longer text. Many carry %s and %d places for values supplied at the point of use,
 * so a text and the code that fills it have to change together. The damage messages form a family:
 * a question that frames the list, two endings for the answer "Nej", and one line for each kind of
 * damage.
 */
#pragma once

// Texts of the calendar window, its day columns, the appointment dialog and the calendar list (see
// foundation/texts.h for the rules).

#include "cards_items/cards_texts.h"
#include "cases_calendar/activity_texts.h"
#include "foundation/texts.h"
#include "ledger/ledger_texts.h"
#include "reports/print_dialog_texts.h"

namespace kvist::txt {

// When rewording an entry, keep the number, type and order of its %s and %d places.
// SagsfilDagToGange, for example, takes a line number, a day as text and then the number of the
// other line; swapping the first two would put a text where a number is expected.
// SagsfilerBeskadigede has three places: where the files lie, the list of damage, and what "Nej"
// means; its <filnavn> and <tidspunkt> are plain words for the reader and are not filled in. Texts
// ending in Beholdes or Udeladt tell that the line or activity is kept, unlike their shorter
// namesakes. Line breaks inside messages are written \r.
KVIST_TEKST(Kalender, "Kalender")
KVIST_TEKST(Husk, "Husk!")
KVIST_TEKST(Aftale, "aftale")
KVIST_TEKST(Aftalen, "aftalen")
KVIST_TEKST(Nyt, "Nyt")
KVIST_TEKST(Rediger, "Rediger")
KVIST_TEKST(Huskepunkt, "huskepunkt")
KVIST_TEKST(SletHuskepunktTitel, "Slet huskepunkt")
KVIST_TEKST(Kl, "kl.")
KVIST_TEKST(Paategninger, "%d %s %s")
KVIST_TEKST(PaategningOrd, "påtegning(er)")
KVIST_TEKST(GentagNote, "Gentag note")
KVIST_TEKST(IMorgen, "I morgen")
KVIST_TEKST(NaesteUge, "Næste uge")
KVIST_TEKST(TekstKolon, "Tekst:")
KVIST_TEKST(AftaleMin15,
            "En aftale skal være af min. 15 minutters varighed, for at kunne lægges i kalenderen.")
KVIST_TEKST(IkkeLedigtIKalenderen, "Der er ikke ledigt i kalenderen.")
KVIST_TEKST(GendanKalenderOgPaamindelser,
            "kalenderen og påmindelserne (filerne kalender.dat og alarm.dat i mappen %s)")
KVIST_TEKST(AlarmerIkkeOprettet, "%s kunne ikke oprette %d af de ønskede alarmer. %s")
KVIST_TEKST(
    AktivitetIAndetRegnskab,
    "Aktiviteten \"%s\" er oprettet i regnskabet \"%s\".\rDu skal åbne dette regnskab, hvis du ønsker at "
    "ændre aktivitetens egenskaber.")
KVIST_TEKST(Paamindelser, "Påmindelser")
KVIST_TEKST(Aftaler, "Aftaler")
KVIST_TEKST(KolAftaleFra, "Aftale fra")
KVIST_TEKST(KolAftaleTil, "Aftale til")
KVIST_TEKST(KolRegnskab, "Regnskab")

// Damaged case, activity and calendar files.
KVIST_TEKST(SagsfilerBeskadigede,
            "Følgende filer %s er beskadigede:\r\r%s\r\rVælg \"Ja\" for at reparere filerne: hver beskadiget fil "
            "gemmes først uændret som en kopi ved siden af (beskadiget_<filnavn>_<tidspunkt>.dat), og derefter beholder "
            "filen de linjer, der kan læses. Kontroller bagefter sager, aktiviteter og kalender.\r\r%s")
KVIST_TEKST(SagsfilerNejRegnskab, "Vælg \"Nej\" for at lade regnskabet være lukket og uændret, så det kan gendannes "
                                  "fra en sikkerhedskopi.")
KVIST_TEKST(SagsfilerNejKalender, "Vælg \"Nej\" for at lade filerne være uændrede. Kalenderen, noterne og "
                                  "påmindelserne kan da ikke bruges, før filerne er gendannet eller repareret.")
KVIST_TEKST(SagsfilerTitel, "Beskadigede filer")
KVIST_TEKST(SagsfilerIRegnskabsmappen, "i regnskabsmappen %s")
KVIST_TEKST(SagsfilerIBrugerdata, "i mappen %s")
KVIST_TEKST(SagsfilErBeskadiget, "%s er beskadiget: %s")
KVIST_TEKST(SagsfilBrugesIkke, "Filen %s er beskadiget: %s\r\rDen læses og gemmes ikke, før den er gendannet eller "
                               "repareret.")
KVIST_TEKST(SagsfilKanIkkeLaeses, "filen kan ikke læses (%s)")
KVIST_TEKST(SagsfilAfskaaret, "den sidste linje mangler sin linjeafslutning, så filen er afskåret")
KVIST_TEKST(SagsfilKontroltegn, "linje %d indeholder tegn, som ingen tekst har")
KVIST_TEKST(SagsfilTomLinje, "linje %d er tom")
KVIST_TEKST(SagsfilSagsnummer, "linje %d: sagsnummeret \"%s\" er ikke et tal fra 1 til 4294967293")
KVIST_TEKST(SagsfilAktivitetsnummer, "linje %d: aktivitetsnummeret \"%s\" er ikke et tal fra 1 til 4294967295")
KVIST_TEKST(SagsfilNummerToGange, "linje %d: nummeret %s står der allerede")
KVIST_TEKST(SagsfilNummerToGangeBeholdes, "linje %d: nummeret %s står der allerede (linjen beholdes med et nyt nummer)")
KVIST_TEKST(SagsfilDagToGange, "linje %d: dagen %s står der allerede (linje %d); dens aftaler skjules")
KVIST_TEKST(SagsfilNoteDagToGange, "linje %d: dagen %s står der allerede (linje %d); dens note skjules")
KVIST_TEKST(SagsfilTidspunkt, "linje %d: tidspunktet \"%s\" er ikke et tidspunkt")
KVIST_TEKST(SagsfilMarkeringer, "linje %d: markeringerne \"%s\" er ikke en række af 0 og 1")
KVIST_TEKST(SagsfilTidspunktUdeladt, "linje %d: tidspunktet \"%s\" er ikke et tidspunkt (aktiviteten beholdes uden det)")
KVIST_TEKST(SagsfilMarkeringerUdeladt, "linje %d: markeringerne \"%s\" er ikke en række af 0 og 1 (aktiviteten beholdes "
                                       "uden dem)")
KVIST_TEKST(SagsfilIkkeDagLinje, "linje %d er ikke en linje af formen dagnummer=liste")
KVIST_TEKST(SagsfilDagnummer, "linje %d: dagnummeret \"%s\" er ikke en dag")
KVIST_TEKST(SagsfilFelter, "linje %d: en post har %d felter i stedet for %d")
KVIST_TEKST(SagsfilOgFlere, "og %d flere")
KVIST_TEKST(PaamindelseMinutterFoerStart, "På&mindelse, minutter før start:")

} // namespace kvist::txt
