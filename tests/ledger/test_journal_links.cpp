#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/dates.h"
#include "ledger/vat_code_changes.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/journal_links.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

// Chart lines: number, name, type, VAT code, sum from, shortcut.
const QByteArray kLinkKontoplan = "1000,Salg,Drift,U25,,S\r\n"
                              "2000,Indkoeb,Drift,I25\r\n"
                              "5810,Bank,Status\r\n"
                              "9000,Total,Sum,,1000\r\n";

// A set's folder holding that chart, and the chart read from it.
class KladdeMomskodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        mappe =
            env.writeFile("data/1/kontoplan.dat", kLinkKontoplan).chopped(QStringLiteral("kontoplan.dat").size());
        kontoplan.indlaes(mappe + "kontoplan.dat");
    }

    test::TempEnvironment env;
    QString mappe;
    Kontoplan kontoplan;
};

} // namespace

TEST_F(KladdeMomskodeTest, RenamedCodeReachesChartAndJournalCells) {
    TKladde kladde;
    const int moms = kladde.Kol().Moms;
    kladde.Celler().setRowCount(5);
    const QStringList celler{"U25", "u25", "I25", "U25"};
    for (int row = 1; row <= 4; ++row)
        kladde.SaetCelle(moms, row, celler.at(row - 1));
    kladde.SaetAendret(false);

    ErstatMomskode(kontoplan, mappe, "U25", "U26", MomsKolonneErstatter(kladde));
    EXPECT_EQ(kladde.Celle(moms, 1), QStringLiteral("U26"));
    EXPECT_EQ(kladde.Celle(moms, 2), QStringLiteral("u25")); // exact compare
    EXPECT_EQ(kladde.Celle(moms, 4), QStringLiteral("U26"));
    EXPECT_TRUE(kladde.Aendret()); // the journal now has unsaved changes
    EXPECT_EQ(kontoplan.raekke(0).sub[kkMoms], QStringLiteral("U26"));

    // A removed code empties its cells; a code nobody uses changes nothing.
    kladde.SaetAendret(false);
    EXPECT_EQ(ErstatIKladde(kladde, "I25", "", moms), 1);
    EXPECT_EQ(ErstatIKladde(kladde, "X", "Y", moms), 0);
    EXPECT_EQ(kladde.Celle(moms, 3), QString());
}

TEST_F(KladdeMomskodeTest, JournalLookupsFollowPropertiesAndChart) {
    RegnskabsEgenskaber e;
    e.Moms.indlaesLinjer({"U25,25,45292,66100,Moms,S,0", "EUY,25,45292,66300,EU,S,1"}, {});
    e.AfstemKonti = {{"Bank", "5810"}};
    TKladdeOpslag opslag;
    UdfyldKladdeOpslag(opslag, e, kontoplan);

    qint64 sats = -1;
    EXPECT_TRUE(opslag.MomsSats("U25", EncodeDate(2024, 6, 1), sats));
    EXPECT_EQ(sats, 250000);
    EXPECT_FALSE(opslag.MomsSats("U25", EncodeDate(2023, 6, 1), sats)); // before its first day
    EXPECT_FALSE(opslag.MomsSats("X", EncodeDate(2024, 6, 1), sats));
    EXPECT_TRUE(opslag.MomsAfKoebIUdlandet("EUY"));
    EXPECT_EQ(opslag.AfstemningskontoNummer("bank"), 5810);
    EXPECT_EQ(opslag.AfstemningskontoNavn(5810), QStringLiteral("Bank"));
    QString kode = "uændret";
    EXPECT_TRUE(opslag.KontoMomskode(2000, kode));
    EXPECT_EQ(kode, QStringLiteral("I25"));
    EXPECT_FALSE(opslag.KontoMomskode(4242, kode));
    EXPECT_EQ(kode, QStringLiteral("I25"));
    EXPECT_TRUE(opslag.ErDriftStatusKonto(5810));
    EXPECT_FALSE(opslag.ErDriftStatusKonto(9000));
    EXPECT_EQ(opslag.KontoForGenvej(QChar('S')), 1000);
    EXPECT_EQ(opslag.DriftStatusKonti(), (std::vector<int>{1000, 2000, 5810}));
}

// The journal's reconciliation and VAT cells offer the set's reconciliation accounts by name and
// its VAT codes without the "*" codes; a set without VAT offers no code.
TEST_F(KladdeMomskodeTest, PickListsOfferTheSetsAccountsAndCodes) {
    RegnskabsEgenskaber e;
    e.Moms.indlaesLinjer({"U25,25,45292,66100,Moms,S,0", "I25,25,45292,66200,Moms,K,0",
                          "U25,20,45658,66100,Moms,S,0", "EUY,25,45292,66300,EU,S,1",
                          "*EUY,25,45292,66200,EU,K,1"},
                         {});
    e.AfstemKonti = {{"Bank", "5810"}, {"Kasse", "5800"}};
    TKladdeOpslag opslag;
    UdfyldKladdeOpslag(opslag, e, kontoplan);
    ASSERT_TRUE(opslag.AfstemningskontoNavne && opslag.Momskoder);
    EXPECT_EQ(opslag.AfstemningskontoNavne(), QStringList({"Bank", "Kasse"}));
    EXPECT_EQ(opslag.Momskoder(), QStringList({"U25", "I25", "EUY"}));
    // The lists follow the properties as they change.
    e.Periode = MomsPeriode::Ingen;
    e.AfstemKonti.pop_back();
    EXPECT_EQ(opslag.Momskoder(), QStringList());
    EXPECT_EQ(opslag.AfstemningskontoNavne(), QStringList({"Bank"}));
}
