#pragma once

// The texts of carrying a year into its linked following year: the update, late entries, and the
// services that keep numbers, counters and stock of the two years in step.

#include "foundation/texts.h"
#include "ledger/vat_texts.h"
#include "lifecycle/year_end_texts.h"
#include "sets/sets_texts.h"

namespace kvist::txt {

// Titles.
KVIST_TEKST(BekraeftOpdateringAfNytRegnskabsaar, "Bekræft opdatering af nyt regnskabsår")
KVIST_TEKST(NytAarsmarkoerForStor, "de filer, opdateringen af det nye regnskabsår skal kunne lægge tilbage, fylder mere end %s")
KVIST_TEKST(Efterpostering, "Efterpostering")
KVIST_TEKST(BekraeftEfterpostering, "Bekræft efterpostering")
KVIST_TEKST(FejlVedEfterpostering, "Fejl ved efterpostering")

// Menu captions.
KVIST_TEKST(ActOverfoerEfterposteringer, "Overfør efterposteringer")

// Finding the years.
KVIST_TEKST(KanIkkeFindeDetNyeRegnskab, "%s kan ikke finde det nye regnskab.")
KVIST_TEKST(KanIkkeFindeSidstOverfoertePost, "%s kan ikke finde nummeret på den sidst overførte post. %s")
KVIST_TEKST(KanIkkeFindeResultatkonto, "%s kan ikke finde den anvendte resultatkonto. %s")

// Late entries.
KVIST_TEKST(PosterSkalEfterposteres,
            "%s har registreret, at der er %d poster, som skal efterposteres i det nye regnskab. %s")
KVIST_TEKST(IngenPosterAtEfterpostere, "Der er ikke nogen poster at efterpostere.")
KVIST_TEKST(HarEfterposteret, "%s har efterposteret %d poster.")
KVIST_TEKST(Oeredifference, "øredifference")

// The update of the linked year.
KVIST_TEKST(PosterSkalOverfoeres,
            "%s har registreret, at der er %d poster, som skal overføres til det nye regnskab. %s")
KVIST_TEKST(IngenPosterAtOverfoere, "Der er ikke nogen poster at overføre.")
KVIST_TEKST(SikkerhedskopiFoerOverfoersel,
            "Ønsker du at lave en sikkerhedskopi af det aktuelle regnskab, inden ændringerne overføres?")
KVIST_TEKST(SikkerhedskopiAfNytRegnskab,
            "Ønsker du at lave en sikkerhedskopi af det nye regnskab før det opdateres?")
KVIST_TEKST(SikkerhedskopiMislykkedes,
            "Det lykkedes ikke Kvistborg, at gemme en sikkerhedskopi.\r\n\r\nDu kan evt. prøve igen eller lave en "
            "sikkerhedskopi manuelt!")
KVIST_TEKST(SikkerhedskopiAfNytAarMislykkedes,
            "Det lykkedes ikke Kvistborg, at gemme en sikkerhedskopi af nyt regnskabsår.\r\n\r\nDu kan evt. prøve "
            "igen eller lave en sikkerhedskopi manuelt, ved at åbne nyt regnskabsår!")
KVIST_TEKST(OpdateringMislykkedes, "Det lykkedes ikke for Kvistborg, at opdatere nyt regnskabsår.")
KVIST_TEKST(ProevIgenEllerGenindlaes,
            "Prøv igen, og hvis fejlen stadig opstår, kan du evt. prøve at genstarte Kvistborg. Alternativt kan du "
            "genindlæse en sikkerhedskopi af både det nye og gamle regnskab.")
KVIST_TEKST(OenskerDuAtAfslutteRegnskabet, "Ønsker du at afslutte regnskabet?")
KVIST_TEKST(RegnskabErOpdateret, "Regnskab %s er opdateret og kan åbnes i menuen Filer.")

// Closing the set with postings not yet carried.
KVIST_TEKST(IkkeEfterposteredePoster,
            "Der er tilføjet %d poster, efter regnskabet blev afsluttet, som ikke er efterposteret.\r\nØnsker du at "
            "efterpostere disse poster nu?")
KVIST_TEKST(IkkeOverfoertePoster,
            "Der er tilføjet %d poster som endnu ikke er overført til det nye regnskab.\r\nØnsker du at overføre "
            "disse poster nu?")

// Numbers, counters and stock of the linked year.
KVIST_TEKST(SammeFakturanummerBeggeAar,
            "Du bør sikre dig at samme fakturanummer ikke anvendes både i det nye og gamle regnskabsår.")
KVIST_TEKST(IsoleretSerieBrudt,
            "Du har valgt at arbejde med isolerede fakturanummerserie men den er nu brudt. Du skal opdatere "
            "\"Sidste fakturanr\" i det nye regnskabsår og aktivere funktionen \"Isolere fakturanummerserien mod nyt "
            "regnskabsår\" på ny. Dette gør du under Filer, Egenskaber.")
KVIST_TEKST(LagerINytAarMislykkedes,
            "Det lykkedes ikke for Kvistborg, at opdatere lager beholdning i nyt regnskabsår for vare med id: %s.")
KVIST_TEKST(BeholdningINytAarMislykkedes, "Det lykkedes ikke for Kvistborg, at opdatere beholdning i nyt regnskabsår.")
KVIST_TEKST(BeholdningLogfil,
            "Det lykkedes ikke for Kvistborg, at opdatere beholdning i nyt regnskabsår for varer opført i "
            "logfilen:\r\n\r\n%s")
KVIST_TEKST(UdligningINytAarUkendt,
            "Dette regnskab er knyttet sammen med et nyt regnskabsår, men Kvistborg kunne ikke kontrollere om bilag "
            "(%d) evt. er udlignet i det nye regnskabsår. Det kan skyldes at det nye regnskab ikke er indlæst eller "
            "ikke er tilgængeligt.\r\n\r\n Du bør sikre dig at udligning af bilag ikke sker i både det nye og gamle "
            "regnskabsår")

// Moving a document into the linked year.
KVIST_TEKST(BilagFlyttesTilNytAar, "Bilag flyttes til det nye regnskabsår, ønsker du at fortsætte?")
KVIST_TEKST(FlytBilagMislykkedes, "Det lykkedes ikke for Kvistborg, at flytte bilaget til nyt regnskabsår.")
KVIST_TEKST(KanIkkeFlytteBogfoertBilag, "Du kan ikke flytte et bilag, der er bogført!")

// An update cut short (a kill, a crash), found at the next opening or update.
KVIST_TEKST(AfbrudtOpdateringRettet,
            "Den seneste opdatering af det nye regnskabsår %s (%s) blev afbrudt, før den var færdig. Begge "
            "regnskabsår er ført tilbage til, som de var før opdateringen, og opdateringen kan køres igen.")
KVIST_TEKST(AfbrudtOpdateringUgyldig,
            "Filen %s om en afbrudt opdatering af nyt regnskabsår er ugyldig: %s.\r\n\r\nIntet er ændret. Gendan "
            "både det nye og det gamle regnskabsår fra din sidste sikkerhedskopi, før du fortsætter.")
KVIST_TEKST(AfbrudtOpdateringMappeErGenvej, "den ligger i en mappe, der er en genvej til en anden mappe")
KVIST_TEKST(AfbrudtOpdateringNaevnerGenvej, "den nævner mappen \"%s\", som er en genvej til en anden mappe")
KVIST_TEKST(RegnskabsmappeErGenvej,
            "Regnskabsmappen %s er en genvej til en anden mappe. %s skriver ikke i et regnskab gennem en genvej.")
KVIST_TEKST(AfbrudtOpdateringGammeltMangler,
            "Den seneste opdatering af det nye regnskabsår %s blev afbrudt, før den var færdig, men regnskabet den "
            "blev kørt fra, kan ikke findes.\r\n\r\nIntet er ændret. Gendan både det nye og det gamle regnskabsår "
            "fra din sidste sikkerhedskopi, før du fortsætter.")
KVIST_TEKST(AfbrudtOpdateringIkkeGendannet,
            "Den seneste opdatering af det nye regnskabsår %s blev afbrudt, før den var færdig, og disse filer kunne "
            "ikke føres tilbage til, hvad de var før opdateringen:\r\n%s\r\n\r\nGendan både det nye og det gamle "
            "regnskabsår fra din sidste sikkerhedskopi, før du fortsætter.")
KVIST_TEKST(NytRegnskabForMangePosteringer, "Det nye regnskab har for mange posteringer.")
KVIST_TEKST(SaldiForStoreTilNytRegnskab, "Saldiene er for store til at kunne overføres til det nye regnskab.")

} // namespace kvist::txt
