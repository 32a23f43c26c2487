/*
 * Supplies the Danish wording for the case lists and dialogs as named texts in kvist::txt, which
 * code calls like functions, as in txt::NySagsgruppe(). Texts with %s or %d are patterns that
 * txt::Udfyld fills from a list of strings in the order of the marks: NySagsgruppeNr with "Ny
 * sagsgruppe" and "2" gives "Ny sagsgruppe (2)". The number and order of the marks must therefore
 * agree with the list at each call, also when a text is reworded. In the labels an & stands before
 * the shortcut letter, and \r breaks the longer questions into paragraphs.
 */
#pragma once

// Texts of the cases and their dialogs (see foundation/texts.h for the rules).

#include "foundation/texts.h"
#include "cards_items/cards_texts.h"

namespace kvist::txt {

// Lower case because it is put into other sentences: TjekSagsnr passes it as the first value of
// both its messages.
KVIST_TEKST(SagLille, "sag")
KVIST_TEKST(NyOrd, "Ny")
KVIST_TEKST(AlleGrupper, "Alle")
KVIST_TEKST(NyGenvej, "&Ny...")
KVIST_TEKST(EgenskaberGenvej, "&Egenskaber")
KVIST_TEKST(
    NytRegnskabOverfoeresIkke,
    "Bemærk! Nye aktiviteter eller sager, samt ændringer i Egenskaber overføres IKKE til det nye regnskab. "
    "I begge tilfælde gælder, at oprettelsen/ændringen også skal ske manuelt i det nye regnskab, hvis du "
    "ønsker en fuldstændig sammenhæng mellem regnskaberne.")
KVIST_TEKST(StatusDetteAar, " Status dette år ")
KVIST_TEKST(StatusInklTidligereAar, " Status inkl. tidligere år ")
KVIST_TEKST(NoterFane, "Noter")
KVIST_TEKST(DebitorGenvej, "&Debitor:")
KVIST_TEKST(NulBeloeb, "0,00")
KVIST_TEKST(NulProcent, "0,0%")

// The cases page.
KVIST_TEKST(Sagsgrupper, "Sagsgrupper")
KVIST_TEKST(NySagsgruppe, "Ny sagsgruppe")
KVIST_TEKST(NySagsgruppeNr, "%s (%d)")
KVIST_TEKST(NySagMenu, "Ny sag...")
KVIST_TEKST(FlytSagTilGruppe, "Flyt sag til gruppe...")
KVIST_TEKST(OmdoebGruppe, "Omdøb")
KVIST_TEKST(SletOrd, "Slet")
KVIST_TEKST(EnMarkeret, "1 %s %s")
KVIST_TEKST(FlereMarkerede, "%d %s %s")
KVIST_TEKST(MarkeretOrd, "markeret")
KVIST_TEKST(MarkeredeOrd, "markerede")
KVIST_TEKST(DuErVedAtSlette, "Du er ved at slette %d %s. Handlingen kan ikke fortrydes. %s")
KVIST_TEKST(KanIkkeFinde, "%s kan ikke finde \"%s\".")
KVIST_TEKST(IndlaeserSager, "Indlæser sager...")
KVIST_TEKST(OpdaterSagssaldi,
            "Ønsker du, at %s skal opdatere saldi på de enkelte sager på baggrund af samtlige bogførte "
            "posteringer?\r\rBemærk, at denne operation kan tage et stykke tid.")
KVIST_TEKST(UkendteSagsnumre,
            "%s fandt %d poster placeret på sagsnumre, som ikke findes i sagskartoteket. Du kan fjerne "
            "sagsnumrene i Posteringsjournalen.")
KVIST_TEKST(OverfoerGlSagssaldi,
            "Ønsker du at overføre/opdatere sagssaldi fra sidste års regnskab?\r\rBemærk, at denne "
            "operation kan tage et stykke tid.")
KVIST_TEKST(OpdaterSagssaldiFraSidsteAar, "Opdater sagssaldi fra sidste år")
KVIST_TEKST(DetGamleRegnskab, "det gamle regnskab")
KVIST_TEKST(KolNr, "Nr.")
KVIST_TEKST(KolNavn, "Navn")
KVIST_TEKST(KolDebet, "Debet")
KVIST_TEKST(KolKredit, "Kredit")
KVIST_TEKST(KolSaldo, "Saldo")
KVIST_TEKST(KolProcent, "%")

} // namespace kvist::txt
