// The earlier years of a set: found by their stamps, nearest first, the folder names kept and
// healed, and last year's closing balances.
#include <gtest/gtest.h>

#include <QDir>

#include "lifecycle/earlier_years.h"
#include "year_fixture.h"

using namespace kvist;
using namespace kvist::test;

namespace {

// Three years: 2010 in folder 5, 2011 in folder 1, 2012 in folder 2; 2012 knows the two before it.
class TidligereAarTest : public ::testing::Test {
protected:
    void SetUp() override {
        aar.byg();
        QDir().mkpath(aar.data() + QStringLiteral("5"));
        // The name and the "Oprettet" stamp are all this test writes for 2010. The stamp is what
        // ties folder 5 to the list in 2012's status file.
        ToAar::skrivLinjer(aar.data() + QStringLiteral("5/regnskab.dat"),
                           {QStringLiteral("Navn=Firma 2010"), QStringLiteral("Oprettet=40100,75")});
        // The stamps stand oldest first, and each is quoted because it holds a comma of its own.
        ToAar::skrivLinjer(aar.ny() + QStringLiteral("status.dat"),
                           {QStringLiteral("AntalPoster=4"), QStringLiteral("GlRegnskaber=\"40100,75\",\"40500,5\"")});
    }
    // Reads the file afresh on each call, so a test sees what the call before it stored; a missing
    // key gives an empty string.
    QString status(const QString& noegle) const {
        return LaesNavnVaerdier(aar.ny() + QStringLiteral("status.dat")).value(noegle);
    }
    ToAar aar;
};

TEST_F(TidligereAarTest, TwoEarlierYearsAreFoundNearestFirstAndTheirFoldersNoted) {
    QString stempel = QStringLiteral("uændret");
    // The number counts years back from the end of the stored list: 1 gives the last stamp, 2 the
    // one before it.
    EXPECT_TRUE(HentGlRegnskab(aar.ny(), 1, stempel));
    EXPECT_EQ(stempel, QStringLiteral("40500,5"));
    EXPECT_TRUE(HentGlRegnskab(aar.ny(), 2, stempel));
    EXPECT_EQ(stempel, QStringLiteral("40100,75"));
    // Only two stamps are stored, so a third year back fails and the text keeps its value.
    EXPECT_FALSE(HentGlRegnskab(aar.ny(), 3, stempel));
    EXPECT_EQ(stempel, QStringLiteral("40100,75"));

    // The entry put in beforehand shows that folders are appended to the list, not set in its
    // place.
    QStringList mapper{QStringLiteral("før")};
    HentGlRegnskabsmapper(aar.ny(), aar.data(), mapper);
    EXPECT_EQ(mapper, (QStringList{QStringLiteral("før"), aar.gammel(), aar.data() + QStringLiteral("5/")}));
    // Stored oldest first like the stamps, the reverse of the list handed back.
    EXPECT_EQ(status(QStringLiteral("GlRegnskabsMapper")), QStringLiteral("5,1"));
}

TEST_F(TidligereAarTest, ARenamedFolderIsFoundByItsStampAndStored) {
    QStringList mapper;
    // This first call stores "5,1", so the rename below leaves a stored name that no longer fits.
    HentGlRegnskabsmapper(aar.ny(), aar.data(), mapper);
    ASSERT_TRUE(QDir().rename(aar.data() + QStringLiteral("1"), aar.data() + QStringLiteral("9")));
    mapper.clear();
    HentGlRegnskabsmapper(aar.ny(), aar.data(), mapper);
    EXPECT_EQ(mapper, (QStringList{aar.data() + QStringLiteral("9/"), aar.data() + QStringLiteral("5/")}));
    EXPECT_EQ(status(QStringLiteral("GlRegnskabsMapper")), QStringLiteral("5,9"));
}

TEST_F(TidligereAarTest, TheListEndsAtTheFirstYearThatCannotBeFound) {
    // Folder 5 still holds 2010, but the search goes nearest first and stops at the missing 2011.
    ASSERT_TRUE(QDir(aar.gammel()).removeRecursively());
    QStringList mapper;
    HentGlRegnskabsmapper(aar.ny(), aar.data(), mapper);
    EXPECT_TRUE(mapper.isEmpty());
}

TEST_F(TidligereAarTest, LastYearsBalancesComeFromItsChartAsStored) {
    // The balance is the eighth field. Account 4999 has it empty and 5000 ends before it, so both
    // are left out, while the "0,00" of 9000 is kept.
    ToAar::skrivLinjer(aar.gammel() + QStringLiteral("kontoplan.dat"),
                       {QStringLiteral("1000,Salg,Drift,,,,,\"-500.000,00\",0,0,0"),
                        QStringLiteral("4999,Aktiver,Tekst,,,,,,,0,0"), QStringLiteral("5000,Bank,Status,,,,"),
                        QStringLiteral("6000,Salgsmoms,Status,,,,,\"-1.234,56\",0,0,0"),
                        QStringLiteral("9000,\"I alt\",Sum,,1000,,,\"0,00\",0,0,0")});
    QString saldi = QStringLiteral("uændret");
    EXPECT_TRUE(HentSidsteAarsSaldi(aar.ny(), aar.data(), saldi));
    EXPECT_EQ(saldi, QStringLiteral("\"1000=-500.000,00\",\"6000=-1.234,56\",\"9000=0,00\"")) << saldi.toStdString();

    // Without an earlier year the text is left as it was.
    saldi = QStringLiteral("uændret");
    EXPECT_FALSE(HentSidsteAarsSaldi(aar.gammel(), aar.data(), saldi));
    EXPECT_EQ(saldi, QStringLiteral("uændret"));
}

} // namespace
