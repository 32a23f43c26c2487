// Document lines: the computed fields of one line in exact øre, VAT by the document's date, the
// totals per line and per rate, filling a line from an item, the check of a document's lines with
// its messages and questions, weight and volume.
#include <gtest/gtest.h>

#include "common/record_fixtures.h"
#include "documents/document_lines.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "ledger/chart.h"
#include "ledger/lookups.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

// A small set: sales with 25 % (26 % from 2030), sales without VAT, purchases abroad, a code
// whose VAT account is missing, and the debtors' collective account.
struct LinjeSaet {
    // The members are declared before k because k points into them: the constructor stores the
    // addresses of the first three in the context.
    Kontoplan kontoplan;
    RegnskabsEgenskaber egenskaber;
    // Empty after construction. A test that assigns this list changes what the context sees, as
    // k.VareListe points here.
    QStringList varer;
    // Holds addresses of this struct's own members. A copied LinjeSaet would have a context that
    // still reads the original's chart, settings and items, so each test makes its own and passes
    // s.k on. A setting changed later in a test takes effect without building the context again.
    TBilagslinjeKontekst k;

    LinjeSaet() {
        // Adds one account with number, name, type and VAT code; the fields after these are the
        // same for each account and play no part in these tests.
        const auto konto = [&](const char* nr, const char* navn, const char* type, const char* moms) {
            kontoplan.tilfoejLinje({QString::fromUtf8(nr), QString::fromUtf8(navn), QString::fromUtf8(type),
                                    QString::fromUtf8(moms), "", "", "", "0,00", "", "0"});
        };
        konto("1000", "Salg", "Drift", "U25");
        konto("1100", "Salg uden moms", "Drift", "");
        konto("1200", "Køb i udlandet", "Drift", "EUY");
        // The rate row for X9 names account 9999, which is not added to the chart here. A line on
        // 1300 therefore gets the error about the VAT account, not the one about the line's own
        // account.
        konto("1300", "Salg med fejl", "Drift", "X9");
        konto("5600", "Debitorer", "Status", "");
        konto("6000", "Salgsmoms", "Status", "");
        konto("6010", "Købsmoms", "Status", "");
        // The two U25 rows differ in start date, rate and nothing else. A document of 2025 falls
        // under the first and gets 25 %, one of 2031 under the second and gets 26 %.
        egenskaber.Moms.linjer = {test::Momslinje("U25", "25", EncodeDate(2010, 1, 1), "6000"),
                                  test::Momslinje("U25", "26", EncodeDate(2030, 1, 1), "6000"),
                                  test::Momslinje("EUY", "25", EncodeDate(2010, 1, 1), "6010", "S", "1"),
                                  test::Momslinje("X9", "25", EncodeDate(2010, 1, 1), "9999")};
        // This entry is what makes 5600 a collective account. Lines on it are refused until a test
        // sets TilladPostPaaSamleK.
        egenskaber.DebitorKonti = {{QStringLiteral("Debitorer"), QStringLiteral("5600")}};
        k.Kontoplanen = &kontoplan;
        k.Egenskaber = &egenskaber;
        k.VareListe = &varer;
        k.Basisvaluta = QStringLiteral("DKK");
        // Rates are for 100 units of the currency: at 745,5 a cost of 10,00 EUR becomes 74,55 in
        // the base currency. Every other currency gets 100, which leaves an amount as it is.
        k.HentKurs = [](const QString& v) { return v == QStringLiteral("EUR") ? 745.5 : 100.0; };
        // Does no arithmetic, but writes amount and currency into the result, so that a test sees
        // from "10,00 i NOK" that the conversion was called and with what.
        k.OmregnFraBasis = [](const QString& beloeb, const QString& v) {
            return QStringLiteral("%1 i %2").arg(beloeb, v);
        };
        // Only 100001 has a name. The empty answer for other numbers is what BilagBeskrivelse
        // shows as "(?)".
        k.KortnavnForDebKredNr = [](qint64 nr) { return nr == 100001 ? QStringLiteral("Hansen ApS") : QString(); };
        // Case 7 is the only one that exists; the check of the lines is tried with 7 and with 8.
        k.SagFindes = [](qint64 sag) { return sag == 7; };
    }
};

// Lies before the rate change of 2030, so account 1000 gives 25 % wherever a test uses this date.
const double kDato = EncodeDate(2025, 6, 1);

// Fills only what a user types: text in field 1, account in 2, quantity in 3, price in 5 and
// discount in 6. BeregnBilagslinje then writes VAT in 7, net in 8, gross in 9 and the rate in 10,
// and rewrites price and discount in their written form.
QStringList linje(const QString& antal, const QString& pris, const QString& rabat, const QString& konto) {
    QStringList l(kLinjefelter);
    l[1] = QStringLiteral("Vare");
    l[2] = konto;
    l[3] = antal;
    l[5] = pris;
    l[6] = rabat;
    return l;
}

} // namespace

TEST(BilagslinjeTest, ComputedFieldsInExactOere) {
    LinjeSaet s;
    const struct {
        // A discount with a percent sign is a share of the amount, one without is an amount off
        // the whole line and not off each unit. For 2,5 x 10 = 25,00, "10%" leaves 22,50 and "5"
        // leaves 20,00.
        const char *antal, *pris, *rabat, *konto;
        double dato;
        // An empty sats and a sats of "0" are different results: "abc" is no account and gives no
        // rate at all, while 1100 has no VAT code and gives "0". The totals depend on this, as
        // they leave out lines without a rate.
        const char *prisUd, *rabatUd, *moms, *netto, *brutto, *sats;
    } tilfaelde[] = {
        // 562,5 øre of VAT rounds away from zero.
        {"2,5", "10", "10%", "1000", kDato, "10,00", "10%", "5,63", "22,50", "28,13", "25"},
        {"2,5", "10", "5", "1000", kDato, "10,00", "5,00", "5,00", "20,00", "25,00", "25"},
        {"1", "100", "", "1100", kDato, "100,00", "", "", "100,00", "100,00", "0"},
        {"1", "100", "", "abc", kDato, "100,00", "", "", "100,00", "100,00", ""},
        {"1", "100", "", "1200", kDato, "100,00", "", "", "100,00", "100,00", "0"},
        // A credit line: -2 x 10,01 = -20,02, VAT -5,005 rounds to -5,01.
        {"-2", "10,005", "", "1000", kDato, "10,01", "", "-5,01", "-20,02", "-25,03", "25"},
        // No quantity, or one that is no number, counts as one.
        {"", "4", "", "1000", kDato, "4,00", "", "1,00", "4,00", "5,00", "25"},
        {"mange", "4", "", "1000", kDato, "4,00", "", "1,00", "4,00", "5,00", "25"},
        // Far beyond a 32-bit number of øre.
        {"1", "30.000.000,00", "", "1000", kDato, "30.000.000,00", "", "7.500.000,00", "30.000.000,00",
         "37.500.000,00", "25"},
        {"3", "30.000.000,00", "1%", "1000", kDato, "30.000.000,00", "1%", "22.275.000,00", "89.100.000,00",
         "111.375.000,00", "25"},
        // The rate valid on the document's date.
        {"1", "100", "", "1000", EncodeDate(2031, 3, 1), "100,00", "", "26,00", "100,00", "126,00", "26"},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(std::string(t.antal) + " x " + t.pris + " " + t.rabat + " on " + t.konto);
        QStringList l = linje(QString::fromUtf8(t.antal), QString::fromUtf8(t.pris), QString::fromUtf8(t.rabat),
                              QString::fromUtf8(t.konto));
        // Changes the line in place, so the same list is both the input and the result checked
        // below.
        BeregnBilagslinje(l, t.dato, s.k);
        // The price is rounded to whole øre before it is multiplied. With 10,005 kept as typed,
        // the credit line would give -20,01 and not -20,02.
        EXPECT_EQ(l[5], QString::fromUtf8(t.prisUd));
        EXPECT_EQ(l[6], QString::fromUtf8(t.rabatUd));
        EXPECT_EQ(l[7], QString::fromUtf8(t.moms));
        EXPECT_EQ(l[8], QString::fromUtf8(t.netto));
        EXPECT_EQ(l[9], QString::fromUtf8(t.brutto));
        EXPECT_EQ(l[10], QString::fromUtf8(t.sats));
    }
}

TEST(BilagslinjeTest, ALineWithoutPriceOrAmountIsClearedAndItsAmountsAreReturned) {
    LinjeSaet s;
    QStringList l = linje("3", "", "", "1000");
    // Amounts left from an earlier computation. They must go when the price is removed, or the
    // line would still count in the document's totals with its old net.
    l[8] = QStringLiteral("9,00");
    l[9] = QStringLiteral("11,25");
    l[15] = QStringLiteral("5,00");
    const TLinjebeloeb b = BeregnBilagslinje(l, kDato, s.k);
    EXPECT_EQ(l[8], "");
    EXPECT_EQ(l[9], "");
    EXPECT_EQ(l[15], "");
    EXPECT_EQ(b.Netto, Oere(0));

    // The returned amounts are whole øre and include the amount before discount, which no field of
    // the line holds: 25,00 less 2,50 is 22,50, and 25 % of that is 5,625, rounded to 5,63.
    QStringList m = linje("2,5", "10", "10%", "1000");
    const TLinjebeloeb c = BeregnBilagslinje(m, kDato, s.k);
    EXPECT_EQ(c.Beloeb, Oere(2500));
    EXPECT_EQ(c.Rabat, Oere(250));
    EXPECT_EQ(c.Netto, Oere(2250));
    EXPECT_EQ(c.Moms, Oere(563));
    // The rate has four decimals, so 25 % is 250000.
    EXPECT_EQ(c.Momssats, 250000);
    // The comma-text form gives the same fields.
    EXPECT_EQ(BeregnBilagslinjeTekst(SkrivKommatekst(linje("2,5", "10", "10%", "1000")), kDato, s.k),
              SkrivKommatekst(m));
}

// A price no document can hold is refused with the limit named, never taken as 0,00.
TEST(BilagslinjeTest, APriceBeyondTheLimitIsRefusedWithTheLimitNamed) {
    LinjeSaet s;
    for (const char* pris : {"12345678901234567", "-12.345.678.901.234.567,5"}) {
        QStringList l = linje("1", pris, "", "1000");
        try {
            BeregnBilagslinje(l, kDato, s.k);
            // Reached only when no exception came, so a price that is quietly accepted fails the
            // test.
            ADD_FAILURE() << pris;
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), "Der kan ikke udstedes fakturaer på beløb større end ±92.233.720.368.547.758,07.");
        }
        // The refused line keeps the price as it was typed, so the exception has to come before
        // field 5 is rewritten.
        EXPECT_EQ(l[5], QString::fromUtf8(pris));
    }
    // A large price that is still accepted. The account is empty, so the line has no VAT and the
    // net equals the price.
    QStringList l = linje("1", "922.337.203.685,00", "", "");
    BeregnBilagslinje(l, kDato, s.k);
    EXPECT_EQ(l[8], "922.337.203.685,00");
}

TEST(BilagslinjeTest, TotalsPerLineAndPerRate) {
    // Builds a whole document from pairs of net and rate. Only fields 7, 8 and 10 are filled,
    // which is enough for the totals.
    const auto linjer = [](std::initializer_list<std::pair<const char*, const char*>> nettoOgSats) {
        QStringList ud;
        for (const auto& [netto, sats] : nettoOgSats) {
            QStringList l(kLinjefelter);
            l[8] = QString::fromUtf8(netto);
            l[10] = QString::fromUtf8(sats);
            // Each line's own VAT, as the line computation gives it.
            const qint64 n = StrToInt64Lenient(l[8]);
            // The rate is parsed with four decimals, so "25" becomes 250000, and divided by 1e6 it
            // is the factor 0.25. The result is rounded for this line alone, which is why a line
            // of 0,01 gets no VAT.
            const qint64 v = l[10].isEmpty() ? 0 : RoundHalfAway(n * (ParseAmount4(l[10]) / 1e6L));
            // VAT of zero is written as an empty field, just as the line computation leaves field
            // 7 empty at rate "0".
            l[7] = v ? FormatAmount(v) : QString();
            ud << SkrivKommatekst(l);
        }
        return SkrivKommatekst(ud);
    };
    const struct {
        QString linjer;
        bool linjevis;
        // In the case with four lines, the 10,00 without a rate is missing from the net too:
        // 100,00 + 50,00 + 0,03 = 150,03. The VAT is 25,00, as 12,5 % of 0,03 is less than half an
        // øre and rounds to nothing.
        qint64 netto, moms, brutto;
    } tilfaelde[] = {
        // Two lines of 0,01 at 25 %: per rate 0,005 rounds up to 0,01; per line each is 0.
        {linjer({{"0,01", "25"}, {"0,01", "25"}}), false, 2, 1, 3},
        {linjer({{"0,01", "25"}, {"0,01", "25"}}), true, 2, 0, 2},
        // Groups in the order rates first occur; a line without a rate counts in none.
        {linjer({{"100,00", "25"}, {"50,00", "0"}, {"10,00", ""}, {"0,03", "12,5"}}), false, 15003, 2500, 17503},
        {linjer({{"-20,02", "25"}}), false, -2002, -501, -2503},
        {linjer({{"30.000.000,00", "25"}, {"30.000.000,00", "25"}}), false, 6000000000, 1500000000, 7500000000},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.linjer.toStdString());
        const TBilagstotaler tot = BeregnBilagstotaler(t.linjer, t.linjevis);
        EXPECT_EQ(tot.Netto, Oere(t.netto));
        EXPECT_EQ(tot.Moms, Oere(t.moms));
        EXPECT_EQ(tot.Brutto, Oere(t.brutto));
    }
}

TEST(BilagslinjeTest, TextLinesAreTheLinesWithoutAccountOrAmounts) {
    // Makes a line of antal fields, all empty but the listed ones; each index must be below antal.
    // The last case asks for 9 fields, so its fields 11 and 12 do not exist.
    const auto med = [](std::initializer_list<std::pair<int, const char*>> felter, int antal = kLinjefelter) {
        QStringList l(antal);
        for (const auto& [i, v] : felter)
            l[i] = QString::fromUtf8(v);
        return l;
    };
    EXPECT_TRUE(ErTekstlinje(med({{1, "Bemærk"}})));
    EXPECT_TRUE(ErTekstlinje(med({{1, "Bemærk"}, {11, "V2"}, {12, "A1"}})));
    // A quantity with neither item number nor a marker in field 11 or 12 makes this an ordinary
    // line. The cases below have a quantity as well, but are text lines because they carry a
    // marker.
    EXPECT_FALSE(ErTekstlinje(med({{1, "Bemærk"}, {3, "1"}})));
    // An editor's text line or a component of a shown bill: only account and amounts count.
    EXPECT_TRUE(ErTekstlinje(med({{0, "A1"}, {1, "Del"}, {3, "2"}, {11, "V3"}})));
    EXPECT_TRUE(ErTekstlinje(med({{0, "A1"}, {3, "2"}, {12, "K"}})));
    // The same line as the one before with a net amount added in field 8, which alone turns the
    // answer round.
    EXPECT_FALSE(ErTekstlinje(med({{0, "A1"}, {3, "2"}, {8, "1,00"}, {12, "K"}})));
    // A short line has no marker fields to read.
    EXPECT_FALSE(ErTekstlinje(med({{0, "A1"}, {1, "x"}}, 9)));
}

TEST(BilagslinjeTest, AnItemFillsTheLineByCurrencyAndSide) {
    LinjeSaet s;
    s.varer = {test::Varepost({{0, "K1"}, {6, "7,00"}})};
    // The item gives the sales price and account from fields 3 and 4, the cost and purchase
    // account from 6 and 7. Field 14 holds one row for each currency, itself comma text: currency,
    // price, text, account, a field not checked here, and unit. The price 1,50 is quoted so that
    // its decimal comma does not split the row.
    const QStringList item =
        LeesKommatekst(test::Varepost({{0, "A1"},
                                       {1, "Æble"},
                                       {3, "10,00"},
                                       {4, "1000"},
                                       {6, "6,00"},
                                       {7, "2000"},
                                       {14, SkrivKommatekst({"EUR,\"1,50\",Apple,1100,x,pcs", "SEK,14"})}}));
    const struct {
        const char* valuta;
        // With overskriv the item's values replace what the line has; without it only empty fields
        // are filled, so a price of 9,00 stays while the empty cost field still gets 6,00. With
        // koeb the line takes cost and purchase account, and field 15 stays empty.
        bool overskriv, koeb;
        std::initializer_list<std::pair<int, const char*>> foer;
        // False tells the caller that the sales price was converted for want of a price row in the
        // line's currency. The line is filled all the same.
        bool resultat;
        std::initializer_list<std::pair<int, const char*>> efter;
    } tilfaelde[] = {
        {"DKK", true, false, {{2, "1100"}}, true, {{5, "10,00"}, {2, "1000"}, {15, "6,00"}}},
        {"DKK", false, false, {{2, "1100"}, {5, "9,00"}}, true, {{5, "9,00"}, {2, "1100"}, {15, "6,00"}}},
        {"DKK", false, true, {}, true, {{5, "6,00"}, {2, "2000"}, {15, ""}}},
        // A price row for the currency: its price, text, account and unit.
        {"EUR", true, false, {{4, "stk"}}, true, {{5, "1,50"}, {1, "Apple"}, {2, "1100"}, {4, "pcs"}}},
        {"EUR", false, false, {{4, "stk"}, {1, "Mit"}}, true, {{5, "1,50"}, {1, "Mit"}, {4, "stk"}}},
        // A row of fewer than six fields empties the unit.
        {"SEK", true, false, {{4, "stk"}}, true, {{5, "14"}, {4, ""}, {2, "1000"}}},
        // No row: the sales price converted, and the answer false.
        {"NOK", true, false, {}, false, {{5, "10,00 i NOK"}, {2, "1000"}}},
        // A purchase line keeps its own price in any currency.
        {"EUR", true, true, {}, true, {{5, "6,00"}, {2, "2000"}}},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(std::string(t.valuta) + (t.overskriv ? " overwrite" : " fill") + (t.koeb ? " purchase" : ""));
        QStringList l(kLinjefelter);
        for (const auto& [i, v] : t.foer)
            l[i] = QString::fromUtf8(v);
        EXPECT_EQ(SaetVareIBilagslinje(item, l, QString::fromUtf8(t.valuta), t.overskriv, t.koeb, s.k), t.resultat);
        // Only the fields listed in efter are compared; a change to another field of the line is
        // not noticed here.
        for (const auto& [i, v] : t.efter)
            EXPECT_EQ(l[i], QString::fromUtf8(v)) << "field " << i;
    }
}

TEST(BilagslinjeTest, CostOfAnItemInTheBaseCurrency) {
    LinjeSaet s;
    // The components for the bills of materials below. P costs 3 x 2,00 = 6,00 and E 2,5 x 7,455 =
    // 18,6375, together 24,64. The unit cost of E must not be rounded first: 7,46 would give
    // 24,65. X is not in this list and adds nothing.
    s.varer = {test::Varepost({{0, "P"}, {6, "2,00"}}), test::Varepost({{0, "E"}, {6, "1,00"}, {13, "EUR"}})};
    // Field 24 decides where the cost comes from: with 1 or 2 it is summed from the component rows
    // in field 25, with 3 the rows are passed over and the item's own cost in field 6 is used.
    const struct {
        QString vare;
        const char* kost;
    } tilfaelde[] = {
        {test::Varepost({{6, "12,34"}}), "12,34"},
        {test::Varepost({{6, "12,34"}, {13, "DKK"}}), "12,34"},
        {test::Varepost({{6, "10,00"}, {13, "EUR"}}), "74,55"},
        // A bill of materials: 3 P + 2,5 E (in EUR at 745,50) + an unknown row; a bad quantity is 1.
        {test::Varepost({{24, "1"}, {25, SkrivKommatekst({"P,3", "E,\"2,5\"", "X,4"})}}), "24,64"},
        {test::Varepost({{24, "2"}, {25, SkrivKommatekst({"P,x"})}}), "2,00"},
        {test::Varepost({{24, "3"}, {6, "5,00"}, {25, SkrivKommatekst({"P,3"})}}), "5,00"},
    };
    for (const auto& t : tilfaelde)
        EXPECT_EQ(KostprisForVare(LeesKommatekst(t.vare), s.k), QString::fromUtf8(t.kost)) << t.vare.toStdString();
}

namespace {

// An invoice to the debtor the context knows as Hansen ApS. Its gross is fixed at 125,00 whatever
// lines a test puts with it, so the heading of a question shows 125,00 even where the lines sum to
// something else.
TFakturaRec salg(double dato = kDato) {
    TFakturaRec r;
    r.Type = 0;
    r.Dato = dato;
    r.Konto = 100001;
    r.Valuta = QStringLiteral("DKK");
    r.Brutto = 12500;
    return r;
}

// Takes the line by value, so the caller's stays as typed. The fields are computed before the
// check because TjekBilagslinjer compares the VAT in the line with what it works out itself.
QString beregnet(LinjeSaet& s, QStringList l, double dato = kDato) {
    BeregnBilagslinje(l, dato, s.k);
    return SkrivKommatekst(l);
}

} // namespace

TEST(TjekBilagslinjerTest, ErrorsNameTheLineAndStopTheDocument) {
    LinjeSaet s;
    // The lines here have no item number. With the item warnings on, each would raise a question,
    // and this test is about errors only.
    s.k.AdvarVarer = false;
    const QString god = beregnet(s, linje("1", "100", "", "1000"));
    // Changed after the computation, so the line states 24,00 where the check arrives at 25,00.
    // Computing it again would remove the error.
    QStringList forkertMoms = LeesKommatekst(god);
    forkertMoms[7] = QStringLiteral("24,00");
    QStringList medSag = LeesKommatekst(god);
    medSag[13] = QStringLiteral("8");
    QStringList medKendtSag = LeesKommatekst(god);
    medKendtSag[13] = QStringLiteral("7");
    const struct {
        QString linje;
        const char* fejl;
    } tilfaelde[] = {
        {god, ""},
        {SkrivKommatekst(medKendtSag), ""},
        {beregnet(s, linje("1", "100", "", "4711")),
         "\r\nLinje 2: Der er ikke angivet en gyldig konto til kontering af varen Vare."},
        {beregnet(s, linje("1", "100", "", "5600")),
         "\r\nLinje 2: Der er ikke angivet en gyldig konto til kontering af varen Vare."},
        {beregnet(s, linje("1", "100", "", "1300")),
         "\r\nLinje 2: Der er ikke angivet en gyldig momskonto for konto 1300's momskode \"X9\"."},
        {SkrivKommatekst(forkertMoms),
         "\r\nLinje 2: Momsbeløbet stemmer ikke overens med momskoden på den angivne konto 1000. (Momskode: U25, "
         "beregnet momsbeløb: 25,00, angivet momsbeløb: 24,00)."},
        {SkrivKommatekst(medSag), "\r\nLinje 2: Sag \"8\" findes ikke."},
        {beregnet(s, linje("mange", "100", "", "1000")), "\r\nLinje 2: Der er ikke angivet gyldigt antal."},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.fejl);
        ScriptetSvarer svarer;
        // Filled beforehand to show that the check leaves fejl alone when the document passes; a
        // caller cannot count on it being emptied.
        QString fejl = QStringLiteral("uændret");
        // A text line first: skipped, but counted in the numbering.
        const QString linjer = SkrivKommatekst({SkrivKommatekst({"", "Overskrift"}), t.linje});
        const bool ok = TjekBilagslinjer(linjer, salg(), fejl, s.k, svarer);
        EXPECT_EQ(ok, QString::fromUtf8(t.fejl).isEmpty());
        EXPECT_EQ(fejl, ok ? QStringLiteral("uændret") : QString::fromUtf8(t.fejl));
    }
    // With posting on collective accounts allowed, the debtors' account takes items too.
    s.egenskaber.TilladPostPaaSamleK = true;
    ScriptetSvarer svarer;
    QString fejl;
    EXPECT_TRUE(TjekBilagslinjer(SkrivKommatekst({beregnet(s, linje("1", "100", "", "5600"))}), salg(), fejl, s.k,
                                 svarer))
        << fejl.toStdString();
}

TEST(TjekBilagslinjerTest, VatIsCheckedAtTheRateOfTheDocumentsDate) {
    LinjeSaet s;
    s.k.AdvarVarer = false;
    // Dated after the rate change: 26 % is right, 25 % is not, whatever the day of the check.
    const double efter = EncodeDate(2031, 3, 1);
    // The first date is the one the line is computed at, while the document is dated 2031 both
    // times. Computed at kDato the line holds 25,00 of VAT and the check expects 26,00.
    for (const auto& [beregningsdato, ok] : {std::pair{efter, true}, std::pair{kDato, false}}) {
        ScriptetSvarer svarer;
        QString fejl;
        const QString l = SkrivKommatekst({beregnet(s, linje("1", "100", "", "1000"), beregningsdato)});
        EXPECT_EQ(TjekBilagslinjer(l, salg(efter), fejl, s.k, svarer), ok);
        if (!ok) {
            EXPECT_TRUE(fejl.contains(QString::fromUtf8("beregnet momsbeløb: 26,00, angivet momsbeløb: 25,00")));
        }
    }
}

TEST(TjekBilagslinjerTest, WarningsAndAZeroTotalAreAskedNegativeTotalsRefused) {
    LinjeSaet s;
    s.varer = {
        test::Varepost({{0, "A1"}, {1, "Æble"}, {15, "1"}}),
        test::Varepost({{0, "B"}, {1, "Boks"}, {24, "1"}, {31, "110"}, {25, SkrivKommatekst({"A1,2"})}})};
    QStringList medVare = linje("3", "10", "", "1000");
    medVare[0] = QStringLiteral("A1");
    medVare[4] = QStringLiteral("stk");
    QStringList bom = linje("1", "10", "", "1000");
    bom[0] = QStringLiteral("B");
    bom[11] = QStringLiteral("V1");
    // The first line has an account and nothing else. That is enough to avoid an error, so its
    // missing quantity, item number, price and amount are warnings that can be answered.
    const QString linjer = SkrivKommatekst({beregnet(s, linje("", "", "", "1000")),
                                            beregnet(s, medVare), beregnet(s, bom)});
    // All warnings are gathered into one question. The 125,00 in its heading is the document
    // record's gross, not the sum of these lines.
    const QString advarsel = QString::fromUtf8(
        "Faktura til Hansen ApS, DKK 125,00.\r\n\r\nKvistborg fandt mulige fejl i varelisten:\r\n"
        "\r\nLinje 1: Der er ikke angivet gyldigt antal."
        "\r\nLinje 1: Der er ikke angivet varenummer."
        "\r\nLinje 1: Der er ikke angivet pris."
        "\r\nLinje 1: Beløb er 0,00."
        "\r\nVaren A1 Vare: Der skal leveres 3 stk, men beholdningen er 1."
        "\r\nLinje 3: Der er ikke angivet varetekst."
        "\r\nVaren A1 Æble: Der skal leveres 2, men beholdningen er 1."
        "\r\n\r\nØnsker du at fortsætte?");
    // Both answers leave fejl empty. A caller tells a declined question from an error by that:
    // false with no text means the user said no.
    for (const bool ja : {true, false}) {
        ScriptetSvarer svarer;
        svarer.svarXL(ja);
        QString fejl;
        QStringList l = LeesKommatekst(linjer);
        l[2] = SaetFelt(l[2], 1, QString()); // no text on the bill's line
        EXPECT_EQ(TjekBilagslinjer(SkrivKommatekst(l), salg(), fejl, s.k, svarer), ja);
        EXPECT_EQ(fejl, "");
        // Stops the test here when nothing was asked, as front() on an empty list is undefined.
        ASSERT_EQ(svarer.spurgt().size(), 1u);
        EXPECT_EQ(svarer.spurgt().front().tekst, advarsel);
        EXPECT_EQ(svarer.spurgt().front().flag & MB_DEFMASK, unsigned(MB_DEFBUTTON2)) << "Enter answers \"Nej\"";
    }

    // Without the settings' item warnings, and stock control off, a line without number or
    // quantity only warns about its price and amount.
    s.k.AdvarVarer = false;
    s.k.Lagerstyring = false;
    {
        ScriptetSvarer svarer;
        // Answers are used in the order of the questions: yes to the warnings, then no to the
        // total of zero. A no to the first would end the check before the second is asked.
        svarer.svarXL(true);
        svarer.svar(IDNO);
        QString fejl;
        QStringList l = linje("", "", "", "1000");
        EXPECT_FALSE(TjekBilagslinjer(SkrivKommatekst({beregnet(s, l)}), salg(), fejl, s.k, svarer));
        ASSERT_EQ(svarer.spurgt().size(), 2u);
        EXPECT_TRUE(svarer.spurgt().front().tekst.contains(QString::fromUtf8(
            "varelisten:\r\n\r\nLinje 1: Der er ikke angivet pris.\r\nLinje 1: Beløb er 0,00.\r\n")));
        // The sum is 0: asked, and No stops.
        EXPECT_EQ(svarer.spurgt().back().tekst,
                  QString::fromUtf8(
                      "Faktura til Hansen ApS, DKK 125,00.\r\n\r\nFakturabeløbet er 0,00.\r\n\r\nØnsker "
                      "du at fortsætte?"));
        EXPECT_EQ(fejl, "");
    }

    // A credit line is allowed while the sum stays positive; a negative sum is an error.
    const QString plus = beregnet(s, linje("2", "100", "", "1000"));
    // A negative line passes as long as others outweigh it: 200,00 less 150,00 is still above
    // zero, before VAT as well as after.
    const QString minus = beregnet(s, linje("-1", "150", "", "1000"));
    const QString minusTo = beregnet(s, linje("-1", "60", "", "1000"));
    {
        // No answer is scripted, because a negative sum is no question for the user: the check
        // refuses it through fejl.
        ScriptetSvarer svarer;
        QString fejl;
        EXPECT_TRUE(TjekBilagslinjer(SkrivKommatekst({plus, minus}), salg(), fejl, s.k, svarer));
        EXPECT_FALSE(TjekBilagslinjer(SkrivKommatekst({plus, minus, minusTo}), salg(), fejl, s.k, svarer));
        EXPECT_EQ(fejl, QString::fromUtf8("Bruttobeløbet er beregnet til -10,00. Negative beløb kan ikke bogføres."));
        // Covers both calls above, the accepted document and the refused one.
        EXPECT_TRUE(svarer.spurgt().empty());
    }
}

TEST(BilagBeskrivelseTest, WordNameCurrencyAndGross) {
    LinjeSaet s;
    TFakturaRec r = salg();
    // In øre, written with thousands separators and two decimals: 123456789 becomes 1.234.567,89.
    r.Brutto = 123456789;
    EXPECT_EQ(BilagBeskrivelse(r, s.k), "Faktura til Hansen ApS, DKK 1.234.567,89");
    // The type chooses the word: 0 gives "Faktura" and 12 gives "Tilbud".
    r.Type = 12;
    r.Konto = 5;
    // Only the currency code in the text changes; the amount is already in the document's currency
    // and is not converted.
    r.Valuta = QStringLiteral("EUR");
    EXPECT_EQ(BilagBeskrivelse(r, s.k), "Tilbud til (?), EUR 1.234.567,89");
}

TEST(BilagslinjeTest, WeightAndVolumeLeaveOutNegativeLines) {
    // Quantity is field 3, volume for one unit field 17 and weight for one unit field 18.
    const auto l = [](const char* antal, const char* rumfang, const char* vaegt) {
        QStringList f(kLinjefelter);
        f[3] = QString::fromUtf8(antal);
        f[17] = QString::fromUtf8(rumfang);
        f[18] = QString::fromUtf8(vaegt);
        return SkrivKommatekst(f);
    };
    // Line by line: 2 units give weight 2,5 and volume 1; the empty quantity counts as one, and "2
    // kg" is read as 2; the line of -3 is left out; "x" also counts as one and adds 0,5 of weight
    // and no volume. That is 5 in weight and 2 in volume.
    const TVaegtOgRumfang v = BeregnVaegtOgRumfang(
        SkrivKommatekst({l("2", "0,5", "1,25"), l("", "1", "2 kg"), l("-3", "1", "1"), l("x", "", "0,5")}));
    EXPECT_DOUBLE_EQ(v.Vaegt, 2.5 + 2 + 0.5);
    EXPECT_DOUBLE_EQ(v.Rumfang, 1.0 + 1);
}
