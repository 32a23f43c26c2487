/*
 * Pairs each identifier with its Danish wording through KVIST_TEKST, with %s where a value goes.
 * The places carry no names, so a change in their number or order has to be matched where the text
 * is filled in. The texts on a repeated currency code build on each other: ValutakodeToGange words
 * one finding, ValutafilDubletter takes the findings after the file name, and
 * ValutakodeHvilkenRaekke then asks about one code. StandardSprog is data, not a message: its
 * commas separate the five names, so none may contain one.
 */
#pragma once

// Texts of the currency table, the document languages and the postal codes (see
// foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

// Both places take a program name, so two values are needed even when they are equal. The longest
// text below, ValutakodeHvilkenRaekke, has 19 places: 1 for the code, 3 for each of the two rows
// and 6 for each answer.
KVIST_TEKST(ValutaerKanIkkeIndlaeses, "%s kan ikke indlæse valutakurser. Opret nye valutakurser eller geninstallér %s.")
KVIST_TEKST(UgyldigKurs, "Der er ikke angivet en gyldig kurs for valutaen %s.")
KVIST_TEKST(Kurs, "Kurs")
KVIST_TEKST(AngivKursen, "Angiv kursen for %s:")
KVIST_TEKST(NyValuta, "Ny valuta")
KVIST_TEKST(NavnPrompt, "Navn:")
KVIST_TEKST(IsoKodePrompt, "ISO-kode (3 tegn):")
KVIST_TEKST(IsoKodeTreTegn, "Valutaens ISO-kode skal angives med 3 tegn.")
KVIST_TEKST(IsoKodeBogstaver, "Valutaens ISO-kode må kun indeholde bogstaver fra A til Z, ikke %s.")
KVIST_TEKST(ValutaFindesAllerede, "Valutaen %s (%s) findes allerede.\r\nVil du erstatte den?")
KVIST_TEKST(ValutakodeToGange,
            "linje %s (\"%s\", kurs %s): koden %s står der allerede på linje %s (\"%s\", kurs %s); den af rækkerne, "
            "der ikke beholder koden, beholdes under koden %s")
KVIST_TEKST(ValutafilTitel, "Beskadiget valutatabel")
KVIST_TEKST(ValutafilDubletter,
            "Valutatabellen %s har en valutakode, der står der to gange:\r\r%s\r\r"
            "Kurserne slås op efter koden, så den senere rækkes kurs bruges aldrig.\r\r"
            "Vælg \"Ja\" for at beholde alle rækker: filen gemmes først uændret som en kopi ved siden af "
            "(beskadiget_valuta_<tidspunkt>.dat), og for hver kode spørges du, hvilken række der skal beholde den; den "
            "anden række beholdes under den nye kode, der er nævnt ovenfor. "
            "Slet derefter den række, der er forkert, under Indstillinger, Valuta og sprog.\r\r"
            "Vælg \"Nej\" for at lade filen være uændret; koden omregnes da fortsat med den første rækkes kurs.")
// Which of two rows of a code keeps it.
KVIST_TEKST(ValutakodeHvilkenRaekke,
            "Koden %s står der to gange i valutatabellen:\r\r"
            "linje %s: \"%s\", kurs %s\rlinje %s: \"%s\", kurs %s\r\r"
            "Vælg \"Ja\" for at lade linje %s (\"%s\", kurs %s) beholde koden %s; linje %s beholdes da under koden %s.\r\r"
            "Vælg \"Nej\" for at lade linje %s (\"%s\", kurs %s) beholde koden %s; linje %s beholdes da under koden %s.")
KVIST_TEKST(StandardSprog, "Dansk,Engelsk,Tysk,Fransk,Spansk")
KVIST_TEKST(UdskiftSprog, "Udskift sprog")
KVIST_TEKST(SprogPrompt, "Sprog:")
KVIST_TEKST(SletNavn, "%s %s?")
KVIST_TEKST(Slet, "Slet")

} // namespace kvist::txt
