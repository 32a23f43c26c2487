#pragma once

// Texts of the backup archives and of set backup and restore (see foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

// The archive component's own error table, by code 1 to 7.
KVIST_TEKST(KanIkkeLaeseFil, "Kan ikke læse fil")
KVIST_TEKST(OverskrivningMislykkedes, "Overskrivning af fil mislykkedes")
KVIST_TEKST(KanIkkeLaeseBackupfil, "Kan ikke læse backupfil")
KVIST_TEKST(KanIkkeSkriveTilBackupfil, "Kan ikke skrive til backupfil")
KVIST_TEKST(IkkeGyldigBackupfil, "Ikke-gyldig backupfil")
KVIST_TEKST(Komprimeringsfejl, "Komprimeringsfejl")
KVIST_TEKST(KanIkkeOpretteFilIdFil, "Kan ikke oprette en midlertidig fil til at gemme fil-ID'er")

// What exactly went wrong, after the code's text and the file.
KVIST_TEKST(BackupFejlMedFil, "%s: %s\r%s")
KVIST_TEKST(ArkivSlutterForTidligt, "Filen slutter for tidligt.")
KVIST_TEKST(ArkivUgyldigLaengde, "Et felt har en ugyldig længde (%d).")
KVIST_TEKST(ArkivManglerMarkering, "En datablok begynder ikke med sin markering.")
KVIST_TEKST(ArkivUgyldigtNavn, "Filnavnet \"%s\" i sikkerhedskopien er ikke tilladt.")
KVIST_TEKST(ArkivKanIkkeUdpakkes, "Et datastykke kan ikke udpakkes.")
KVIST_TEKST(ArkivForStortIndhold, "Indholdet er større end sikkerhedskopien angiver.")
KVIST_TEKST(ArkivForStortForhold, "Indholdet er større, end en sikkerhedskopi af denne størrelse kan rumme.")
KVIST_TEKST(ArkivOverLoftet, "Indholdet er større end %s, det meste en sikkerhedskopi må pakke ud til.")
KVIST_TEKST(ArkivUgyldigtBind, "Sikkerhedskopien fortsætter i et ugyldigt bind (%s).")
KVIST_TEKST(ArkivBindMangler, "Fortsættelsen %s findes ikke.")
KVIST_TEKST(ArkivForStortTilBackup, "Filerne fylder mere end %s, det meste en sikkerhedskopi kan rumme, så den kunne "
                                    "ikke gendannes. Der er ikke taget nogen sikkerhedskopi.")
KVIST_TEKST(ArkivForMangeBind, "Sikkerhedskopien kan højst fylde 999 bind.")
KVIST_TEKST(ArkivFindesIkke, "Filen findes ikke.")
KVIST_TEKST(ArkivIngenMappe, "Der er ikke angivet en mappe at gendanne til.")
KVIST_TEKST(ArkivIkkeAlmindeligFil, "%s er ikke en almindelig fil.")
KVIST_TEKST(ArkivKanIkkeOprettes, "Filen kan ikke oprettes.")
KVIST_TEKST(ArkivKanIkkeSkrives, "Filen kan ikke skrives.")
KVIST_TEKST(ArkivKanIkkeLaeses, "Filen kan ikke læses.")
KVIST_TEKST(ArkivZlibFejl, "Komprimeringen svarede med fejl %d.")

// Set backup and restore.
KVIST_TEKST(Sikkerhedskopi, "Sikkerhedskopi")
KVIST_TEKST(SikkerhedskopiFra, " fra ")
KVIST_TEKST(OpretSikkerhedskopiTitel, "Opret sikkerhedskopi")
KVIST_TEKST(GendanFraSikkerhedskopiTitel, "Gendan fra sikkerhedskopi")
KVIST_TEKST(ActOpretBU, "Opret sikkerhedskopi...")
KVIST_TEKST(ActOpretBUEmail, "Opret og send sikkerhedskopi på e-mail...")
KVIST_TEKST(ActGendanBU, "Gendan fra sikkerhedskopi...")
KVIST_TEKST(Sikkerhedskopiering, "Sikkerhedskopiering")
KVIST_TEKST(GemAendringerFoerBackup, "Skal ændringerne i kassekladden gemmes, før sikkerhedskopien oprettes?")
KVIST_TEKST(BackupStart, "&Start")
KVIST_TEKST(BackupOKKnap, "&OK")
KVIST_TEKST(BackupVaelg, "&Vælg...")
KVIST_TEKST(BackupFilter, "Sikkerhedskopi (*.bck)")
KVIST_TEKST(BackupVilOprette, "%s vil nu oprette en sikkerhedskopi af det aktive regnskab.")
KVIST_TEKST(
    BackupForventes,
    "Sikkerhedskopien af regnskabet \"%s\" forventes at fylde ca. %s.\r\n\r\nAngiv drev og sti til den "
    "mappe, "
    "hvor sikkerhedskopien skal placeres, og klik Start for at påbegynde "
    "sikkerhedskopieringen.\r\n\r\nBemærk! "
    "Det anbefales at sikkerhedskopien altid gemmes på en ekstern enhed, eksempelvis en USB-disk, CD-skive "
    "eller ekstern harddisk mv.")
KVIST_TEKST(BackupVilGendanne, "%s vil nu gendanne et regnskab fra en sikkerhedskopi.")
KVIST_TEKST(BackupAngivPlacering, "Angiv sikkerhedskopiens placering og klik Start.")
KVIST_TEKST(BackupOverskrives, "ADVARSEL! Den eksisterende version af regnskabet overskrives!")
KVIST_TEKST(
    BackupVigtigtLinkedeAar,
    "VIGTIGT: Når du sender en sikkerhedskopi af dit regnskab, uanset om det er det nye eller det gamle – og "
    "du forventer den retur med ændringer, må du IKKE arbejde videre i nogle af regnskaberne, da "
    "sammenhængen "
    "mellem de to regnskaber ellers kan blive ødelagt.")
KVIST_TEKST(TjekkerDestination, "Tjekker destination")
KVIST_TEKST(MappenEksistererIkke,
            "Den valgte mappe %s eksisterer ikke. Vælg en ny mappe til sikkerhedskopieringen %s")
KVIST_TEKST(OgKlikOKSikkerhedskopiering, "og klik OK for at genoptage sikkerhedskopieringen.")
KVIST_TEKST(OgKlikOKGendannelse, "og klik OK for at genoptage gendannelsen.")
KVIST_TEKST(BackupIkkeAfsluttet1, "Sikkerhedskopieringen blev ikke afsluttet.")
KVIST_TEKST(BackupIkkeAfsluttet2, "Tjek at der er plads på destinationsdrevet og start forfra.")
KVIST_TEKST(SikkerhedskopieringAfsluttet, "Sikkerhedskopieringen er afsluttet.")
KVIST_TEKST(GendannelseAfsluttet, "Gendannelsen af regnskabet er afsluttet.")
KVIST_TEKST(KopiererStatus, "Kopierer %s...\r%d %s kopieret")
KVIST_TEKST(ErstatBackup, "Sikkerhedskopien %s findes allerede. Vil du erstatte den?")
KVIST_TEKST(TjekkerSikkerhedskopi, "Tjekker sikkerhedskopi")
KVIST_TEKST(NyereFilformat, "Regnskabsfilerne i sikkerhedskopien er i et nyere format, som formentlig ikke "
                            "kan læses af denne version af "
                            "%s. Hvis du fortsætter, overskrives den nuværende version af regnskabet.\r\rVil "
                            "du afbryde gendannelsen?")
KVIST_TEKST(IkkeGyldigSikkerhedskopi,
            "%s fandt ikke en gyldig sikkerhedskopi på den angivne placering %s.\r\r%s %s")
KVIST_TEKST(AngivDenKorrekteFil, "Angiv den korrekte fil")
KVIST_TEKST(AeldreBackupformat, "Sikkerhedskopien er et ældre format, som ikke kan indlæses.\r\nAnvend en "
                                "sikkerhedskopi, som er oprettet "
                                "med denne version af %s.")
KVIST_TEKST(IndeholderSikkerhedskopi,
            "%s indeholder følgende sikkerhedskopi:\r\rRegnskab: %s, oprettet %s\rSikkerhedskopieret: "
            "%s\rSikkerhedskopiversion: %s\rFilversion: %d%s\r\r%s")
KVIST_TEKST(KlikOKForGendannelse, "Klik OK for at påbegynde gendannelsen af regnskabet.")
KVIST_TEKST(
    NytAarHaengerSammen,
    "Regnskabet du er ved at overskrive hænger sammen med et andet (nyt) regnskabår der er blevet "
    "oprettet.\r\n\r\nEr der bogført i nyt regnskabsår efter denne sikkerhedskopi blev dannet, skal du "
    "muligvis også indlæse en sikkerhedskopi af det nye regnskabsår, for at bevare sammenhængen mellem "
    "regnskaberne.\r\n\r\nØnsker du at fortsætte?")
KVIST_TEKST(GammeltAarHaengerSammen, "Regnskabet som du er ved at overskrive hænger sammen med et andet "
                                     "(gammelt) regnskabsår som endnu ikke er "
                                     "afsluttet.\r\n\r\nFor at bevare sammenhængende mellem de to "
                                     "regnskabsår, skal du muligvis også indlæse en "
                                     "sikkerhedskopi af det gamle regnskab.\r\n\r\nØnsker du at fortsætte?")
KVIST_TEKST(FlytterEksisterende, "Flytter eksisterende regnskab til %s")
KVIST_TEKST(ErstattetRegnskabGemt, "Det regnskab, der blev overskrevet, er gemt i mappen %s. Mappen kommer "
                                   "ikke med i en systemsikkerhedskopi.")
KVIST_TEKST(
    GendannelseIkkeGennemfoert,
    "Gendannelsen af regnskabet blev ikke gennemført. Tjek at der er plads på destinationsdrevet og start "
    "forfra. Fejlen kan også skyldes fejl i sikkerhedskopien, eller at en eller flere filer i det "
    "eksisterende "
    "regnskab er skrivebeskyttet.")
KVIST_TEKST(BackupRegnskabMangler, "Sikkerhedskopien indeholder ikke regnskabet \"%s\".")
KVIST_TEKST(GendanFraSystemsikkerhedskopi, "Gendan fra systemsikkerhedskopi")

} // namespace kvist::txt
