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
KVIST_TEKST(ArkivUgyldigtBind, "Sikkerhedskopien fortsætter i et ugyldigt bind (%s).")
KVIST_TEKST(ArkivBindMangler, "Fortsættelsen %s findes ikke.")
KVIST_TEKST(ArkivForMangeBind, "Sikkerhedskopien kan højst fylde 999 bind.")
KVIST_TEKST(ArkivFindesIkke, "Filen findes ikke.")
KVIST_TEKST(ArkivIngenMappe, "Der er ikke angivet en mappe at gendanne til.")
KVIST_TEKST(ArkivIkkeAlmindeligFil, "%s er ikke en almindelig fil.")
KVIST_TEKST(ArkivKanIkkeOprettes, "Filen kan ikke oprettes.")
KVIST_TEKST(ArkivKanIkkeSkrives, "Filen kan ikke skrives.")
KVIST_TEKST(ArkivKanIkkeLaeses, "Filen kan ikke læses.")
KVIST_TEKST(ArkivZlibFejl, "Komprimeringen svarede med fejl %d.")

} // namespace kvist::txt
