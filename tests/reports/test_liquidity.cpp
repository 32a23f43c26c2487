// The liquidity forecast: ISO week numbers, the eight weeks from today, which open documents fall in
// them and with what sign and currency, and the grid's total and accumulated rows.
#include <QDate>
#include <gtest/gtest.h>

#include "foundation/dates.h"
#include "reports/liquidity.h"

using namespace kvist;

namespace {

// Serial day numbers are doubles whose fraction is the time of day, so the tests add 0.5 for noon
// to what this returns.
double dag(int aar, int md, int d) {
    return QDateToSerial(QDate(aar, md, d));
}

// Saldo is in hundredths, so 50000 shows in the grid as 500,00. Kurs is the price of 100 units of
// the currency, which makes the default of 100 a rate of one to one.
TFakturaRec bilag(quint8 type, qint32 nr, double forfald, qint64 saldo, const QString& valuta = QStringLiteral("DKK"),
                  double kurs = 100) {
    TFakturaRec f;
    f.Type = type;
    f.Fakturanr = nr;
    f.Forfald = forfald;
    f.Saldo = saldo;
    f.Valuta = valuta;
    f.Kurs = kurs;
    return f;
}

// Pulls out the week numbers alone, so one comparison checks both their order and their count.
std::vector<int> uger(const std::vector<TUgespand>& u) {
    std::vector<int> v;
    for (const TUgespand& s : u)
        v.push_back(s.uge);
    return v;
}

// An ISO week belongs to the year of its Thursday: Monday 31 December 2012 is already week 1,
// while Friday 1 January 2016 is still week 53.
TEST(UgeNummerTest, IsoWeeksAndLeapYears) {
    struct Tilfaelde {
        QDate dato;
        int uge;
    } tilfaelde[] = {
        {{2012, 12, 31}, 1}, {{2016, 1, 1}, 53}, {{2016, 2, 29}, 9}, {{2016, 3, 1}, 9},
        {{2025, 12, 28}, 52}, {{2025, 12, 29}, 1}, {{2021, 1, 3}, 53}, {{2021, 1, 4}, 1},
    };
    // The added 0.75 puts each date at 18:00, since a time of day must not move it to another
    // week.
    for (const Tilfaelde& t : tilfaelde)
        EXPECT_EQ(UgeNummer(QDateToSerial(t.dato) + 0.75), t.uge) << t.dato.toString(Qt::ISODate).toStdString();
    // 1600 and 2000 are leap years because 400 divides them; 1900 and 2100 below are divisible by
    // 100 only.
    for (int aar : {1600, 2000, 2016, 2024})
        EXPECT_TRUE(ErSkudaar(aar)) << aar;
    for (int aar : {1900, 2100, 2023, 2025})
        EXPECT_FALSE(ErSkudaar(aar)) << aar;
}

TEST(FordelFakturaerPaaUgerTest, OnAThursdayTheWeeksStartWithThisOneAndDocumentsLandInTheirWeek) {
    const double torsdag = dag(2025, 12, 11) + 0.5; // week 50, noon
    const TFakturaListe liste{
        bilag(0, 1, dag(2025, 12, 9), 10000),   // last Tuesday: this week
        bilag(0, 2, dag(2025, 12, 7), 20000),   // the Sunday before: week 49, not counted
        bilag(0, 3, dag(2026, 1, 2), 40000),    // week 1 of the new year: the fourth week
        bilag(1, 4, dag(2025, 12, 12), 1000),   // a credit note counts out
        bilag(0, 0, dag(2025, 12, 10), 80000),  // not posted
        bilag(12, 5, dag(2025, 12, 10), 80000), // an offer
        bilag(0, 6, dag(2025, 12, 10), 0),      // paid
        bilag(0, 7, dag(2026, 12, 10), 80000),  // week 50 a year later: too far away
        bilag(0, 8, dag(2025, 12, 16), 555, QStringLiteral("EUR"), 745.50), // 5,55 EUR: 41,38 DKK
    };
    std::vector<TUgespand> u;
    FordelFakturaerPaaUger(u, liste, torsdag, QStringLiteral("DKK"));
    // The numbers go from 52 to 1 at the turn of the year, so a week's position in the vector
    // can't be computed by subtracting week numbers.
    EXPECT_EQ(uger(u), (std::vector<int>{50, 51, 52, 1, 2, 3, 4, 5}));
    // Document 7 also falls in a week 50, that of 2026. Matching by week number alone would add
    // its 80000 here.
    EXPECT_EQ(u[0].beloeb, 10000 - 1000);
    // 555 x 745.50 / 100 = 4137.525, rounded to 4138.
    EXPECT_EQ(u[1].beloeb, 4138);
    EXPECT_EQ(u[2].beloeb, 0);
    EXPECT_EQ(u[3].beloeb, 40000);
    // A second list adds to the same weeks.
    FordelFakturaerPaaUger(u, {bilag(0, 9, dag(2025, 12, 11), 1)}, torsdag, QStringLiteral("DKK"));
    // A vector that already holds the weeks keeps its eight entries; the second call appends none.
    EXPECT_EQ(uger(u).size(), 8u);
    EXPECT_EQ(u[0].beloeb, 9001);
}

// One hundredth at 745.55 is 7.4555 and becomes 7; minus one at 750 is -7.5 and becomes -8. A
// document already in DKK ignores its rate, and a foreign one with rate 0 counts as nothing.
TEST(FordelFakturaerPaaUgerTest, ForeignCurrencyIsConvertedByTheRateHalvesAwayFromZero) {
    struct Tilfaelde {
        qint64 saldo;
        const char* valuta;
        double kurs;
        qint64 beloeb;
    } tilfaelde[] = {
        {10000, "EUR", 745.50, 74550}, {1, "EUR", 745.55, 7},   {-1, "EUR", 750, -8},
        {10000, "DKK", 745.50, 10000}, {10000, "", 0, 10000},   {10000, "SEK", 0, 0},
    };
    const double nu = dag(2025, 3, 5);
    for (const Tilfaelde& t : tilfaelde) {
        // Each case needs a fresh vector, because the call adds to amounts already there.
        std::vector<TUgespand> u;
        FordelFakturaerPaaUger(u, {bilag(0, 1, nu, t.saldo, QString::fromLatin1(t.valuta), t.kurs)}, nu,
                               QStringLiteral("DKK"));
        EXPECT_EQ(u[0].beloeb, t.beloeb) << t.saldo << " " << t.valuta << " " << t.kurs;
    }
}

// Column 0 holds the row's label and columns 1 to 8 the weeks. Sales and purchases are spread
// separately, and the purchase row has its signs turned.
TEST(LikviditetsprognoseTest, TheGridHasTheDocumentRowsTheAccountsTotalAndAccumulation) {
    const double nu = dag(2025, 12, 24) + 0.4; // a Wednesday of week 52
    const TFakturaListe salg{bilag(0, 1, dag(2025, 12, 23), 50000), bilag(1, 2, dag(2026, 1, 2), 10000)};
    const TFakturaListe koeb{bilag(2, 3, dag(2025, 12, 30), 10000), bilag(3, 4, dag(2026, 1, 7), 2500)};
    const QList<QStringList> g =
        Likviditetsprognose(salg, koeb, {{QStringLiteral("Bank"), 100000}, {QStringLiteral("Kasse"), -2000}}, nu,
                            QStringLiteral("DKK"));
    ASSERT_EQ(g.size(), 7);
    EXPECT_EQ(g[0], (QStringList{"Uge", "52", "1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(g[1], (QStringList{"Salgsfaktura", "500,00", "-100,00", "0,00", "0,00", "0,00", "0,00", "0,00",
                                 "0,00"}));
    // A purchase invoice is money out, a purchase credit note money in.
    EXPECT_EQ(g[2], (QStringList{"Købsfaktura", "0,00", "-100,00", "25,00", "0,00", "0,00", "0,00", "0,00",
                                 "0,00"}));
    // An account's balance is repeated unchanged under every week.
    EXPECT_EQ(g[3], (QStringList{"Bank", "1.000,00", "1.000,00", "1.000,00", "1.000,00", "1.000,00", "1.000,00",
                                 "1.000,00", "1.000,00"}));
    EXPECT_EQ(g[4][0], QStringLiteral("Kasse"));
    // Week 52 is 500 + 1000 - 20 = 1480, and week 1 is -100 - 100 + 980 = 780.
    EXPECT_EQ(g[5], (QStringList{"Total", "1.480,00", "780,00", "1.005,00", "980,00", "980,00", "980,00", "980,00",
                                 "980,00"}));
    // The balances count once, in the first week.
    EXPECT_EQ(g[6], (QStringList{"Akkumuleret", "1.480,00", "1.280,00", "1.305,00", "1.305,00", "1.305,00",
                                 "1.305,00", "1.305,00", "1.305,00"}));
}

// With no documents or accounts the two document rows and both sums remain, filled with zeros, so
// row positions shift only with the number of accounts.
TEST(LikviditetsprognoseTest, WithoutAccountsTheGridHasFourRowsUnderTheTitles) {
    const QList<QStringList> g = Likviditetsprognose({}, {}, {}, dag(2025, 6, 2), QStringLiteral("DKK"));
    ASSERT_EQ(g.size(), 5);
    EXPECT_EQ(g[1][0], QStringLiteral("Salgsfaktura"));
    EXPECT_EQ(g[2][0], QStringLiteral("Købsfaktura"));
    EXPECT_EQ(g[3], (QStringList{"Total", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(g[4][0], QStringLiteral("Akkumuleret"));
    // Each grid row becomes one comma-separated line. Amounts are quoted because of their decimal
    // comma; labels and week numbers here stay bare.
    EXPECT_EQ(GitterEksportlinjer(g).first(), QStringLiteral("Uge,23,24,25,26,27,28,29,30"));
    EXPECT_EQ(GitterEksportlinjer(g)[3], QStringLiteral("Total,\"0,00\",\"0,00\",\"0,00\",\"0,00\",\"0,00\",\"0,00\","
                                                        "\"0,00\",\"0,00\""));
}

} // namespace
