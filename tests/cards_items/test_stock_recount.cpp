// The recount of reserved and ordered quantities from the open orders: each kind's sign, a bill of
// materials expanded level by level, the depth limit and the lines of a damaged order.
#include <gtest/gtest.h>

#include "cards_items/item_lists.h"
#include "cards_items/item_records.h"
#include "cards_items/stock_recount.h"
#include "common/record_fixtures.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"

using namespace kvist;

namespace {

QString linjer(const QStringList& l) {
    return SkrivKommatekst(l);
}

QString lagerFelt(const VareLister& v, int indeks, int nr) {
    return HentFelt(v.VareListe.at(indeks), nr);
}

} // namespace

TEST(LageroptaellingTest, EachKindMovesReservedOrOrderedItsOwnWay) {
    const struct {
        int art;
        const char* antal;
        const char* reserveret;
        const char* bestilt;
    } tilfaelde[] = {
        {0, "2", "3", "4"},     // a sales order reserves
        {1, "2", "-1", "4"},    // a sales credit note gives back
        {2, "3", "1", "7"},     // a purchase order is ordered
        {3, "1", "1", "3"},     // a purchase credit note orders less
        {0, "", "2", "4"},      // no quantity is one
        {0, "1,5", "2,5", "4"}, // decimals in the user's format
        {12, "5", "1", "4"},    // an offer reserves nothing
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(std::to_string(t.art) + " " + t.antal);
        VareLister varer;
        varer.VareListe = {test::Varepost({{0, "A1"}, {16, "1"}, {17, "4"}})};
        ScriptetSvarer svarer;
        ReserverLinjer(linjer({test::Lagerlinje("a1", QString::fromLatin1(t.antal)),
                               test::Lagerlinje("", "9"), test::Lagerlinje("ZZ", "9")}),
                       t.art, varer, svarer);
        EXPECT_EQ(lagerFelt(varer, 0, 16), QString::fromLatin1(t.reserveret));
        EXPECT_EQ(lagerFelt(varer, 0, 17), QString::fromLatin1(t.bestilt));
        EXPECT_TRUE(svarer.beskeder().isEmpty());
    }
}

TEST(LageroptaellingTest, RecountStartsFromZeroAndAddsEveryOpenOrder) {
    VareLister varer;
    varer.VareListe = {test::Varepost({{0, "A1"}, {16, "7"}, {17, "8"}}),
                       test::Varepost({{0, "B2"}, {16, "5"}, {17, "x"}}), QStringLiteral("C3,Kort post")};
    varer.VisteVarer = {varer.VareListe.at(0)};
    ScriptetSvarer svarer;
    OpdaterReserveretOgBestilt({{0, linjer({test::Lagerlinje("A1", "2"), test::Lagerlinje("B2", "1")})},
                                {2, linjer({test::Lagerlinje("A1", "10")})},
                                {0, linjer({test::Lagerlinje("A1", "3")})}},
                               varer, svarer);
    EXPECT_EQ(lagerFelt(varer, 0, 16), "5");
    EXPECT_EQ(lagerFelt(varer, 0, 17), "10");
    EXPECT_EQ(lagerFelt(varer, 1, 16), "1");
    EXPECT_EQ(lagerFelt(varer, 1, 17), "0");
    // An item no order names is repaired and counts nothing.
    EXPECT_EQ(LeesKommatekst(varer.VareListe.at(2)).size(), 32);
    EXPECT_EQ(lagerFelt(varer, 2, 16), "0");
    EXPECT_EQ(lagerFelt(varer, 2, 17), "0");
    // The shown line follows the item it shows.
    EXPECT_EQ(varer.VisteVarer, QStringList{varer.VareListe.at(0)});
}

TEST(LageroptaellingTest, ABillOfMaterialsReservesItsComponentsLevelByLevel) {
    VareLister varer;
    // K is made of 2 P and 1 S; S is itself a bill of materials of 4 P.
    varer.VareListe = {
        test::Varepost({{0, "K"}, {25, linjer({linjer({"P", "2", ""}), linjer({"S", "1", ""})})}}),
        test::Varepost({{0, "P"}}),
        test::Varepost({{0, "S"}, {24, "1"}, {25, linjer({linjer({"P", "4"})})}}),
    };
    ScriptetSvarer svarer;
    ReserverLinjer(linjer({test::Lagerlinje("K", "3", {}, "V1")}), 0, varer, svarer);
    EXPECT_EQ(lagerFelt(varer, 0, 16), "3");
    EXPECT_EQ(lagerFelt(varer, 2, 16), "3");
    EXPECT_EQ(lagerFelt(varer, 1, 16), "18"); // 3 x 2 directly, 3 x 1 x 4 through S
    EXPECT_TRUE(svarer.beskeder().isEmpty());

    // Without the marker the line is the item alone.
    ReserverLinjer(linjer({test::Lagerlinje("K", "1")}), 0, varer, svarer);
    EXPECT_EQ(lagerFelt(varer, 0, 16), "4");
    EXPECT_EQ(lagerFelt(varer, 1, 16), "18");
}

TEST(LageroptaellingTest, ACircularBillOfMaterialsStopsBelowTheFifthLevelWithOneMessage) {
    VareLister varer;
    varer.VareListe = {test::Varepost({{0, "X"}, {1, "Ring"}, {24, "1"}, {25, linjer({linjer({"X", "1"})})}}),
                       test::Varepost({{0, "Y"}})};
    ScriptetSvarer svarer;
    ReserverLinjer(linjer({test::Lagerlinje("X", "1", {}, "V1"), test::Lagerlinje("Y", "2")}), 0, varer,
                   svarer);
    // The document line and four component levels; the line after it is still applied.
    EXPECT_EQ(lagerFelt(varer, 0, 16), "5");
    EXPECT_EQ(lagerFelt(varer, 1, 16), "2");
    EXPECT_EQ(svarer.beskeder(),
              QStringList{QString::fromUtf8("Varen X-Ring skaber en stykliste med ugyldig cirkulær reference. "
                                            "Alternativt skaber den en stykliste med flere end 5 niveauer.")});
}

TEST(LageroptaellingTest, AQuantityThatIsNoNumberStopsBeforeAnyLineIsApplied) {
    VareLister varer;
    varer.VareListe = {test::Varepost({{0, "A1"}}), test::Varepost({{0, "B2"}})};
    const QStringList foer = varer.VareListe;
    ScriptetSvarer svarer;
    EXPECT_THROW(ReserverLinjer(linjer({test::Lagerlinje("A1", "2"), test::Lagerlinje("B2", "mange"),
                                        test::Lagerlinje("A1", "5")}),
                                0, varer, svarer),
                 KvistError);
    EXPECT_EQ(varer.VareListe, foer);
    // The recount meeting such an order leaves the items as they were, not zeroed.
    varer.VareListe = {test::Varepost({{0, "A1"}, {16, "4"}}), test::Varepost({{0, "B2"}, {16, "1"}})};
    varer.VisteVarer = varer.VareListe;
    const QStringList optalt = varer.VareListe;
    EXPECT_THROW(OpdaterReserveretOgBestilt({{0, linjer({test::Lagerlinje("A1", "1")})},
                                             {0, linjer({test::Lagerlinje("B2", "mange")})}},
                                            varer, svarer),
                 KvistError);
    EXPECT_EQ(varer.VareListe, optalt);
    EXPECT_EQ(varer.VisteVarer, optalt);
}

TEST(LageroptaellingTest, TheQuestionBeforeTheRecountIsYesOrNo) {
    for (const int svar : {IDYES, IDNO}) {
        ScriptetSvarer svarer;
        svarer.svar(svar);
        EXPECT_EQ(SpoergOpdaterLager(svarer), svar == IDYES);
        ASSERT_EQ(svarer.beskeder().size(), 1);
        EXPECT_TRUE(svarer.beskeder().front().startsWith(QString::fromUtf8(
            "Ønsker du, at Kvistborg skal opdatere antallet af reserverede og bestilte varer i lagermodulet")));
        EXPECT_TRUE(svarer.beskeder().front().endsWith(
            QString::fromUtf8("ordrer?\r\rBemærk, at denne operation kan tage et stykke tid.")));
    }
}
