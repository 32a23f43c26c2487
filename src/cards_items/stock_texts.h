/*
 * Pairs each name with the Danish text shown to the user. Two placeholder styles are in use: the
 * numbered %1 to %4, which fit QString::arg, and %s in the currency question and the damaged-file
 * message, which arg does not fill. A caller must therefore format each text in its own style.
 */
#pragma once

// Texts of the stock engine and its shortfall warnings (see foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

// One text covers both a circular and a too deep bill of materials. Its five levels agree with the
// engine's limit: the item itself plus four component levels, 1 + 4 = 5.
KVIST_TEKST(CirkulaerStykliste, "Varen %1 skaber en stykliste med ugyldig cirkulær reference. Alternativt skaber den "
                                "en stykliste med flere end 5 niveauer.")
KVIST_TEKST(TilfoertMedRestordre, "Bemærk, at der er tilført %1 enhed(er) af varen \"%2 %3\" til lageret, og at der "
                                  "før tilførslen var %4 enhed(er) i restordre.")
KVIST_TEKST(BeholdningOgRestordre, "Beholdningen af varen \"%1 %2\" er %3, og der er %4 i restordre.")
KVIST_TEKST(LagerINytAarFejl, "Det lykkedes ikke for Kvistborg, at opdatere lager beholdning i nyt regnskabsår for "
                              "vare med id: %1.")
KVIST_TEKST(Lagermangel, "Varen %1 %2: Der skal leveres %3, men beholdningen er %4.")

// Stock and price adjustments.
KVIST_TEKST(ReguleLagerTitel, "Regulér lager")
KVIST_TEKST(JusterPriserTitel, "Justér priser")
KVIST_TEKST(ForskelligValuta, "Forskellig valuta")
KVIST_TEKST(ForskelligValutaSpoergsmaal,
            "Du beregner en salgspris i valutaen %s på baggrund af en købspris i "
            "valutaen %s. Ønsker du at fortsætte?")
KVIST_TEKST(ProcentOrd, "Procent")
KVIST_TEKST(LagerTilNytAarBeskadiget, "Filen %s med lagerreguleringer til nyt regnskabsår er beskadiget.")
KVIST_TEKST(LagerNytAarSpoergsmaal, "Ønsker du at opdatera nyt regnskabsår med den ændring du har indtastet her?"
                                    "\r\n\r\nObservere, det er kun relative ændringer, der er overført, ikke "
                                    "absolutte lager værdier.")

} // namespace kvist::txt
