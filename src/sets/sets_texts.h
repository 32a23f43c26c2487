#pragma once

// Texts of the accounting sets (see foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

// Files and keys of a set.
KVIST_TEKST(PosterDat, "poster.dat")
KVIST_TEKST(Afsluttet, "Afsluttet")
KVIST_TEKST(IF, "IF")
KVIST_TEKST(OFKode, "OF") // not OF: zlib.h has a macro of that name
KVIST_TEKST(Start, "Start")
KVIST_TEKST(Slut, "Slut")

// The control file.
KVIST_TEKST(AdgangskodenErForLang, "Adgangskoden må højst være på %d tegn.")
KVIST_TEKST(
    KontrolfilenErBeskadiget,
    "Kontrolfilen %s er beskadiget: dens størrelse (%d byte) er ikke et helt antal poster på %d byte.")

// The integrity check: details of the findings.
KVIST_TEKST(FaktiskRegistreret, "Faktisk: %d. Registreret: %d.")
KVIST_TEKST(RegnskabsfilversionProgram, "Regnskabsfilversion: %d. Program: %d.")
KVIST_TEKST(Difference, "Difference")

// The integrity check: messages of the findings.
KVIST_TEKST(AntalPosterStemmerIkke,
            "Antallet af registrerede poster og antallet af faktiske poster stemmer ikke overens.")
KVIST_TEKST(FilerTilNyereVersion, "Regnskabets filer er til en nyere version af %s.")
KVIST_TEKST(IkkeRegistreredeKontofiler, "Der er fundet en eller flere ikke-registrerede kontofiler.")
KVIST_TEKST(KontiManglerIKontoplanen, "En eller flere konti med bogførte poster mangler i kontoplanen.")
KVIST_TEKST(KontofilerMangler, "Der mangler en eller flere kontofiler.")
KVIST_TEKST(KontrolfilenMangler, "Kontrolfilen mangler.")
KVIST_TEKST(FilerAendretSidenBogfoering, "En eller flere filer er ændret siden sidste bogføring.")
KVIST_TEKST(DerErFejlIRegnskabet, "Der er fejl i regnskabet:\r%s\r\r%s")
KVIST_TEKST(GendanFraSikkerhedskopi, "Gendan regnskabet fra din sidste sikkerhedskopi, før du fortsætter.")
KVIST_TEKST(Afbryd, "Afbryd")
KVIST_TEKST(IgnorerFejlFremover, "Vælg \"Nej\", hvis du ønsker, %s skal ignorere den meddelte fejl fremover.")

// The password question.
KVIST_TEKST(Adgangskode, "Adgangskode")
KVIST_TEKST(AngivAdgangskode, "Angiv adgangskode for at åbne regnskabet")
KVIST_TEKST(ForkertAdgangskode, "Forkert adgangskode")
KVIST_TEKST(RegnskabetKanIkkeAabnes, "Regnskabet kan ikke åbnes.")
// A copy of a protected set: the source's password, asked for when the source is not the open set.
KVIST_TEKST(AngivAdgangskodeForKopi, "Angiv adgangskode for regnskabet \"%s\", der skal kopieres")
KVIST_TEKST(ForkertAdgangskodeKopi, "Forkert adgangskode. Der er ikke oprettet en kopi af regnskabet \"%s\".")

// The imbalance dialog.
KVIST_TEKST(RegnskabetBalancererIkke, "Regnskabet balancerer ikke")
KVIST_TEKST(FandtUbalance, "%s fandt en ubalance i regnskabet.")
KVIST_TEKST(DuHarFoelgendeMuligheder, "Du har følgende muligheder")
KVIST_TEKST(AfbrydForklaring,
            "Afbryd og indlæs derefter en sikkerhedskopi af regnskabet fra før ubalancen opstod.")
KVIST_TEKST(Reparer, "Reparér")
KVIST_TEKST(ReparerForklaring,
            "Lad Kvistborg gennemgå regnskabet og postere fundne differencer på en særskilt konto.")
KVIST_TEKST(FortsaetIgnorer, "Fortsæt/ignorér")
KVIST_TEKST(GennemgaarRegnskabet, "Gennemgår regnskabet... Vent venligst...")
KVIST_TEKST(Indlaeser, "Indlæser")
KVIST_TEKST(Rettelser, "rettelse(r)")
KVIST_TEKST(Udfoert, "udført")
KVIST_TEKST(Koert, "Kørt")

// The imbalance repair.
KVIST_TEKST(Balanceudligning, "Balanceudligning")
KVIST_TEKST(FandtIngenUbalancer, "%s fandt ingen ubalancer.")
KVIST_TEKST(KanIkkeReparereUbalancen, "%s kan ikke reparere ubalancen.")
KVIST_TEKST(UbalancePostTekst, "UB: %s %d")
KVIST_TEKST(UbalanceLinje, "\r\n%s: %s")
KVIST_TEKST(FandtUbalancer, "%s fandt %d ubalance(r):\r\n%s\r\n\r\nsom blev posteret på konto %d.")
KVIST_TEKST(AnbefalRevisor, "Du anbefales, at få gennemset regnskabet af din revisor og få foretaget evt. "
                            "nødvendige omposteringer og sikre, at alt er i orden.")
KVIST_TEKST(IngenLedigKonto, "Der er intet ledigt kontonummer til udligningskontoen.")

// Creating a set.
KVIST_TEKST(FejlVedOprettelseAfRegnskab,
            "Der skete en fejl under forsøg på at oprette et nyt regnskab. (Fejlid: %d)")

// The properties of a set and the set list.
KVIST_TEKST(DenAngivneErIBrug, "Den angivne %s er i brug.")
KVIST_TEKST(SatsProcent, "Sats %")
KVIST_TEKST(OverstyrGenerelleFelter, "Overstyr generelle felter")
KVIST_TEKST(IkkeAngivetGyldigtKontonr, "%s: Der er ikke angivet et gyldigt kontonr.")
KVIST_TEKST(IkkeGyldigtNavn, "Ikke gyldigt navn")
KVIST_TEKST(RegnskabMedNavnetFindes, "Der er allerede oprettet et regnskab med navnet \"%s\".")
KVIST_TEKST(VaelgKonto, "Vælg konto")
KVIST_TEKST(FandtIngenRegnskaber, "%s fandt ingen regnskaber. ")
KVIST_TEKST(SletRegnskab, "Slet regnskab")

// One program at a time in a set.
KVIST_TEKST(RegnskabetErAabentAndetSted,
            "Regnskabet \"%s\" er åbent i et andet program, måske på en anden computer. Luk regnskabet "
            "dér, og prøv igen.")
KVIST_TEKST(MappenErSkrivebeskyttet,
            "Mappen %s er skrivebeskyttet, så Kvistborg kan ikke gemme data i regnskabet. Giv adgang til at "
            "skrive i mappen, eller kopier regnskabet til en mappe, hvor du kan skrive, og prøv igen.")
KVIST_TEKST(FilenErSkrivebeskyttet,
            "Filen %s er skrivebeskyttet, så Kvistborg kan ikke gemme data i regnskabet. Fjern "
            "skrivebeskyttelsen, og prøv igen.")
KVIST_TEKST(UgyldigHeltalsnoegle,
            "Filen %s: nøglen \"%s\" har værdien \"%s\", som ikke er et gyldigt heltal.")
// What a new set still lacks before it can be made (the start dialog's greyed OK).
KVIST_TEKST(NytManglerNavn, "Skriv regnskabets navn.")
KVIST_TEKST(NytManglerPeriode, "Slutdatoen skal ligge efter startdatoen.")
KVIST_TEKST(NytManglerFirma, "Skriv firmanavnet.")
KVIST_TEKST(DetAngivneErIBrug, "Det angivne %1 er i brug.")
KVIST_TEKST(SidsteLinjeAfskaaret, "den sidste linje (\"%1\") er afskåret")
KVIST_TEKST(LinjeHarTegnUdenforTekst, "linje %1 indeholder tegn, der ikke hører til en tekst")
KVIST_TEKST(LinjeHarTegnUdenforTekstErstattet, "linje %1 indeholder tegn, der ikke hører til en tekst; de er "
                                                "erstattet af \"?\", og linjen beholdes")
KVIST_TEKST(OgFlereSemikolon, "; og %1 flere")

} // namespace kvist::txt
