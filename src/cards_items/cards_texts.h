/*
 * Holds the Danish texts the card index shows: step names, menu captions, questions, warnings and
 * errors. Each KVIST_TEKST entry pairs a name with its text, and code reads it by calling the name
 * in kvist::txt, as in txt::Grupper(). Some texts are complete, while others carry placeholders
 * that the caller fills before showing them. The card page and the card printout both draw on this
 * set, so changing an entry changes each place that calls it.
 */
#pragma once

// Texts of the card index and its page (see foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

// The placeholders are part of the contract with the callers. Texts with %s and %d are filled in
// order from a list of strings, as the card page does with txt::Udfyld: SletterAntalKort takes the
// count first and the closing question second. Texts with %1 and %2 number their places instead.
// Spaces at the ends matter too: IGruppen stands between a count and a group name, and
// NytKortINytAar ends in a space because a question is appended to it. An ampersand in a menu
// caption marks the shortcut letter for Qt.
KVIST_TEKST(TrinKartotek, "indlæsning af kartotek")
// Documents attached to a card, a case or an activity.
KVIST_TEKST(DokumentetFindesIkke, "Kvistborg kan ikke finde filen %s\r\n\r\nTilføj filen igen.")
KVIST_TEKST(DokumentfilMangler, "(filen findes ikke)")
KVIST_TEKST(IngenNodeMedId, "Fejl: Ingen node har nodeid: %d")
KVIST_TEKST(IngenNodeMedIdFiler, "Filen %s har medlemmer af gruppen %d, men gruppen findes ikke i %s. Medlemmerne "
                                 "bevares i filen.")
KVIST_TEKST(GrpMedlAfbrudt,
            "Filen %s er beskadiget: den slutter midt i en gruppe. Resten af filens grupper er ikke indlæst.")
KVIST_TEKST(KortnrIkkeTal, "Kortnummeret \"%s\" i linje %d af %s er ikke et helt tal.")
KVIST_TEKST(
    KortSynkroniseringFejl,
    "Kvistborg kunne ikke synkronisere kartotekskortnummer og/eller debitor-/kreditornummer til det nye "
    "regnskab.\r\rDu skal sikre at du ikke skaber kartotekskort i det nye regnskab med nummer der allerede "
    "findes i det gamle regnskab.")
KVIST_TEKST(KortSaldoIkkeNul, "Kartotekskort nr. %d kan ikke slettes, da %ssaldo ikke er nul.")
KVIST_TEKST(KortHarPoster, "Kartotekskort nr. %d kan ikke slettes, da der er poster på %skontoen.")
KVIST_TEKST(IndlaeserKort, "Indlæser kort...")
KVIST_TEKST(IndlaeserVarer, "Indlæser varer...")
KVIST_TEKST(Grupper, "Grupper")
KVIST_TEKST(KartoteketErTomt, "Kartoteket er tomt")
KVIST_TEKST(GruppenErTom, "Gruppen \"%s\" er tom")
KVIST_TEKST(KortMarkeret, "%d kartotekskort markeret")
KVIST_TEKST(MarkerEtKort, "Marker et kartotekskort for at få vist data")
KVIST_TEKST(OenskerDuAtSlette, "Ønsker du at slette %s?")
KVIST_TEKST(DeMarkeredeKort, "de markerede kartotekskort")
KVIST_TEKST(SletterAntalKort, "Du er ved at slette %d kartotekskort. Handlingen kan ikke fortrydes. %s")
KVIST_TEKST(SletKartotekskort, "Slet kartotekskort")
KVIST_TEKST(KopierAdresse, "Kopier adresse")
KVIST_TEKST(NytKartotekskort, "Nyt kartotekskort")
KVIST_TEKST(NytKartotekskortHandling, "Nyt kartotekskort...")
KVIST_TEKST(KopierGenvej, "&Kopier")
KVIST_TEKST(SletGruppe, "Slet gruppe")
KVIST_TEKST(GruppeKanIkkeSlettes, "Denne gruppe kan ikke slettes.")
KVIST_TEKST(SletDebKredGruppe,
            "Hvis du sletter gruppen %s, kan der ikke posteres på %s i gruppen, før de er placeret i en ny %s. %s")
KVIST_TEKST(SletGenerelGruppe, "Ønsker du at slette gruppen %s?")

KVIST_TEKST(KortIkkeOprettetINytAar, "Kvistborg kunne ikke oprette kartotekskortet (%s) i det nye regnskab.")
KVIST_TEKST(
    NytAarIkkeFundet,
    "Dette regnskab er knyttet sammen med et nyt regnskabsår, men det lykkedes ikke Kvistborg at lokalisere "
    "det nye regnskabsår. Det kan skyldes at det nye regnskab ikke er indlæst eller ikke er tilgængeligt.")
KVIST_TEKST(KortSkalVaereDebKred, "Kartotekskortet skal være markeret som debitor og/eller kreditor.")
KVIST_TEKST(KortFindesINytAar,
            "Kartotekskortnummer og/eller debitor-/kreditornummer findes allerede i det nye regnskab.")
KVIST_TEKST(OpdaterSaldiIKartotek, "Opdater saldi i kartotek")
KVIST_TEKST(NytAarMangler,
            "Bemærk! Du har oprettet et nyt regnskab (nyt år), som er sammenhængende med dette regnskab. Det nye "
            "regnskab findes ikke, og derfor kan %s ikke ændres eller oprettes.")
KVIST_TEKST(NytAarTilknyttetKort,
            "Bemærk! Du har oprettet et nyt regnskab (nyt år), som er sammenhængende med dette regnskab, som endnu "
            "ikke er afsluttet.\r\n\r\nNår du skaber et nyt kartotekskort overføres dette automatisk også til det "
            "nye regnskab. Ændringer i ”Egenskaber” på allerede oprettede kartotekskort overføres derimod ikke. "
            "Eventuelle ændringer skal derfor også foretages i det nye regnskab.")
KVIST_TEKST(NytKortINytAarTitel, "Nyt kartotekskort i nyt år")
KVIST_TEKST(NytKortINytAar,
            "Du er ved at skabe et nyt kartotekskort. Bemærk at dette IKKE oprettes i det gamle regnskab, som endnu "
            "ikke er afsluttet. Alternativt kan du i stedet skabe kartotekskortet i det gamle regnskab, så overføres "
            "det automatisk til det nye. ")
KVIST_TEKST(KortIkkeFundet, "%s kunne ikke finde kartotekskortnr. %d")
KVIST_TEKST(KortnrIkkeEtTal, "Fejl: Kortnummer ikke et tal!")

// The group editor and chooser.
KVIST_TEKST(GruppeAntalDageHeltTal,
            "Der skal angives et helt tal i feltet \"Antal dage\" under \"Betalingsbetingelser\".")
KVIST_TEKST(GruppeSkalHaveKonto, "Der skal angives en konto i feltet %s.")
KVIST_TEKST(GruppeIkkeINytAar, "Kvistborg kunne ikke oprette gruppen i det nye regnskab.")
KVIST_TEKST(GruppeIkkeBekraeftetINytAar,
            "Kvistborg kunne ikke bekræfte, at gruppen ikke allerede anvendes i det nye regnskab.")
KVIST_TEKST(NyGruppeTitel, "Ny gruppe")
KVIST_TEKST(GruppeFindesINytAar,
            "Gruppe %s findes allerede i det nye regnskab. Ønsker du at oprette denne gruppe i dette gamle regnskab?")
KVIST_TEKST(NytAarTilknyttetGruppe,
            "Bemærk! Du har oprettet et nyt regnskab (nyt år), som er sammenhængende med dette regnskab, som endnu "
            "ikke er afsluttet.\r\n\r\nNår du skaber en ny gruppe overføres denne automatisk også til det nye "
            "regnskab. Ændringer i allerede oprettede grupper overføres derimod ikke. Eventuelle ændringer skal derfor "
            "også foretages i det nye regnskab.")
KVIST_TEKST(NyGruppeINytAarTitel, "Ny gruppe i nyt år")
KVIST_TEKST(NyGruppeINytAar,
            "Du er ved at skabe en ny gruppe. Bemærk at denne IKKE oprettes i det gamle regnskab, som endnu ikke er "
            "afsluttet. Alternativt kan du i stedet skabe gruppen i det gamle regnskab, så overføres den automatisk "
            "til det nye. ")
KVIST_TEKST(GruppeAendringerINytAar,
            "Bemræk! Ændringer i ”Egenskaber” på allerede oprettede grupper overføres ikke automatisk til det nye "
            "regnskab. Eventuelle ændringer skal derfor også foretages i det nye regnskab. ")
KVIST_TEKST(GruppeKanIkkeRedigeres, "Denne gruppe kan ikke redigeres")
KVIST_TEKST(NyDebitorgruppe, "Ny debitorgruppe...")
KVIST_TEKST(NyKreditorgruppe, "Ny kreditorgruppe...")
KVIST_TEKST(NyGenerelGruppe, "Ny generel gruppe...")
KVIST_TEKST(TilfoejTilGruppe, "Tilføj til gruppe...")
KVIST_TEKST(SletFraGruppe, "Slet fra gruppe...")
KVIST_TEKST(IngenGenerelleGrupper, "Der er ikke oprettet nogen generelle grupper.")
// The number ranges of cards, cases and activities.
KVIST_TEKST(Sagsnummerinterval, "Der skal angives et %snummer mellem %d og %d")
KVIST_TEKST(NummerAnvendesAllerede,
            "Det tildelte %snummer %d anvendes allerede eller har været anvendt tidligere.")
KVIST_TEKST(KanIkkeFindeNr, "%1 kan ikke finde \"%2\".")
KVIST_TEKST(PrisPrEnhedEtiket, "&Pris pr. enhed:")
KVIST_TEKST(KopierTilNy, "Kopier til ny...")
KVIST_TEKST(SletVare, "Slet vare")
KVIST_TEKST(AnvendLagerstyring, "&Anvend lagerstyring")
KVIST_TEKST(FratraekMomsGenvej, "&Fratræk moms")

KVIST_TEKST(FlytTilGruppe, "Flyt til gruppe")
KVIST_TEKST(EuSalgUdenMoms, "EU-salg uden &moms:")
KVIST_TEKST(IGruppen, " i gruppen ")
// Deleting every item of the chosen item's group or supplier.
KVIST_TEKST(SletAlleIGruppe, "Er du sikker på, at du vil slette alle varer fra den samme gruppe, som den valgte "
                             "varen?\r\n\r\n%1 i gruppen \"%2\" slettes.\r\n\r\nDenne handling kan ikke fortrydes!")
KVIST_TEKST(SletAlleFraLeverandoer, "Er du sikker på, at du vil slette alle varer fra den samme leverandør, som den "
                                    "valgte varen?\r\n\r\n%1 fra leverandør %2 slettes.\r\n\r\nDenne handling kan "
                                    "ikke fortrydes!")
KVIST_TEKST(EnVare, "1 vare")
KVIST_TEKST(AntalVarer, "%1 varer")
KVIST_TEKST(VareUdenGruppe, "Varenr. %1 hører ikke til nogen varegruppe, så der er ingen gruppe at slette varer fra.")
KVIST_TEKST(VareUdenLeverandoer, "Varenr. %1 har ingen leverandør, så der er ingen leverandør at slette varer fra.")

} // namespace kvist::txt
