#pragma once

// Texts of the import dialog and the imports (see foundation/texts.h for the rules).

#include "foundation/texts.h"
#include "ledger/ledger_texts.h"

namespace kvist::txt {

// Captions of the import dialog by kind.
KVIST_TEKST(ImportKladdeTitel, "Importér kassekladdeposter")
KVIST_TEKST(ImportKontoplanTitel, "Importér kontoplan")
KVIST_TEKST(ImportKartotekTitel, "Importér kartotekskort")
KVIST_TEKST(ResultatAfImport, "Resultat af import")
KVIST_TEKST(ImportVarerTitel, "Importér varer")
KVIST_TEKST(ImportFakturaTitel, "Importér ordre/faktura")

// The definition sections of "importer.dat" and the keys of "status.dat".
KVIST_TEKST(SektionKladdeImport, "KladdeImport")
KVIST_TEKST(SektionKartotekImport, "KartotekImport")
KVIST_TEKST(SektionVareImport, "VareImport")
KVIST_TEKST(SektionPrisImport, "PrisImport")
KVIST_TEKST(SektionFakturaImport, "FakturaImport")
KVIST_TEKST(ImporterDat, "importer.dat")

// Source loading.
KVIST_TEKST(KanIkkeFindeFilen, "%s kan ikke finde filen %s.")
KVIST_TEKST(ImportkildeIkkeUtf8, "Filen %s begynder med mærket for UTF-8, men resten af filen er ikke gyldig UTF-8. "
                                 "Gem filen igen som UTF-8 eller Windows-1252, og prøv igen.")
KVIST_TEKST(KildefilenIndeholder, "Kildefilen indeholder %d post(er)")
// The lines an import leaves out, each with why.
KVIST_TEKST(ImportUdeladteLinjer, "%d linjer i %s blev ikke importeret:")
KVIST_TEKST(ImportUdeladtEnLinje, "1 linje i %s blev ikke importeret:")
KVIST_TEKST(ImportUdeladtLinje, "Linje %d: %s")
KVIST_TEKST(ImportUdeladteFlere, "... og %d linjer mere")
KVIST_TEKST(IngenFilAngivet,
            "Der er ikke angivet en fil. Klik på knappen ud for feltet \"Kildefil\" for at vælge en fil.")
KVIST_TEKST(FeltOverskrift, "Felt %d")
KVIST_TEKST(Feltnr, "Feltnr.")
KVIST_TEKST(Komma, "Komma")
KVIST_TEKST(Semikolon, "Semikolon")
KVIST_TEKST(Tabulator, "Tabulator")
// A line of the source that cannot be read: file, line number, what is wrong.
KVIST_TEKST(ImportLinjeFejl, "Filen %s, linje %s: %s")
KVIST_TEKST(CitationstegnIkkeAfsluttet, "et citationstegn er ikke afsluttet.")
KVIST_TEKST(UgyldigtTegn, "linjen indeholder et tegn, der ikke kan indlæses (kode %s).")
KVIST_TEKST(ImportBeloebUgyldigt, "beløbet \"%s\" i kolonnen \"%s\" er ikke et gyldigt beløb.")
KVIST_TEKST(ImportBeloebForStort, "beløbet \"%s\" i kolonnen \"%s\" er for stort.")
KVIST_TEKST(IntetImporteret, "Der er ikke importeret noget fra filen.")
// OK on a source that no longer holds what the dialog shows: the file, shown again as it is now.
KVIST_TEKST(KildefilenAendret, "Filen %s indeholder ikke det, der blev vist. Visningen viser nu filens indhold; "
                               "klik på OK igen for at importere det.")

// The dialog's texts.
KVIST_TEKST(DataIKildefil, "Data i kildefil%s:")
KVIST_TEKST(VisningAfImport, "Visning af import%s:")
KVIST_TEKST(MaksLinjerVises, " (max %d linjer vises)")
KVIST_TEKST(Kildefil, "Kildefil:")
KVIST_TEKST(VaelgFil, "Vælg fil")
KVIST_TEKST(SeFil, "S&e fil...")
KVIST_TEKST(SeFilHint, "Åbner den valgte fil i en teksteditor")
KVIST_TEKST(Afgraensning, "Afgrænsning:")
KVIST_TEKST(Citationstegn, "Citationstegn (\") anvendes som tekstkvalifikator")
KVIST_TEKST(Udelad, "Udelad:")
KVIST_TEKST(Linjer, "li&njer")
KVIST_TEKST(OpdaterVisning, "Op&dater visning")
KVIST_TEKST(Import, "Import:")
KVIST_TEKST(GemImport, "Gem import")
KVIST_TEKST(SletImport, "Slet import")
KVIST_TEKST(AngivImportensNavn, "Angiv importens navn")
KVIST_TEKST(ImportNavnToGange, "[%s]: importen \"%s\" står der allerede (som \"%s\") og beholdes som \"%s\"")
KVIST_TEKST(ImporterDubletterTitel, "Beskadiget fil")
KVIST_TEKST(ImportAfsnitToGange,
            "[%s]: afsnittet står der igen på linje %s (første gang på linje %s); importerne derfra flyttes op i det "
            "første afsnit")
KVIST_TEKST(ImporterDubletter,
            "Importfilen %s har et importnavn eller et afsnit, der står der to gange:\r\r%s\r\r%s\r\r"
            "Vælg \"Ja\" for at beholde alle importer: filen gemmes først uændret som en kopi ved siden af "
            "(beskadiget_importer_<tidspunkt>.dat), importerne i et afsnit, der står der anden gang, flyttes op i det "
            "første afsnit, og hver senere import beholdes under det nye navn, der er nævnt ovenfor.\r\r"
            "Vælg \"Nej\" for at lade filen være uændret.")
KVIST_TEKST(ImporterAfsnitVisesIkke, "Importerne i et afsnit, der står der anden gang, vises ikke.")
// The move of an older set's files of definitions into "importer.dat", when a name stood there twice.
KVIST_TEKST(ImportFlyttetToGange, "%s: importen \"%s\" står der allerede og er flyttet som \"%s\"")
KVIST_TEKST(ImporterFlyttetTitel, "Gemte importer")
KVIST_TEKST(ImporterFlyttet,
            "De gemte importer er flyttet til %s. Et importnavn stod der to gange, og den senere import er beholdt "
            "under et nyt navn:\r\r%s")
// What a name written twice loads now: the same spelling finds the first line, another letter case
// its own.
KVIST_TEKST(ImporterDubletterEns, "Begge navne henter den første import.")
KVIST_TEKST(ImporterDubletterStoreBogstaver,
            "Navnene adskiller sig kun ved store og små bogstaver: hvert navn henter sin egen import, men "
            "navnene kan forveksles.")
KVIST_TEKST(ImporterDubletterBegge,
            "Ens stavede navne henter den første import; navne, der kun adskiller sig ved store og små "
            "bogstaver, henter hver sin import, men kan forveksles.")
KVIST_TEKST(OenskerDuAtSletteImporten, "Ønsker du at slette importen %s?")
KVIST_TEKST(OenskerDuAtGemmeImportindstillingerne, "Ønsker du at gemme importindstillingerne?")
KVIST_TEKST(TekstfilFilter, "Tekstfiler (*.csv *.prn *.txt);;Alle filer (*)")
// The orders' sources: text files and e-invoices.
KVIST_TEKST(TekstfilMedXmlFilter, "Tekstfiler (*.csv *.prn *.txt *.xml);;Alle filer (*)")

// Journal options.
KVIST_TEKST(Beloebshaandtering, "&Beløbshåndtering:")
KVIST_TEKST(BeloebIngen, "Ingen")
KVIST_TEKST(MinusTilDebet, "Minus til Debet")
KVIST_TEKST(MinusTilKredit, "Minus til Kredit")
KVIST_TEKST(TrimTekst, "T&rim tekst")
KVIST_TEKST(TilfoejBilagsnummer, "&Tilføj bilagsnummer")
// A new voucher number asked for from a series whose last number is the highest a voucher can have.
KVIST_TEKST(ImportBilagsserieBrugtOp,
            "Bilagsnummerserie %s er brugt op: det største bilagsnummer er 4.294.967.294, så linjerne kan ikke "
            "få et nyt bilagsnummer. Vælg en anden serie under \"Bilagsnummerserier\", eller fjern markeringen "
            "i \"%s\".")
KVIST_TEKST(AfstemningskontoValg, "A&fstemningskonto:")
KVIST_TEKST(BilagsnrBaadeOgImport,
            "Du har angivet, at %s både skal tilføje bilagsnummer og importere bilagsnummer fra kolonne "
            "%s.\rDu kan kun vælge en af delene.")

// Chart options and checks.
KVIST_TEKST(KontoImportNote,
            "Du kan importere drift- og statuskonti. Sumkonti og overskrifter/tekstkonti skal oprettes "
            "manuelt i kontoplanen efter importen.")
KVIST_TEKST(Driftskontomarkering, "D&riftskontomarkering:")
KVIST_TEKST(Statuskontomarkering, "&Statuskontomarkering:")
KVIST_TEKST(KontotypeMarkeringMangler,
            "Der skal angives, hvorledes kontotyperne (drift- og statuskonto) er markeret i kildefilen.")
KVIST_TEKST(KontotypeMarkeringEns, "Drift- og statuskonti skal have forskellige markeringer.")
KVIST_TEKST(KontoFeltnrMangler,
            "Der skal angives feltnummer for kolonnerne \"Kontonr.\", \"Kontonavn\" og \"Type\".")
KVIST_TEKST(IngenGyldigeKonti, "Der er ikke nogen gyldige konti at importere.")
KVIST_TEKST(KontoImportNrUgyldigt, "kontonummeret \"%s\" er ikke et helt tal fra 1 til 99999")
KVIST_TEKST(KontoImportNrIgen, "konto %s står allerede på linje %d (læst: \"%s\")")
KVIST_TEKST(KontoImportUdenNavn, "konto %s har intet kontonavn")
KVIST_TEKST(KontoImportUkendtType,
            "typen \"%s\" er hverken drifts- eller statuskontomarkeringen (sumkonti og overskrifter importeres ikke)")
KVIST_TEKST(KontoplanImportKolonner, "Kontonr.,Kontonavn,Type,Moms,Afd.")

// The card import.
KVIST_TEKST(KortImportKolonner,
            "Nr.,Navn,Adresse,Postnr.,By,Land,Kontaktperson,Ex1,E-mail,Webside,Debitorgruppe,Kreditorgruppe,"
            "Telefon,Mobiltlf.,Ex2,Bank,Noter,Leveringsadresse,Ex3,Debitorkontonr.,Kreditorkontonr.,Ex4,Rabat")
KVIST_TEKST(KortNr, "Nr.")
KVIST_TEKST(KortNavn, "Navn")
KVIST_TEKST(KortEmail, "E-mail")
KVIST_TEKST(KortTlf, "Tlf.")
KVIST_TEKST(KortAdresse, "Adresse")
KVIST_TEKST(Korttype, "Kor&ttype:")
KVIST_TEKST(KorttypeDebitor, "Debitor")
KVIST_TEKST(KorttypeKreditor, "Kreditor")
KVIST_TEKST(KorttypeIntet, "Intet")
KVIST_TEKST(ImportDebitorgruppe, "Debitorgr&uppe:")
KVIST_TEKST(ImportKreditorgruppe, "Kreditorgr&uppe:")
KVIST_TEKST(DebKredEfterImport, "Kortene kan oprettes som debitorer og kreditorer efter importen.")
KVIST_TEKST(DerSkalAngivesEn, "Der skal angives en %s.")
KVIST_TEKST(GruppenFindesIkke, "Der findes ingen %s med navnet \"%s\".")
KVIST_TEKST(Importerer, "Importerer nr. %d...")
KVIST_TEKST(MuligDublet, "Kvistborg har muligvis fundet en dublet.")
KVIST_TEKST(DataIKartoteket, "Data i kartoteket:")
KVIST_TEKST(DataTilImport, "Data til import:")
KVIST_TEKST(DubletInfo,
            "Vælg på knapperne for neden, hvad du ønsker med denne post.\r\n\r\nBemærk at ved en rettelse, vil det "
            "kun være ændringerne der bliver opdateret, og kun på de felter der indgår i kommafilens opsætning!")
KVIST_TEKST(BrugSammeValg, "Brug samme valg på resten af importen.")
KVIST_TEKST(RetPosten, "Ret posten")
KVIST_TEKST(OpretDuplet, "Opret duplet")
KVIST_TEKST(SpringOver, "Spring over")
KVIST_TEKST(AfbrydImporten, "Afbryd importen")

// The main window's launchers.
KVIST_TEKST(ImportIkkeIGamleAar,
            "Bemærk! Du har oprettet et nyt regnskab (nyt år), som er sammenhængende med dette regnskab, "
            "som endnu ikke er afsluttet.\r\n\r\nDenne importfunktion kan ikke anvendes i det gamle regnskabsår.")
KVIST_TEKST(KontoplanImportEfterPosteringer,
            "Du kan ikke importere en kontoplan til et regnskab, hvor der allerede er bogført poster.")
KVIST_TEKST(ImportTitel, "Import")

// The item import and the price import.
KVIST_TEKST(VareImportKolonner,
            "Nr.,Navn,Enhed,Varegruppe,Salgspris,Salgskonto,Købspris,Købsvaluta,Købskonto,Placering,Kreditornr.,"
            "Leveringstid,Minimumsbeholdning,Stregkode,Beholdning")
KVIST_TEKST(PrisImportKolonner, "Nr.,Pris")
KVIST_TEKST(OverskrivVarer, "Overskriv eksis&terende varenumre")
KVIST_TEKST(Koebsvarer, "K&øbsvarer")
KVIST_TEKST(Salgsvarer, "&Salgsvarer")
KVIST_TEKST(Webshopvarer, "Webshopvarer")
KVIST_TEKST(ImportLeverandoer, "&Leverandør:")
KVIST_TEKST(VarerUdenVarenummer, "%d varer indeholdt ikke varenummer og blev derfor ikke importeret.")
KVIST_TEKST(VareImportNrIgen, "varenummeret \"%s\" står allerede på linje %d (store og små bogstaver regnes for ens)")
KVIST_TEKST(VarerUdenKonti,
            "%d varer havde angivet en varesalgs- eller varekøbskonto, som ikke findes i kontoplanen. Disse varer blev "
            "importeret uden kontonumre.\rOpret de manglende konti,%s i kontoplanen for at importere varerne med "
            "kildefilens kontonumre.")
KVIST_TEKST(ImportKoebspriser, "Importér købspriser")
KVIST_TEKST(ImportSalgspriser, "Importér salgspriser, %s")
KVIST_TEKST(PrisFeltMangler, "linjen har ikke feltet %s.")
KVIST_TEKST(PrisUgyldig, "prisen \"%s\" er ikke et gyldigt beløb.")

// The order and invoice import.
KVIST_TEKST(OrdreImportBilagstype, "&Bilagstype:")
KVIST_TEKST(SalgsordrerFakturaer, "Salgsordrer/-fakturaer")
KVIST_TEKST(Salgskreditnotaer, "Salgskreditnotaer")
KVIST_TEKST(KoebsordrerFakturaer, "Købsordrer/-fakturaer")
KVIST_TEKST(Koebskreditnotaer, "Købskreditnotaer")
KVIST_TEKST(DebKredIdentifikation, "Debitor/kreditor-identifikation:")
KVIST_TEKST(OrdreImportKortnr, "Ko&rtnr.")
KVIST_TEKST(OrdreImportKontonr, "Kon&tonr.")
KVIST_TEKST(EtDokumentPrLinje, "Oprette ét dokument pr linje i kildefilen")
KVIST_TEKST(OrdreImportDebitor, "Debitor")
KVIST_TEKST(OrdreImportKreditor, "Kreditor")
KVIST_TEKST(OrdreImportNr, "nr.")
KVIST_TEKST(OrdreImportBilag, "Bilag")
KVIST_TEKST(OrdreImportPris, "Pris")
KVIST_TEKST(OrdreImportUMoms, "u. moms")
KVIST_TEKST(OrdreImportBrugerfelt, " %s %d")
KVIST_TEKST(Brugerfelt, "Brugerfelt")
// The captions of the order line's columns 2-7, 9-11 and 19-26, in that order.
KVIST_TEKST(OrdreImportFasteKolonner,
            "Kontaktperson,Varenr.,Tekst,Kontonr.,Antal,Enhed,Rabat,Valuta,Sprog,Dato,Forfaldsdato,Sag,Aktivitet,"
            "Noter,Kortart,Betalings-ID,Konto-/kred.nr.")
KVIST_TEKST(NrFeltetMangler, "Der er ikke angivet, hvilket feltnummer Nr.-feltet skal importeres fra.")
KVIST_TEKST(ImporteredeOrdrer, "%s importerede %d ordre(r).")
KVIST_TEKST(VaelgBilagstype, "Der skal vælges en bilagstype.")
KVIST_TEKST(ImportDatoUgyldig, "datoen \"%s\" i kolonnen \"%s\" er ikke en gyldig dato.")

} // namespace kvist::txt
