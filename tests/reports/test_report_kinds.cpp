// The report kinds' declarations: each menu kind is whole (action, text, builder, widths) and
// named once, and the widths table and the report start read the declarations.
#include <QSet>
#include <gtest/gtest.h>

#include "reports/report_kinds.h"
#include "reports/vat_return.h"

namespace kvist {
namespace {

TEST(RapportarterTest, EveryMenuKindIsWholeAndNamedOnce) {
    QSet<int> arter;
    QSet<QString> handlinger;
    for (const TRapportart& a : Rapportarter()) {
        SCOPED_TRACE(a.Art);
        EXPECT_FALSE(arter.contains(a.Art));
        arter.insert(a.Art);
        EXPECT_NE(a.Byg, nullptr);
        EXPECT_EQ(FindRapportart(a.Art), &a);
        if (!a.Handling) continue;
        const QString navn = QString::fromLatin1(a.Handling);
        EXPECT_TRUE(navn.startsWith(QStringLiteral("act")));
        EXPECT_FALSE(handlinger.contains(navn));
        handlinger.insert(navn);
        ASSERT_NE(a.Menutekst, nullptr);
        EXPECT_FALSE(a.Menutekst().isEmpty());
        // The widths dialog of a menu kind edits the declaration's own list.
        const TKolonneart* bredder = FindUdskriftsart(a.Art);
        ASSERT_NE(bredder, nullptr);
        EXPECT_EQ(bredder, &a.Bredder);
        EXPECT_EQ(bredder->Art, a.Art);
        EXPECT_FALSE(bredder->Kolonner.isEmpty());
    }
    // The return of the period just settled is opened by the VAT settlement only and shares the
    // return's widths; a list printout's widths stay in the table.
    ASSERT_NE(FindRapportart(ArtMomsangivelseAfregnet), nullptr);
    EXPECT_EQ(FindRapportart(ArtMomsangivelseAfregnet)->Handling, nullptr);
    EXPECT_EQ(FindRapportart(16), nullptr);
    ASSERT_NE(FindUdskriftsart(16), nullptr);
    EXPECT_EQ(FindUdskriftsart(16)->Noegle, QStringLiteral("KolJournal"));
}

} // namespace
} // namespace kvist
