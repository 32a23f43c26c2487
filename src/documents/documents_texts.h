/*
 * Holds the Danish wording for posting, payment, export and the damage check of the document
 * files, apart from the code that shows it. Each KVIST_TEKST entry pairs a name with a text, and
 * code reaches it by calling the name in kvist::txt, as BilagsTitel does with BilagTitelPrefix()
 * and BilagsKolonner with ElektroniskBetaling(). Many entries are patterns with places for values,
 * and others are fragments that are put together into longer messages, so neither their
 * placeholders nor their first and last characters can be changed without looking at the callers.
 */
#pragma once

// Texts of the documents and the documents page (see foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

// Two placeholder styles occur, numbered (%1, %2) and printf-like (%s, %d), and a text must keep
// the style, count and order its caller fills. BilagGemtIkkeFaerdig takes %1 where the similar
// BilagBogfoertIkkeFaerdig takes %s. PctPaFraForfaldsdato starts with a plain percent sign and is
// no pattern. BilagTitelPrefix must end in exactly three characters of separator, because
// BilagsTitel cuts three. The check's findings start in lower case as they are clauses, and
// BilagsfilerJaSlut opens with a full stop to end the joined list. Adjacent literals join without
// a space, so a split text carries its own at the break.
KVIST_TEKST(TrinIndlaesBilag, "indlæsning af bilag (%1)")
KVIST_TEKST(FejlGemFaktura, "Der skete en fejl under forsøg på at gemme fakturaen.")
KVIST_TEKST(Bilagstyper, "Bilagstyper")
KVIST_TEKST(BilagTitelPrefix, "Bilag - ")
KVIST_TEKST(Bilagsliste, "Bilagsliste")
KVIST_TEKST(BeloebUgyldigt, "ugyldigt")
KVIST_TEKST(SummerUgyldige, "kan ikke beregnes")
KVIST_TEKST(BetalingsbeloebForStort,
            "Beløbet %s på faktura %s er for stort til betalingsfilen for %s. Der er ikke skrevet nogen fil.")
KVIST_TEKST(BetalingsbilagSprunget,
            "%d bilag blev ikke kørt, enten fordi de(t) ikke var bogført, fordi valutaen ikke var DKK, fordi der var "
            "angivet forkert betalings-ID, kortart eller modtagerkonto, eller fordi de(t) allerede var registreret som "
            "betalt.")
KVIST_TEKST(InkassobilagSprunget,
            "%d bilag blev ikke medtaget, enten fordi de(t) ikke var bogført, eller fordi de(t) allerede var "
            "registreret som overført til inkasso.")
KVIST_TEKST(BetalingssumForStor,
            "Summen %s af betalingerne er for stor til betalingsfilen for %s. Der er ikke skrevet nogen fil.")

KVIST_TEKST(TilbudKanIkkeBogfoeres,
            "Bilaget er et tilbud. Tilbud skal konverteres til  en ordre, før det kan bogføres.")
KVIST_TEKST(RegnskabSpaerret,
            "Regnskabet er spærret for posteringer før %s. (Dette kan ændres under Egenskaber for regnskab)")
KVIST_TEKST(AnnulleretAfBruger, "Annulleret af bruger.")
KVIST_TEKST(DebitorLaast, "Debitoren er låst for fakturering.")
KVIST_TEKST(DebitorsaldoAdvarsel, "%s har en debitorsaldo på %s, hvoraf %s er forfalden til betaling.\r%s")
KVIST_TEKST(FakturanrBrugt,
            "Der er allerede udstedt en faktura nr. %d.\rDu skal rette værdien \"Sidste fakturanummer\" i menuen "
            "Filer, Egenskaber for regnskab, Postering, før du fortsætter.")
KVIST_TEKST(FakturadatoFoerSidste,
            "Fakturadatoen ligger før datoen på den sidst udstedte faktura. Fakturaer skal nummereres fortløbende.")
KVIST_TEKST(RetDatoSpoergsmaal, "Skal %s rette datoen til dags dato og nyberegne forfaldsdatoen før bogføring?")
KVIST_TEKST(DatoOverskrift, "Dato")
KVIST_TEKST(StridMedRegler, "Hvis du bogfører fakturaen, vil det muligvis være i strid med gældende regler.")
KVIST_TEKST(FakturaDateretAndenDag, "Fakturaen er dateret %s. Fakturaer skal dateres på udstedelsesdagen.")
KVIST_TEKST(RegnskabAfsluttetDebKred,
            "Regnskabet er afsluttet. Der kan ikke bogføres i debitor-/kreditordelen.")
KVIST_TEKST(IngenGyldigKort, "Der er ikke angivet en gyldig %s.")
KVIST_TEKST(IkkeMedlemAfGruppe, "Den valgte %s er ikke medlem af en gyldig %s.")
KVIST_TEKST(FakturadatoUdenforPerioden, "Fakturadatoen ligger udenfor regnskabsperioden.")
KVIST_TEKST(ForfaldFoerUdstedelse, "Fakturaens forfaldsdato ligger før udstedelsesdatoen.")
KVIST_TEKST(FakturaFremdateret, "Fakturaen er dateret %s. Fakturaer må ikke fremdateres.")
KVIST_TEKST(BeloebUdenLinjer, "Bilaget har et beløb på %s, men ingen linjer med beløb. Det kan ikke bogføres, før linjerne er rettet.")
KVIST_TEKST(KontantsalgSpoergsmaal, "Skal fakturaen registreres som betalt, og betalingen posteres på konto %s %s?")
KVIST_TEKST(Kontantsalg, "Kontantsalg")
KVIST_TEKST(UgyldigBetalingskonto, "Der er ikke angivet en gyldig konto til postering af betaling af fakturaen.")
KVIST_TEKST(BetalingskontoFindesIkke,
            "Den angivne konto %d til postering af betaling af fakturaen, findes ikke i kontoplanen.")
KVIST_TEKST(UgyldigSamlekonto, "Der er ikke angivet en gyldig samlekonto i %sgruppen \"%s\"")
KVIST_TEKST(SamlekontoFindesIkke,
            "Samlekontoen \"%d\", som er angivet i %sgruppen \"%s\", findes ikke i kontoplanen.")
KVIST_TEKST(AngivModsvarendeFaktura, "Ønsker du at angive, hvilken faktura kreditnotaen skal modsvare?")
KVIST_TEKST(ModsvarFaktura, "Modsvar faktura")
KVIST_TEKST(ModsvarFakturaPrompt, "Angiv hvilken faktura, kreditnotaen skal modsvare:")
KVIST_TEKST(FakturanrSkalVaereTal, "Der skal angives et tal som fakturanummer")
KVIST_TEKST(ModsvarFindesIkke, "%s kan ikke finde faktura nr. %d, som kreditnotaen skal modsvare.")
KVIST_TEKST(ModsvarAndenKort, "Faktura %d vedrører ikke samme %s som kreditnotaen")
KVIST_TEKST(ModsvarAndenValuta, "Kreditnotaens valuta er %s, mens fakturaens valuta er %s. %s")
KVIST_TEKST(ModsvarAndetBeloeb, "Kreditnotaens pålydende er %s, mens fakturaens saldo er %s. %s")
KVIST_TEKST(KreditorBilagsnrMangler, "Kreditors bilagsnummer er ikke angivet. %s")
KVIST_TEKST(KreditorBilagsnummer, "Kreditor bilagsnummer")
KVIST_TEKST(BilagBogfoertIkkeFaerdig,
            "Bilagene er bogført, men bogføringen kunne ikke gøres færdig:\r\n%s\r\n\r\nResten gøres færdigt, "
            "næste gang regnskabet åbnes, eller der bogføres.")
KVIST_TEKST(BilagGemtIkkeFaerdig,
            "Bilaget er gemt, men gemningen kunne ikke gøres færdig:\r\n%1\r\n\r\nResten gøres færdigt, "
            "næste gang regnskabet åbnes.")
KVIST_TEKST(BogfoeringMislykkedes, "Bogføringen kunne ikke gennemføres. Bilaget er ikke bogført.")
KVIST_TEKST(IkkeBogfoerteBilag, "%s bogførte ikke følgende faktura(er):\r\n%s")
KVIST_TEKST(BogfoererBilag, "Bogfører bilag")
KVIST_TEKST(IngenDebKredPaaBilag, "Der er ikke angivet debitor-/kreditornr. på det markerede bilag.")
KVIST_TEKST(FlytTilNytRegnskab, "Flyt til nyt regnskab")
KVIST_TEKST(IndlaeserFakturaer, "Indlæser fakturaer...")
KVIST_TEKST(OenskerDuAtBogfoere, "Ønsker du at bogføre %s?")
KVIST_TEKST(BogfoerTitel, "Bogfør")
KVIST_TEKST(Kreditnotaen, "kreditnotaen")
KVIST_TEKST(Kreditnotaer, "kreditnotaer")
KVIST_TEKST(Fakturaen, "fakturaen")
KVIST_TEKST(Fakturaer, "fakturaer")
KVIST_TEKST(BilagsartOg, "%s og %s")
KVIST_TEKST(IntetAtBogfoere, "Ingen af de markerede bilag kan bogføres: et bogført bilag bogføres ikke igen, og et "
                             "tilbud skal konverteres til en ordre, før det kan bogføres.")

// The label list and the documents' export.
KVIST_TEKST(TilfoejTilEtiketliste, "Tilføj til etiketliste")
KVIST_TEKST(TilfoejMarkeredeTilEtiketliste, "Ønsker du at tilføje de(n) markerede til etiketlisten?")
KVIST_TEKST(EtiketFindesAllerede, "%s findes allerede på etiketlisten. Tilføj alligevel?")
KVIST_TEKST(EksportTitel, "Eksport")
KVIST_TEKST(MangeBilagTilEksport, "Du har markeret %d bilag til eksport. Det kan tage flere minutter. Det kan være "
                                  "hensigtsmæssigt at eksportere færre bilag ad gangen. %s")
KVIST_TEKST(DokumentfilKanIkkeLaeses, "filen kan ikke læses (%1)")

// What the check of the document files at opening names, and what "Ja" keeps.
KVIST_TEKST(BilagspostIdentitet, "post %1 (bilag-id %2)")
KVIST_TEKST(BilagspostIdentitetNr, "post %1 (bilag-id %2, nr. %3)")
KVIST_TEKST(DatoSatTilForfald, "datoen er ikke en gyldig dag (læst: %1) og er sat til forfaldsdatoen")
KVIST_TEKST(ForfaldSatTilDato, "forfaldsdatoen er ikke en gyldig dag (læst: %1) og er sat til datoen")
KVIST_TEKST(KursSatTil100, "kursen er ikke en gyldig kurs (læst: %1) og er sat til 100")
KVIST_TEKST(SprogSatTilDansk, "sproget %1 findes ikke og er sat til dansk")
KVIST_TEKST(BeloebSatTilNul, "%1 er uden for det mulige (læst: %2 øre) og er sat til 0")
KVIST_TEKST(SaldoSatTilBeloeb, "saldoen er uden for det mulige (læst: %1 øre) og er sat til bilagets beløb")
KVIST_TEKST(BilagspostLinjeNul, "linje %1 (bilag-id %2) indeholder et tegn, der ikke hører til en tekst; det er erstattet af \"?\"")
KVIST_TEKST(BilagspostDelt, "linje %1 (bilag-id %2) er delt af linjeskift over %3 linjer; bilagets linjer står på dem alle og sættes sammen igen")
KVIST_TEKST(BilagspostDeltTekst, "linje %1 (bilag-id %2) er delt af linjeskift over %3 linjer; bilagets tekster står på dem alle og sættes sammen igen")
KVIST_TEKST(BilagspostAfskaaret, "den sidste linje (bilag-id %1) er afskåret; bilaget har mistet sine sidste linjer")
KVIST_TEKST(TekstpostUligeCitationstegn, "linje %1 (bilag-id %2) har et ulige antal anførselstegn: et tegn er tabt eller ændret, og bilagets tekster efter det står i forkerte felter")
KVIST_TEKST(TekstpostForMangeFelter, "linje %1 (bilag-id %2) har %3 felter (højst %4): et komma er kommet til, og bilagets tekster efter det står i forkerte felter")
KVIST_TEKST(BilagspostAfskaaretTekst, "den sidste linje (bilag-id %1) er afskåret; bilagets sidste tekster er tabt")
KVIST_TEKST(LinjepostUligeCitationstegn, "linje %1 (bilag-id %2) har et ulige antal anførselstegn: et tegn er tabt eller ændret, og bilagets linjer efter det læses forkert")
KVIST_TEKST(LinjepostForkertForm, "linje %1 (bilag-id %2) har et anførselstegn eller et komma, hvor bilagslinjer aldrig har det: et tegn er tabt eller ændret, og bilagets linjer efter det læses forkert")
KVIST_TEKST(LinjepostForMangeFelter, "linje %1 (bilag-id %2) har en bilagslinje med %3 felter (højst %4): et komma er kommet til, og linjens felter efter det står forkert")
KVIST_TEKST(LinjepostUensFelter, "linje %1 (bilag-id %2) har bilagslinjer med fra %3 til %4 felter, hvor et bilags linjer har lige mange: et komma er tabt eller kommet til, og linjens felter efter det står forkert")
KVIST_TEKST(BilagspostIkkeEtBilags, "linje %1 (\"%2\") er ikke et bilags")
KVIST_TEKST(BilagspostIdToGange, "linje %1: bilag-id'et %2 står der allerede (linje %3); de to kan ikke skelnes, og det ene bilag viser det andets %4")
KVIST_TEKST(BilagshovedIdToGange, "post %1: bilag-id'et %2 står der allerede (post %3); de to bilag kan ikke skelnes, og det ene viser det andets linjer og tekster")
KVIST_TEKST(BilagshovedKopi, "post %1 er en nøjagtig kopi af %2: det samme bilag er skrevet to gange")
KVIST_TEKST(BilagshovedFakturaKopi, "post %1 (bilag-id %2) er en kopi af %3: samme art, nummer, dato, debitor/kreditor og beløb; den samme faktura er skrevet to gange")
KVIST_TEKST(BilagshovedNrToGange, "post %1 (bilag-id %2): fakturanummeret %3 står der allerede (post %4, bilag-id %5); et bilag, der søges ved nummeret, findes som det andet")
// What "Ja" does with the document files, the clauses of what was found joined with "; ".
KVIST_TEKST(BilagsfilerJa, "bilagsfilerne beholder hvert bilag, hvis id kan læses, og de linjer og tekster, der kan læses; et felt, der ikke kan læses, får den værdi, der er nævnt ovenfor")
KVIST_TEKST(BilagsfilerJaKopi, "et bilag, der er en nøjagtig kopi af et andet, beholdes én gang")
KVIST_TEKST(BilagsfilerJaFakturaKopi, "en faktura, der står der to gange med samme art, nummer, dato, debitor/kreditor og beløb, beholdes én gang: den, der har linjer og tekster (ellers den første)")
KVIST_TEKST(BilagsfilerJaAndetId, "af to forskellige bilag med samme id beholder det første bogførte (ellers det første) id'et, og det andet får et nyt id, som dets linjer og tekster følger med")
KVIST_TEKST(BilagsfilerJaPostId, "linjer og tekster, hvis id står der allerede, følger det bilag, hvis beløb eller kunde de passer til, og de, der ikke passer til noget bilag, beholdes under et nyt id")
KVIST_TEKST(BilagsfilerJaSammeNr, "to forskellige bilag med samme fakturanummer beholder begge nummeret, som deres posteringer bærer, og det nævnes ikke igen")
KVIST_TEKST(BilagsfilerJaSlut, ". Resten findes kun i kopien. Kontroller bilagene, før der bogføres eller gemmes bilag.")
KVIST_TEKST(LinjepostIkkeBeloeb, "linje %1 (bilag-id %2) har i en bilagslinjes %3 \"%4\", der ikke er et beløb: et tegn er ændret, og beløbet læses forkert")
KVIST_TEKST(BilagUdenHovedAfskaaret, "%1 bilag har linjer eller tekster, men intet bilag i filen (bilag-id %2), så filen er afskåret eller tømt")
KVIST_TEKST(BilagUdenHovedBeskadiget, "%1 bilag har linjer eller tekster, men intet bilag i filen (bilag-id %2), så bilag i filen er beskadiget")
KVIST_TEKST(PosterUdenBilag, "%1 poster har et id, som intet bilag har (bilag-id %2), så deres navne er beskadiget")
KVIST_TEKST(BilagUdenLinjer, "%1 bilag med et beløb har ingen linjer i filen (bilag-id %2), så filen er afskåret, tømt eller mangler")
KVIST_TEKST(BilagUdenTekster, "%1 bilag har ingen tekster i filen (bilag-id %2), så filen er afskåret eller tømt")
KVIST_TEKST(ElektroniskBetaling, "Elektronisk betaling")
KVIST_TEKST(PctPaFraForfaldsdato, "% p.a. fra forfaldsdato")
// The editor's close question where storing posts the document.
KVIST_TEKST(OenskerDuAtGemmeOgBogfoere, "Ønsker du at gemme ændringerne i %s og bogføre bilaget?")

} // namespace kvist::txt
