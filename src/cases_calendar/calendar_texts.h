#pragma once

// Texts of the calendar window, its day columns, the appointment dialog and the calendar list (see
// foundation/texts.h for the rules).

#include "cards_items/cards_texts.h"
#include "cases_calendar/activity_texts.h"
#include "foundation/texts.h"
#include "ledger/ledger_texts.h"
#include "reports/print_dialog_texts.h"

namespace kvist::txt {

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
KVIST_TEKST(PosterOrd, "post(er)")
KVIST_TEKST(GentagNote, "Gentag note")
KVIST_TEKST(TekstKolon, "Tekst:")
KVIST_TEKST(AftaleMin15,
            "En aftale skal være af min. 15 minutters varighed, for at kunne lægges i kalenderen.")
KVIST_TEKST(IkkeLedigtIKalenderen, "Der er ikke ledigt i kalenderen.")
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

} // namespace kvist::txt
