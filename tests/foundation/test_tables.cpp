/*
 * Guards the program's constant word tables, the paper sizes, two exception messages, the shared
 * globals and a few record types. One table of cases drives the size and sample checks for the
 * word lists, each reached through its own function. Further tests check what ties tables
 * together: positions that must match between two lists, and words that must read the same in
 * several places. The globals test changes the shared object and puts the saved copy back, so that
 * other tests in the same process find it as it was.
 */
#include <gtest/gtest.h>

#include "foundation/tables.h"
#include "foundation/texts.h"

#include <functional>

using namespace kvist;

namespace {

struct TableCase {
    const char* navn;
    // Holds the function and not the list, so the table is fetched while the test runs and can be
    // asked for twice. The function must return a reference to a lasting list; a returned
    // temporary would be gone before the loop reads it.
    std::function<const QStringList&()> tabel;
    int stoerrelse;
    // A sample index must be below stoerrelse, since the entry is read with at().
    std::vector<std::pair<int, const char16_t*>> stikproever; // index, expected entry
};

// Entries are found by position, so the empty texts in KortKolonneNavne count as well: they hold
// their places and keep later columns on their numbers. A word put in or taken out moves the
// entries after it, which the size and the later samples then show.
const TableCase kTables[] = {
    {"KontoTypeNavne", KontoTypeNavne, 4, {{0, u"Drift"}, {1, u"Status"}, {2, u"Sum"}, {3, u"Tekst"}}},
    {"StdFormularNavne",
     StdFormularNavne,
     15,
     {{0, u"std_fak"},
      {4, u"std_ordrebekraeftelse"},
      {5, u"std_paamin"},
      {10, u"std_foelgeseddel"},
      {13, u"std_plukseddel"},
      {14, u"std_etiket"}}},
    {"FormularTypeNavne",
     FormularTypeNavne,
     14,
     {{0, u"Faktura"},
      {1, u"Faktura m. FI-kort"},
      {4, u"Ordrebekræftelse"},
      {5, u"Påmindelse"},
      {6, u"Rykker 1"},
      {7, u"Rykker 2"},
      {10, u"Følgeseddel"},
      {12, u"Regnskab (forside)"},
      {13, u"Plukseddel"}}},
    {"PapirNavne", PapirNavne, 10, {{0, u"A3"}, {1, u"A4"}, {7, u"C5"}, {9, u"C65"}}},
    {"GrafikNavne", GrafikNavne, 3, {{0, u"Grafik"}, {1, u"Grafik 2"}, {2, u"Grafik 3"}}},
    {"GrafikNoegler", GrafikNoegler, 3, {{0, u"Grafik"}, {1, u"Grafik2"}, {2, u"Grafik3"}}},
    {"GrafikProcentNoegler",
     GrafikProcentNoegler,
     3,
     {{0, u"ImgProcent"}, {1, u"ImgProcent2"}, {2, u"ImgProcent3"}}},
    {"OpgaveStatusNavne",
     OpgaveStatusNavne,
     5,
     {{0, u"Ubehandlet"}, {1, u"Under udførelse"}, {2, u"Udsat"}, {3, u"Venter på andre"}, {4, u"Udført"}}},
    {"MaanedsNavne", MaanedsNavne, 12, {{0, u"Januar"}, {2, u"Marts"}, {4, u"Maj"}, {11, u"December"}}},
    {"BilagsTekster",
     BilagsTekster,
     54,
     {{0, u"Faktura"},
      {2, u"Købsfaktura"},
      {9, u"1. rykker"},
      {10, u"2. rykker"},
      {13, u"Kreditors bilagsnr."},
      {23, u"I alt"},
      {31, u"Giro/konto 2"},
      {36, u"Fortsættes side..."},
      {37, u"...fortsat fra side"},
      {40, u"Forfalder denne måned"},
      {41, u"Årsregnskab"},
      {42, u"side"},
      {43, u"Faktura brugerfelt 1"},
      {48, u"Faktura brugerfelt 6"},
      {49, u"EAN-nr."},
      {50, u"Vedhæftet PDF"},
      {52, u"Vægt"},
      {53, u"Plukseddel"}}},
    {"KortKolonneNavne",
     KortKolonneNavne,
     26,
     {{0, u"Nr."},
      {6, u"Kontaktperson"},
      {7, u""},
      {8, u"E-mail"},
      {12, u"Tlf."},
      {14, u""},
      {17, u"Leveringsadresse"},
      {18, u""},
      {19, u"Debitorkontonr."},
      {24, u"Køb"},
      {25, u""}}},
    {"VareKolonneNavne",
     VareKolonneNavne,
     24,
     {{0, u"Nr."},
      {5, u"Inkl. moms"},
      {10, u"Leverandør"},
      {18, u"Sidste købsdato"},
      {21, u"Solgt, beløb"},
      {23, u"Stregkode"}}},
    {"PosteringKolonneNavne",
     PosteringKolonneNavne,
     10,
     {{0, u"Dato"}, {3, u"Bruttobeløb"}, {7, u"Saldo"}, {8, u"Nr."}, {9, u"Sag"}}},
    {"KladdeKolonneNavne",
     KladdeKolonneNavne,
     10,
     {{0, u"Dato"},
      {3, u"Konto"},
      {4, u"Moms"},
      {5, u"Debet"},
      {6, u"Kredit"},
      {7, u"Afstemningskonto"},
      {8, u"Faktura"},
      {9, u"Sag"}}},
    {"BudgetKolonneNavne", BudgetKolonneNavne, 3, {{0, u"Kontonr."}, {1, u"Kontonavn"}, {2, u"Total"}}},
    {"FakturaLinjeKolonneNavne",
     FakturaLinjeKolonneNavne,
     11,
     {{0, u"Varenr."}, {3, u"Antal"}, {6, u"Rabat"}, {8, u"Beløb"}, {10, u"Placering"}}},
    {"KontoudtogKolonneNavne", KontoudtogKolonneNavne, 6, {{0, u"Dato"}, {3, u"Debet"}, {5, u"Saldo"}}},
    {"EUListeKolonneNavne",
     EUListeKolonneNavne,
     5,
     {{0, u"Landekode"}, {1, u"Moms-nr."}, {3, u"Samlet ydelsesalg"}, {4, u"Trekantshandel"}}},
    {"ResultatKolonneNavne",
     ResultatKolonneNavne,
     11,
     {{0, u"Kontonr."}, {4, u"%"}, {5, u"Sidste år"}, {6, u"Debet"}, {9, u"Sidste år"}, {10, u"Sidste år"}}},
    {"ResultatBudgetKolonneNavne",
     ResultatBudgetKolonneNavne,
     17,
     {{0, u"Kontonr."},
      {5, u"Budget MD"},
      {6, u"%"},
      {7, u"Sidste år"},
      {11, u"Budget ÅTD"},
      {14, u"Sidste år"},
      {15, u"Budget ÅR"},
      {16, u"%"}}},
    {"KontoSaldoKolonneNavne", KontoSaldoKolonneNavne, 4, {{1, u"Kontonavn"}, {3, u"Kredit"}}},
    {"LagerKolonneNavne", LagerKolonneNavne, 5, {{0, u"Varenr."}, {3, u"Købspris"}, {4, u"I alt"}}},
};

} // namespace

TEST(ConstantTablesTest, SizesAndEntries) {
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.navn);
        const QStringList& t = c.tabel();
        // ASSERT and not EXPECT, because a list that is too short would make at() below read past
        // its end. It leaves the whole test, so the tables after the failing one are not checked
        // in that run.
        ASSERT_EQ(t.size(), c.stoerrelse);
        for (const auto& [i, forventet] : c.stikproever)
            EXPECT_EQ(t.at(i), QString::fromUtf16(forventet)) << "index " << i;
        // The same list every time: callers may keep a reference.
        EXPECT_EQ(&c.tabel(), &t);
    }
}

TEST(ConstantTablesTest, MonthNamesInOrder) {
    // Joining the list compares all twelve names, their spelling and their order in one go, where
    // the samples above cover only four months.
    EXPECT_EQ(MaanedsNavne().join(QLatin1Char(',')),
              QStringLiteral("Januar,Februar,Marts,April,Maj,Juni,Juli,August,September,Oktober,"
                             "November,December"));
}

TEST(ConstantTablesTest, LayoutKindsFollowStandardLayoutNames) {
    // The standard layout of a kind is found by position: kind i has the layout StdFormularNavne[i].
    const struct {
        const char16_t* art;
        const char* fil;
    } cases[] = {{u"Faktura", "std_fak"},
                 {u"Faktura m. FI-kort", "std_fakgir"},
                 {u"Indbetalingskort", "std_giro"},
                 {u"Kuvert", "std_kuv"},
                 {u"Rykker 2", "std_ryk2"},
                 {u"Kontoudtog", "std_kontoudtog"},
                 {u"Regnskab (forside)", "std_regnskab"},
                 {u"Plukseddel", "std_plukseddel"}};
    for (const auto& c : cases) {
        // indexOf matches whole entries, so "Faktura" does not stop at "Faktura m. FI-kort". It
        // gives -1 for a name that is not there, and the ASSERT below keeps that from reaching
        // at().
        const int i = int(FormularTypeNavne().indexOf(QString::fromUtf16(c.art)));
        ASSERT_GE(i, 0);
        // The layout list has 15 entries against 14 kinds, so each kind's index has a layout; the
        // last one, std_etiket, has no kind beside it.
        EXPECT_EQ(StdFormularNavne().at(i), QLatin1String(c.fil));
    }
}

TEST(ConstantTablesTest, PaperTablesAreParallel) {
    const struct {
        const char* navn;
        int kode;
        int bredde;
        int hoejde;
    } cases[] = {{"A3", 8, 297, 420},  {"A4", 9, 210, 297},  {"A5", 11, 148, 210}, {"B4", 12, 250, 354},
                 {"B5", 13, 182, 257}, {"C3", 29, 324, 458}, {"C4", 30, 229, 324}, {"C5", 28, 162, 229},
                 {"C6", 31, 114, 162}, {"C65", 32, 114, 229}};
    // The name, code and size of a paper are tied together by index alone. The loop also reads
    // cases up to AntalPapirStoerrelser, so a new paper size needs a row here in the same
    // position.
    ASSERT_EQ(PapirNavne().size(), AntalPapirStoerrelser);
    for (int i = 0; i < AntalPapirStoerrelser; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PapirNavne().at(i), QLatin1String(cases[i].navn));
        // The codes do not rise with the index, C4 being 30 and the following C5 28, so a code has
        // to be looked up and cannot be worked out from the position.
        EXPECT_EQ(PapirKoder[i], cases[i].kode);
        // Width comes before height, and the sizes are upright: A4 is 210 by 297.
        EXPECT_EQ(PapirStoerrelser[i].bredde, cases[i].bredde);
        EXPECT_EQ(PapirStoerrelser[i].hoejde, cases[i].hoejde);
    }
}

TEST(ConstantTablesTest, CaptionsAreTheProgramTexts) {
    // Table words and messages share one text, so they cannot drift apart.
    const struct {
        const char* navn;
        // Both texts are fetched when the array is built and compared by content, so the check
        // shows equal wording and not that the two share one object.
        QString tabelTekst;
        QString tekst;
    } cases[] = {
        {"konto type", KontoTypeNavne().at(2), txt::Sum()},
        {"formulartype", FormularTypeNavne().at(0), txt::Faktura()},
        {"bilagstekst", BilagsTekster().at(0), txt::Faktura()},
        {"bilagstekst moms", BilagsTekster().at(22), txt::Moms()},
        {"kladde faktura", KladdeKolonneNavne().at(8), txt::Faktura()},
        {"kladde moms", KladdeKolonneNavne().at(4), txt::Moms()},
        {"kort navn", KortKolonneNavne().at(1), txt::Navn()},
        {"lager i alt", LagerKolonneNavne().at(4), txt::IAlt()},
        {"bilag i alt", BilagsTekster().at(23), txt::IAlt()},
        {"grafik", GrafikNavne().at(1), txt::Grafik2()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.tabelTekst, c.tekst) << c.navn;
    // Every word that stands in two tables is the same text in both.
    EXPECT_EQ(PosteringKolonneNavne().at(0), KontoudtogKolonneNavne().at(0));
    // The samples above fix entry 3 of LagerKolonneNavne as "Købspris" but leave out entry 7 of
    // VareKolonneNavne, which this line ties to it.
    EXPECT_EQ(VareKolonneNavne().at(7), LagerKolonneNavne().at(3));
    EXPECT_EQ(ResultatKolonneNavne().at(0), BudgetKolonneNavne().at(0));
}

TEST(FaultExceptionsTest, DanishMessages) {
    try {
        // The function only builds the exception and the caller throws it. A throw uses the
        // declared return type, so that must be EMomsPaaDebKred or a type derived from it for the
        // handler to catch it; anything else would leave the test body and be reported as a
        // failure.
        throw momsPaaDebKredFejl(QStringLiteral("25,00"));
    } catch (const EMomsPaaDebKred& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Debitor/kreditor-posten indeholder moms, 25,00. Rapporter "
                                              "venligst omstændighederne til programmøren"));
    }
    try {
        throw nodeNilFejl(QStringLiteral("Kunder %s"));
    } catch (const ENodeNil& e) {
        // A "%s" inside the node's name is not filled in again.
        EXPECT_EQ(e.message(), QStringLiteral("Noden Kunder %s kunne ikke findes. Rapporter venligst "
                                              "omstændighederne til programmøren"));
    }
}

// The state of a set is no longer here: each set object keeps its own (tests/lifecycle).
TEST(GlobalsTest, StartClearedAndSharedByEveryone) {
    // A new object shows the starting values whatever earlier tests did to the shared one. The
    // left margin is the value here that does not start empty or at zero.
    const Globals fresh;
    EXPECT_TRUE(fresh.DataMappe.isEmpty());
    EXPECT_EQ(fresh.UdskriftVenstreMargen, 10);
    EXPECT_EQ(fresh.ListeSortKolonne, 0);

    Globals& g = globals();
    // This is a full copy and not a reference, so it keeps the old values while g is changed and
    // can be assigned back at the end.
    const Globals saved = g;
    g.DataMappe = QStringLiteral("/tmp/data/");
    g.ListeSortKolonne = 7;
    // The same address each time means that a change made through one reference is seen by every
    // other caller.
    EXPECT_EQ(&globals(), &g);
    EXPECT_EQ(globals().DataMappe, QStringLiteral("/tmp/data/"));
    EXPECT_EQ(globals().ListeSortKolonne, 7);
    g = saved;
}

TEST(SharedRecordTypesTest, Shapes) {
    // konti(2) makes two rows, and each row has six amounts from the start: konti[1] has size 6
    // without being filled.
    TKontoArray konti(2);
    konti[0] = {1010, -1, 0, 125000, 0, 500};
    EXPECT_EQ(konti[0][5], 500);
    EXPECT_EQ(konti[1].size(), 6u);
    TGrpMedl g;
    // 3112999999 is above 2147483647, so a signed 32-bit element could not hold it.
    g.Medlemmer.push_back(3112999999u); // the highest debtor number fits
    EXPECT_EQ(g.Medlemmer[0], 3112999999u);
    EXPECT_EQ(sizeof(TBUFileVersion), 1u);
    // The enumerators count from 0, so the stored value is one below the number in the name:
    // buFileVer5 is 4.
    EXPECT_EQ(int(buFileVer5), 4);
}
