// A set made from a template is ready for work: its chart, properties and VAT codes load through
// the program's own readers and the ledger finds every account and rate it needs.
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/standard_set.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/chart.h"
#include "ledger/lookups.h"
#include "lifecycle/create_set.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

struct Sag {
    int art;
    qint64 debitorSamlekonto;
    bool ingenMoms;
};

void PrintTo(const Sag& s, std::ostream* os) {
    *os << "kind " << s.art;
}

class NytSaetAabnerTest : public ::testing::TestWithParam<Sag> {};

TEST_P(NytSaetAabnerTest, ChartPropertiesAndVatCodesWorkTogether) {
    const Sag sag = GetParam();
    test::TempEnvironment env;
    ScriptetSvarer svarer;
    TOpretRegnskab v =
        test::StandardSaet(QStringLiteral("Ny start"), env.dataFolder(), 45658, 46022, QStringLiteral("DKK"));
    v.kontoplanArt = sag.art;
    QString mappe, stempel;
    ASSERT_TRUE(OpretRegnskab(v, mappe, stempel, svarer));

    Kontoplan kontoplan;
    kontoplan.indlaes(mappe + QStringLiteral("kontoplan.dat"));
    const QStringList kontoNavne = kontoplan.kontoNavne(); // kept in step by the chart
    RegnskabsEgenskaber e;
    RegnskabsTilstand tilstand;
    e.IndlaesEgenskaber(v.navn, mappe, kontoNavne, tilstand, svarer, QStringLiteral("DKK"));
    // The only remark is the company name the user has yet to fill in.
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_TRUE(svarer.spurgt().front().tekst.startsWith(QStringLiteral("Firmanavn er ikke udfyldt.")));
    EXPECT_EQ(e.IngenMoms(), sag.ingenMoms);

    // The special accounts of the properties are named accounts of the chart.
    EXPECT_TRUE(ErDebitorsamlekonto(e, sag.debitorSamlekonto));
    EXPECT_TRUE(ErKreditorsamlekonto(e, 63100));
    EXPECT_TRUE(ErAfstemningskonto(e, 58000));
    for (const auto* liste :
         {&e.AfstemKonti, &e.DebitorKonti, &e.KreditorKonti, &e.LiquidityPrognoseAccounts})
        for (const KontoPost& k : *liste)
            EXPECT_FALSE(k.navn.isEmpty()) << k.nummer.toStdString();
    EXPECT_TRUE(KontoFindesTekst(kontoNavne, e.Momsafregningskonto));
    EXPECT_EQ(HentResultatkonto(mappe), 61300);
    EXPECT_EQ(KontotypeForKonto(kontoplan, 61300), 1);

    // Every VAT code has its account in the chart and a rate on any day of the period.
    ASSERT_FALSE(e.Moms.linjer.empty());
    const std::function<bool(qint64)> findes = [&](qint64 konto) { return KontoFindes(kontoNavne, konto); };
    for (const char* kode : {"U25", "I25", "U0", "I0"}) {
        EXPECT_NE(MomskontoForKodeSvar(e.Moms, QLatin1String(kode), findes).konto, 0) << kode;
        EXPECT_EQ(MomssatsForKode(e.Moms, false, QLatin1String(kode), v.startDato),
                  kode[1] == '0' ? 0 : 250000)
            << kode;
    }
    // 125,00 kr. including 25 % VAT holds 25,00 kr. of VAT.
    EXPECT_EQ(BeregnMoms(e.Moms, false, QStringLiteral("U25"), false, v.slutDato, -12500), 2500);
}

INSTANTIATE_TEST_SUITE_P(SkabelonerTest, NytSaetAabnerTest,
                         ::testing::Values(Sag{KontoplanStandard, 55200, false},
                                           Sag{KontoplanForening, 55300, true}));

TEST(NytSaetTest, PurchasesAbroadPostVatBothWays) {
    test::TempEnvironment env;
    ScriptetSvarer svarer;
    TOpretRegnskab v = test::StandardSaet(QStringLiteral("Import"), env.dataFolder());
    QString mappe, stempel;
    ASSERT_TRUE(OpretRegnskab(v, mappe, stempel, svarer));
    Kontoplan kontoplan;
    kontoplan.indlaes(mappe + QStringLiteral("kontoplan.dat"));
    RegnskabsEgenskaber e;
    RegnskabsTilstand tilstand;
    const QStringList kontoNavne = kontoplan.kontoNavne();
    e.IndlaesEgenskaber(v.navn, mappe, kontoNavne, tilstand, svarer);
    const std::function<bool(qint64)> findes = [&](qint64 konto) { return KontoFindes(kontoNavne, konto); };
    for (const char* kode : {"EUV", "EUY", "UDL"}) {
        const QString salg = QLatin1String(kode);
        const QString koeb = QLatin1Char('*') + salg;
        EXPECT_TRUE(ErMomsAfKoebIUdlandet(e.Moms, salg)) << kode;
        // The VAT due goes to its own account, the deduction to purchase VAT.
        const qint64 skyldig = MomskontoForKodeSvar(e.Moms, salg, findes).konto;
        const qint64 fradrag = MomskontoForKodeSvar(e.Moms, koeb, findes).konto;
        EXPECT_NE(skyldig, 0) << kode;
        EXPECT_EQ(fradrag, 66200) << kode;
        EXPECT_NE(skyldig, fradrag) << kode;
        // 1.000,00 kr. bought abroad carries 250,00 kr. VAT on top.
        EXPECT_EQ(BeregnMoms(e.Moms, false, salg, true, v.startDato, -100000), 25000) << kode;
        // The accounts that carry the code are expense accounts.
        for (const TKontoplanRaekke& r : kontoplan.raekker())
            if (r.sub[kkMoms] == salg) { EXPECT_EQ(r.sub[kkAnvendelse], QStringLiteral("Udgifter")) << kode; }
    }
}

} // namespace
