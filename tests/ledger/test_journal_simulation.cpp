// The accounts' movements of a simulated posting.
#include <gtest/gtest.h>

#include "ledger/journal_simulation.h"

using namespace kvist;

namespace {

// Sets no more than the account and the amount. The sign of the amount carries the side: a
// positive one counts as debit, a negative one as credit.
TPostering post(qint32 konto, qint64 beloeb) {
    TPostering p;
    p.Konto = konto;
    p.Beloeb = beloeb;
    return p;
}

} // namespace

TEST(SimuleredeKontiTest, OneRowPerAccountSortedWithDebitCreditAndNewBalance) {
    // 58000 gets 12500 and -5000, so its debit is 12500, its credit 5000, its movement 7500 and
    // its new balance 100000 + 7500 = 107500. The zero posting to 11100 adds to neither side.
    const TPosteringsListe poster = {post(58000, 12500), post(11100, -10000), post(66200, -2500),
                                     post(58000, -5000), post(11100, 0)};
    // The name and the old balance come through the two callbacks; for 66200 they give an empty
    // name and 0.
    const auto rows = SimuleredeKonti(
        poster, [](qint64 k) { return k == 58000 ? QStringLiteral("Bank") : QString(); },
        [](qint64 k) -> qint64 { return k == 58000 ? 100000 : k == 11100 ? -100000 : 0; });
    ASSERT_EQ(rows.size(), 3u);
    struct Case {
        qint64 konto, saldo, debet, kredit, bevaegelse, ny;
    };
    const Case forventet[] = {{11100, -100000, 0, 10000, -10000, -110000},
                              {58000, 100000, 12500, 5000, 7500, 107500},
                              {66200, 0, 0, 2500, -2500, -2500}};
    for (size_t i = 0; i < rows.size(); ++i) {
        const Case& c = forventet[i];
        EXPECT_EQ(rows[i].Konto, c.konto);
        EXPECT_EQ(rows[i].Saldo, c.saldo) << c.konto;
        EXPECT_EQ(rows[i].Debet, c.debet) << c.konto;
        EXPECT_EQ(rows[i].Kredit, c.kredit) << c.konto;
        EXPECT_EQ(rows[i].Bevaegelse(), c.bevaegelse) << c.konto;
        EXPECT_EQ(rows[i].NySaldo(), c.ny) << c.konto;
    }
    EXPECT_EQ(rows[1].Navn, "Bank");
}
