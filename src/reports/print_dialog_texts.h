/*
 * Holds the Danish texts that the print dialog and document output show, each declared by name for
 * use through the txt namespace.
 */
#pragma once

// Texts of the document print dialog and of document output (see foundation/texts.h for the
// rules).

#include "foundation/texts.h"
#include "layouts/render_texts.h" // FejlVedUdskrivning

namespace kvist::txt {

// Placeholders are filled by position, so rewording a text must keep their order or change its
// callers as well. LaesDesignInfo, for example, passes the design first and the product name
// second to DesignKanIkkeAnvendes.
KVIST_TEKST(DesignMangler, "%s kan ikke finde det angivne design %s.")
KVIST_TEKST(DesignKanIkkeAnvendes, "Formulardesignet \"%s\" kan ikke anvendes. Kontroller designet i %s's "
                                   "Formulardesigner eller vælg et andet design.")
KVIST_TEKST(DesignPrinterFindesIkke, "Kvistborg kunne ikke finde den printer der er knyttet til dit "
                                     "formulardesign. Din standardprinter vælges i stedet.")
KVIST_TEKST(LavPDFTitel, "Lav PDF")
KVIST_TEKST(SendPrEmailTitel, "Send %s pr. e-mail")
KVIST_TEKST(UdskrivTitel, "Udskriv")
KVIST_TEKST(HoejreklikForPrinterindstillinger, "højre-klik for printerindstillinger.")
KVIST_TEKST(IndstilPrinter, "Indstil printer...")
KVIST_TEKST(EtiketterAntal, "%d %s")
KVIST_TEKST(EtiketterOrd, "etiket(er)")
KVIST_TEKST(SletEtiketterSpoergsmaal, "Ønsker du at slette %d markerede etiket(ter) fra etiketlisten?")
KVIST_TEKST(SaldoIKlammer, "[%s]")
KVIST_TEKST(FormatPrompt, "Format:")

} // namespace kvist::txt
