#pragma once

// The program's texts: every word and message it shows, prints or uses as a fixed key, in Danish,
// reached by name. Each text is an inline function in namespace kvist::txt that returns the exact
// text (QStringLiteral: no allocation, no start-up order to worry about):
//
//     QMessageBox::warning(parent, txt::Fejl(), txt::KladdenSkalGemmes());
//
// Texts with placeholders ("%s", "%d") are Format patterns that the caller fills in.
//
// How to add a text
// - Texts used by more than one subsystem, and every word of the constant tables (resurser.h), live
//   here. A subsystem's own texts live in src/<subsystem>/<subsystem>_texts.h (ledger_texts.h,
//   sets_texts.h, ...), which includes this file and uses the same macro in the same namespace.
// - Grep for the text before adding it; a text that exists is reused, never added twice. When a
//   second subsystem needs a text of another subsystem's header, move it here.
// - Name: the text's own words in UpperCamelCase with æ, ø, å written ae, oe, aa, cut to the words
//   that identify it ("Kladden skal gemmes for at kunne bogføres." -> KladdenSkalGemmes). Keys of
//   files and settings keep their own spelling (NyOpretDato); file names end in their extension
//   (LagerregFejlLog). Where two texts differ only in case, the lower-case one ends in "Lille".
// - The text stands exactly as the program shows it: Danish letters, punctuation, trailing blanks,
//   Format placeholders ("%s", "%d") and "\r" line breaks included. Texts are written to files in
//   the Windows Western code page (foundation/codepage.h), so keep to its characters.

#include <QString>

#include <initializer_list>

#define KVIST_TEKST(navn, tekst)                                                                             \
    inline QString navn() {                                                                                  \
        return QStringLiteral(tekst);                                                                        \
    }

namespace kvist::txt {

// Fills the "%s" and "%d" placeholders of a pattern in order with the given texts; a filled-in
// text is not scanned again.
inline QString Udfyld(const QString& moenster, std::initializer_list<QString> vaerdier) {
    QString ud;
    auto v = vaerdier.begin();
    for (qsizetype i = 0; i < moenster.size(); ++i) {
        if (moenster[i] == u'%' && i + 1 < moenster.size() &&
            (moenster[i + 1] == u's' || moenster[i + 1] == u'd') && v != vaerdier.end()) {
            ud += *v++;
            ++i;
        } else {
            ud += moenster[i];
        }
    }
    return ud;
}

// The product's name as the program shows it in its texts.
KVIST_TEKST(Produktnavn, "Kvistborg")

// Message box captions.
KVIST_TEKST(Fejl, "Fejl")
KVIST_TEKST(Advarsel, "Advarsel")
KVIST_TEKST(Information, "Information")
KVIST_TEKST(Bekraeft, "Bekræft")
KVIST_TEKST(BekraeftSletning, "Bekræft sletning")

// Buttons.
KVIST_TEKST(OK, "OK")
KVIST_TEKST(OKGenvej, "&OK")
KVIST_TEKST(Annuller, "Annuller")
KVIST_TEKST(Ja, "Ja")
KVIST_TEKST(Nej, "Nej")

// Paper orientation.
KVIST_TEKST(Staaende, "Stående")
KVIST_TEKST(Liggende, "Liggende")

// Questions and messages of more than one subsystem.
KVIST_TEKST(OenskerDuAtFortsaette, "Ønsker du at fortsætte?")
KVIST_TEKST(OenskerDuAtGemmeAendringerneI, "Ønsker du at gemme ændringerne i %s?")
KVIST_TEKST(FejlVedIndlaesningAfFil, "Der skete en fejl under forsøg på at indlæse filen %s.")
KVIST_TEKST(
    KanIkkeGemmeDataIMappen,
    "Der opstod en fejl. Kvistborg kan ikke gemme data i en eller flere filer i mappen:\r\r%s.\r\rDet "
    "kan skyldes at et andet program forsøger at tilgår disse filer samtidigt. Afslut alle andre aktive "
    "programmer og prøv igen. Hvis dette ikke afhjælper problemet så prøv at genstarte computeren og "
    "forsøg igen.")
KVIST_TEKST(DenValgteKontoAnvendesSomMomskonto, "Den valgte konto anvendes som momskonto.")

// Page, action and column words the shell shares with the subsystems' own windows.
KVIST_TEKST(SideKontoplan, "Kontoplan")
KVIST_TEKST(ActUdskriv, "Udskriv")
KVIST_TEKST(ActOpdater, "Opdater")
KVIST_TEKST(Linje, "Linje")

// Texts that do not convert (ConversionError).
KVIST_TEKST(IkkeEtGyldigtHeltal, "\"%s\" er ikke et gyldigt heltal.")
KVIST_TEKST(IkkeEtGyldigtTal, "\"%s\" er ikke et gyldigt tal.")
KVIST_TEKST(IkkeEtGyldigtBeloeb, "\"%s\" er ikke et gyldigt beløb.")

// The program's own internal-fault messages (errors.h).
KVIST_TEKST(DebKredPostenIndeholderMoms, "Debitor/kreditor-posten indeholder moms, %s. %s")
KVIST_TEKST(NodenKunneIkkeFindes, "Noden %s kunne ikke findes. %s")
KVIST_TEKST(RapporterVenligst, "Rapporter venligst omstændighederne til programmøren")

// Text prefixes of the postings the program makes itself.
KVIST_TEKST(PrefiksAabningspost, "ÅP: ")
KVIST_TEKST(PrefiksEfterpost, "EP: ")
KVIST_TEKST(PrefiksMomsafregning, "MP: ")
KVIST_TEKST(PrefiksUbalance, "UB: ")

// Keys, file and folder names that are not shown.
KVIST_TEKST(NyOpretDato, "NyOpretDato")
KVIST_TEKST(SidsteNr, "SidsteNr")
KVIST_TEKST(AntalPoster, "AntalPoster")
KVIST_TEKST(Formularer, "Formularer")
KVIST_TEKST(LagerregFejlLog, "lagerreg_fejl.log")

// Words of the constant tables.
// Account types.
KVIST_TEKST(Drift, "Drift")
KVIST_TEKST(Status, "Status")
KVIST_TEKST(Sum, "Sum")
KVIST_TEKST(Tekst, "Tekst")

// Layout kinds and document labels.
KVIST_TEKST(Faktura, "Faktura")
KVIST_TEKST(Indbetalingskort, "Indbetalingskort")
KVIST_TEKST(Kuvert, "Kuvert")
KVIST_TEKST(Ordrebekraeftelse, "Ordrebekræftelse")
KVIST_TEKST(Paamindelse, "Påmindelse")
KVIST_TEKST(Ordre, "Ordre")
KVIST_TEKST(Tilbud, "Tilbud")
KVIST_TEKST(Foelgeseddel, "Følgeseddel")
KVIST_TEKST(Kontoudtog, "Kontoudtog")
KVIST_TEKST(Plukseddel, "Plukseddel")
KVIST_TEKST(Kreditnota, "Kreditnota")
KVIST_TEKST(Koebsfaktura, "Købsfaktura")
KVIST_TEKST(Koebskreditnota, "Købskreditnota")
KVIST_TEKST(RykkerNr1, "1. rykker")
KVIST_TEKST(RykkerNr2, "2. rykker")
KVIST_TEKST(FakturaNr, "Fakturanr.")
KVIST_TEKST(KreditnotaNr, "Kreditnotanr.")
KVIST_TEKST(KreditorsBilagsNr, "Kreditors bilagsnr.")
KVIST_TEKST(OrdreNr, "Ordrenr.")
KVIST_TEKST(TilbudsNr, "Tilbudsnr.")
KVIST_TEKST(DebitorNr, "Debitornr.")
KVIST_TEKST(KreditorNr, "Kreditornr.")
KVIST_TEKST(Dato, "Dato")
KVIST_TEKST(Bilagsdato, "Bilagsdato")
KVIST_TEKST(Forfaldsdato, "Forfaldsdato")
KVIST_TEKST(Netto, "Netto")
KVIST_TEKST(Moms, "Moms")
KVIST_TEKST(EksklMoms, "ekskl. moms")
KVIST_TEKST(IAlt, "I alt")
KVIST_TEKST(Valuta, "Valuta")
KVIST_TEKST(CprNr, "CPR-nr.")
KVIST_TEKST(CvrNr, "CVR-nr.")
KVIST_TEKST(Telefon, "Telefon")
KVIST_TEKST(Mobiltlf, "Mobiltlf.")
KVIST_TEKST(Fax, "Fax")
KVIST_TEKST(Bank, "Bank")
KVIST_TEKST(GiroKonto2, "Giro/konto 2")
KVIST_TEKST(EMail, "E-mail")
KVIST_TEKST(Webside, "Webside")
KVIST_TEKST(Att, "Att.")
KVIST_TEKST(Leveringsadresse, "Leveringsadresse")
KVIST_TEKST(FortsaettesSide, "Fortsættes side...")
KVIST_TEKST(FortsatFraSide, "...fortsat fra side")
KVIST_TEKST(ForfaldneTilBetaling, "Forfaldne til betaling")
KVIST_TEKST(ForfalderDenneMaaned, "Forfalder denne måned")
KVIST_TEKST(Aarsregnskab, "Årsregnskab")
KVIST_TEKST(SideLille, "side")
KVIST_TEKST(FakturaBrugerfelt1, "Faktura brugerfelt 1")
KVIST_TEKST(FakturaBrugerfelt2, "Faktura brugerfelt 2")
KVIST_TEKST(FakturaBrugerfelt3, "Faktura brugerfelt 3")
KVIST_TEKST(FakturaBrugerfelt4, "Faktura brugerfelt 4")
KVIST_TEKST(FakturaBrugerfelt5, "Faktura brugerfelt 5")
KVIST_TEKST(FakturaBrugerfelt6, "Faktura brugerfelt 6")
KVIST_TEKST(EanNr, "EAN-nr.")
KVIST_TEKST(VedhaeftetPdf, "Vedhæftet PDF")
KVIST_TEKST(Rumfang, "Rumfang")
KVIST_TEKST(Vaegt, "Vægt")

// Frame titles of the user-field and design pages (settings and set properties).
KVIST_TEKST(RammeKartotek, " Kartotek ")
KVIST_TEKST(RammeBilag, " Bilag ")
KVIST_TEKST(RammeStandarddesign, " Standarddesign ")

// Picture slots of a layout.
KVIST_TEKST(Grafik, "Grafik")
KVIST_TEKST(Grafik2, "Grafik 2")
KVIST_TEKST(Grafik3, "Grafik 3")

// Column captions.
KVIST_TEKST(Nr, "Nr.")
KVIST_TEKST(Navn, "Navn")
// The counting word of the case lists (the cases page and the case chooser).
KVIST_TEKST(SagerTaelleord, "sag(er)")
KVIST_TEKST(Adresse, "Adresse")
KVIST_TEKST(PostNr, "Postnr.")
KVIST_TEKST(By, "By")
KVIST_TEKST(Land, "Land")
KVIST_TEKST(Kontaktperson, "Kontaktperson")
KVIST_TEKST(Debitorgruppe, "Debitorgruppe")
KVIST_TEKST(Kreditorgruppe, "Kreditorgruppe")
KVIST_TEKST(Tlf, "Tlf.")
KVIST_TEKST(Noter, "Noter")
KVIST_TEKST(DebitorkontoNr, "Debitorkontonr.")
KVIST_TEKST(KreditorkontoNr, "Kreditorkontonr.")
KVIST_TEKST(Debitorsaldo, "Debitorsaldo")
KVIST_TEKST(Kreditorsaldo, "Kreditorsaldo")
KVIST_TEKST(Salg, "Salg")
KVIST_TEKST(Koeb, "Køb")
KVIST_TEKST(Enhed, "Enhed")
KVIST_TEKST(Varegruppe, "Varegruppe")
KVIST_TEKST(Salgspris, "Salgspris")
KVIST_TEKST(InklMoms, "Inkl. moms")
KVIST_TEKST(Salgskonto, "Salgskonto")
KVIST_TEKST(Koebspris, "Købspris")
KVIST_TEKST(Koebskonto, "Købskonto")
KVIST_TEKST(Koebsvaluta, "Købsvaluta")
KVIST_TEKST(Leverandoer, "Leverandør")
KVIST_TEKST(Leveringstid, "Leveringstid")
KVIST_TEKST(Placering, "Placering")
KVIST_TEKST(Minimumsbeholdning, "Minimumsbeholdning")
KVIST_TEKST(Beholdning, "Beholdning")
KVIST_TEKST(Restordre, "Restordre")
KVIST_TEKST(Reserveret, "Reserveret")
KVIST_TEKST(Bestilt, "Bestilt")
KVIST_TEKST(SidsteKoebsdato, "Sidste købsdato")
KVIST_TEKST(SidsteSalgsdato, "Sidste salgsdato")
KVIST_TEKST(SolgteEnheder, "Solgte enheder")
KVIST_TEKST(SolgtBeloeb, "Solgt, beløb")
KVIST_TEKST(Stregkode, "Stregkode")
KVIST_TEKST(Bilag, "Bilag")
KVIST_TEKST(Bruttobeloeb, "Bruttobeløb")
KVIST_TEKST(Debet, "Debet")
KVIST_TEKST(Kredit, "Kredit")
KVIST_TEKST(Saldo, "Saldo")
KVIST_TEKST(Akkumuleret, "Akkumuleret")
KVIST_TEKST(ActSoejlediagram, "Søjlediagram")
KVIST_TEKST(Sag, "Sag")
KVIST_TEKST(Konto, "Konto")
KVIST_TEKST(Afstemningskonto, "Afstemningskonto")
KVIST_TEKST(KontoNr, "Kontonr.")
KVIST_TEKST(Kontonavn, "Kontonavn")
KVIST_TEKST(FasteKonti, "Faste konti")
KVIST_TEKST(Brugerfelt1, "Brugerfelt 1")
KVIST_TEKST(Brugerfelt2, "Brugerfelt 2")
KVIST_TEKST(Brugerfelt3, "Brugerfelt 3")
KVIST_TEKST(Brugerfelt4, "Brugerfelt 4")
KVIST_TEKST(BrugerfeltNrKolon, "Brugerfelt %s:")
KVIST_TEKST(Total, "Total")
KVIST_TEKST(VareNr, "Varenr.")
KVIST_TEKST(Antal, "Antal")
KVIST_TEKST(Pris, "Pris")
KVIST_TEKST(Rabat, "Rabat")
KVIST_TEKST(Beloeb, "Beløb")
KVIST_TEKST(Landekode, "Landekode")
KVIST_TEKST(MomsNr, "Moms-nr.")
KVIST_TEKST(SamletVaresalg, "Samlet varesalg")
KVIST_TEKST(SamletYdelsesalg, "Samlet ydelsesalg")
KVIST_TEKST(Trekantshandel, "Trekantshandel")
KVIST_TEKST(Procent, "%")
KVIST_TEKST(SidsteAar, "Sidste år")
KVIST_TEKST(BudgetMd, "Budget MD")
KVIST_TEKST(BudgetAatd, "Budget ÅTD")
KVIST_TEKST(BudgetAar, "Budget ÅR")
KVIST_TEKST(InternKonto, "Intern konto")
KVIST_TEKST(DebitorOgFakturanr, "Debitor- og fakturanr.")
KVIST_TEKST(EgenskaberFor, "Egenskaber for %s")
KVIST_TEKST(PosterOrd, "post(er)")
KVIST_TEKST(SamletTid, "Samlet tid")
KVIST_TEKST(SletLinje, "Slet linje")
KVIST_TEKST(IndsaetLinje, "Indsæt linje")

// The names of the program's own nodes of the trees, which no group may take, and the names
// table's texts (user_names.h).
KVIST_TEKST(SagerOrd, "Sager")
KVIST_TEKST(Soegeresultat, "Søgeresultat")
KVIST_TEKST(AktiviteterOrd, "Aktiviteter")
KVIST_TEKST(KnudeFakturerbare, "Fakturerbare")
KVIST_TEKST(KnudeUdfoertOgOverfoert, "Udført og overført")
KVIST_TEKST(KnudeIkkeUdfoertIkkeOverfoert, "Ikke udført, ikke overført")
KVIST_TEKST(KnudeUdfoertIkkeOverfoert, "Udført, ikke overført")
KVIST_TEKST(KnudeIkkeFakturerbare, "Ikke fakturerbare")
KVIST_TEKST(KnudeKartotek, "Kartotek")
KVIST_TEKST(KnudeDebitorer, "Debitorer")
KVIST_TEKST(KnudeKreditorer, "Kreditorer")
KVIST_TEKST(KnudeOevrige, "Øvrige")
KVIST_TEKST(KnudeVarer, "Varer")
KVIST_TEKST(KnudeAnvenderLagerstyring, "Anvender lagerstyring")
KVIST_TEKST(KnudeBeholdningIBund, "Beholdning i bund")
KVIST_TEKST(KnudeMedReserverede, "Med reserverede")
KVIST_TEKST(KnudeUdenReserverede, "Uden reserverede")
KVIST_TEKST(StandardKladde, "Standard")
KVIST_TEKST(GruppenFindesAllerede, "Gruppen \"%s\" findes allerede.")
KVIST_TEKST(GruppeSkalHaveNavn, "Gruppen skal have et navn")
KVIST_TEKST(KortgruppenavnIBrug, "Gruppenavnet %s er allerede i brug. ")
KVIST_TEKST(AktivitetstypeUdenNavn, "Aktivitetstypen skal have et navn.")
KVIST_TEKST(AktivitetstypeFindes, "Aktivitetstypen \"%s\" findes allerede.")
KVIST_TEKST(ImportensNavn, "Importens navn")
KVIST_TEKST(ImportFindesAllerede, "Importen \"%s\" findes allerede.\r\nVil du erstatte den?")
KVIST_TEKST(KladdeFindesAllerede, "Der findes allerede en kassekladde med navnet \"%s\". Ønsker du at overskrive den?")
KVIST_TEKST(SoegningFindesAllerede, "Der findes allerede en søgning med navnet \"%s\". Ønsker du at overskrive den?")
KVIST_TEKST(OversigtFindesAllerede, "Der findes allerede en oversigt med navnet \"%s\". Ønsker du at overskrive den?")

} // namespace kvist::txt
