#pragma once

// Texts of the designer's samples, its picture check and its properties dialog.

#include "foundation/texts.h"

namespace kvist::txt {

// Samples.
KVIST_TEKST(ProeveBeregnesVedUdskrivning,
            "[BEMÆRK! Du kan ikke regne med udseendet af feltet.\nKolonnerne beregnes ved udskrivningen.]")
KVIST_TEKST(ProeveModtager, "Jens Mikkelsen\nSkovbrynet 14\n8600 Silkeborg")
KVIST_TEKST(ProeveLeveringsadresse, "Snedkerværkstedet Høvlen, att. Lise Dam\nIndustrivej 7\n7400 Herning")
KVIST_TEKST(ProeveVarelinjeTekst, "Tekande + 12 kopper ")
KVIST_TEKST(ProeveVarelinjePlacering, "Hylde 3  ")
KVIST_TEKST(ProeveVarelinjeEnhed, "   sæt   ")
KVIST_TEKST(ProeveFeltvaerdi, "[Feltværdi]")
KVIST_TEKST(ProeveKontoudtogLinje1, "01.04.2003   Overført                  1.243,60              1.243,60")
KVIST_TEKST(ProeveKontoudtogLinje2, "07.04.2003   Faktura 2195              1.400,00              2.643,60")
KVIST_TEKST(ProeveKontoudtogLinje3, "23.04.2003   Faktura 2195                         1.200,00   1.443,60")

// Pictures.
KVIST_TEKST(JpgIkkeUnderstoettet,
            "JPG format ikke understøttet, kontroller at filen er i 24-bit RGB format og ikke CMYK.\n\nFil: %s")

// The properties dialog.
KVIST_TEKST(DesignGenerelt, "Generelt")
KVIST_TEKST(DesignVareliste, "Vareliste")
KVIST_TEKST(DesignBetaling, "Betaling")
KVIST_TEKST(VisOgUdskrivSom, "Vis og udskriv i designer som:")
KVIST_TEKST(DesignPapirGruppe, " Papir ")
KVIST_TEKST(Papirstoerrelse, "&Papirstørrelse:")
KVIST_TEKST(Papirretning, "P&apirretning:")
KVIST_TEKST(PrinterPrompt, "Printer:")
KVIST_TEKST(BakkePrompt, "Bakke:")
KVIST_TEKST(GentagDesign, "Gen&tag design på alle sider")
KVIST_TEKST(DesignOpsaetning, " Opsætning ")
KVIST_TEKST(HoejremarginMm, "&Højremargin, milimeter:")
KVIST_TEKST(GrafikstoerrelseProcent, "&Grafikstørrelse, %:")
KVIST_TEKST(DesignKolonner, " Kolonner ")
KVIST_TEKST(Varenummer, "Varenummer")
KVIST_TEKST(VaelgSortering, "Vælg sortering:")
KVIST_TEKST(SkjulTekstlinjer, "Skjul tekstlinjer")
KVIST_TEKST(DesignLayout, " Layout ")
KVIST_TEKST(SammentaellingNettoMomsBrutto, "Sammentælling - netto, moms og brutto")
KVIST_TEKST(LinjerMellemTitelListeSum, "Linjer mellem titel, liste og sum")
KVIST_TEKST(OCRLinjeGruppe, " OCR-linje ")
KVIST_TEKST(BetalingsIdPrompt, "&Betalings-ID:")
KVIST_TEKST(BetalingskontoPrompt, "Betalings&konto:")
KVIST_TEKST(ErstatDecimalseparator, "Erstat decimalseparator i beløb med mellemrum")
KVIST_TEKST(PapirMedMaal, "%s  (%d x %d mm)")
KVIST_TEKST(KolonnetitlerFaktura, "Kolonnetitler, faktura...")
KVIST_TEKST(KolonnetitlerKontoudtog, "Kolonnetitler, kontoudtog...")

} // namespace kvist::txt
