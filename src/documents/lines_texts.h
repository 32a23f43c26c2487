/*
 * Holds the messages about document lines, the check of them and the making of orders. KVIST_TEKST
 * makes each name something callers use as a function in kvist::txt, as in
 * txt::OrdrerUdenKort().arg(sprunget). The callers fill the numbered places, so these are part of
 * what each text promises. The order texts nest: one of the two endings, none or some orders made,
 * is itself filled into OrdrerAfbrudt after the error's own message.
 */
#pragma once

// Texts of document lines, their check and orders made from rows (see foundation/texts.h for the
// rules).

#include "foundation/texts.h"

namespace kvist::txt {

// %1 takes the first value handed to arg and %2 the next, so a text may move its places about but
// not renumber them unless the callers change too. OrdrerAfbrudtNogle gets the count and then the
// ids: orders 41 and 42 give "2 ordrer blev oprettet før fejlen (ordrenr. 41, 42)".
KVIST_TEKST(LinjeUgyldigKonto, "Linje %1: Der er ikke angivet en gyldig konto til kontering af varen %2.")
KVIST_TEKST(LinjeUgyldigMomskonto,
            "Linje %1: Der er ikke angivet en gyldig momskonto for konto %2's momskode \"%3\".")
KVIST_TEKST(LinjeMomsForkert, "Linje %1: Momsbeløbet stemmer ikke overens med momskoden på den angivne konto %2. "
                              "(Momskode: %3, beregnet momsbeløb: %4, angivet momsbeløb: %5).")
KVIST_TEKST(LinjeMomssatsMangler, "Linje %1: %2")
KVIST_TEKST(LinjeSagFindesIkke, "Linje %1: Sag \"%2\" findes ikke.")
KVIST_TEKST(LinjeUgyldigtAntal, "Linje %1: Der er ikke angivet gyldigt antal.")
KVIST_TEKST(LinjeIngenVaretekst, "Linje %1: Der er ikke angivet varetekst.")
KVIST_TEKST(LinjeIngenVarenr, "Linje %1: Der er ikke angivet varenummer.")
KVIST_TEKST(LinjeIngenPris, "Linje %1: Der er ikke angivet pris.")
KVIST_TEKST(LinjeBeloebNul, "Linje %1: Beløb er 0,00.")
KVIST_TEKST(MuligeFejlIVarelisten, "%1 fandt mulige fejl i varelisten:")
KVIST_TEKST(FakturabeloebNul, "Fakturabeløbet er 0,00.")
KVIST_TEKST(NegativtBruttobeloeb, "Bruttobeløbet er beregnet til %1. Negative beløb kan ikke bogføres.")
KVIST_TEKST(BilagTitel, "%1 til %2, %3 %4")
KVIST_TEKST(BilagOrdTilbud, "Tilbud")
KVIST_TEKST(BilagOrdFaktura, "Faktura")
KVIST_TEKST(UkendtKortnavn, "(?)")
KVIST_TEKST(BeloebForStort, "Beløbet er for stort.")
KVIST_TEKST(OrdrerAfbrudt, "Der skete en fejl, mens ordrerne blev oprettet, og de resterende ordrer blev ikke "
                           "oprettet.\r\r%1\r\r%2")
KVIST_TEKST(OrdrerAfbrudtIngen, "Ingen ordrer blev oprettet.")
KVIST_TEKST(OrdrerAfbrudtNogle, "%1 ordrer blev oprettet før fejlen (ordrenr. %2). Tag dem ud, før du prøver "
                                "igen, så de ikke oprettes to gange.")
KVIST_TEKST(FakturaBeloebOverGraense, "Der kan ikke udstedes fakturaer på beløb større end ±%1.")
KVIST_TEKST(OrdrerUdenKort, "%1 poster havde ikke angivet debitor/kreditor og blev ikke overført til en ordre.")
KVIST_TEKST(ImporteredeStyklister, "Der blev importeret varer, som indeholder styklister.\rDu bør tjekke de "
                                   "importerede ordrer, før de bogføres, da styklister ikke understøttes i "
                                   "forbindelse med import.")

} // namespace kvist::txt
