#pragma once

// Texts of the report menu and of opening reports (see foundation/texts.h for the rules).

#include "foundation/texts.h"
#include "ledger/vat_texts.h" // "Momsangivelse", "Kassekladde"

namespace kvist::txt {

// The titles of the reports.
KVIST_TEKST(TitelResultatOgBalance, "Resultat og balance")
KVIST_TEKST(TitelResultat, "Resultat")
KVIST_TEKST(TitelBalance, "Balance")
KVIST_TEKST(TitelResultatOgBalanceMedBudget, "Resultat og balance med budget")
KVIST_TEKST(TitelResultatMedBudget, "Resultat med budget")
KVIST_TEKST(TitelBalanceMedBudget, "Balance med budget")
KVIST_TEKST(TitelDebitorlisteAldersfordelt, "Debitorliste, aldersfordelt")
KVIST_TEKST(TitelKreditorlisteAldersfordelt, "Kreditorliste, aldersfordelt")
KVIST_TEKST(TitelEUSalgUdenMoms, "EU-salg uden moms")
KVIST_TEKST(TitelLagerregulering, "Lagerregulering")
KVIST_TEKST(TitelPrisjustering, "Prisjustering")
KVIST_TEKST(TitelLagervaerdi, "Lagerværdi")
KVIST_TEKST(TitelSaldoliste, "Saldoliste")
KVIST_TEKST(TitelVaresalg, "Varesalg")

// The EU list's choice of the invoice user field that holds the customer's VAT number.
KVIST_TEKST(RapportBrugerfelt, "Brugerfelt")

// The report menu.
KVIST_TEKST(MenuUdskrifter, "&Udskrifter")
KVIST_TEKST(ActKassekladdeRapport, "&Kassekladde")
KVIST_TEKST(ActAlleKladder, "&Alle bogførte kladdeposteringer")
KVIST_TEKST(ActSidsteKladde, "&Sidst bogførte kassekladde")
KVIST_TEKST(ActKontoplanRapport, "Konto&plan")
KVIST_TEKST(ActBalance, "&Resultat og balance")
KVIST_TEKST(ActBalanceDrift, "R&esultat")
KVIST_TEKST(ActBalanceStatus, "&Balance")
KVIST_TEKST(ActBalanceMedBudget, "Resultat og balance med b&udget")
KVIST_TEKST(ActBalanceDriftMedBudget, "Resultat &med budget")
KVIST_TEKST(ActBalanceStatusMedBudget, "Balance med bud&get")
KVIST_TEKST(ActAarsregnskab, "&Årsregnskab")
KVIST_TEKST(ActMoms, "M&omsangivelse")
KVIST_TEKST(ActMomsSpec, "Momsspeci&fikation")
KVIST_TEKST(ActEUliste, "EU-salg ude&n moms")
KVIST_TEKST(ActAlderDeb, "&Debitorliste, aldersfordelt")
KVIST_TEKST(ActAlderKred, "Kred&itorliste, aldersfordelt")
KVIST_TEKST(ActSaldoliste, "Debitor-/ kreditorsaldolis&te")
KVIST_TEKST(ActLagervaerdi, "Lagerv&ærdi")
KVIST_TEKST(ActLagerreguleringer, "&Lagerreguleringer")
KVIST_TEKST(ActPrisjusteringer, "Pris&justeringer")
KVIST_TEKST(ActVaresalg, "&Varesalg")

// Messages.
KVIST_TEKST(IngenLagerreguleringsrapporter, "Der er ingen lagerreguleringsrapporter.")
KVIST_TEKST(IngenPrisjusteringsrapporter, "Der er ingen prisjusteringsrapporter.")
KVIST_TEKST(LagerstyringSlaaetFra, "Lagerstyring er slået fra")
KVIST_TEKST(VaresalgMangeVarer, "Du har valgt at få opgjort varesalg på %d varer. Dette kan tage meget lang tid.\r%s")
KVIST_TEKST(RapportIndlaeser, "Indlæser")

} // namespace kvist::txt
