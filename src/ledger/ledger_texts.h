#pragma once

// Texts of the ledger: journal, journal check, posting, and the journal and chart pages' names,
// titles and info lines (see foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

// The journal's file.
KVIST_TEKST(IndlaesningAfKassekladden, "indlæsning af kassekladden")
KVIST_TEKST(FejlVedGemKassekladde, "Der opstod en fejl under forsøg på at gemme kassekladden. Regnskabet er "
                                   "muligvis ikke blevet gemt korrekt.")
// A journal file that could not be read is kept as it was.
KVIST_TEKST(KladdefilFlyttet, "Filen er gemt uændret som %s, så den ikke overskrives, når kassekladden gemmes.")
KVIST_TEKST(KladdefilBevaret, "Filen %s er ikke ændret, og kassekladden gemmes ikke oven i den. Gem kassekladden "
                              "under et andet navn.")
// A journal file with lines that hold NUL bytes opens with the lines that could be read.
KVIST_TEKST(KladdefilEnLinjeMedNul, "Filen %s er beskadiget: linje %s indeholder NUL-tegn (kode 0), som ingen tekstfil "
                                    "fra Kvistborg indeholder, og kunne ikke læses.")
KVIST_TEKST(KladdefilLinjerMedNul, "Filen %s er beskadiget: %s linjer indeholder NUL-tegn (kode 0), som ingen tekstfil "
                                   "fra Kvistborg indeholder, og kunne ikke læses (linje %s).")
KVIST_TEKST(KladdefilOgFlere, "%s og %s flere")
KVIST_TEKST(KladdefilOg, "%s og %s")
KVIST_TEKST(KladdefilLinjerLaest, "Kassekladden er åbnet med de %s linjer, der kunne læses.")
KVIST_TEKST(KladdefilEnLinjeLaest, "Kassekladden er åbnet med den ene linje, der kunne læses.")
KVIST_TEKST(KladdefilIngenLinjerLaest, "Ingen af filens linjer kunne læses, så kassekladden er åbnet tom.")
KVIST_TEKST(KladdefilIkkeLaest, "filen kunne ikke læses, da kassekladden blev åbnet, og overskrives derfor ikke. Gem "
                                "kassekladden under et andet navn")
// A voucher series whose last number is the highest a voucher can have.
KVIST_TEKST(BilagsserieBrugtOp, "Bilagsnummerserie %s er brugt op: det største bilagsnummer er 4.294.967.294. Skriv "
                                "et bilagsnummer, eller vælg en anden serie under \"Bilagsnummerserier\".")

// The journal check.
KVIST_TEKST(DenAngivneFakturaFindesIkke, "Den angivne faktura \"%s\" findes ikke.")
KVIST_TEKST(IkkeGyldigDebKredKonto,
            "Kontoen \"%s\" er ikke en gyldig debitor-/kreditorkonto. Tjek kontonummeret i kartoteket.")

// The overview page.
KVIST_TEKST(SideOverblik, "Overblik")
// The overview list's title when no saved overview is chosen.
KVIST_TEKST(Maanedsoversigt, "Månedsoversigt")
KVIST_TEKST(NyOversigt, "Ny oversigt")
KVIST_TEKST(UdvaelgeKonti, "Udvælge konti")
KVIST_TEKST(Kontokort, "Kontokort")
KVIST_TEKST(Luk, "Luk")
KVIST_TEKST(HelePerioden, "Hele perioden")
KVIST_TEKST(Ugeoversigt, "Ugeoversigt")
KVIST_TEKST(Uge, "Uge")
KVIST_TEKST(Maaned, "Måned")
KVIST_TEKST(DagLille, "dag")
KVIST_TEKST(Pr, "pr.")
KVIST_TEKST(Startkonto, "Startkonto")
KVIST_TEKST(Slutkonto, "Slutkonto")
KVIST_TEKST(VaelgStartkonto, "Vælg startkonto")
KVIST_TEKST(VaelgSlutkonto, "Vælg slutkonto")
KVIST_TEKST(AngivKontointerval, "Du skal angive, hvilket kontointerval den valgte oversigt skal vise.")
KVIST_TEKST(AngivneVaerdiUgyldig, "Den angivne %s, \"%s\", er ikke gyldig.")
KVIST_TEKST(GemOversigt, "Gem oversigt")
KVIST_TEKST(SletOversigt, "Slet oversigt")
KVIST_TEKST(OenskerDuAtSletteOversigten, "Ønsker du at slette oversigten %s?")
KVIST_TEKST(OversigterDat, "oversigter.dat")
KVIST_TEKST(OversigtsnavnMedLighedstegn, "Navnet på en oversigt kan ikke indeholde \"=\".")
// A saved search's or overview's name written twice in its file.
KVIST_TEKST(Soegningen, "søgningen")
KVIST_TEKST(Oversigten, "oversigten")
KVIST_TEKST(SoegningsnavnToGangeNu, "Navnet står to gange i listen over søgninger; hver række henter sin egen søgning, "
                                    "men de kan ikke skelnes.")
KVIST_TEKST(SoegningsnavnToGangeJa, "hver senere søgning beholdes under det nye navn, der er nævnt ovenfor.")
KVIST_TEKST(OversigtsnavnToGangeNu, "Navnet står to gange i listen over oversigter; hver række henter sin egen "
                                    "oversigt, men de kan ikke skelnes.")
KVIST_TEKST(OversigtsnavnToGangeJa, "hver senere oversigt beholdes under det nye navn, der er nævnt ovenfor.")
KVIST_TEKST(OversigtSumForStor, "Summen af en kolonne i oversigten er for stor.")
KVIST_TEKST(SalgTop5, "Salg - top 5")
KVIST_TEKST(KoebTop5, "Køb - top 5")
KVIST_TEKST(TilgodeTop5, "Tilgode - top 5")
KVIST_TEKST(GaeldTop5, "Gæld - top 5")
KVIST_TEKST(TomTop5Plads, "  -")
KVIST_TEKST(DagensTal, "Dagens tal")
KVIST_TEKST(Aktivitet, "Aktivitet")
KVIST_TEKST(IDag, "I dag")
KVIST_TEKST(BeloebLille, "beløb")
KVIST_TEKST(IGaar, "I går")
KVIST_TEKST(Faktureret, "faktureret")
KVIST_TEKST(ForfaldneSalgsfakturaer, "Forfaldne salgsfakturaer")
KVIST_TEKST(ForfaldneKoebsfakturaer, "Forfaldne købsfakturaer")

// Page buttons (the tabs show the same texts) and page titles.
KVIST_TEKST(SideKassekladde, "Kassekladde ")
KVIST_TEKST(TitelKassekladde, "Kassekladde - ")
KVIST_TEKST(NyKassekladdeNavn, "[Ny kassekladde]")

// Info lines.
KVIST_TEKST(IngenKontoValgt, "Ingen konto valgt")
KVIST_TEKST(Nettobeloeb, "Nettobeløb")
KVIST_TEKST(IngenSaldo, "Ingen saldo")
KVIST_TEKST(Balance, "Balance")
KVIST_TEKST(IngenAfstemningskonto, "Ingen afstemningskonto")
KVIST_TEKST(SaldoKanIkkeLaeses, "saldoen kan ikke læses")
KVIST_TEKST(AfstemningssaldoFejl, "Saldoen for %s (konto %s) kan ikke vises: %s")
KVIST_TEKST(SidstePostering, "Sidste postering")
KVIST_TEKST(PosterLille, "poster")

// Moving postings between cards.
KVIST_TEKST(FlytTilSammeKort,
            "Modtageren er det samme kort som afsenderen (%s %s). Poster og bilag kan kun flyttes til et andet kort.")
// A date cell whose text is no date, with the example date.
KVIST_TEKST(DatoformatUgyldigt, "Datoformatet \"%s\" er ikke gyldigt. Angiv datoer således: %s")
KVIST_TEKST(FindFakturaPaaDebKredNr, "Find faktura på deb./kred.nr. ...")
KVIST_TEKST(FindFakturaPaaFritekst, "Find faktura på fritekst...")
KVIST_TEKST(PosteringsfilSumForStor, "Posteringsfilen %1 er beskadiget: beløbet i post %2 gør summen for stor.")
KVIST_TEKST(PosteringsfilKanIkkeLaeses, "Posteringsfilen %1 kunne ikke læses.")
KVIST_TEKST(VisKontokortHint, "Vis kontokort: Alt+F5.")
KVIST_TEKST(IkkeSkrevetFaerdig, "den er ikke skrevet færdig")
KVIST_TEKST(LinjeKanIkkeLaeses, "linje %1 kan ikke læses")
KVIST_TEKST(NaevnerUkendtPosteringsfil, "den nævner filen \"%1\", som ikke er en af regnskabets posteringsfiler")
KVIST_TEKST(NaevnerUkendtBilagsfil, "den nævner filen \"%1\", som ikke er en af regnskabets bilagsfiler")
KVIST_TEKST(BilagKanIkkeAendresFoerAfbrudt, "Bilagene kan ikke ændres, da en afbrudt bogføring først skal gøres færdig. "
                                            "Luk regnskabet, og åbn det igen.")
KVIST_TEKST(OenskerDuAtSletteNavn, "Ønsker du at slette %1?")
KVIST_TEKST(IntetErBogfoertAfsnit, "\r\n\r\nIntet er bogført.")
KVIST_TEKST(SkiftFortegnValg, "Skift fortegn")
KVIST_TEKST(VisListeHint, "Vis liste: F9.")
KVIST_TEKST(AngivTekstnummer, "Angiv tekstnummer.")
KVIST_TEKST(PassiverIndtaegter, "Passiver/indtægter")
KVIST_TEKST(AktiverUdgifter, "Aktiver/udgifter")
KVIST_TEKST(NyKonto, "Ny konto")
KVIST_TEKST(GentagFelt, "Gentag felt")
KVIST_TEKST(NySaldo, "Ny saldo")
KVIST_TEKST(OgFlereAfsnit, "\r\rog %1 flere")

// Findings of the integrity check, after the file's name.
KVIST_TEKST(FilenKanIkkeLaesesFund, ": filen kan ikke læses")
KVIST_TEKST(IkkeEnAlmindeligFil, ": er ikke en almindelig fil")
KVIST_TEKST(IkkeEtHeltAntalPoster, ": størrelsen (%1 byte) er ikke et helt antal poster på %2 byte")

} // namespace kvist::txt
