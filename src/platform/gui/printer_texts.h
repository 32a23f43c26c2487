#pragma once

// The texts of the printer set-up (printer_setup.h).

#include "foundation/texts.h"

namespace kvist::txt {

KVIST_TEKST(KunneIkkeInitialiserePrinter, "Kunne ikke initialisere printer")
KVIST_TEKST(KunneIkkeInitialisereDeviceMode, "Could Not Initialize TDeviceMode structure")
KVIST_TEKST(BakkeKode, " : Code= %d")
KVIST_TEKST(PrinterenFindesIkke, "Printeren nr. %d findes ikke.")
KVIST_TEKST(Printeregenskaber, "Printeregenskaber")

} // namespace kvist::txt
