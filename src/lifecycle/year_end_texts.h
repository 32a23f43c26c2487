#pragma once

// Texts of the year end (see foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

// Menu and dialog.
KVIST_TEKST(ActOpretNytRegnskabsaar, "Opret nyt regnskabsår...")
KVIST_TEKST(ActAfslutRegnskab, "Afslut regnskab...")
KVIST_TEKST(AfslutNytCaption, "Nyt %s")
KVIST_TEKST(AfslutAfslutCaption, "Afslut %s")
KVIST_TEKST(AfslutNytAarFra, "&Nyt regnskabsår, fra:")
KVIST_TEKST(AfslutTil, "&til:")
KVIST_TEKST(AfslutNytNavn, "&Det nye regnskabs navn:")
KVIST_TEKST(AfslutOverfoerResultat, "Ove&rfør resultat til konto:")
KVIST_TEKST(AfslutOverfoerMoms, "Overfør moms til konto:")
KVIST_TEKST(TitelOpretNytRegnskabsaar, "Opret nyt regnskabsår")
KVIST_TEKST(TitelOpdaterNytRegnskabsaar, "Opdater nyt regnskabsår")

// What the dialog says will happen.
KVIST_TEKST(InfoNytRegnskab, "- Et nyt regnskab med samme kontoplan og indstillinger oprettes.")
KVIST_TEKST(InfoSaldi, "- Slutsaldoen på hver statuskonto i det gamle regnskab overføres som startsaldo i det\r\n"
                       "  nye regnskab.\r\r- Driftsresultatet (summen af alle driftskonti) overføres til den "
                       "angivne resultatkonto.")
KVIST_TEKST(InfoMoms, "\r\r- Ikke-afregnet moms overføres til en momsafregningskonto, hvis muligheden\r\n"
                      "  afkrydses, regnskabet er med moms, og en gyldig konto er angivet.")
KVIST_TEKST(InfoAfslut, "\r\r- Debitor- og kreditorkartotek samt tilbud, ordrer og uudlignede fakturaer overføres "
                        "til\r\n  det nye regnskab.")
KVIST_TEKST(InfoAfslutMedNytAar, "\r\r- Tilbud, ordrer og uudlignede fakturaer overføres til det nye regnskab.")
KVIST_TEKST(InfoNytAar, "\r\r- Debitor- og kreditorkartotek samt uudlignede fakturaer overføres til det nye\r\n"
                        "  regnskab.")
KVIST_TEKST(Efterposteringer, "Der kan stadig posteres i regnskabets finansdel efter afslutningen. "
                              "Efterposteringer overføres til det nye regnskab med funktionen \"Overfør "
                              "efterposteringer\" i menuen \"Filer\".")

// Warnings when the dialog is shown.
KVIST_TEKST(AdvarselAfslut, "BEMÆRK! Du er nu ved at afslutte det aktuelle regnskabsår. Hvis du forsætter kan der "
                            "kun laves efterposteringer i regnskabet.")
KVIST_TEKST(
    AdvarselAfslutNytAar,
    "\r\n\r\nØnsker du muligheden for at kunne starte et nyt regnskabsår, og stadig kunne bogføre i det "
    "gamle skal du annullere denne handling.\r\nGå i stedet til Filer, Opret nyt regnskabsår, for at have "
    "begge regnskabsår åbne. Så kan du afslutte det gamle når du er helt klar!")
KVIST_TEKST(
    AdvarselNytAar,
    "Vigtigt! Læs dette grundigt inden oprettelsen af nyt regnskabsår!\r\n\r\nDet nye og det gamle regnskab er "
    "knyttet sammen indtil, at det gamle\r\nregnskab er endeligt afsluttet.\r\n\r\n- Du kan stadig bogføre i det "
    "gamle regnskab efter det nye regnskab er\r\n   oprettet. Posteringer overføres til det nye regnskabsår via "
    "menuen\r\n   Filer -> Opdater nyt regnskabår.\r\n\r\n- Opretter du nye konti, kontokort eller varer "
    "opdateres disse automatisk\r\n   til det nye år. Ændringer i Egenskaber overføres derimod ikke.\r\n\r\n- "
    "Opretter du nye aktiviteter eller sager, overføres disse IKKE til det nye\r\n   regnskab. Det samme gælder "
    "ændringer i Egenskaber for eksisterende\r\n   aktiviteter eller sager. I begge tilfælde gælder, at dette "
    "skal ske\r\n   manuelt i det nye regnskab, hvis du også ønsker ændringerne overført\r\n   hertil.\r\n\r\n"
    "VIGTIGT vedrørende fremsendelse af sikkerhedskopi:\r\n\r\nNår du sender en sikkerhedskopi af dit regnskab, "
    "uanset om det er det\r\nnye eller det gamle – og du forventer den retur med ændringer, må du\r\nIKKE "
    "arbejde videre i nogle af regnskaberne, da sammenhængen\r\nmellem de to regnskaber ellers kan blive "
    "ødelagt.")

// The checks of OK.
KVIST_TEKST(UgyldigResultatkonto, "Der er ikke angivet en gyldig konto til overførsel af resultat.")
KVIST_TEKST(KladdenErIkkeTom, "Kassekladden er ikke tom. %s")
KVIST_TEKST(SikkerhedskopiFoerAfslut, "Ønsker du at sikkerhedskopiere regnskabet, før du afslutter det?")
KVIST_TEKST(SikkerhedskopiFoerNytAar,
            "Ønsker du at sikkerhedskopiere regnskabet, før du opretter et nyt regnskabsår?")

// Documents carried into the new year.
KVIST_TEKST(BilagIkkeOverfoert, "Kvistborg lykkedes ikke overføre bilag fra\r\n%s\r\ntil\r\n%s")
KVIST_TEKST(BilagFindesAllerede,
            "Bilaget med ordrenr. %s findes allerede i det nye regnskabsår, men med en anden modtager, et andet "
            "totalbeløb eller andet fakturanr. Dette kan betyde at der ikke er fuldstændig sammenhængen mellem nyt "
            "og gammelt regnskabsår og du bør genindlæse en sikkerhedskopi af både nyt og gammelt "
            "regnskabsår.\r\n\r\nBilaget bliver ikke opdateret i nyt regnskabsår.")

// The outcome.
KVIST_TEKST(RegnskabetErAfsluttet, "Regnskabet %s er afsluttet. %s\r\r%s")
KVIST_TEKST(NytRegnskabOprettet, "Det nye regnskab %s er oprettet og kan åbnes i menuen Filer.")
KVIST_TEKST(AfslutningMislykkedes, "Det lykkedes ikke for Kvistborg, at afslutte regnskab.")
KVIST_TEKST(NytAarMislykkedes, "Det lykkedes ikke for Kvistborg, at oprette nyt regnskabsår.")
KVIST_TEKST(IntetErAendret, "Det gamle regnskab er ikke ændret, og det påbegyndte nye regnskab er fjernet.")

} // namespace kvist::txt
