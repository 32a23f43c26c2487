/*
 * Defines the messages and captions of the printer set-up, which the code calls as functions in
 * kvist::txt. Those with a %s or %d are passed through txt::Udfyld to get their values.
 */
#pragma once

// The texts of the printer set-up (printer_setup.h).

#include "foundation/texts.h"

namespace kvist::txt {

KVIST_TEKST(KunneIkkeInitialiserePrinter, "Kunne ikke initialisere printer")
KVIST_TEKST(PrinterFindesIkkeNavn, "Printeren \"%s\" findes ikke.")
KVIST_TEKST(PrinterStandset, "Printeren \"%s\" er standset.")
KVIST_TEKST(PrinterAfviser, "Printeren \"%s\" tager ikke imod udskrifter.")
KVIST_TEKST(KunneIkkeInitialisereDeviceMode, "Could Not Initialize TDeviceMode structure")
KVIST_TEKST(BakkeKode, " : Code= %d")
KVIST_TEKST(PrinterenFindesIkke, "Printeren nr. %d findes ikke.")
KVIST_TEKST(Printeregenskaber, "Printeregenskaber")

} // namespace kvist::txt
