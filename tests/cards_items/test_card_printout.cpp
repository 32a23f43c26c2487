// The card list printout: the columns with a width, cut names, address lines in one cell, the
// selected cards only, the balances right-aligned, and the header around them.
#include <gtest/gtest.h>

#include "cards_items/card_printout.h"
#include "common/record_fixtures.h"
#include "foundation/comma_text.h"

using namespace kvist;

namespace {

const QChar kKortTestStreg(0x2014);

std::vector<int> kortBredder(const QString& liste) {
    std::vector<int> b;
    const QStringList v = LeesKommatekst(liste);
    for (int i = 1; i < v.size(); ++i)
        b.push_back(v.at(i).toInt());
    b.resize(KartotekslisteKolonner, 0);
    return b;
}

TKartotekslisteKilde kortKilde() {
    TKartotekslisteKilde k;
    k.VisteKort = {
        test::Kortpost({{0, "1"}, {1, "Anders And"}, {2, "Paradisæblevej 13"}, {3, "1234"}, {4, "Andeby"},
                        {8, "anders@and.dk"}, {12, "12345678"}, {23, "1.234,56"}}),
        test::Kortpost({{0, "2"}, {1, "Bygmester Bob og Søn Entreprise"}, {4, "Byen"}}),
        test::Kortpost({{0, "3"}, {1, "Carla"}, {2, "\"Første sal\",\"Gade 2\""}, {4, "By"}}),
    };
    k.Listetitel = QStringLiteral("Kunder");
    k.Brugerfelter = {QStringLiteral("&CVR-nr."), QStringLiteral("EAN"), QString(), QStringLiteral("In&tern")};
    k.Titellinje = [](int w) { return QStringLiteral("Firma").leftJustified(w); };
    return k;
}

} // namespace

TEST(KartotekslisteTest, DefaultWidthsGiveSevenColumnsOf105Characters) {
    TKartotekslisteKilde k = kortKilde();
    k.Bredder = kortBredder("10,0,18,24,4,11,0,0,0,20,0,0,0,8,8,0,0,0,0,0,0,0,0,0,0,0,0");
    QStringList linjer, hoved;
    OpbygKartoteksliste(linjer, hoved, k);
    ASSERT_EQ(hoved.size(), 8);
    EXPECT_EQ(hoved.at(0), QString(105, kKortTestStreg));
    EXPECT_EQ(hoved.at(1).size(), 105);
    EXPECT_EQ(hoved.at(2).trimmed(), "KARTOTEK");
    EXPECT_EQ(hoved.at(4).trimmed(), "Alle 3 i gruppen Kunder");
    // Each caption centred in its width (cut with a dot) and followed by the two blanks.
    EXPECT_EQ(hoved.at(6), QString::fromUtf8("       Navn                 Adresse           Pos.      By              "
                                             "E-mail           Tlf.    Mobiltl.  "));
    ASSERT_EQ(linjer.size(), 4);
    // The name cut to 17 characters and a dot; the address lines each followed by a blank.
    EXPECT_EQ(linjer.at(0), QString::fromUtf8("Anders And          Paradisæblevej 13         1234  Andeby       "
                                              "anders@and.dk         12345678          "));
    EXPECT_EQ(linjer.at(0).size(), 105);
    EXPECT_TRUE(linjer.at(1).startsWith(QString::fromUtf8("Bygmester Bob og .  ")));
    EXPECT_TRUE(linjer.at(2).startsWith(QString::fromUtf8("Carla               Første sal Gade 2 ")));
    EXPECT_EQ(linjer.at(3), QString(105, kKortTestStreg));
}

// Only the selected cards; a balance column right-aligned; user-field captions without "&".
TEST(KartotekslisteTest, SelectedCardsBalancesAndUserFields) {
    TKartotekslisteKilde k = kortKilde();
    k.Valgte = {0, 2};
    // Nr. 3, user field 1 6, Debitorsaldo 12, user field 4 6.
    k.Bredder = kortBredder("0,3,0,0,0,0,0,0,6,0,0,0,0,0,0,0,0,0,0,0,0,0,12,0,0,0,6");
    QStringList linjer, hoved;
    OpbygKartoteksliste(linjer, hoved, k);
    EXPECT_EQ(hoved.at(4).trimmed(), "2 markerede i gruppen Kunder");
    EXPECT_EQ(hoved.at(6), QString::fromUtf8("Nr.  CVR-n.  Debitorsaldo  Intern  "));
    ASSERT_EQ(linjer.size(), 3);
    EXPECT_EQ(linjer.at(0), QString::fromUtf8("1                1.234,56        "));
    EXPECT_EQ(linjer.at(1), QString::fromUtf8("3                                "));
    EXPECT_EQ(linjer.at(2), QString(33, kKortTestStreg));
}
