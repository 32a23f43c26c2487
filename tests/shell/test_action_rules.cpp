/*
 * Checks which of the main window's actions are shown, enabled and captioned in a given state,
 * working on plain structs without creating a window. Each case builds its own Tilstand, beregn
 * runs it through the list of page rules, and the result is looked up by action name. The builders
 * stack: aabent gives an open set on a page, salgsfaktura adds a selected invoice to it, and a
 * case then changes the fields it concerns. The first test compares visibility and enabling, the
 * second the captions. No state passes from one case to the next.
 */
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "ledger/page_rules.h"
#include "shell/action_rules.h"
#include "shell/coming_page_rules.h"

using namespace kvist;

namespace {

// The window's state as its ten pages' rules read it: the page shown, the open set and each page's
// own state.
struct Tilstand {
    // Index into the list in beregn: 0 is the news page, 1 the journal, 5 the documents and 9 the
    // budget. The other members keep their values whichever page is shown, so a case can leave a
    // selection on one page and look from another.
    int Side = 0;
    TProgramTilstand Program;
    TKladdesideTilstand Kladde;
    TKontoplansideTilstand Kontoplan;
    TOverbliksideTilstand Overblik;
    TKartoteksideTilstand Kort;
    TBilagsValg Bilag;
    TVaresideTilstand Varer;
    TSagssideTilstand Sager;
    TAktivitetssideTilstand Aktiviteter;
};

// The rules of the main window's ten pages, in their order, over the state.
THandlingsResultat beregn(const Tilstand& t) {
    // A page's place in this list is its number in Side, so inserting or moving an entry shifts
    // the meaning of every page number after it. The lambdas bring rules with different parameters
    // to one signature. Those that need a page's own state hold t by reference, so t must live
    // until BeregnHandlinger has returned; a temporary passed to beregn does.
    const std::vector<TSideRegler> sider = {
        [](const TProgramTilstand& p, bool vist, TRegler& r) { GlimtvissideRegler(p, vist, r); },
        [&t](const TProgramTilstand& p, bool vist, TRegler& r) { KladdesideRegler(p, vist, t.Kladde, r); },
        [&t](const TProgramTilstand& p, bool vist, TRegler& r) {
            KontoplansideRegler(p, vist, t.Kontoplan, r);
        },
        [&t](const TProgramTilstand& p, bool vist, TRegler& r) {
            OverbliksideRegler(p, vist, t.Overblik, r);
        },
        [&t](const TProgramTilstand& p, bool vist, TRegler& r) { KartoteksideRegler(p, vist, t.Kort, r); },
        [&t](const TProgramTilstand& p, bool vist, TRegler& r) { BilagssideRegler(p, vist, t.Bilag, r); },
        [&t](const TProgramTilstand& p, bool vist, TRegler& r) { VaresideRegler(p, vist, t.Varer, r); },
        [&t](const TProgramTilstand& p, bool vist, TRegler& r) { SagssideRegler(p, vist, t.Sager, r); },
        [&t](const TProgramTilstand& p, bool vist, TRegler& r) {
            AktivitetssideRegler(p, vist, t.Aktiviteter, r);
        },
        [](const TProgramTilstand& p, bool vist, TRegler& r) { BudgetsideRegler(p, vist, r); },
    };
    // The whole list is handed over with the number of the shown page; the rules are not filtered
    // here.
    return BeregnHandlinger(t.Program, sider, t.Side);
}

// An open set on the journal page in debit/credit mode, cursor in the date column.
Tilstand aabent(int side) {
    Tilstand t;
    t.Side = side;
    t.Program.RegnskabAabent = true;
    // Column 1 is the date column, which is none of the columns named in Kol below. Cases about
    // another column overwrite this value.
    t.Kladde.KladdeKolonne = 1;
    // The values go in by position, so their order must follow the members of Kol. They tie the
    // cursor cases together: KladdeKolonne 4 is the account column and 5 the VAT column because of
    // the numbers given here.
    t.Kladde.Kol = {8, 6, 7, 4, 5}; // Afstem, Debet, Kredit, Konto, Moms
    // 2 is debit/credit mode, where the debit and credit cells count as amounts. The
    // reconciliation case sets 0 instead.
    t.Kladde.Bogfoeringsmaade = 2;
    return t;
}

// One document selected on the documents page: a numbered sales invoice with an open balance.
Tilstand salgsfaktura() {
    // Starts from aabent, so the journal fields are filled in too; they stay in place when a case
    // moves the page back to the journal.
    Tilstand t = aabent(5);
    t.Bilag.ValgteBilag = 1;
    t.Bilag.BilagslisteTom = false;
    t.Bilag.BilagstraePosition = 5;
    t.Bilag.ErSalgsfaktura = true;
    // A number other than 0 makes this a numbered invoice. The case that sets 0 expects posting to
    // be enabled, and crediting and insertion in the journal to be disabled.
    t.Bilag.Fakturanr = 1001;
    // An open balance. With 0 here, crediting is expected to be off while printing and the PDF
    // stay on.
    t.Bilag.Saldo = 50000;
    return t;
}

// What one action should get from the rules. Shown and enabled are separate answers, since an
// action can be hidden and still enabled, as actMoms is in a set without VAT.
struct Forventning {
    const char* handling;
    std::optional<bool> synlig;
    std::optional<bool> aktiv;
};

// One row of the table. The state is a function, so it is built when the row is run and starts
// from fresh defaults; the name goes into the failure message, because all rows share one test.
struct Tilfaelde {
    const char* navn;
    std::function<Tilstand()> tilstand;
    std::vector<Forventning> forventet;
};

constexpr std::optional<bool> ja = true;
constexpr std::optional<bool> nej = false;
// Not a "don't care": an empty optional equals only another empty one, so this demands that the
// rules give no answer for the action. If a rule starts to set it, the case fails.
constexpr std::optional<bool> urort = std::nullopt;

} // namespace

// Each case: a state of the window, and what the rules make of the actions it concerns.
TEST(HandlingsreglerTest, RulesByPageSelectionAndSetState) {
    // Actions a row doesn't name are not checked, so a new rule can change them without any
    // failure here.
    const std::vector<Tilfaelde> tilfaelde = {
        {"journal page",
         [] { return aabent(1); },
         {{"actSlet", ja, ja},
          {"actNyKladde", ja, urort},
          {"actOpdaterBilagsnr", ja, urort},
          {"actIndsaetBilagsnr", ja, ja},
          {"actTjekKladde", ja, ja},
          {"actBogfoer", ja, ja},
          {"actEgenskaberGen", nej, nej},
          {"actGemIFil", ja, urort},
          {"actMarkerAlt", nej, urort},
          {"actVisAlleKontoNumre", nej, urort},
          {"actAfstem", ja, urort},
          {"actUdskriv", ja, ja},
          {"actOpdater", ja, ja},
          {"actKontokort", ja, urort},
          {"actLinje", ja, ja},
          {"actErstat", urort, ja},
          {"actSkjulFejl", nej, urort}}},
        {"journal page with a document still marked on the documents page",
         [] {
             // The invoice stays selected while the page changes to the journal, so this shows
             // that a selection on a page out of sight does not switch the action on.
             Tilstand t = salgsfaktura();
             t.Side = 1;
             return t;
         },
         {{"actEBilag", nej, nej}}},
        {"chart page, nothing selected",
         [] { return aabent(2); },
         {{"actSlet", ja, nej},
          {"actEgenskaberGen", ja, nej},
          {"actVisAlleKontoNumre", ja, urort},
          {"actTjekKladde", nej, nej},
          {"actBogfoer", nej, nej},
          {"actNyKonto", ja, urort},
          {"actLinje", ja, nej},
          {"actGemIFil", nej, urort},
          {"actUdskriv", ja, ja},
          {"popUdskrivKontokort", ja, nej}}},
        {"chart page, one Drift account",
         [] {
             Tilstand t = aabent(2);
             t.Kontoplan.ValgteKonti = 1;
             // An operating account can have its account card printed. The Sum row in the next
             // case differs in this field alone, and there popUdskrivKontokort is off while the
             // properties stay available.
             t.Kontoplan.ValgtKontotype = "Drift";
             return t;
         },
         {{"actSlet", ja, ja},
          {"actEgenskaberGen", ja, ja},
          {"actLinje", ja, ja},
          {"popUdskrivKontokort", ja, ja}}},
        {"chart page, one Sum row",
         [] {
             Tilstand t = aabent(2);
             t.Kontoplan.ValgteKonti = 1;
             t.Kontoplan.ValgtKontotype = "Sum";
             return t;
         },
         {{"actEgenskaberGen", ja, ja}, {"popUdskrivKontokort", ja, nej}}},
        {"chart page, a heading row without type",
         [] {
             Tilstand t = aabent(2);
             // The account type keeps its default here. The row can be deleted, but its properties
             // are off, so the two actions do not follow the same condition.
             t.Kontoplan.ValgteKonti = 1;
             return t;
         },
         {{"actEgenskaberGen", ja, nej}, {"actSlet", ja, ja}}},
        {"chart page, two accounts",
         [] {
             Tilstand t = aabent(2);
             // With two accounts, deletion and properties go off but actLinje stays on: the first
             // two need exactly one row, the last accepts several.
             t.Kontoplan.ValgteKonti = 2;
             t.Kontoplan.ValgtKontotype = "Drift";
             return t;
         },
         {{"actSlet", ja, nej}, {"actEgenskaberGen", ja, nej}, {"actLinje", ja, ja}}},
        {"news page",
         [] { return aabent(0); },
         {{"actUdskriv", nej, nej},
          {"actSlet", nej, nej},
          {"actEgenskaberGen", nej, nej},
          {"actOpdater", ja, ja}}},
        {"no set open: everything off, visibility by page",
         [] {
             Tilstand t = aabent(1);
             // Closing the set takes away the enabling but not the visibility: the journal's
             // actions are still expected to be shown, just greyed.
             t.Program.RegnskabAabent = false;
             return t;
         },
         {{"actSlet", ja, nej},
          {"actTjekKladde", ja, nej},
          {"actBogfoer", ja, nej},
          {"actIndsaetBilagsnr", ja, nej},
          {"actOpdater", ja, nej},
          {"actAfslutRegnskab", urort, nej}}},
        {"a closed year",
         [] {
             Tilstand t = aabent(1);
             // NytAarTilknyttet stays at its default, so creating the next year is offered and
             // updating it is not. Posting remains enabled in the closed year.
             t.Program.RegnskabAfsluttet = true;
             return t;
         },
         {{"actEfterposter", urort, ja},
          {"actAfslutRegnskab", urort, nej},
          {"actUpdateAccountNextYear", urort, nej},
          {"actCreateAccountNextYear", urort, ja},
          {"actBogfoer", ja, ja}}},
        {"an open year with a linked next year",
         [] {
             Tilstand t = aabent(1);
             // The mirror image of the closed year: with a next year linked, updating it is on and
             // creating it is off, and the year can still be closed.
             t.Program.NytAarTilknyttet = true;
             return t;
         },
         {{"actEfterposter", urort, nej},
          {"actAfslutRegnskab", urort, ja},
          {"actUpdateAccountNextYear", urort, ja},
          {"actCreateAccountNextYear", urort, nej}}},
        {"previous year not closed",
         [] {
             Tilstand t = aabent(1);
             t.Program.ForrigeAarIkkeAfsluttet = true;
             return t;
         },
         {{"actAfslutRegnskab", urort, nej}, {"actCreateAccountNextYear", urort, nej}}},
        {"no VAT",
         [] {
             Tilstand t = aabent(1);
             // The two VAT actions differ: actTillaegMoms is both hidden and disabled, while
             // actOpdaterMomskonti is hidden and gets no answer about enabling.
             t.Program.IngenMoms = true;
             return t;
         },
         {{"actOpdaterMomskonti", nej, urort}, {"actTillaegMoms", nej, nej}}},
        {"report menu in a set with VAT: every kind enabled, the VAT kinds shown",
         [] { return aabent(1); },
         {{"actKladde", urort, ja},
          {"actBalance", urort, ja},
          {"actAarsregnskab", urort, ja},
          {"actMoms", ja, ja},
          {"actMomsSpec", ja, ja},
          {"actEUliste", ja, ja},
          {"actSaldoliste", urort, ja},
          {"actVaresalg", urort, ja}}},
        {"report menu without VAT: the VAT kinds hidden",
         [] {
             Tilstand t = aabent(3);
             // In contrast to the journal's actTillaegMoms, the VAT reports are hidden but stay
             // enabled; a rule that also disabled them would fail this case.
             t.Program.IngenMoms = true;
             return t;
         },
         {{"actMoms", nej, ja}, {"actMomsSpec", nej, ja}, {"actEUliste", nej, ja}, {"actBalance", urort, ja}}},
        {"debit/credit mode, only a credit amount",
         [] {
             Tilstand t = aabent(1);
             // The cell holds text with a decimal comma, as typed in the journal. An amount in the
             // credit cell alone is enough for the VAT and calculation actions; the next case has
             // no amount and expects them off.
             t.Kladde.KreditCelle = "125,00";
             return t;
         },
         {{"actTillaegMoms", ja, ja},
          {"actFratraekMoms", ja, ja},
          {"actSkiftFortegn", ja, ja},
          {"actBeregn", ja, ja}}},
        {"debit/credit mode, no amount",
         [] { return aabent(1); },
         {{"actTillaegMoms", ja, nej}, {"actBeregn", ja, nej}}},
        {"reconciliation mode, only a credit cell: the amount column decides",
         [] {
             Tilstand t = aabent(1);
             // Mode 0 ignores the credit cell, so "5,00" there leaves actTillaegMoms off, although
             // a credit amount switched it on in mode 2.
             t.Kladde.Bogfoeringsmaade = 0;
             t.Kladde.KreditCelle = "5,00";
             return t;
         },
         {{"actTillaegMoms", ja, nej}}},
        {"the Standard journal cannot be deleted",
         [] {
             Tilstand t = aabent(1);
             t.Kladde.StandardKladde = true;
             return t;
         },
         {{"actSletKladde", ja, nej}}},
        {"error list shown",
         [] {
             Tilstand t = aabent(1);
             t.Kladde.FejlpanelVist = true;
             return t;
         },
         {{"actSkjulFejl", ja, urort}}},
        {"cursor in the account column",
         [] {
             Tilstand t = aabent(1);
             // 4 is the account column from aabent. There actFinanskonti takes the place of
             // actVaelg; the text column below expects the reverse.
             t.Kladde.KladdeKolonne = 4;
             return t;
         },
         {{"actFinanskonti", ja, urort},
          {"actVaelg", nej, urort},
          {"popRedigerStandardtekster", nej, urort}}},
        {"cursor in the text column",
         [] {
             Tilstand t = aabent(1);
             t.Kladde.KladdeKolonne = 3;
             return t;
         },
         {{"actVaelg", ja, urort}, {"popRedigerStandardtekster", ja, urort}, {"actFinanskonti", nej, urort}}},
        {"cursor in the VAT column",
         [] {
             Tilstand t = aabent(1);
             t.Kladde.KladdeKolonne = 5;
             return t;
         },
         {{"actVaelg", ja, urort}}},
        {"two sales invoices under a customers' node",
         [] {
             Tilstand t = salgsfaktura();
             t.Bilag.ValgteBilag = 2;
             t.Bilag.BilagstraePosition = 3;
             // The same 14 days as in the next case, which has one invoice and expects the
             // reminder and first letter to be off. With two invoices selected all four dunning
             // actions stay on, so the letter already sent holds back a single invoice only.
             t.Bilag.DageRykker1 = 14;
             return t;
         },
         {{"actPaaMin", ja, ja}, {"actRykker1", ja, ja}, {"actRykker2", ja, ja}, {"actInkasso", ja, ja}}},
        {"one sales invoice that had a first dunning letter",
         [] {
             Tilstand t = salgsfaktura();
             t.Bilag.DageRykker1 = 14;
             return t;
         },
         {{"actPaaMin", ja, nej}, {"actRykker1", ja, nej}, {"actRykker2", ja, ja}, {"actInkasso", ja, ja}}},
        {"one numbered invoice with no open balance",
         [] {
             Tilstand t = salgsfaktura();
             t.Bilag.Saldo = 0;
             return t;
         },
         {{"actCreditInvoice", ja, nej}, {"actIndsaetFakIKladde", ja, ja}, {"actBogfoer", ja, nej},
          {"actUdskriv", ja, ja}, {"actLavPDF", ja, ja}}},
        {"one unnumbered invoice can be posted",
         [] {
             Tilstand t = salgsfaktura();
             // Without a number the invoice can still be posted, the reverse of the case above,
             // where number 1001 keeps actBogfoer off.
             t.Bilag.Fakturanr = 0;
             return t;
         },
         {{"actBogfoer", ja, ja}, {"actIndsaetFakIKladde", ja, nej}, {"actCreditInvoice", ja, nej},
          {"actEBilag", ja, ja}}},
        {"documents page without a selection: dunning keeps its state",
         [] { return aabent(5); },
         {{"actPaaMin", nej, urort},
          {"actUdskriv", ja, nej},
          {"actSlet", ja, nej},
          {"actEgenskaberGen", ja, nej},
          {"actBogfoer", ja, nej},
          {"actEBilag", nej, nej}}},
        {"a purchase invoice",
         [] {
             Tilstand t = salgsfaktura();
             // Both type flags must change, or the document would count as a sales invoice as
             // well. Dunning is then answered with hidden and disabled, whereas an empty selection
             // leaves its enabling untouched.
             t.Bilag.ErSalgsfaktura = false;
             t.Bilag.ErKoebsfaktura = true;
             t.Bilag.BilagstraePosition = 21;
             return t;
         },
         {{"actEBetaling", ja, urort}, {"actPaaMin", nej, nej}, {"actEBilag", nej, ja}}},
        {"items tree focused on a group node: F2 renames",
         [] {
             Tilstand t = aabent(6);
             t.Varer.VaretraeFokus = true;
             // Ten nodes, five of them fixed. Together the three tree cases mark out the range:
             // position 3 is a group and can be renamed, position 0 is the root and cannot, and
             // position 5 is a fixed node and cannot.
             t.Varer.VaretraeAntal = 10;
             t.Varer.AntalFasteVarenoder = 5;
             t.Varer.VaretraePosition = 3;
             return t;
         },
         {{"actOmdoeb", ja, ja}, {"actSlet", ja, ja}}},
        {"items tree focused on the root: nothing to rename",
         [] {
             Tilstand t = aabent(6);
             t.Varer.VaretraeFokus = true;
             t.Varer.VaretraeAntal = 10;
             t.Varer.AntalFasteVarenoder = 5;
             t.Varer.VaretraePosition = 0;
             return t;
         },
         {{"actOmdoeb", ja, nej}, {"actSlet", ja, nej}}},
        {"items tree focused on a fixed node",
         [] {
             Tilstand t = aabent(6);
             t.Varer.VaretraeFokus = true;
             t.Varer.VaretraeAntal = 10;
             t.Varer.AntalFasteVarenoder = 5;
             t.Varer.VaretraePosition = 5;
             return t;
         },
         {{"actOmdoeb", ja, nej}}},
        {"one item chosen: its group's and supplier's items are deleted only with the item editor",
         [] {
             Tilstand t = aabent(6);
             // SletVarer keeps its default, so choosing an item is not enough; the next case sets
             // it and expects both actions to be shown and enabled.
             t.Varer.ValgteVarer = 1;
             return t;
         },
         {{"actRemoveAllItemsFromGroup", nej, nej}, {"actRemoveAllItemsFromSupplier", nej, nej}}},
        {"one item chosen, deleting items offered",
         [] {
             Tilstand t = aabent(6);
             t.Varer.ValgteVarer = 1;
             t.Varer.SletVarer = true;
             return t;
         },
         {{"actRemoveAllItemsFromGroup", ja, ja}, {"actRemoveAllItemsFromSupplier", ja, ja}}},
        {"card page, two cards",
         [] {
             Tilstand t = aabent(4);
             // Two cards can be deleted and have their addresses copied, but actions that concern
             // one card, such as properties and the account statement, are off.
             t.Kort.ValgteKort = 2;
             t.Kort.KortlisteFokus = true;
             return t;
         },
         {{"actKoebsfaktura", urort, nej},
          {"actKopierAdresse", ja, ja},
          {"actEgenskaberGen", ja, nej},
          {"actKontoudtog", urort, nej},
          {"actSlet", ja, ja}}},
        {"card page, one debtor",
         [] {
             Tilstand t = aabent(4);
             t.Kort.ValgteKort = 1;
             t.Kort.KortlisteFokus = true;
             t.Kort.VistKortDebitor = true;
             t.Kort.DatabladDebitornr = true;
             return t;
         },
         {{"actKontoudtog", urort, ja},
          {"actFlytPoster", urort, ja},
          {"actAktiviteter", urort, ja},
          {"actNyAktivitet", ja, ja},
          {"actEgenskaberGen", ja, ja},
          {"actKopierTilNy", urort, nej}}},
        {"activities page: one carried activity",
         [] {
             Tilstand t = aabent(8);
             t.Aktiviteter.ValgteAktiviteter = 1;
             // State 1 is an activity already carried over. It can't be transferred to an order
             // again, but copying it to a new one stays enabled.
             t.Aktiviteter.ValgtAktivitetTilstand = 1;
             return t;
         },
         {{"actOverfoerAktTilOrdre", ja, nej}, {"actKopierTilNy", urort, ja}}},
        {"activities page: several, but from a fixed node",
         [] {
             Tilstand t = aabent(8);
             t.Aktiviteter.ValgteAktiviteter = 3;
             t.Aktiviteter.AktivitetstraeAntal = 12;
             // Position 7 of 12 is a fixed node, and the transfer is off although three activities
             // are chosen. The next case changes the position to 2, a type node, and the transfer
             // comes on.
             t.Aktiviteter.AktivitetstraePosition = 7;
             return t;
         },
         {{"actOverfoerAktTilOrdre", ja, nej}}},
        {"activities page: several from a type node",
         [] {
             Tilstand t = aabent(8);
             t.Aktiviteter.ValgteAktiviteter = 3;
             t.Aktiviteter.AktivitetstraeAntal = 12;
             t.Aktiviteter.AktivitetstraePosition = 2;
             return t;
         },
         {{"actOverfoerAktTilOrdre", ja, ja}}},
        {"budget page",
         [] { return aabent(9); },
         {{"actUpdateLiquidityPrognoseAccounts", ja, ja},
          {"actGemIFil", ja, urort},
          {"actSlet", nej, nej},
          {"actUdskriv", nej, nej}}},
        // The general print prints nothing on the overview: it is out of sight there; "Gem i
        // fil..." saves its list.
        {"overview page",
         [] { return aabent(3); },
         {{"actUdskriv", nej, nej}, {"actGemIFil", ja, urort}, {"actKontokort", ja, urort}}},
    };

    // The checks are EXPECTs, so a wrong action does not hide the remaining actions and cases.
    for (const Tilfaelde& c : tilfaelde) {
        const THandlingsResultat r = beregn(c.tilstand());
        for (const Forventning& f : c.forventet) {
            const QString navn = QString::fromLatin1(f.handling);
            EXPECT_EQ(r.synlig(navn), f.synlig) << c.navn << ": " << f.handling << " shown";
            EXPECT_EQ(r.aktiv(navn), f.aktiv) << c.navn << ": " << f.handling << " enabled";
        }
    }
}

// F4 and F5 say what they do on the page; the "..." action says what it picks.
TEST(HandlingsreglerTest, CaptionsFollowPageAndColumn) {
    // A null slet means the page gives actSlet no caption. trae tells whether the page's tree has
    // the focus, which turns "Slet vare" into "Slet varegruppe".
    struct Case {
        int side;
        bool trae;
        const char* slet;
        const char* opdater;
    };
    for (const Case& c :
         {Case{0, false, nullptr, "Opdater Norvane Glimtvis"},
          Case{1, false, "Slet linje", "Opdater afstemningskonti"},
          Case{2, false, "Slet konto", "Opdater kontisaldi"}, Case{3, false, nullptr, "Opdater oversigt"},
          Case{4, true, "Slet gruppe", "Opdater kartotek"},
          Case{4, false, "Slet kartotekskort", "Opdater kartotek"},
          Case{5, false, "Slet bilag", "Opdater fakturaoversigt"},
          Case{6, true, "Slet varegruppe", "Opdater varer"}, Case{6, false, "Slet vare", "Opdater varer"},
          Case{7, true, "Slet", "Opdater sagskartotek"}, Case{7, false, "Slet sag", "Opdater sagskartotek"},
          Case{8, false, "Slet aktivitet", "Opdater aktiviteter"},
          Case{9, false, nullptr, "Opdater likviditetsprognose"}}) {
        Tilstand t = aabent(c.side);
        // The flag goes to all four pages that have a tree, so the loop needs no choice by page;
        // the expected caption depends on the shown page.
        t.Kort.KorttraeFokus = t.Varer.VaretraeFokus = t.Sager.SagstraeFokus =
            t.Aktiviteter.AktivitetstraeFokus = c.trae;
        const THandlingsResultat r = beregn(t);
        EXPECT_EQ(r.Tekster.value("actOpdater"), QString::fromUtf8(c.opdater)) << c.side;
        // Presence is checked on its own, because value() gives an empty string for a missing key
        // and could not tell a missing caption from an empty one.
        EXPECT_EQ(r.Tekster.contains("actSlet"), c.slet != nullptr) << c.side;
        if (c.slet) { EXPECT_EQ(r.Tekster.value("actSlet"), QString::fromUtf8(c.slet)) << c.side; }
    }

    struct Kol {
        int kolonne;
        const char* tekst;
    };
    // Columns 2 and 6 have nothing to pick from. Column 4 is left out here; the account column
    // uses actFinanskonti, as the first test shows.
    for (const Kol& k :
         {Kol{8, "Afstemningskonto..."}, Kol{5, "Momskode..."}, Kol{1, "Dato..."}, Kol{3, "Tekst..."},
          Kol{9, "Faktura..."}, Kol{10, "Sag..."}, Kol{2, nullptr}, Kol{6, nullptr}}) {
        Tilstand t = aabent(1);
        t.Kladde.KladdeKolonne = k.kolonne;
        const THandlingsResultat r = beregn(t);
        // A null tekst becomes an empty QString, which is also what value() returns when no
        // caption was set.
        EXPECT_EQ(r.Tekster.value("actVaelg"), k.tekst ? QString::fromUtf8(k.tekst) : QString()) << k.kolonne;
    }
}
