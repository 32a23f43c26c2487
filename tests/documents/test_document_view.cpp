/*
 * Checks how a list of sales and purchase documents is filtered, totalled, worded, given pictures,
 * sorted and searched. The tests build headers in memory with visBilag, change the few fields a
 * case is about and hand them to the view functions with a fixed day as today, so no accounting
 * set is opened. Texts and lines are joined to a header by its id, which visBilag derives from the
 * invoice number. The sorting test alone writes shared state, the sort column and direction in
 * Globals, and so has to set them before and after.
 */
#include <gtest/gtest.h>

#include "documents/document_view.h"
#include "foundation/dates.h"
#include "foundation/tables.h"
#include "foundation/text_lists.h"

using namespace kvist;

namespace {

// The day passed as today. RowTexts writes some dates out as plain numbers near it (46010 is kIdag
// + 10), so a change here must be followed there.
constexpr double kIdag = 46000;

TFakturaRec visBilag(quint8 type, qint32 nr, qint64 brutto, qint64 saldo, double forfald = kIdag + 10) {
    TFakturaRec r;
    r.Type = type;
    r.Fakturanr = nr;
    // Number 17 gets id 1017, the key its texts and lines are looked up by. Unposted documents
    // share id 5, so two of them in one test would share texts as well.
    r.Id = nr ? nr + 1000 : 5;
    r.Brutto = brutto;
    // VAT is a fifth of the gross, that is 25 % on the net: 100000 gives 20000 and leaves the net
    // 80000 that the totals test expects.
    r.Moms = brutto / 5;
    r.Saldo = saldo;
    r.Kurs = 100;
    r.Dato = forfald - 14;
    r.Forfald = forfald;
    return r;
}

// The nodes a header shows under, among the filter codes 1 to 18.
std::vector<int> koder(const TFakturaRec& r) {
    // Codes are tried in rising order, so the result compares directly with a sorted list. Code 0
    // is left out because it takes any document, even of an unknown kind.
    std::vector<int> k;
    for (int kode = 1; kode <= 18; ++kode)
        if (BilagPasserer(r, kode, kIdag, TRykkerDage{})) k.push_back(kode);
    return k;
}

} // namespace

// Which nodes a document shows under follows its kind, number, open amount, due date and the
// dunning steps already taken.
TEST(DocumentViewTest, FilterByNode) {
    TRykkerDage dage;
    // With 0 days a reminder is due as soon as the due day has passed: yesterday's invoice is
    // under node 10, today's is not.
    dage.Paamindelse = 0;
    TFakturaRec forfaldenIgaar = visBilag(0, 1, 1000, 1000, kIdag - 1);
    TFakturaRec uden = visBilag(0, 2, 1000, 1000, kIdag - 1);
    // This flag bit moves the overdue invoice from node 10 to node 14; it still counts as open and
    // overdue (5, 7 and 9).
    uden.Flag = 1u << 6;
    TFakturaRec rykket2 = visBilag(0, 3, 1000, 1000, kIdag - 40);
    // The steps taken are stored as days after the due date, not as dates. Here the due date is 40
    // days back and collection falls due on day 15 + 21 = 36, which gives node 13.
    rykket2.Paamindelse = 5;
    rykket2.Rykker1 = 10;
    rykket2.Rykker2 = 15; // collection days (21) after it passed: 15 + 21 < 40
    TFakturaRec inkasso = rykket2;
    // A collection step already taken ends the dunning: node 13 goes, while 5, 7 and 9 stay
    // because the amount is still open.
    inkasso.Inkasso = 30;
    TFakturaRec ordre = visBilag(0, 0, 500, 500);
    ordre.Udskrevet = 1;
    struct Case {
        const char* navn;
        TFakturaRec rec;
        TRykkerDage dage;
        std::vector<int> forventet;
    };
    // Nodes nest, so a document is expected under its parents too: an invoice due today is under
    // 5, 7 and 8. The purchase invoice passes the same codes 5, 7 and 9 as a sales invoice, so
    // these codes alone do not tell the two sides apart.
    const Case cases[] = {
        {"overdue yesterday, no reminder yet", forfaldenIgaar, dage, {5, 7, 9, 10}},
        {"due today", visBilag(0, 1, 1000, 1000, kIdag), dage, {5, 7, 8}},
        {"paid", visBilag(0, 1, 1000, 0, kIdag - 1), dage, {5, 6}},
        {"no dunning", uden, dage, {5, 7, 9, 14}},
        {"second letter sent, collection due", rykket2, TRykkerDage{}, {5, 7, 9, 13}},
        {"handed to collection", inkasso, TRykkerDage{}, {5, 7, 9}},
        {"order with pick list printed", ordre, TRykkerDage{}, {2, 3}},
        {"offer", visBilag(12, 0, 100, 100), TRykkerDage{}, {1}},
        {"unposted credit note", visBilag(1, 0, 100, 100), TRykkerDage{}, {15, 18}},
        {"posted credit note, open", visBilag(3, 4, 100, 100), TRykkerDage{}, {15, 17}},
        {"purchase invoice overdue", visBilag(2, 4, 100, 100, kIdag - 3), TRykkerDage{}, {5, 7, 9}},
    };
    for (const Case& c : cases) {
        // Collected here instead of with koder, which uses the default dunning days while each
        // case brings its own.
        std::vector<int> k;
        for (int kode = 1; kode <= 18; ++kode)
            if (BilagPasserer(c.rec, kode, kIdag, c.dage)) k.push_back(kode);
        EXPECT_EQ(k, c.forventet) << c.navn;
        EXPECT_TRUE(BilagPasserer(c.rec, 0, kIdag, c.dage)) << c.navn;
    }
    EXPECT_EQ(koder(visBilag(7, 1, 1, 1)), std::vector<int>{}); // an unknown kind shows only at the top
}

// The top nodes subtract credit notes, a credit-note node adds them; amounts at the rate per 100.
TEST(DocumentViewTest, TotalsOfTheShownDocuments) {
    TFakturaRec faktura = visBilag(0, 1, 100000, 100000);
    TFakturaRec kredit = visBilag(1, 2, 25000, 0);
    TFakturaRec euro = visBilag(0, 3, 10000, 5000);
    euro.Kurs = 745.5;
    euro.Moms = 2000;
    TBilagsTotaler t;
    // Gross is 100000 - 25000 and net 80000 - 20000. The open amount stays 100000 because the
    // credit note has nothing left open.
    EXPECT_EQ(FiltrerBilag({faktura, kredit}, 0, kIdag, {}, t).size(), 2u);
    EXPECT_EQ(t.Brutto, 75000);
    EXPECT_EQ(t.Netto, 80000 - 20000);
    EXPECT_EQ(t.Saldo, 100000);
    // The same totals variable is used again and holds 25000 afterwards, so each call starts its
    // sums afresh.
    EXPECT_EQ(FiltrerBilag({faktura, kredit}, 15, kIdag, {}, t).size(), 1u);
    EXPECT_EQ(t.Brutto, 25000);
    FiltrerBilag({euro}, 0, kIdag, {}, t);
    // 10000 at 745.5 per 100 is 74550. The net converts 10000 - 2000 and the balance 5000 at the
    // same rate.
    EXPECT_EQ(t.Brutto, 74550);
    EXPECT_EQ(t.Netto, 59640);
    EXPECT_EQ(t.Saldo, 37275);
    // Column 3 is the converted gross, 74550 hundredths, and not the rate. The two look alike here
    // only because the gross is exactly 100,00.
    EXPECT_EQ(BilagKolonneTekst(euro, 3, {}), "745,50");
}

TEST(DocumentViewTest, RowTexts) {
    BilagTekster tekster;
    // The key is the document's id, and the value is a comma text quoted as a whole. Column 1
    // takes only its first field, the name.
    tekster.SalgsbilagTekster.append("5=\"Ordrekunden,Gaden 2\"");
    TFakturaRec ordre = visBilag(0, 0, 100, 100);
    // Above the signed 32-bit range, so the account number must stay unsigned all the way to the
    // text.
    ordre.Konto = 3000000000u;
    TFakturaRec kreditnota = visBilag(1, 0, 100, 100);
    TFakturaRec faktura = visBilag(0, 17, 100, 100, 46010);
    faktura.Paamindelse = 3;
    // 255 is the offset used for anything past 254 days, so the exact date is not known and column
    // 9 writes "(>date)".
    faktura.Rykker2 = 255;
    faktura.Flag = 1u << 7;
    tekster.SalgsbilagTekster.append("1017=Webkunde,,,,,,,,,,,,,,W-88,1");
    TFakturaRec koeb = visBilag(2, 9, 100, 100);
    // Column 10 counts from this date and not from the due date: 46000 - 1 + 2 = 46001.
    koeb.Dato = 46000;
    koeb.Inkasso = 2;
    koeb.KredFakNr = 4000000000u;

    // An order without an invoice number shows its id in columns 0 and 11, whereas an unposted
    // credit note leaves both blank.
    EXPECT_EQ(BilagKolonneTekst(ordre, 0, tekster), "5");
    EXPECT_EQ(BilagKolonneTekst(ordre, 11, tekster), "5");
    EXPECT_EQ(BilagKolonneTekst(ordre, 1, tekster), "Ordrekunden");
    // Blank although the header has a due date: the column is not filled for an order.
    EXPECT_EQ(BilagKolonneTekst(ordre, 5, tekster), "");
    EXPECT_EQ(BilagKolonneTekst(ordre, 12, tekster), "3000000000");
    EXPECT_EQ(BilagKolonneTekst(kreditnota, 0, tekster), "");
    EXPECT_EQ(BilagKolonneTekst(kreditnota, 11, tekster), "");
    EXPECT_EQ(BilagKolonneTekst(faktura, 0, tekster), "17");
    EXPECT_EQ(BilagKolonneTekst(faktura, 5, tekster), DateToStr(46010));
    EXPECT_EQ(BilagKolonneTekst(faktura, 7, tekster), DateToStr(46013));
    EXPECT_EQ(BilagKolonneTekst(faktura, 8, tekster), "");
    EXPECT_EQ(BilagKolonneTekst(faktura, 9, tekster), "(>" + DateToStr(46010 + 255) + ")");
    EXPECT_EQ(BilagKolonneTekst(faktura, 13, tekster), "W-88");
    EXPECT_EQ(BilagKolonneTekst(faktura, 14, tekster), "Ja");
    EXPECT_EQ(BilagKolonneTekst(ordre, 13, tekster), "");
    // A purchase document's payment-file day counts from the day before its date.
    EXPECT_EQ(BilagKolonneTekst(koeb, 10, tekster), DateToStr(46001));
    EXPECT_EQ(BilagKolonneTekst(koeb, 6, tekster), "4000000000");
}

TEST(DocumentViewTest, Pictures) {
    struct Case {
        const char* navn;
        TFakturaRec rec;
        int ikon, status;
    };
    TFakturaRec plukket = visBilag(0, 0, 1, 1);
    plukket.Udskrevet = 1;
    TFakturaRec foelge = visBilag(0, 0, 1, 1);
    // Once the delivery note is printed its status 10 takes the place of the pick list's 11; the
    // order's own icon stays 57.
    foelge.Udskrevet = 3;
    // The first picture follows kind and number, the second the open amount and the due date. A
    // paid invoice and one due today therefore share icon 48 but differ in status, 1 against 2.
    const Case cases[] = {
        {"paid invoice", visBilag(0, 1, 100, 0), 48, 1},
        {"open credit note", visBilag(1, 1, 100, 100), 49, 4},
        {"overdue", visBilag(2, 1, 100, 100, kIdag - 1), 50, 3},
        {"due today", visBilag(0, 1, 100, 100, kIdag), 48, 2},
        {"unposted credit note", visBilag(3, 0, 100, 100), 51, 5},
        {"order, pick list printed", plukket, 57, 11},
        {"order, delivery note printed", foelge, 57, 10},
        {"purchase order", visBilag(2, 0, 1, 1), 63, -1},
        {"offer", visBilag(12, 0, 1, 1), 65, -1},
        {"unknown kind", visBilag(9, 0, 1, 1), -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BilagIkon(c.rec), c.ikon) << c.navn;
        EXPECT_EQ(BilagStatusIkon(c.rec, kIdag), c.status) << c.navn;
    }
}

TEST(DocumentViewTest, TreeTitlesAndNewKinds) {
    EXPECT_EQ(BilagsTitel(3), "Bilag - Debitorbilag/Ordrer/Plukseddel");
    EXPECT_EQ(BilagsTitel(24), "Bilag - Kreditorbilag/Fakturaer/Ikke-betalte/Ikke-forfaldne");
    EXPECT_EQ(BilagsTitel(30), "Bilag - Søgeresultat");
    // The pairs take both ends of each range of nodes, such as 15 and 18 for credit notes. The top
    // and the search result fall back to kind 0.
    const std::pair<int, int> arter[] = {{0, 0},  {1, 12}, {2, 0},  {14, 0}, {15, 1}, {18, 1},
                                         {19, 2}, {25, 2}, {26, 3}, {29, 3}, {30, 0}};
    for (const auto& [knude, art] : arter)
        EXPECT_EQ(NytBilagsArt(knude), art) << knude;
}

// Which columns a node shows and what columns 10 and 12 are called.
TEST(DocumentViewTest, ColumnsFollowTheNode) {
    // Column 6 returns the default it is handed and the others 80 plus their number, so an
    // expected 100 is a default from BilagsKolonner and 85 is the width given for column 5.
    const auto bredde = [](int k, int standard) { return k == 6 ? standard : 80 + k; };
    struct Case {
        int knude;
        bool webshop;
        std::array<int, 15> bredder;
        const char* kol10;
        const char* kol12;
    };
    // Node 2 is tried with and without the webshop, which changes columns 13 and 14 only. Nodes 1
    // and 21 keep those two at 0 even with the webshop on.
    const Case cases[] = {
        {0, true, {-1, -1, -1, -1, -1, 85, 0, 87, 88, 89, 90, 91, -1, 93, 94}, "Inkasso", "Debitorkontonr."},
        {1, true, {-1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0}, "Inkasso", "Debitorkontonr."},
        {2, false, {-1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0}, "Inkasso", "Debitorkontonr."},
        {2, true, {-1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, -1, 93, 94}, "Inkasso", "Debitorkontonr."},
        {21,
         true,
         {-1, -1, -1, -1, -1, 85, 100, 0, 0, 0, 90, 91, -1, 0, 0},
         "Elektronisk betaling",
         "Kreditorkontonr."},
        {26, false, {-1, -1, -1, -1, -1, 0, 100, 0, 0, 0, 0, 0, -1, 0, 0}, "Inkasso", "Kreditorkontonr."},
        {30, true, {-1, -1, -1, -1, -1, 85, -1, 87, 88, 89, 90, 91, -1, 93, 94}, "Inkasso", "Kontonr."},
    };
    for (const Case& c : cases) {
        const TBilagsKolonner k = BilagsKolonner(c.knude, c.webshop, bredde);
        EXPECT_EQ(k.Bredde, c.bredder) << c.knude;
        EXPECT_EQ(k.Overskrifter[10], c.kol10) << c.knude;
        EXPECT_EQ(k.Overskrifter[12], c.kol12) << c.knude;
    }
}

// The same column again turns the direction; another column sorts in the direction in force.
TEST(DocumentViewTest, SortingByColumn) {
    Globals& g = globals();
    // The sort choice outlives a test, and choosing the column already in force would turn the
    // direction, so a known start is needed.
    g.BilagSortKolonne = 0;
    g.BilagSortFaldende = false;
    TFakturaListe l = {visBilag(0, 3, 300, 0), visBilag(0, 1, 100, 0), visBilag(0, 2, 500, 0)};
    // Holds the list by reference, so each call reads the order left by the latest sort.
    const auto numre = [&] {
        std::vector<int> n;
        for (const auto& r : l)
            n.push_back(r.Fakturanr);
        return n;
    };
    // Column 3 sorts by amount: 100, 300, 500 are numbers 1, 3, 2. Choosing it again gives 2, 3,
    // 1, and column 0 then keeps the falling direction.
    VaelgBilagSortering(3);
    SorterBilag(l, {});
    EXPECT_EQ(numre(), (std::vector<int>{1, 3, 2}));
    VaelgBilagSortering(3);
    SorterBilag(l, {});
    EXPECT_EQ(numre(), (std::vector<int>{2, 3, 1}));
    VaelgBilagSortering(0);
    SorterBilag(l, {});
    EXPECT_EQ(numre(), (std::vector<int>{3, 2, 1}));
    // Put back so that later tests in the same process do not inherit the falling order.
    g.BilagSortKolonne = 0;
    g.BilagSortFaldende = false;
}

TEST(DocumentViewTest, TypeAheadByNumber) {
    const TFakturaListe l = {visBilag(0, 120, 1, 1), visBilag(0, 0, 1, 1), visBilag(0, 45, 1, 1),
                             visBilag(0, 1203, 1, 1)};
    // A number matches by its first digits, searched from the given row. The last argument lets
    // the search go on from the top: "45" from row 3 finds row 2 with it and nothing without it.
    EXPECT_EQ(FindBilagVedNummer(l, "12", 0, true), 0);
    EXPECT_EQ(FindBilagVedNummer(l, "12", 1, false), 3);
    EXPECT_EQ(FindBilagVedNummer(l, "120", 3, true), 3);
    EXPECT_EQ(FindBilagVedNummer(l, "45", 3, true), 2);
    EXPECT_EQ(FindBilagVedNummer(l, "45", 3, false), -1);
    EXPECT_EQ(FindBilagVedNummer(l, "0", 0, false), 1); // an unposted document is found by "0"
    EXPECT_EQ(FindBilagVedNummer(l, "9", 0, true), -1);
}

// The search finds shown documents by their chosen texts, then by their chosen line fields, each
// once, texts first; documents not shown are not found.
TEST(DocumentViewTest, SearchInTextsAndLines) {
    const TFakturaListe vist = {visBilag(0, 1, 1, 1), visBilag(0, 2, 1, 1), visBilag(0, 3, 1, 1)}; // ids 1001-1003
    // The order matters: 1003 stands before 1001, and hits come in the order of these lists, not
    // of the shown documents. Id 1009 is not shown and must not turn up.
    const QStringList tekster = {"1003=\"Anders And\",Andeby", "1001=Mickey,\"Anders vej 3\"", "1009=Anders"};
    // Each line is itself a comma text quoted inside the outer one, hence the doubled quotes. The
    // seven commas for 1001 put the word in field 7.
    const QStringList linjer = {"1002=\"V1,\"\"Skrue til Anders\"\"\",\"V2,Bolt\"", "1003=\"V1,anders\"",
                                "1001=\",,,,,,,ANDERS\""};
    const auto numre = [](const TFakturaListe& l) {
        std::vector<int> n;
        for (const auto& r : l)
            n.push_back(r.Fakturanr);
        return n;
    };
    struct Case {
        const char* navn;
        // Bit n chooses field n, so 2 means field 1 and -1 every field. With 2 and 2 the address
        // finds document 1, then the line texts find 2 and 3.
        qint64 tekstMaske, linjeMaske;
        std::vector<int> forventet;
    };
    const Case cases[] = {
        {"every field", -1, -1, {3, 1, 2}},
        {"names only", 1, 0, {3}},
        {"address and line texts", 2, 2, {1, 2, 3}},
        {"line field 7 only", 0, 1 << 7, {1}},
        {"nothing chosen", 0, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numre(SoegIBilag("anders", vist, tekster, linjer, c.tekstMaske, c.linjeMaske)), c.forventet)
            << c.navn;
}
