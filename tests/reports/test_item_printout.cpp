// The item and price lists of the items page: widths from the settings, the price including the
// sales account's VAT, stock and back order, the currency columns, and only the selected items.
#include <gtest/gtest.h>

#include <memory>

#include "common/fixture.h"
#include "common/record_fixtures.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "platform/reg_ini.h"
#include "reports/item_printout.h"

using namespace kvist;

namespace {

const QChar kVuStreg(0x2014);

class VareudskriftTest : public ::testing::Test {
protected:
    void SetUp() override {
        indstillinger = std::make_unique<TRegIni>(env.root() + QStringLiteral("udskriv.ini"));
        kilde.Regnskabsnavn = QStringLiteral("Testfirma");
        kilde.Listetitel = QStringLiteral("Frugt");
        kilde.Momssats = [](qint64 konto) -> qint64 { return konto == 1000 ? 250000 : 0; };
        kilde.Indstillinger = indstillinger.get();
    }
    // Widths: the margin, then the 24 fixed columns, then the currency columns.
    void bredder(const QString& liste) { indstillinger->writeString("Udskriv", "KolPrisliste", liste); }

    test::TempEnvironment env;
    std::unique_ptr<TRegIni> indstillinger;
    TVareudskriftKilde kilde;
    const double nu = EncodeDate(2024, 3, 15) + EncodeTime(10, 30, 0);
};

} // namespace

TEST_F(VareudskriftTest, PriceListColumnsVatStockAndCurrencies) {
    // Nr. 4, Navn 6, Salgspris 8, Inkl. moms 9, Beholdning 3, Restordre 3; EUR 6, SEK 0, USD 5.
    bredder("0,4,6,0,0,8,9,0,0,0,0,0,0,0,0,3,3,0,0,0,0,0,0,0,0,6,0,5");
    kilde.Valutakolonner = {"EUR", "SEK", "USD"};
    kilde.Linjer = {
        test::Varepost({{0, "A1"}, {1, "Æbler"}, {3, "10,00"}, {4, "1000"}, {15, "-4"},
                        {14, SkrivKommatekst({"EUR,\"1,35\"", "SEK,\"15,00\""})}}),
        test::Varepost({{0, "B2"}, {1, "Pærer fra Spanien"}, {3, "0,02"}, {4, "1000"}, {15, "7"}}),
        test::Varepost({{0, "C3"}, {1, "Kurv"}, {3, "1.234,57"}, {4, "x"}, {15, "?"},
                        {14, SkrivKommatekst({"SEK,\"9,00\""})}}),
        test::Varepost({{0, "D4"}, {1, "Tom"}, {4, "1000"}}),
    };
    QStringList linjer, hoved;
    OpbygVareudskrift(linjer, hoved, ArtPrisliste, kilde, nu);
    const int w = 4 + 6 + 8 + 9 + 3 + 3 + 6 + 5 + 7 * 2;
    ASSERT_EQ(hoved.size(), 8);
    EXPECT_EQ(hoved.at(0), QString(w, kVuStreg));
    EXPECT_TRUE(hoved.at(1).startsWith("Testfirma"));
    EXPECT_TRUE(hoved.at(1).endsWith("15-03-2024 10:30:00"));
    EXPECT_EQ(hoved.at(2).trimmed(), "Prisliste");
    EXPECT_EQ(hoved.at(3).trimmed(), "Alle 4 i gruppen Frugt");
    // Each caption centred in its width (cut with a dot when longer) and followed by two blanks.
    EXPECT_EQ(hoved.at(6), QString::fromUtf8("Nr.    Navn   Salgspr.  Inkl. mo.  Be.  Re.   EUR     USD   "));
    const QStringList forventet{
        // -4 on stock: 0 and a back order of 4; 10,00 with 25 %; the EUR price, no USD price.
        QString::fromUtf8("A1    Æbler      10,00      12,50    0    4    1,35"),
        // 2 øre × 1,25 = 2,5 øre: rounded half away from zero; a name cut to its width.
        QString::fromUtf8("B2    Pærer.      0,02       0,03    7    0"),
        // No whole account: the price stands; stock that is no number leaves both cells empty;
        // only a SEK price, whose column is not printed.
        QString::fromUtf8("C3    Kurv    1.234,57   1.234,57          "),
        // No price: no price with VAT either.
        QString::fromUtf8("D4    Tom                                  "),
    };
    ASSERT_EQ(linjer.size(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(linjer.at(i), forventet.at(i)) << i;
    EXPECT_EQ(linjer.at(4), QString(w, kVuStreg));
}

TEST_F(VareudskriftTest, OnlySelectedItemsAndTheDefaultWidths) {
    // The default widths of the price list: Nr., Navn, Enhed, Salgspris, Inkl. moms; Noter and
    // Stregkode have no value in the default list and read as 10.
    kilde.Linjer = {test::Varepost({{0, "A1"}, {1, "Æbler"}}), test::Varepost({{0, "B2"}, {1, "Pærer"}}),
                    test::Varepost({{0, "C3"}, {1, "Kurv"}, {22, SkrivKommatekst({"rund", "stor"})}})};
    kilde.Valgte = {kilde.Linjer.at(2)};
    QStringList linjer, hoved;
    OpbygVareudskrift(linjer, hoved, ArtPrisliste, kilde, nu);
    EXPECT_EQ(hoved.at(3).trimmed(), "1 markerede i gruppen Frugt");
    ASSERT_EQ(linjer.size(), 2);
    EXPECT_EQ(linjer.at(0), QStringLiteral("C3        Kurv") + QString(60, u' ') + QStringLiteral("rund stor ") +
                                QString(12, u' '));
    // The item list has its own widths and title.
    QStringList vl, vh;
    OpbygVareudskrift(vl, vh, ArtVareliste, kilde, nu);
    EXPECT_EQ(vh.at(2).trimmed(), "Varer");
}
