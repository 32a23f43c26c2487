#pragma once

// Texts of the VAT periods, the VAT panel and the VAT settlement (see foundation/texts.h for the
// rules).

#include "foundation/texts.h"

namespace kvist::txt {

// Period names.
KVIST_TEKST(Kvartal, "kvartal")
KVIST_TEKST(Halvaar, "halvår")
KVIST_TEKST(PeriodeNummerMoenster, "%d. %s")

// The panel.
KVIST_TEKST(Afregningsperiode, "Afregningsperiode:")
KVIST_TEKST(NaesteAfregning, "Næste afregning:")
KVIST_TEKST(AfsluttetRegnskab, "Afsluttet regnskab")
KVIST_TEKST(AfslutRegnskab, "Afslut regnskab")
KVIST_TEKST(Til, "til")
KVIST_TEKST(IngenGyldigMomsafregningskonto, "Der er ikke angivet en gyldig momsafregningskonto.")
KVIST_TEKST(AngivGyldigMomsafregningskonto, "Angiv en gyldig momsafregningskonto i regnskabets momsopsætning.")
KVIST_TEKST(MomskontiIkkeOpdateret, "Dine momskonti er ikke opdateret!")
KVIST_TEKST(MomsafregningsdatoOverskredet, "Momsafregningsdato overskredet!")
KVIST_TEKST(MomsafregningOmDage, "Momsafregning om %d dag(e)")
KVIST_TEKST(Momsopsaetning, "Momsopsætning...")
KVIST_TEKST(OpdaterMomskontiHandling, "Opdater momskonti...")

// The settlement command.
KVIST_TEKST(OpdaterMomskontiSpoergsmaal,
            "%s vil oprette linjer i den aktive kassekladde, \"%s\", som posterer moms og afgifter fra sidste "
            "momsperiode (afsluttet %s), på din momsafregningskonto %s.\rBagefter skal du bogføre kassekladden, "
            "for at overførslen bliver gennemført.")
KVIST_TEKST(AktivKladdeHedder,
            "Den aktive kladde hedder \"%s\". Er det den kladde, du ønsker posteringerne overført til?")
KVIST_TEKST(Kassekladde, "Kassekladde")
KVIST_TEKST(NyKassekladde, "Ny kassekladde")
KVIST_TEKST(MomsperiodeslutUgyldig,
            "Den beregnede momsperiodeslutdato, %s, muliggør ikke anvendelse af denne funktion, hvor "
            "regnskabsperioden går fra %s til %s.")
KVIST_TEKST(MomskontiIkkeToemt,
            "Dine momskonti er ikke blevet tømt i forrige periode (%s). Det betyder, at der vil være "
            "uoverensstemmelse mellem den momsangivelsesrapport, %s generer, og de beløb, %s overfører til "
            "momsafregning.\r%s")
KVIST_TEKST(UdskrivMomsangivelse, "Ønsker du at udskrive en momsangivelsesrapport?")
KVIST_TEKST(Momsangivelse, "Momsangivelse")
KVIST_TEKST(Momsafregning, "Momsafregning")
KVIST_TEKST(MomsafregningLinjetekst, "MP: %s %s")
KVIST_TEKST(MomsafregningOprettet, "%s oprettede %d linjer i kassekladden til opdatering af dine momskonti.")
KVIST_TEKST(SpaerPosteringer,
            "Skal %s spærre posteringer i den netop afsluttede momsperiode?\rDu kan altid fjerne spærringen "
            "senere, hvis du får brug for det.")
KVIST_TEKST(SpaerForPostering, "Spær for postering")

} // namespace kvist::txt
