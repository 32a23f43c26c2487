/*
 * Declares the Danish headings, labels and messages of the VAT and EU sales reports as named
 * texts, one KVIST_TEKST each, in the namespace kvist::txt. Only the two longer EU messages carry
 * a %1, which the caller has to fill in before showing them; the second uses it twice for the same
 * value.
 */
#pragma once

// Texts of the VAT return, the VAT per account and the EU sales list (see foundation/texts.h for
// the rules).

#include "foundation/texts.h"
#include "ledger/vat_texts.h" // "Momsangivelse"

namespace kvist::txt {

// The return's own title is not repeated here, as it comes in with ledger/vat_texts.h.
KVIST_TEKST(Momsspecifikation, "Momsspecifikation")
KVIST_TEKST(MomsKontonr, "Kontonr.")
KVIST_TEKST(MomsKontonavn, "Kontonavn")
KVIST_TEKST(MomsDebet, "Debet")
KVIST_TEKST(MomsKredit, "Kredit")
KVIST_TEKST(MomsPeriode, "Periode")
KVIST_TEKST(AfgiftsbeloebIAlt, "Afgiftsbeløb i alt")
KVIST_TEKST(MomsIAlt, "I alt")

KVIST_TEKST(EUPeriodensSalg, "Periodens samlede salg og overførsler til EU-lande i danske kroner kr.")
KVIST_TEKST(EUDatoOgUnderskrift, "Dato og underskrift")
KVIST_TEKST(EUFaktura, "Faktura")
KVIST_TEKST(EUBrugerfelt, "Brugerfelt")
KVIST_TEKST(EUManglendeCVR, "Følgende kartotekskort mangler oplysning om CVR nr.:\r\n\r\n%1\r\n\r\nKontroller at "
                            "feltet ”CVR nr.” er rigtig angivet, ellers skal du opdater dette på kartotekskortet.")
KVIST_TEKST(EULandekoderMangler, "%1 har ikke kunnet finde og indsætte alle landekoder. Du skal selv indsætte de "
                                 "manglende koder, før listen leveres til Told og skat.\r\rLæs i hjælpefilen, hvad du "
                                 "kan gøre, for at %1 kan finde flest mulige landekoder.")

} // namespace kvist::txt
