/*
 * Decides, page by page, which actions of the main window are shown, enabled and how some are
 * worded, from the program's state and the page's own selection and focus. BeregnHandlinger asks
 * every page in turn, so each function also runs while its page is hidden. V and E write the value
 * given, which suits actions one page owns; VisHvis and AktivHvis only turn on, so a hidden page
 * leaves alone what the shown one set for a shared action. Texts are likewise set only by the page
 * shown.
 */
#include "cards_items/cards_texts.h"
#include "reports/report_window_texts.h"
#include "shell/coming_page_rules.h"

namespace kvist {

namespace {

// A selected tree node strictly between the root (position 0) and the fixed nodes at the end.
bool gruppeknude(int position, int antal, int faste) {
    // With 10 nodes of which 6 are fixed, positions 1 to 3 pass. Position -1 fails, and so does
    // every position when the tree holds only the root and the fixed nodes.
    return position > 0 && position < antal - faste;
}

// The actions every list page (cards, documents, items, cases, activities) shows.
void listesideHandlinger(bool vist, TRegler& r) {
    // Visibility only: each page enables the printing, deleting and properties actions itself,
    // since the selection they need differs from page to page.
    r.VisHvis({"actUdskriv", "actGemIFil", "actEgenskaberGen", "sepEgenskaber", "actSlet", "actOversigt",
               "actDetaljer"},
              vist);
}

} // namespace

void GlimtvissideRegler(const TProgramTilstand&, bool vist, TRegler& r) {
    // The pages share this one action, so its text must be set under vist; otherwise the last page
    // asked would decide the wording.
    if (vist) r.Tekst("actOpdater", QStringLiteral("Opdater Norvane Glimtvis"));
}

// The overview's own actions follow vist alone; only the properties also need a chosen entry in
// the focused top five.
void OverbliksideRegler(const TProgramTilstand&, bool vist, const TOverbliksideTilstand& t, TRegler& r) {
    r.V({"actGemOS", "actSletOS"}, vist);
    r.E({"actOSMultiSelect"}, vist);
    r.V({"actDiagram", "actVisTal", "actVisTop5", "actVisTommeMd"}, vist);
    // The general print has nothing to do here: it stays out of sight. "Gem i fil..." saves the
    // overview list.
    r.VisHvis({"actKontokort", "actEgenskaberGen", "sepEgenskaber", "actGemIFil"}, vist);
    r.AktivHvis({"actEgenskaberGen"}, vist && t.Top5FokusMedValg);
    if (vist) r.Tekst("actOpdater", QStringLiteral("Opdater oversigt"));
}

void KartoteksideRegler(const TProgramTilstand& p, bool vist, const TKartoteksideTilstand& t, TRegler& r) {
    r.V({"popUdskrivSaldoliste", "popAlderDeb", "popAlderKred"}, vist);
    r.V({"actOpdaterSaldi"}, vist);
    r.V({"actKopierAdresse"}, vist);
    r.V({"mnuNygruppe", "popNyGruppe2"}, vist);
    r.V({"btnImportKartotek", "actImportKartotek"}, vist);
    r.V({"actNytKartotekskort"}, vist);
    r.V({"actVisGrupper", "actVisDatablad"}, vist);
    listesideHandlinger(vist, r);
    r.VisHvis({"actKontokort", "actKolBredder", "actMarkerAlt", "actNyAktivitet", "sepImport",
               "actTilfoejEtiket", "actGiro", "actKuvert", "actEmail"},
              vist);

    // E overwrites what BeregnHandlinger set before the pages were asked, so the open-set
    // condition is repeated here. Two or more marked cards turn the purchase documents off, but
    // only while this page is shown; on other pages the result is the open-set rule unchanged.
    r.E({"actKoebsfaktura", "actKoebsKreditnota"}, p.RegnskabAabent && !(vist && t.ValgteKort >= 2));
    r.E({"actKopierAdresse"}, vist && t.ValgteKort > 0);
    r.AktivHvis({"actKuvert", "actGiro", "actEmail"}, vist && t.ValgteKort > 0);
    // Stands for exactly one marked card on the shown page. The statement and the moving of
    // entries work on a single card, while copying the address and printing the account cards
    // accept several.
    const bool etKort = vist && t.ValgteKort == 1;
    r.V({"actPrintKontokortKartotekSelection"}, vist);
    r.E({"actKontoudtog"}, etKort && t.DatabladDebitornr);
    r.E({"actPrintKontokortKartotekSelection"}, vist && t.ValgteKort > 0);
    r.E({"actFlytPoster"}, etKort && (t.DatabladDebitornr || t.DatabladKreditornr));
    // BeregnHandlinger reads actAktiviteter back after all pages have been asked and enables
    // actNyAktivitet from it, so this condition also governs new activities for a card.
    r.AktivHvis({"actAktiviteter", "actOverfoerAktTilOrdre2"}, etKort && t.VistKortDebitor);
    r.AktivHvis({"actSlet"}, vist);
    r.AktivHvis({"actUdskriv"}, vist);
    // Properties can be those of a card or of a tree node; the focus tells which one is meant. A
    // focused list with two marked cards gives neither.
    r.AktivHvis({"actEgenskaberGen"},
                (t.KortlisteFokus && t.ValgteKort == 1) || (t.KorttraeFokus && t.KorttraeValgt));

    // Deleting is one action for cards and groups, and its text follows the focus so that the user
    // sees which of them is meant.
    if (vist) {
        r.Tekst("actOpdater", QStringLiteral("Opdater kartotek"));
        r.Tekst("actSlet",
                t.KorttraeFokus ? txt::SletGruppe() : txt::SletKartotekskort());
    }
}

void BilagssideRegler(const TProgramTilstand& p, bool vist, const TBilagsValg& t, TRegler& r) {
    // The document the rules look at: the focused one of the selection.
    const bool harBilag = vist && t.ValgteBilag > 0;
    // Both include harBilag and with it vist, so the actions shown by them disappear when the page
    // is left or nothing is chosen.
    const bool salg = harBilag && t.ErSalgsfaktura;
    const bool koeb = harBilag && t.ErKoebsfaktura;
    // Several documents under tree positions 0 to 14. The kind of the focused document is not
    // looked at, so multi enables dunning below even when salg is false; the visibility of those
    // actions still follows salg.
    const bool multi = vist && t.ValgteBilag >= 2 && t.BilagstraePosition >= 0 && t.BilagstraePosition < 15;

    r.V({"actUdskrivBilagsliste"}, vist);
    r.E({"actUdskrivBilagsliste"}, vist && !t.BilagslisteTom);
    r.V({"actEksporterBilag"}, vist);
    r.E({"actEksporterBilag"}, harBilag && !t.BilagslisteTom);
    r.V({"btnImportFaktura"}, vist);
    r.V({"actIndsaetFakIKladde"}, vist);
    r.V({"actPaaMin", "actRykker1", "actRykker2", "actInkasso", "actCreditInvoice"}, salg);
    r.V({"actEBetaling"}, koeb);
    // E-invoices are made of the marked documents of this page; elsewhere there is nothing to make.
    r.V({"actEBilag"}, vist && t.BilagstraePosition >= 0 && t.BilagstraePosition < 19);
    r.E({"actEBilag"}, harBilag && !t.BilagslisteTom);
    r.V({"actFoelgeseddel", "actPicklist"}, harBilag && !t.BilagslisteTom && t.Bilagsart == 0);
    r.V({"actLavPDF", "actFakEmail"}, vist);
    r.E({"actLavPDF", "actFakEmail"}, harBilag && !t.BilagslisteTom);
    // The general print prints the marked documents, each in its own layout.
    r.AktivHvis({"actUdskriv"}, harBilag && !t.BilagslisteTom);
    listesideHandlinger(vist, r);
    r.VisHvis({"actKontokort", "actKolBredder", "actMarkerAlt", "sepImport", "actBogfoer", "actTilfoejEtiket",
               "actGiro", "actKuvert", "actEmail"},
              vist);

    r.AktivHvis({"actKopierTilNy"}, vist && t.ValgteBilag == 1);
    // Dunning follows the one document chosen, or any several chosen under the customers' nodes;
    // without a chosen document the actions keep their state.
    if (harBilag && !t.BilagslisteTom) {
        // Each step needs its own day count and those of all later steps to be 0, so the flags
        // build on each other from collection back to the first reminder. With DageRykker1 = 10
        // and the rest 0, a single sales invoice still allows actRykker2 and actInkasso, but no
        // longer actPaaMin or actRykker1.
        const bool inkasso0 = t.DageInkasso == 0;
        const bool rykker2_0 = inkasso0 && t.DageRykker2 == 0;
        const bool rykker1_0 = rykker2_0 && t.DageRykker1 == 0;
        const bool paamin0 = rykker1_0 && t.DagePaamindelse == 0;
        r.E({"actPaaMin"}, multi || (salg && paamin0));
        r.E({"actRykker1"}, multi || (salg && rykker1_0));
        r.E({"actRykker2"}, multi || (salg && rykker2_0));
        r.E({"actInkasso"}, multi || (salg && inkasso0));
    }
    r.AktivHvis({"actKuvert", "actGiro", "actEmail"}, harBilag);
    // Two or more marked documents are enough, whatever the focused one is; a single one must have
    // Fakturanr 0 and a Bilagsart other than 12. NytAarMangler blocks both cases.
    r.AktivHvis({"actBogfoer"}, vist && !p.NytAarMangler &&
                                    (t.ValgteBilag >= 2 || (t.ValgteBilag == 1 && !t.BilagslisteTom &&
                                                            t.Fakturanr == 0 && t.Bilagsart != 12)));
    r.E({"actIndsaetFakIKladde"}, vist && t.ValgteBilag == 1 && !t.BilagslisteTom && t.Fakturanr > 0);
    // Reads the state the line above has just written, so the order must stay: a credit needs all
    // the conditions of actIndsaetFakIKladde and also a balance that is not 0.
    r.E({"actCreditInvoice"}, r.aktiv("actIndsaetFakIKladde") && t.Saldo != 0);
    r.E({"actMoveBilagToNextYear"}, vist && t.ValgteBilag == 1 && p.NytAarTilknyttet && !p.RegnskabAfsluttet);
    r.AktivHvis({"actSlet"}, harBilag);
    r.AktivHvis({"actEgenskaberGen"}, vist && t.ValgteBilag == 1);

    if (vist) {
        r.Tekst("actOpdater", QStringLiteral("Opdater fakturaoversigt"));
        r.Tekst("actSlet", QStringLiteral("Slet bilag"));
    }
}

void VaresideRegler(const TProgramTilstand&, bool vist, const TVaresideTilstand& t, TRegler& r) {
    r.V({"actPrisliste"}, vist);
    r.E({"actPrisliste"}, vist && t.VarelisteHarRaekker);
    r.V({"btnImportVarer"}, vist);
    r.V({"actNyVare", "actNyVaregruppe"}, vist);
    r.V({"actVisVaregrupper"}, vist);
    // Deleting items waits for the item editor that makes them.
    r.V({"actRemoveAllItemsFromGroup", "actRemoveAllItemsFromSupplier", "mmRemoveAllItems"}, vist && t.SletVarer);
    r.V({"actJusterPriser", "actRegulerLager"}, vist);
    listesideHandlinger(vist, r);
    r.VisHvis({"actKolBredder", "actMarkerAlt", "actOmdoeb", "sepImport", "actKontokort"}, vist);

    // Only a group node of the focused tree can be renamed. The same flag allows deleting, which
    // otherwise needs marked items in the focused list.
    const bool gruppe =
        vist && t.VaretraeFokus && gruppeknude(t.VaretraePosition, t.VaretraeAntal, t.AntalFasteVarenoder);
    r.AktivHvis({"actOmdoeb"}, gruppe);
    // Called only to turn F2 on, so that a page asked later does not take it back;
    // BeregnHandlinger clears it when no set is open.
    if (gruppe) r.OmdoebF2(true);
    r.AktivHvis({"actKopierTilNy"}, vist && t.ValgteVarer == 1);
    r.AktivHvis({"actUdskriv"}, vist);
    r.AktivHvis({"actSlet"}, gruppe || (vist && t.VarelisteFokus && t.ValgteVarer > 0));
    r.E({"actRemoveAllItemsFromGroup", "actRemoveAllItemsFromSupplier"}, vist && t.SletVarer && t.ValgteVarer == 1);
    r.AktivHvis({"actEgenskaberGen"}, vist && t.VarelisteFokus && t.ValgteVarer > 0);
    // Does not depend on vist: away from this page the two actions are hidden by the visibility
    // rule above, whatever this gives.
    r.E({"actJusterPriser", "actRegulerLager"}, t.VarelisteHarRaekker);

    if (vist) {
        r.Tekst("actOpdater", QStringLiteral("Opdater varer"));
        r.Tekst("actSlet", t.VaretraeFokus ? QStringLiteral("Slet varegruppe") : txt::SletVare());
    }
}

void SagssideRegler(const TProgramTilstand&, bool vist, const TSagssideTilstand& t, TRegler& r) {
    r.V({"actResultatSag", "actPosterSag", "actOverfoerGlSagsSaldi", "actFlytSagTilGrp"}, vist);
    r.V({"actNySag", "actNySagsgruppe"}, vist);
    r.V({"actVisGrpSager"}, vist);
    listesideHandlinger(vist, r);
    r.VisHvis({"actOmdoeb", "actNyAktivitet"}, vist);

    // The case tree ends in one fixed node: with 5 nodes, positions 1 to 3 are groups.
    const bool gruppe = vist && t.SagstraeFokus && gruppeknude(t.SagstraePosition, t.SagstraeAntal, 1);
    r.AktivHvis({"actOmdoeb"}, gruppe);
    if (gruppe) r.OmdoebF2(true);
    r.AktivHvis({"actAktiviteter", "actOverfoerAktTilOrdre2"}, vist && t.ValgteSager == 1);
    r.AktivHvis({"actUdskriv"}, vist);
    // Deleting takes several marked cases, while the properties below need exactly one.
    r.AktivHvis({"actSlet"}, gruppe || (vist && t.SagslisteFokus && t.ValgteSager > 0));
    r.AktivHvis({"actEgenskaberGen"}, vist && t.SagslisteFokus && t.ValgteSager == 1);
    r.E({"actResultatSag", "actPosterSag"}, t.ValgteSager == 1);

    if (vist) {
        r.Tekst("actOpdater", QStringLiteral("Opdater sagskartotek"));
        r.Tekst("actSlet", t.SagstraeFokus ? QStringLiteral("Slet") : QStringLiteral("Slet sag"));
    }
}

void AktivitetssideRegler(const TProgramTilstand&, bool vist, const TAktivitetssideTilstand& t, TRegler& r) {
    r.V({"actOpdaterAktIKalenderOgAlarm"}, vist);
    r.V({"actNyAktType"}, vist);
    r.V({"actOverfoerAktTilOrdre"}, vist);
    listesideHandlinger(vist, r);
    r.VisHvis({"actOmdoeb", "actNyAktivitet"}, vist);

    // Six fixed nodes end this tree, so groups exist only from 8 nodes up.
    const bool gruppe =
        vist && t.AktivitetstraeFokus && gruppeknude(t.AktivitetstraePosition, t.AktivitetstraeAntal, 6);
    r.AktivHvis({"actOmdoeb"}, gruppe);
    if (gruppe) r.OmdoebF2(true);
    r.AktivHvis({"actKopierTilNy"}, vist && t.ValgteAktiviteter == 1);
    r.AktivHvis({"actNyAktivitet"}, vist);
    r.AktivHvis({"actUdskriv"}, vist);
    r.AktivHvis({"actSlet"}, gruppe || (vist && t.AktivitetslisteFokus && t.ValgteAktiviteter > 0));
    r.AktivHvis({"actEgenskaberGen"}, vist && t.AktivitetslisteFokus && t.ValgteAktiviteter == 1);

    // Activities to an order: not from the two fixed nodes near the end of the tree, and not an
    // activity already carried (state image 1).
    bool tilOrdre = false;
    // With 20 nodes, positions 15 and 18 are barred. The test for a position of at least 0 matters
    // in small trees: with 4 nodes, Antal - 5 is -1, which would otherwise match a tree with no
    // node chosen. The state is checked for a single activity only; two or more pass whatever
    // their states.
    if (t.ValgteAktiviteter > 0) {
        const bool fastKnude =
            t.AktivitetstraePosition >= 0 && (t.AktivitetstraePosition == t.AktivitetstraeAntal - 5 ||
                                              t.AktivitetstraePosition == t.AktivitetstraeAntal - 2);
        if (!fastKnude) tilOrdre = t.ValgteAktiviteter > 1 || t.ValgtAktivitetTilstand != 1;
    }
    r.E({"actOverfoerAktTilOrdre"}, tilOrdre);

    if (vist) {
        r.Tekst("actOpdater", QStringLiteral("Opdater aktiviteter"));
        r.Tekst("actSlet", t.AktivitetstraeFokus ? QStringLiteral("Slet") : QStringLiteral("Slet aktivitet"));
    }
}

// On the shown page the budget's actions stay visible when they cannot be used; an open set and,
// for saving and undoing, pending changes only decide whether they are enabled.
void BudgetsideRegler(const TProgramTilstand& p, bool vist, const TBudgetsideTilstand& t, TRegler& r) {
    r.V({"actSletBudget", "actUndoBudget", "actGemBudget", "actUpdateLiquidityPrognoseAccounts"}, vist);
    // The general print prints nothing here (the budget goes to a file or into a report).
    r.VisHvis({"actGemIFil"}, vist);
    // The properties the accounts are chosen in belong to an open set.
    r.E({"actUpdateLiquidityPrognoseAccounts", "actSletBudget"}, vist && p.RegnskabAabent);
    // Saving and dropping the changes both need changes.
    r.E({"actGemBudget", "actUndoBudget"}, vist && p.RegnskabAabent && t.BudgetAendret);
    if (vist) r.Tekst("actOpdater", txt::OpdaterLikviditetsprognose());
}

void BudgetsideRegler(const TProgramTilstand& p, bool vist, TRegler& r) {
    // The empty braces pass a default-initialised page state, for a caller that has none. Four
    // arguments select the overload above, so this does not call itself.
    BudgetsideRegler(p, vist, {}, r);
}

} // namespace kvist
