/*
 * Checks how VAT codes are read from the lines of moms.dat, edited, and written back. The table
 * under test keeps two views of the same data: the rows as the file has them, and the codes built
 * from them, where a sales and a purchase side with one name make one entry. Most tests start from
 * the same six rows parsed in memory. An edit takes a fixed path: it is taken out of the table or
 * built new, checked, and only then stored, which rebuilds the rows. Changed codes can be asked
 * for until they are confirmed. The last tests cover the check of a single rate and its conversion
 * to whole units.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "common/fixture.h"
#include "foundation/dates.h"
#include "sets/set_files.h"
#include "sets/vat_codes.h"

using namespace kvist;

namespace {

// Day serials count from 30 December 1899, so 1 January 2030 gives 47484, the first day of the
// 12,5 rows below.
double serial(int y, int m, int d) {
    return EncodeDate(y, m, d);
}

// Passed to the reader, which asks it for the name of each row's account. 66300, the account of
// the EUV rows, is left out and so gets an empty name.
QString navnFor(qint64 konto) {
    return konto == 66100   ? QStringLiteral("Salgsmoms")
           : konto == 66200 ? QStringLiteral("Købsmoms")
                            : QString();
}

// Lines laid out field by field: code, rate as typed, first day as a day serial, VAT account,
// name, side, type; Windows-1252 ("\xF8" is ø).
const QByteArray kMomsFil = "U25,25,33604,66100,Moms,S,0\r\n"
                            "I25,25,33604,66200,Moms,K,0\r\n"
                            "U25,\"12,5\",47484,66100,Moms,S,0\r\n"
                            "I25,\"12,5\",47484,66200,Moms,K,0\r\n"
                            "EUV,25,33604,66300,\"EU-vareb\xF8 udland\",S,1\r\n"
                            "*EUV,25,33604,66300,\"EU-vareb\xF8 udland\",K,1\r\n";

Momskoder standardMomskoder() {
    Momskoder m;
    m.indlaesLinjer(NavnVaerdiListe::fraBytes(kMomsFil).linjer(), navnFor);
    return m;
}

// An edit that passes every check as long as its name and codes are free in the table; a test then
// spoils one thing in it. Its one rate starts on 1 January 2020, serial 43831.
MomsKodeRedigering nyKode(const char* navn, const char* salg, const char* koeb) {
    MomsKodeRedigering r;
    r.navn = QString::fromUtf8(navn);
    r.salgskode = QString::fromUtf8(salg);
    r.koebskode = QString::fromUtf8(koeb);
    r.salgskonto = "66100";
    r.koebskonto = "66200";
    r.satser = {MomsSats{"25", serial(2020, 1, 1), true}};
    return r;
}

} // namespace

TEST(MomsFilTest, RoundTripsBytesAndBuildsCodeList) {
    test::TempEnvironment env;
    env.writeFile("data/1/moms.dat", kMomsFil);
    Momskoder m;
    m.indlaesFil(env.dataFolder() + "1/", navnFor);
    ASSERT_EQ(m.linjer.size(), 6u);
    EXPECT_EQ(m.linjer[2].sats, QStringLiteral("12,5"));
    EXPECT_EQ(m.linjer[2].startdato, serial(2030, 1, 1));
    EXPECT_EQ(m.linjer[0].kontonavn, QStringLiteral("Salgsmoms"));
    EXPECT_EQ(m.linjer[4].navn, QStringLiteral("EU-varebø udland"));
    // Six rows give two entries: the four Moms rows fall together by name, S giving the sales code
    // and K the purchase code, and a further rate adds no entry.
    ASSERT_EQ(m.koder.size(), 2u);
    EXPECT_EQ(m.koder[0].navn, QStringLiteral("Moms"));
    EXPECT_EQ(m.koder[0].salgskode, QStringLiteral("U25"));
    EXPECT_EQ(m.koder[0].koebskode, QStringLiteral("I25"));
    EXPECT_EQ(m.koder[1].koebskode, QStringLiteral("*EUV"));
    m.gemFil(env.dataFolder() + "1");
    // Equal bytes mean that the quotes come back too: "12,5" needs them because the comma
    // separates fields, the EU name because it holds a blank.
    EXPECT_EQ(env.readFile("data/1/moms.dat"), kMomsFil);
}

TEST(MomsFilTest, SixFieldLineReadsTypeZeroAndIsWrittenWithSeven) {
    Momskoder m;
    m.indlaesLinjer({"U25,25,33604,66100,Moms,S", "I25,25,33604.5,x,Moms,K"}, navnFor);
    EXPECT_EQ(m.linjer[0].type, QStringLiteral("0"));
    EXPECT_EQ(m.linjer[1].kontonavn, QString()); // account is no number: no name
    // A missing seventh field is written as 0. The start day loses its fraction, 33604.5 becoming
    // 33604, while the account x is kept as it was typed.
    EXPECT_EQ(m.filLinjer(), (QStringList{"U25,25,33604,66100,Moms,S,0", "I25,25,33604,x,Moms,K,0"}));
}

TEST(MomsFilTest, MissingFileGivesNoCodesAndUndatedRowStaysUndated) {
    test::TempEnvironment env;
    // The table is filled first, so that the empty lists below show that loading from a folder
    // without moms.dat clears what was there.
    Momskoder m = standardMomskoder();
    m.indlaesFil(env.dataFolder(), navnFor);
    EXPECT_TRUE(m.koder.empty());
    EXPECT_TRUE(m.linjer.empty());
    m.indlaesLinjer({"U25,25,ikke-dato,66100,Moms,S,0"}, navnFor);
    EXPECT_FALSE(m.linjer[0].harStartdato);
    // A start day that cannot be read is written as an empty field, neither as 0 nor as the text
    // that was read.
    EXPECT_EQ(m.filLinjer(), QStringList{"U25,25,,66100,Moms,S,0"});
}

TEST(MomsFilTest, TwoSalesCodesWithOneNameFirstWins) {
    Momskoder m;
    m.indlaesLinjer(
        {"U25,25,33604,66100,Moms,S,0", "U26,26,33604,66100,Moms,S,0", "I25,25,33604,66200,Moms,K,0"},
        navnFor);
    ASSERT_EQ(m.koder.size(), 1u);
    EXPECT_EQ(m.koder[0].salgskode, QStringLiteral("U25"));
}

TEST(MomskodevalgTest, LeavesOutStarCodesAndNoVatGivesEmptyOnly) {
    const Momskoder m = standardMomskoder();
    // The empty first choice stands for no VAT. After it come the sales and purchase code of each
    // entry in table order; *EUV is skipped.
    EXPECT_EQ(m.UdfyldMomskoder(false), (QStringList{"", "U25", "I25", "EUV"}));
    EXPECT_EQ(m.UdfyldMomskoder(true), QStringList{""});
}

TEST(MomskodeDialogTest, ChecksInOrder) {
    const Momskoder m = standardMomskoder();
    struct Case {
        const char* beskrivelse;
        std::function<void(MomsKodeRedigering&)> aendring;
        // Position of the entry being edited, or -1 for a new one. An entry may keep its own name
        // and codes, but not take those of another.
        int redigeret;
        // The expected message; empty means that the edit is accepted.
        const char* besked;
    } cases[] = {
        {"no name", [](auto& r) { r.navn.clear(); }, -1, "Du skal angive et navn."},
        {"name taken, other case", [](auto& r) { r.navn = "MOMS"; }, -1, "Det angivne navn er i brug."},
        {"editing keeps own name",
         [](auto& r) {
             // The same values with -1 would be refused, since entry 0 already uses them.
             r.navn = "Moms";
             r.salgskode = "U25";
             r.koebskode = "I25";
         },
         0, ""},
        {"no rate", [](auto& r) { r.satser.clear(); }, -1, "Der skal angives mindst een momssats."},
        {"no purchase code", [](auto& r) { r.koebskode.clear(); }, -1,
         "Der skal angives en kode for både salgsmoms og købsmoms."},
        {"same codes", [](auto& r) { r.koebskode = "u30"; }, -1,
         "Salgs- og købskoden må ikke være den samme."},
        {"sales code used by another code", [](auto& r) { r.salgskode = "u25"; }, -1,
         "Den angivne salgsmoms er i brug."},
        {"purchase code used", [](auto& r) { r.koebskode = "I25"; }, -1, "Den angivne købsmoms er i brug."},
        {"code of another entry while editing",
         [](auto& r) {
             // EUV belongs to entry 1, so editing entry 0 does not free it.
             r.navn = "Moms";
             r.salgskode = "EUV";
         },
         0, "Den angivne salgsmoms er i brug."},
        {"name of blanks", [](auto& r) { r.navn = "   "; }, -1, "Du skal angive et navn."},
        // A code the file cannot hold as typed is refused, naming what is wrong.
        {"sales code of blanks", [](auto& r) { r.salgskode = "   "; }, -1,
         "Koden for salgsmoms består kun af mellemrum. Angiv en kode med bogstaver eller tal."},
        {"purchase code with the file's separator", [](auto& r) { r.koebskode = "I,30"; }, -1,
         "Koden for købsmoms indeholder tegnet \",\" (komma), der adskiller felterne i filen moms.dat, og kan ikke "
         "gemmes. Angiv koden uden dette tegn."},
        {"sales code with a quote", [](auto& r) { r.salgskode = "U\"30"; }, -1,
         "Koden for salgsmoms indeholder tegnet '\"' (anførselstegn), der omgiver felterne i filen moms.dat, og kan "
         "ikke gemmes. Angiv koden uden dette tegn."},
        {"sales code with a tab", [](auto& r) { r.salgskode = "U\t30"; }, -1,
         "Koden for salgsmoms indeholder et styretegn, der ikke kan stå i filen moms.dat, og kan ikke gemmes. "
         "Angiv koden uden dette tegn."},
        {"purchase code outside the code page", [](auto& r) { r.koebskode = QStringLiteral("I30\u0141"); }, -1,
         "Koden for købsmoms indeholder tegnet \"\u0141\", som filen moms.dat ikke kan rumme, og kan ikke gemmes. "
         "Angiv koden uden dette tegn."},
        {"no account", [](auto& r) { r.koebskonto.clear(); }, -1,
         "Der skal angives en konto for både salgsmoms og købsmoms."},
        {"all good", [](auto&) {}, -1, ""},
    };
    for (const auto& c : cases) {
        // Built anew for each case, since both the change and the check may alter it. Ny, U30 and
        // I30 are unused in the standard table, so a message comes from the case's own change.
        // Names and codes are compared without regard to case: "u30" equals U30, and "u25"
        // collides with U25.
        MomsKodeRedigering r = nyKode("Ny", "U30", "I30");
        c.aendring(r);
        EXPECT_EQ(m.tjekRedigering(r, c.redigeret), QString::fromUtf8(c.besked)) << c.beskrivelse;
    }
}

TEST(MomskodeDialogTest, AbroadTypeTakesStarPurchaseCodeOfferedNowhere) {
    Momskoder m = standardMomskoder();
    MomsKodeRedigering r = nyKode("Ydelser udland", "I25Y", "typed over");
    r.type = 1;
    // For type 1 the check itself replaces the typed purchase code with "*" and the sales code, so
    // it has to run before the edit is stored.
    ASSERT_EQ(m.tjekRedigering(r, -1), QString());
    EXPECT_EQ(r.koebskode, QStringLiteral("*I25Y"));
    const int i = m.gemRedigering(r, -1);
    EXPECT_EQ(m.koder[std::size_t(i)].koebskode, QStringLiteral("*I25Y"));
    EXPECT_FALSE(m.UdfyldMomskoder(false).contains("*I25Y"));
    EXPECT_TRUE(m.UdfyldMomskoder(false).contains("I25Y"));
    EXPECT_EQ(m.filLinjer().last(), QStringLiteral("*I25Y,25,43831,66200,\"Ydelser udland\",K,1"));
}

TEST(MomskodeDialogTest, EditShowsCodeAndRebuildsRowsUnderNewName) {
    Momskoder m = standardMomskoder();
    MomsKodeRedigering r = m.tilRedigering(0);
    EXPECT_EQ(r.navn, QStringLiteral("Moms"));
    EXPECT_EQ(r.type, 0);
    // Four rows but two rates: the sales and purchase rows of one entry share their rates.
    ASSERT_EQ(r.satser.size(), 2u);
    EXPECT_EQ(r.satser[1].sats, QStringLiteral("12,5"));
    EXPECT_EQ(r.salgskonto, QStringLiteral("66100"));
    EXPECT_EQ(r.koebskontonavn, QStringLiteral("Købsmoms"));

    r.navn = "Almindelig moms";
    ASSERT_EQ(m.tjekRedigering(r, 0), QString());
    m.gemRedigering(r, 0);
    EXPECT_EQ(m.koder[0].navn, QStringLiteral("Almindelig moms"));
    // The rows are rebuilt at the end: sales rows for each rate, then purchase rows.
    const QStringList linjer = m.filLinjer();
    ASSERT_EQ(linjer.size(), 6);
    // The first two lines are the EU rows, which moved up when the old Moms rows were taken out.
    EXPECT_EQ(linjer.mid(2), (QStringList{"U25,25,33604,66100,\"Almindelig moms\",S,0",
                                          "U25,\"12,5\",47484,66100,\"Almindelig moms\",S,0",
                                          "I25,25,33604,66200,\"Almindelig moms\",K,0",
                                          "I25,\"12,5\",47484,66200,\"Almindelig moms\",K,0"}));
    // A rename alone asks nothing when the properties are confirmed.
    EXPECT_TRUE(m.TjekAendretMomskoder().empty());
}

TEST(MomskodeDialogTest, ChangedCodesAreReportedFromTheLoadedCode) {
    Momskoder m = standardMomskoder();
    MomsKodeRedigering r = m.tilRedigering(0);
    r.salgskode = "U26";
    ASSERT_EQ(m.tjekRedigering(r, 0), QString());
    m.gemRedigering(r, 0);
    // A second edit before confirming still replaces the code the chart carries (U25).
    r = m.tilRedigering(0);
    r.salgskode = "U27";
    ASSERT_EQ(m.tjekRedigering(r, 0), QString());
    m.gemRedigering(r, 0);
    const auto aendret = m.TjekAendretMomskoder();
    // Only the sales code was changed, so the purchase code I25 gives no report. U25 to U26 to U27
    // is reported as one change, from U25 to U27.
    ASSERT_EQ(aendret.size(), 1u);
    EXPECT_EQ(aendret[0].ord, QStringLiteral("salgsafgiften"));
    EXPECT_EQ(aendret[0].navn, QStringLiteral("Moms"));
    EXPECT_EQ(aendret[0].gammel, QStringLiteral("U25"));
    EXPECT_EQ(aendret[0].ny, QStringLiteral("U27"));
    // Confirming makes the present codes the ones that later changes are measured from.
    m.bekraeftet();
    EXPECT_TRUE(m.TjekAendretMomskoder().empty());
}

TEST(MomskodeDialogTest, RemovingCodeRemembersBothCodes) {
    Momskoder m = standardMomskoder();
    m.fjern(0);
    EXPECT_EQ(m.slettede, (QStringList{"U25", "I25"}));
    ASSERT_EQ(m.koder.size(), 1u);
    EXPECT_EQ(m.linjer.size(), 2u);
    // An account counts as a VAT account only while a row uses it: 66100 stood in the removed Moms
    // rows alone, 66300 still stands in the EU rows.
    EXPECT_FALSE(m.erMomskonto(66100));
    EXPECT_TRUE(m.erMomskonto(66300));
}

// The check takes the rate as typed, its start day, the start day of the rate before (null for the
// first rate) and the first day of the set. A refusal comes back as a message with a title, a
// matter for the user to decide as a question.
TEST(MomssatsdialogTest, DateAndRateChecks) {
    const double start = serial(2024, 1, 1);
    const double forrige = serial(2025, 1, 1);
    // A rate that is no number.
    SatsTjek t = TjekSats("abc", start, nullptr, start);
    EXPECT_EQ(t.besked, QStringLiteral("Momssats skal angives som et (komma-)tal."));
    EXPECT_EQ(t.titel, QStringLiteral("Fejl"));
    // Same day as the rate before is refused, one day later is accepted.
    t = TjekSats("25", forrige, &forrige, start);
    EXPECT_EQ(t.besked,
              QStringLiteral("Startdatoen på denne momssats, skal ligge efter d. 01-01-2025, som er "
                             "startdatoen på den forrige momssats."));
    EXPECT_EQ(t.titel, QStringLiteral("Ugyldig startdato"));
    t = TjekSats("12,5", forrige + 1, &forrige, start);
    EXPECT_TRUE(t.besked.isEmpty());
    EXPECT_TRUE(t.spoergsmaal.isEmpty()); // a later rate is never asked about the set's start
    // The first rate dated after the set's start asks.
    t = TjekSats("25", serial(2024, 3, 1), nullptr, start);
    EXPECT_EQ(t.spoergsmaal,
              QStringLiteral("Regnskabet starter d. 01-01-2024, mens momssatsen først er sat til at "
                             "træde i kraft d. 01-03-2024. Skal Kvistborg rette startdatoen, så der "
                             "beregnes moms fra regnskabsperiodens start?"));
    // A first rate starting on the set's own first day leaves no days without VAT, so nothing is
    // asked.
    EXPECT_TRUE(TjekSats("25", start, nullptr, start).spoergsmaal.isEmpty());
}

// One unit is a ten-thousandth of a percent, so 12,5 becomes 125000. The text uses a decimal
// comma.
TEST(MomssatsdialogTest, RateUnits) {
    EXPECT_EQ(MomssatsEnheder("25"), 250000);
    EXPECT_EQ(MomssatsEnheder("12,5"), 125000);
    EXPECT_EQ(MomssatsEnheder("0"), 0);
    // 7,00006 is 70000.6 units; cutting off the fraction would give 70000.
    EXPECT_EQ(MomssatsEnheder("7,00006"), 70001); // rounded to the nearest unit
}
