#pragma once

// Texts of the foundation's file and folder routines.

#include "foundation/texts.h"

namespace kvist::txt {

// The text-file reader and the whole-file writer (text_file.h, file_write.h): one wording for
// every file the program reads or writes. "%s" is the file, then what is wrong with it.
KVIST_TEKST(FilenFindesIkke, "Filen %s findes ikke.")
KVIST_TEKST(FilenKanIkkeLaeses, "Filen %s kan ikke læses.")
KVIST_TEKST(FilenKanIkkeLaesesFordi, "Filen %s kan ikke læses: %s.")
KVIST_TEKST(FilenKanIkkeSkrives, "Filen %s kan ikke skrives.")
KVIST_TEKST(FilenKanIkkeSkrivesFordi, "Filen %s kan ikke skrives: %s.")
KVIST_TEKST(FilenKanIkkeKopieresTil, "Filen %s kan ikke kopieres til %s.")
KVIST_TEKST(FilenKanIkkeSlettes, "Filen %s kan ikke slettes.")
KVIST_TEKST(AarsagIkkeAlmindeligFil, "den er ikke en almindelig fil")
KVIST_TEKST(AarsagStoerreEnd, "den er større end %s")
KVIST_TEKST(AarsagStoerreEndLaesbar, "den bliver større end %s, det største Kvistborg kan læse ind igen")
KVIST_TEKST(AarsagAdgangNaegtet, "adgang nægtet")
KVIST_TEKST(AarsagDiskenErFuld, "der er ikke mere plads på disken")
KVIST_TEKST(AarsagForStorTilDisken, "filen bliver større, end systemet tillader")
KVIST_TEKST(AarsagMappenFindesIkke, "mappen findes ikke")
KVIST_TEKST(AarsagSkrivebeskyttet, "drevet er skrivebeskyttet")
KVIST_TEKST(AarsagDiskfejl, "der opstod en fejl på disken")
KVIST_TEKST(AarsagAfbrudt, "skrivningen blev afbrudt")
KVIST_TEKST(AarsagFejlkode, "systemfejl %d")
KVIST_TEKST(AarsagIkkeHukommelseNok, "der er ikke hukommelse nok")
KVIST_TEKST(AarsagNulbyte, "byte %s er et NUL-tegn (kode 0), som ingen tekstfil fra Kvistborg indeholder")
KVIST_TEKST(AarsagForMangeAabneFiler, "der er for mange åbne filer")
// The lookup of a file in a set folder (paths.h).
KVIST_TEKST(FilenErEtLink,
            "Filen %s er en genvej (et symbolsk link) til en anden fil. Regnskabets filer skal ligge i "
            "selve regnskabsmappen, så Kvistborg hverken læser eller skriver den.")
KVIST_TEKST(UgyldigtFilnavnIMappe,
            "\"%s\" er ikke et gyldigt filnavn i mappen %s: et filnavn må ikke være tomt, indeholde "
            "\"/\" eller \"\\\" eller være \".\" eller \"..\".")

KVIST_TEKST(
    DatamappeFindesAllerede,
    "Kvistborg har opdaget, at dine data-filer ligger i %s.\r\n\r\nDine data-filer bør ligger i %s, men "
    "mappen findes allerede og du SKAL derfor flytte dine data manuelt til denne mappe")
KVIST_TEKST(
    FejlVedFlytningAfData,
    "Der skete en fejl under flytning af data fra %s til %s. Kontrollér, at alle data er blevet flyttet. "
    "Hvis ikke, skal du flytte mapperne manuelt, før du fortsætter.\rKontrollér også, at %s er angivet "
    "som datamappe under Indstillinger.")
KVIST_TEKST(DatamappeFlyttet, "%s har flyttet %d regnskaber samt %d mapper med brugerdata til mappen %s.")

KVIST_TEKST(KontoudtogIValutaFejl,
            "Kvistborg kunne ikke vise kontoudtog i valuta. Dette kan skyldes at der er "
            "poster/bilag uden for den valgte periode.")
KVIST_TEKST(KlikForFeltnavn, "Klik for feltnavn")
// A data folder chosen for a move must be empty.
KVIST_TEKST(DenValgteMappeErIkkeTom, "\r\rDen valgte mappe er ikke tom og kan derfor ikke anvendes.")
KVIST_TEKST(KonverteringAfFiler, "Konvertering af filer")

// A name the user gives (user_names.h): "%s" is what the name is ("Importens navn").
KVIST_TEKST(NavnKunMellemrum, "%s skal indeholde andet end mellemrum.")
KVIST_TEKST(NavnMaaIkkeIndeholde, "%s må ikke indeholde %s.")
KVIST_TEKST(NavnUdenforTegnsaet, "%s må ikke indeholde tegnet \"%s\", som Kvistborgs filer ikke kan gemme.")
KVIST_TEKST(TegnetMellemrum, "mellemrum")
KVIST_TEKST(TegnetStyretegn, "styretegnet med koden %s")
KVIST_TEKST(TegnetCiteret, "tegnet \"%s\"")
KVIST_TEKST(Filnavnet, "Filnavnet")
KVIST_TEKST(FilFindesAllerede, "%s findes allerede.\r\nVil du erstatte den?")
KVIST_TEKST(NavnMaaIkkeBegyndeMed, "%s må ikke begynde med %s.")
KVIST_TEKST(NavnForLangt, "%s må højst have %s tegn, men har %s.")
KVIST_TEKST(NavnForLangtByte, "%s er for langt: det fylder %s byte, men må højst fylde %s byte (et bogstav fylder 1 "
                              "byte, æ, ø og å fylder 2).")
KVIST_TEKST(NavnForbeholdt, "%s kan ikke være \"%s\", som Kvistborg selv bruger.")
KVIST_TEKST(FeltetCiteret, "Feltet \"%s\"")
KVIST_TEKST(FeltetILinje, "Feltet \"%s\" i linje %s")
KVIST_TEKST(EtFelt, "Et felt")
KVIST_TEKST(KladdensNavn, "Kassekladdens navn")
KVIST_TEKST(SoegningensNavn, "Søgningens navn")
KVIST_TEKST(OversigtensNavn, "Oversigtens navn")
KVIST_TEKST(VaregruppensNavn, "Varegruppens navn")
KVIST_TEKST(Gruppenavnet, "Gruppenavnet")
KVIST_TEKST(SagsgruppensNavn, "Sagsgruppens navn")
KVIST_TEKST(AktivitetstypensNavn, "Aktivitetstypens navn")
KVIST_TEKST(KladdenavnSpecialtegn, "Skabelonen kunne ikke gemmes, specialtegn er ikke tilladt!")

// A key written twice in a keyed file (duplicate_keys.h).
KVIST_TEKST(DobbeltNoegleFund, "linje %s har %s \"%s\", der står der allerede (linje %s)")
KVIST_TEKST(DobbeltNoegleFundSom, "linje %s har %s \"%s\", der står der allerede (linje %s som \"%s\")")
KVIST_TEKST(DobbeltNoegleBeholdesSom, "%s beholdes som \"%s\"")
KVIST_TEKST(DobbeltNoegleLaegesSammen, "de to linjer lægges sammen til én")
KVIST_TEKST(BeskadigetFil, "Beskadiget fil")
KVIST_TEKST(DobbeltNoegleSpoergsmaal,
            "%s er beskadiget:\r\r%s\r\r%s\r\r"
            "Vælg \"Ja\" for at beholde alle linjer: filen gemmes først uændret som en kopi ved siden af (%s), og %s\r\r"
            "Vælg \"Nej\" for at lade filen være uændret.")

} // namespace kvist::txt
