#pragma once

// Texts of the FTP upload (see foundation/texts.h for the rules).

#include "foundation/texts.h"

namespace kvist::txt {

// The one message of a failed upload; its lines are separated by CR, with an empty line before
// the second paragraph.
KVIST_TEKST(FtpMislykkedes,
            "FTP-forsendelsen mislykkedes. Dette kan skyldes at du allerede har\r"
            "foretaget overførslen én gang. Desuden bør du sikre dig at du har\r"
            "tilgang til internettet og at dine firewall indstillinger er korrekte.\r"
            "\r"
            "Har du forsat problemer med den automatiske overførsel, kan du\r"
            "overføre filen manuelt eller sende den med e-mail. Kontakt din\r"
            "VANS-formidler for en overførselsvejledning.")

// The state of the connection while an upload runs (%s = the server).
KVIST_TEKST(FtpEtablerer, "Etablerer forbindelse til %s")
KVIST_TEKST(FtpForbundet, "Forbundet til %s")
KVIST_TEKST(FtpUgyldigServer, "Serveren \"%s\" er ikke et gyldigt værtsnavn.")

} // namespace kvist::txt
