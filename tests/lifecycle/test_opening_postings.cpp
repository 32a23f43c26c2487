// The opening postings that carry a year's balances into the next: which accounts get one, the
// split of VAT and duty balances into whole kroner and øre, the result and the VAT total, and the
// records they become.
#include <gtest/gtest.h>

#include <numeric>

#include "common/fixture.h"
#include "lifecycle/opening_postings.h"
#include "sets/set_properties.h"
#include "sets/vat_codes.h"
#include "year_end_fixture.h"

using namespace kvist;

namespace {

// The fifth field is the row type: 0 here for accounts that go into the result, 1 in status() for
// accounts carried over one by one, 2 in sum() for total rows. The balance sits in the fourth
// field, and -1 in the second marks a row without a from-account.
TKontoRaekke drift(qint64 konto, qint64 saldo) {
    return {konto, -1, 0, saldo, 0, 0};
}
TKontoRaekke status(qint64 konto, qint64 saldo) {
    return {konto, -1, 0, saldo, 1, 0};
}
// Unlike the other two, this row has a real from-account in the second field, and its balance
// repeats amounts already found in the rows it adds up.
TKontoRaekke sum(qint64 konto, qint64 fra, qint64 saldo) {
    return {konto, fra, 0, saldo, 2, 0};
}

// The start value is qint64{0} because accumulate takes the type of its running sum from it; a
// plain 0 would add up in int.
qint64 sumAf(const std::vector<Aabningspost>& poster) {
    return std::accumulate(poster.begin(), poster.end(), qint64{0},
                           [](qint64 s, const Aabningspost& p) { return s + p.beloeb; });
}

// Stands in for the VAT codes of a set, so the table cases need no files: 6500 is the one account
// whose balance may be split.
const auto momskonto6500 = [](qint64 konto) { return konto == 6500; };

// One case of the table. A momsOverfoerselskonto of 0 means that no VAT is moved, and forventet is
// compared element by element, so its order counts as much as its amounts.
struct AabningSag {
    const char* navn;
    TKontoArray saldi;
    qint64 momsOverfoerselskonto;
    std::vector<Aabningspost> forventet;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of a dump of the bytes.
void PrintTo(const AabningSag& s, std::ostream* os) {
    *os << s.navn;
}

class AabningsposterTest : public ::testing::TestWithParam<AabningSag> {};

TEST_P(AabningsposterTest, PostingsInChartOrderThenResultThenVat) {
    const AabningSag& s = GetParam();
    // The result account is 3000 in every case, also in the one where 3000 has a balance of its
    // own in the chart.
    const auto poster = BeregnAabningsposter(s.saldi, momskonto6500, 3000, s.momsOverfoerselskonto);
    EXPECT_EQ(poster, s.forventet);
    // What the new year opens with is what the old one closed with.
    qint64 saldiSum = 0;
    // Total rows are skipped, or their amounts would count twice: in the first case 1999 repeats
    // the -300000 of 1000 and 1100.
    for (const auto& r : s.saldi)
        if (r[kaType] != 2) saldiSum += r[kaUltimo];
    EXPECT_EQ(sumAf(poster), saldiSum);
}

const QString O = kAabningstekstOverfoert;
const QString D = kAabningstekstDriftsresultat;
const QString M = kAabningstekstMomsafregning;

// In the first case -123456 øre on 6500 splits into -56, which stays, and -123400, which goes to
// 6900; the result is -500000 + 200000 = -300000. The last field is true when the account's own
// balance was zero, not when the posting is: -123400 leaves a posting of 0 on 6500 that is still
// false.
INSTANTIATE_TEST_SUITE_P(
    Saldi, AabningsposterTest,
    ::testing::Values(
        AabningSag{"VatMovedKeepsTheOere",
            {drift(1000, -500000), drift(1100, 200000), sum(1999, 1000, -300000), status(5000, 423456),
             status(6500, -123456)},
            6900,
            {{5000, O, 423456, false}, {6500, O, -56, false}, {3000, D, -300000, false}, {6900, M, -123400, false}}},
        AabningSag{"WithoutVatTransferTheWholeBalanceStays",
            {drift(1000, -500000), status(5000, 623456), status(6500, -123456)},
            0,
            {{5000, O, 623456, false}, {6500, O, -123456, false}, {3000, D, -500000, false}}},
        AabningSag{"WholeKronerOfVatStillGiveAZeroPosting",
            {status(5000, 123400), status(6500, -123400)},
            6900,
            {{5000, O, 123400, false}, {6500, O, 0, false}, {3000, D, 0, false}, {6900, M, -123400, false}}},
        AabningSag{"PositiveVatTruncatesTowardZero",
            {status(5000, -1299), status(6500, 1299)},
            6900,
            {{5000, O, -1299, false}, {6500, O, 99, false}, {3000, D, 0, false}, {6900, M, 1200, false}}},
        AabningSag{"ABalanceOfZeroOnlyReplaces",
            {status(5000, 0), drift(1000, 0), sum(5999, 5000, 0)},
            0,
            {{5000, O, 0, true}, {3000, D, 0, false}}},
        AabningSag{"AResultAccountWithItsOwnBalanceGetsBoth",
            {drift(1000, -1000), status(3000, 1000)},
            0,
            {{3000, O, 1000, false}, {3000, D, -1000, false}}}));

// A posting left out uses up no number: 5000 gets 7, 5100 is dropped, and 3000 gets 8. The dropped
// one has both a zero amount and the flag set, so this does not show which of the two decides.
TEST(AabningsposterTest, RecordsOfTheNewYearAreNumberedAndLeaveOutZeroBalances) {
    const std::vector<Aabningspost> poster{
        {5000, kAabningstekstOverfoert, 1234, false},
        {5100, kAabningstekstOverfoert, 0, true},
        {3000, kAabningstekstDriftsresultat, -1234, false},
    };
    const TPosteringsListe liste = AabningsposterTilPosteringer(poster, 45658, 7);
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].Konto, 5000);
    EXPECT_EQ(liste[0].Nr, 7u);
    EXPECT_EQ(liste[1].Konto, 3000);
    EXPECT_EQ(liste[1].Nr, 8u);
    EXPECT_EQ(liste[1].tekst(), QStringLiteral("ÅP: Driftsresultat"));
    for (const TPostering& p : liste) {
        EXPECT_EQ(p.Dato, 45658);
        EXPECT_EQ(p.Bilagsnr, 0u);
        EXPECT_EQ(p.Moms, 0);
        EXPECT_EQ(p.Id, 0);
        EXPECT_EQ(p.Sag, 0);
    }
}

// A result of 0 is the "no transfer" value that BeregnAabningsposter takes. It comes back when VAT
// or the choice is missing, and also for an empty text or one like "69a"; spaces around a number
// are accepted.
TEST(AabningsposterTest, VatTransferAccountNeedsVatTheChoiceAndANumber) {
    struct {
        QString konto;
        bool harMoms, overfoer;
        qint64 forventet;
    } const sager[] = {
        {"6900", true, true, 6900}, {"6900", false, true, 0}, {"6900", true, false, 0},
        {"", true, true, 0},        {"69a", true, true, 0},   {" 6900 ", true, true, 6900},
    };
    for (const auto& s : sager)
        EXPECT_EQ(MomsOverfoerselskonto(s.konto, s.harMoms, s.overfoer), s.forventet) << s.konto.toStdString();
}

// From the files of a set: all postings count whatever their date, and duty accounts follow the
// VAT rule like the VAT accounts of the codes.
TEST(AabningsposterTest, FromTheSetFolderWithVatAndDutyAccounts) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    test::skrivFil(mappe + "kontoplan.dat", test::tekstBytes({
                                                "1000,Salg,Drift,S25,,,,\"0,00\",,0",
                                                "1900,Drift,Sum,,1000,,,\"0,00\",,0",
                                                "4000,Aktiver,Tekst,,,,,,,0",
                                                "5000,Bank,Status,,,,,\"0,00\",,0",
                                                "6000,Egenkapital,Status,,,,,\"0,00\",,0",
                                                "6500,Salgsmoms,Status,,,,,\"0,00\",,0",
                                                "6530,Elafgift,Status,,,,,\"0,00\",,0",
                                                "6900,Momsafregning,Status,,,,,\"0,00\",,0",
                                            }));
    // The two sales give the result -400000 - 93856 = -493856, which holds only if the later-dated
    // one is counted too.
    test::skrivFil(mappe + "1000.dat", test::postBytes(test::Post{45000, 1, "Salg", 1000, -400000, 0, 1}) +
                                           test::postBytes(test::Post{46000, 2, "Salg senere", 1000, -93856, 0, 3}));
    test::skrivFil(mappe + "6500.dat", test::postBytes(test::Post{45000, 1, "Salg", 6500, -123464, 0, 2}));
    test::skrivFil(mappe + "6530.dat", test::postBytes(test::Post{45000, 3, "El", 6530, 1208, 0, 4}));
    test::skrivFil(mappe + "5000.dat", test::postBytes(test::Post{45000, 1, "Salg", 5000, 617320, 0, 5}) +
                                           test::postBytes(test::Post{45000, 3, "El", 5000, -1208, 0, 6}));
    Momskoder moms;
    // The code S25 names 6500 as its account, which makes that balance subject to the split; 6530
    // gets there through the duty list instead.
    moms.indlaesLinjer({"S25,25,36526,6500,Salgsmoms,S,0"}, [](qint64) { return QString(); });
    const std::vector<KontoPost> afgift{{QStringLiteral("Elafgift"), QStringLiteral("6530")}};

    const auto poster = BeregnAabningsposter(mappe, moms, afgift, 6000, 6900);
    // VAT -123464 leaves -64 and moves -123400, duty 1208 leaves 8 and moves 1200, so 6900
    // receives one posting of -122200. 6000 and 6900 have no posting file and get a zero posting
    // with the flag set, besides the result and VAT postings they receive at the end.
    const std::vector<Aabningspost> forventet{
        {5000, O, 616112, false}, {6000, O, 0, true},       {6500, O, -64, false},
        {6530, O, 8, false},      {6900, O, 0, true},       {6000, D, -493856, false},
        {6900, M, -122200, false},
    };
    EXPECT_EQ(poster, forventet);
    EXPECT_EQ(sumAf(poster), 0);
}

} // namespace
