#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "shell/action_rules.h"

using namespace kvist;

namespace {

// An open set on the journal page in debit/credit mode, cursor in the date column.
THandlingsTilstand aabent(int side) {
    THandlingsTilstand t;
    t.Side = side;
    t.RegnskabAabent = true;
    t.KladdeKolonne = 1;
    t.KolAfstem = 8;
    t.KolDebet = 6;
    t.KolKredit = 7;
    t.KolKonto = 4;
    t.KolMoms = 5;
    t.Bogfoeringsmaade = 2;
    return t;
}

// One document selected on the documents page: a numbered sales invoice with an open balance.
THandlingsTilstand salgsfaktura() {
    THandlingsTilstand t = aabent(5);
    t.ValgteBilag = 1;
    t.BilagslisteTom = false;
    t.BilagstraePosition = 5;
    t.ErSalgsfaktura = true;
    t.Fakturanr = 1001;
    t.Saldo = 50000;
    return t;
}

struct Forventning {
    const char* handling;
    std::optional<bool> synlig;
    std::optional<bool> aktiv;
};

struct Tilfaelde {
    const char* navn;
    std::function<THandlingsTilstand()> tilstand;
    std::vector<Forventning> forventet;
};

constexpr std::optional<bool> ja = true;
constexpr std::optional<bool> nej = false;
constexpr std::optional<bool> urort = std::nullopt;

} // namespace

// Each case: a state of the window, and what the rules make of the actions it concerns.
TEST(Handlingsregler, RulesByPageSelectionAndSetState) {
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
          {"actUdskriv", ja, urort},
          {"actOpdater", ja, ja},
          {"actKontokort", ja, urort},
          {"actLinje", ja, ja},
          {"actErstat", urort, ja},
          {"actSkjulFejl", nej, urort}}},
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
          {"popUdskrivKontokort", ja, nej}}},
        {"chart page, one Drift account",
         [] {
             THandlingsTilstand t = aabent(2);
             t.ValgteKonti = 1;
             t.ValgtKontotype = "Drift";
             return t;
         },
         {{"actSlet", ja, ja},
          {"actEgenskaberGen", ja, ja},
          {"actLinje", ja, ja},
          {"popUdskrivKontokort", ja, ja}}},
        {"chart page, one Sum row",
         [] {
             THandlingsTilstand t = aabent(2);
             t.ValgteKonti = 1;
             t.ValgtKontotype = "Sum";
             return t;
         },
         {{"actEgenskaberGen", ja, ja}, {"popUdskrivKontokort", ja, nej}}},
        {"chart page, a heading row without type",
         [] {
             THandlingsTilstand t = aabent(2);
             t.ValgteKonti = 1;
             return t;
         },
         {{"actEgenskaberGen", ja, nej}, {"actSlet", ja, ja}}},
        {"chart page, two accounts",
         [] {
             THandlingsTilstand t = aabent(2);
             t.ValgteKonti = 2;
             t.ValgtKontotype = "Drift";
             return t;
         },
         {{"actSlet", ja, nej}, {"actEgenskaberGen", ja, nej}, {"actLinje", ja, ja}}},
        {"news page",
         [] { return aabent(0); },
         {{"actUdskriv", nej, urort},
          {"actSlet", nej, nej},
          {"actEgenskaberGen", nej, nej},
          {"actOpdater", ja, ja}}},
        {"no set open: everything off, visibility by page",
         [] {
             THandlingsTilstand t = aabent(1);
             t.RegnskabAabent = false;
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
             THandlingsTilstand t = aabent(1);
             t.RegnskabAfsluttet = true;
             return t;
         },
         {{"actEfterposter", urort, ja},
          {"actAfslutRegnskab", urort, nej},
          {"actUpdateAccountNextYear", urort, nej},
          {"actCreateAccountNextYear", urort, ja},
          {"actBogfoer", ja, ja}}},
        {"an open year with a linked next year",
         [] {
             THandlingsTilstand t = aabent(1);
             t.NytAarTilknyttet = true;
             return t;
         },
         {{"actEfterposter", urort, nej},
          {"actAfslutRegnskab", urort, ja},
          {"actUpdateAccountNextYear", urort, ja},
          {"actCreateAccountNextYear", urort, nej}}},
        {"previous year not closed",
         [] {
             THandlingsTilstand t = aabent(1);
             t.ForrigeAarIkkeAfsluttet = true;
             return t;
         },
         {{"actAfslutRegnskab", urort, nej}, {"actCreateAccountNextYear", urort, nej}}},
        {"no VAT",
         [] {
             THandlingsTilstand t = aabent(1);
             t.IngenMoms = true;
             return t;
         },
         {{"actOpdaterMomskonti", nej, urort}, {"actTillaegMoms", nej, nej}}},
        {"debit/credit mode, only a credit amount",
         [] {
             THandlingsTilstand t = aabent(1);
             t.KreditCelle = "125,00";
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
             THandlingsTilstand t = aabent(1);
             t.Bogfoeringsmaade = 0;
             t.KreditCelle = "5,00";
             return t;
         },
         {{"actTillaegMoms", ja, nej}}},
        {"the Standard journal cannot be deleted",
         [] {
             THandlingsTilstand t = aabent(1);
             t.StandardKladde = true;
             return t;
         },
         {{"actSletKladde", ja, nej}}},
        {"error list shown",
         [] {
             THandlingsTilstand t = aabent(1);
             t.FejlpanelVist = true;
             return t;
         },
         {{"actSkjulFejl", ja, urort}}},
        {"cursor in the account column",
         [] {
             THandlingsTilstand t = aabent(1);
             t.KladdeKolonne = 4;
             return t;
         },
         {{"actFinanskonti", ja, urort},
          {"actVaelg", nej, urort},
          {"popRedigerStandardtekster", nej, urort}}},
        {"cursor in the text column",
         [] {
             THandlingsTilstand t = aabent(1);
             t.KladdeKolonne = 3;
             return t;
         },
         {{"actVaelg", ja, urort}, {"popRedigerStandardtekster", ja, urort}, {"actFinanskonti", nej, urort}}},
        {"cursor in the VAT column",
         [] {
             THandlingsTilstand t = aabent(1);
             t.KladdeKolonne = 5;
             return t;
         },
         {{"actVaelg", ja, urort}}},
        {"two sales invoices under a customers' node",
         [] {
             THandlingsTilstand t = salgsfaktura();
             t.ValgteBilag = 2;
             t.BilagstraePosition = 3;
             t.DageRykker1 = 14;
             return t;
         },
         {{"actPaaMin", ja, ja}, {"actRykker1", ja, ja}, {"actRykker2", ja, ja}, {"actInkasso", ja, ja}}},
        {"one sales invoice that had a first dunning letter",
         [] {
             THandlingsTilstand t = salgsfaktura();
             t.DageRykker1 = 14;
             return t;
         },
         {{"actPaaMin", ja, nej}, {"actRykker1", ja, nej}, {"actRykker2", ja, ja}, {"actInkasso", ja, ja}}},
        {"one numbered invoice with no open balance",
         [] {
             THandlingsTilstand t = salgsfaktura();
             t.Saldo = 0;
             return t;
         },
         {{"actCreditInvoice", ja, nej}, {"actIndsaetFakIKladde", ja, ja}, {"actBogfoer", ja, nej}}},
        {"one unnumbered invoice can be posted",
         [] {
             THandlingsTilstand t = salgsfaktura();
             t.Fakturanr = 0;
             return t;
         },
         {{"actBogfoer", ja, ja}, {"actIndsaetFakIKladde", ja, nej}, {"actCreditInvoice", ja, nej}}},
        {"documents page without a selection: dunning keeps its state",
         [] { return aabent(5); },
         {{"actPaaMin", nej, urort},
          {"actSlet", ja, nej},
          {"actEgenskaberGen", ja, nej},
          {"actBogfoer", ja, nej}}},
        {"a purchase invoice",
         [] {
             THandlingsTilstand t = salgsfaktura();
             t.ErSalgsfaktura = false;
             t.ErKoebsfaktura = true;
             t.BilagstraePosition = 21;
             return t;
         },
         {{"actEBetaling", ja, urort}, {"actPaaMin", nej, nej}, {"actEBilag", nej, urort}}},
        {"items tree focused on a group node: F2 renames",
         [] {
             THandlingsTilstand t = aabent(6);
             t.VaretraeFokus = true;
             t.VaretraeAntal = 10;
             t.AntalFasteVarenoder = 5;
             t.VaretraePosition = 3;
             return t;
         },
         {{"actOmdoeb", ja, ja}, {"actSlet", ja, ja}}},
        {"items tree focused on the root: nothing to rename",
         [] {
             THandlingsTilstand t = aabent(6);
             t.VaretraeFokus = true;
             t.VaretraeAntal = 10;
             t.AntalFasteVarenoder = 5;
             t.VaretraePosition = 0;
             return t;
         },
         {{"actOmdoeb", ja, nej}, {"actSlet", ja, nej}}},
        {"items tree focused on a fixed node",
         [] {
             THandlingsTilstand t = aabent(6);
             t.VaretraeFokus = true;
             t.VaretraeAntal = 10;
             t.AntalFasteVarenoder = 5;
             t.VaretraePosition = 5;
             return t;
         },
         {{"actOmdoeb", ja, nej}}},
        {"card page, two cards",
         [] {
             THandlingsTilstand t = aabent(4);
             t.ValgteKort = 2;
             t.KortlisteFokus = true;
             return t;
         },
         {{"actKoebsfaktura", urort, nej},
          {"actKopierAdresse", ja, ja},
          {"actEgenskaberGen", ja, nej},
          {"actKontoudtog", urort, nej},
          {"actSlet", ja, ja}}},
        {"card page, one debtor",
         [] {
             THandlingsTilstand t = aabent(4);
             t.ValgteKort = 1;
             t.KortlisteFokus = true;
             t.VistKortDebitor = true;
             t.DatabladDebitornr = true;
             return t;
         },
         {{"actKontoudtog", urort, ja},
          {"actFlytPoster", urort, ja},
          {"actAktiviteter", urort, ja},
          {"actNyAktivitet", ja, ja},
          {"actEgenskaberGen", ja, ja}}},
        {"activities page: one carried activity",
         [] {
             THandlingsTilstand t = aabent(8);
             t.ValgteAktiviteter = 1;
             t.ValgtAktivitetTilstand = 1;
             return t;
         },
         {{"actOverfoerAktTilOrdre", ja, nej}, {"actKopierTilNy", urort, ja}}},
        {"activities page: several, but from a fixed node",
         [] {
             THandlingsTilstand t = aabent(8);
             t.ValgteAktiviteter = 3;
             t.AktivitetstraeAntal = 12;
             t.AktivitetstraePosition = 7;
             return t;
         },
         {{"actOverfoerAktTilOrdre", ja, nej}}},
        {"activities page: several from a type node",
         [] {
             THandlingsTilstand t = aabent(8);
             t.ValgteAktiviteter = 3;
             t.AktivitetstraeAntal = 12;
             t.AktivitetstraePosition = 2;
             return t;
         },
         {{"actOverfoerAktTilOrdre", ja, ja}}},
        {"budget page",
         [] { return aabent(9); },
         {{"actUpdateLiquidityPrognoseAccounts", ja, ja}, {"actGemIFil", ja, urort}, {"actSlet", nej, nej}}},
    };

    for (const Tilfaelde& c : tilfaelde) {
        const THandlingsResultat r = BeregnHandlinger(c.tilstand());
        for (const Forventning& f : c.forventet) {
            const QString navn = QString::fromLatin1(f.handling);
            EXPECT_EQ(r.synlig(navn), f.synlig) << c.navn << ": " << f.handling << " shown";
            EXPECT_EQ(r.aktiv(navn), f.aktiv) << c.navn << ": " << f.handling << " enabled";
        }
    }
}

// F4 and F5 say what they do on the page; the "..." action says what it picks.
TEST(Handlingsregler, CaptionsFollowPageAndColumn) {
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
        THandlingsTilstand t = aabent(c.side);
        t.KorttraeFokus = t.VaretraeFokus = t.SagstraeFokus = t.AktivitetstraeFokus = c.trae;
        const THandlingsResultat r = BeregnHandlinger(t);
        EXPECT_EQ(r.Tekster.value("actOpdater"), QString::fromUtf8(c.opdater)) << c.side;
        EXPECT_EQ(r.Tekster.contains("actSlet"), c.slet != nullptr) << c.side;
        if (c.slet) EXPECT_EQ(r.Tekster.value("actSlet"), QString::fromUtf8(c.slet)) << c.side;
    }

    struct Kol {
        int kolonne;
        const char* tekst;
    };
    for (const Kol& k :
         {Kol{8, "Afstemningskonto..."}, Kol{5, "Momskode..."}, Kol{1, "Dato..."}, Kol{3, "Tekst..."},
          Kol{9, "Faktura..."}, Kol{10, "Sag..."}, Kol{2, nullptr}, Kol{6, nullptr}}) {
        THandlingsTilstand t = aabent(1);
        t.KladdeKolonne = k.kolonne;
        const THandlingsResultat r = BeregnHandlinger(t);
        EXPECT_EQ(r.Tekster.value("actVaelg"), k.tekst ? QString::fromUtf8(k.tekst) : QString()) << k.kolonne;
    }
}
