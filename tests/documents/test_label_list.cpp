// The label list: cards added at the end, a queued card only after the question, Cancel ending
// the run.
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "documents/label_list.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"

using namespace kvist;

TEST(EtiketlisteTest, AddsInOrderAndAsksForACardAlreadyQueued) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    const auto navn = [](quint32 nr) { return QStringLiteral("Kort %1").arg(nr); };
    ScriptetSvarer svarer;
    EXPECT_EQ(TilfoejEtiketter(mappe, {30}, navn, svarer), 1) << "no file yet: created";
    EXPECT_EQ(test::laesFil(mappe + "etiketliste.dat"), QByteArray("30\r\n"));
    EXPECT_TRUE(svarer.spurgt().empty());

    // Three cards, the second already queued, Cancel: only the first is added. A card 0 asks nothing.
    svarer.svar(IDCANCEL);
    EXPECT_EQ(TilfoejEtiketter(mappe, {0, 12, 30, 44}, navn, svarer), 1);
    EXPECT_EQ(LaesTekstfil(mappe + "etiketliste.dat"), (QStringList{"30", "12"}));
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, QString::fromUtf8("Kort 30 findes allerede på etiketlisten. Tilføj alligevel?"));
    EXPECT_EQ(svarer.spurgt()[0].titel, QString::fromUtf8("Tilføj til etiketliste"));

    // No goes on with the next card; Yes adds the number a second time.
    svarer.svar(IDNO);
    svarer.svar(IDYES);
    EXPECT_EQ(TilfoejEtiketter(mappe, {30, 12, 44}, navn, svarer), 2);
    EXPECT_EQ(LaesTekstfil(mappe + "etiketliste.dat"), (QStringList{"30", "12", "12", "44"}));
}
