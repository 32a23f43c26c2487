// The account card: the account's postings of the year that holds the period, the balance brought
// forward and the rows of the period.
#include <QDir>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "ledger/account_card.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "sets/set_files.h"

using namespace kvist;

namespace {

// The year 2024 in folder "1/" with five postings on account 1000 (an opening posting without a
// serial, two on 10 February with serials out of order in the file) and one on another account.
class KontokortTest : public ::testing::Test {
protected:
    void SetUp() override {
        mappe = env.dataFolder() + "1/";
        QDir().mkpath(mappe);
        NavnVaerdiListe({"Start=" + QString::number(EncodeDate(2024, 1, 1)),
                         "Slut=" + QString::number(EncodeDate(2024, 12, 31))})
            .gem(mappe + "regnskab.dat");
        post(1000, EncodeDate(2024, 1, 15), 10000, 1);
        post(1000, EncodeDate(2024, 1, 1), 5000, 0);
        post(1000, EncodeDate(2024, 2, 10), -2500, 4);
        post(1000, EncodeDate(2024, 2, 10), 700, 3);
        post(1000, EncodeDate(2024, 3, 1), 400, 5);
        post(2000, EncodeDate(2024, 2, 1), 999, 2);
    }
    void post(qint32 konto, double dato, qint64 beloeb, quint32 nr) {
        TPostering p;
        p.Konto = konto;
        p.Dato = dato;
        p.Beloeb = beloeb;
        p.Nr = nr;
        p.Bilagsnr = nr;
        p.setTekst(QStringLiteral("Post %1").arg(nr));
        StilleSvarer stille(StilleSvarer::Politik::SomEsc);
        ASSERT_TRUE(TilfoejPostering(p, mappe, stille));
    }
    test::TempEnvironment env;
    QString mappe;
};

} // namespace

TEST_F(KontokortTest, RowsByDateAndSerialWithRunningBalance) {
    double til = EncodeDate(2025, 6, 30);
    const auto alle = LaesKontokort({mappe}, 1000, EncodeDate(2024, 2, 1), til);
    EXPECT_EQ(til, EncodeDate(2024, 12, 31)) << "the period ends with the year";
    ASSERT_EQ(alle.size(), 5u);
    const quint32 nr[] = {0, 1, 3, 4, 5};
    const qint64 saldo[] = {5000, 15000, 15700, 13200, 13600};
    for (size_t i = 0; i < alle.size(); ++i) {
        EXPECT_EQ(alle[i].Nr, nr[i]);
        EXPECT_EQ(alle[i].Saldo, saldo[i]);
    }
    // A period in no year of the list reads nothing.
    double senere = EncodeDate(2025, 3, 1);
    EXPECT_TRUE(LaesKontokort({mappe}, 1000, EncodeDate(2025, 1, 1), senere).empty());
}

TEST_F(KontokortTest, ThePeriodStartsWithTheBalanceBroughtForward) {
    double til = EncodeDate(2024, 12, 31);
    const auto alle = LaesKontokort({mappe}, 1000, EncodeDate(2024, 1, 1), til);
    struct Case {
        const char* navn;
        double fra, til;
        bool aabning;
        qint64 overfoert;
        int antal;
        qint64 debet, kredit;
    };
    const Case cases[] = {
        {"february", EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), true, 15000, 2, 700, -2500},
        {"the whole year", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), false, 0, 5, 16100, -2500},
        {"after the last posting", EncodeDate(2024, 6, 1), EncodeDate(2024, 6, 30), true, 13600, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TKontokortVisning v = KontokortPeriode(alle, c.fra, c.til);
        ASSERT_FALSE(v.Linjer.empty()) << c.navn;
        EXPECT_EQ(v.Aabning, c.aabning) << c.navn;
        EXPECT_EQ(v.Linjer[0].Tekst == "Overført", c.aabning) << c.navn;
        if (c.aabning) {
            EXPECT_EQ(v.Linjer[0].Beloeb, c.overfoert) << c.navn;
            EXPECT_EQ(v.Linjer[0].Saldo, c.overfoert) << c.navn;
            EXPECT_EQ(v.Linjer[0].Dato, c.fra) << c.navn;
            EXPECT_EQ(v.Linjer[0].Nr, 0u) << c.navn;
        }
        EXPECT_EQ(v.AntalPoster, c.antal) << c.navn;
        EXPECT_EQ(int(v.Linjer.size()), c.antal + (c.aabning ? 1 : 0)) << c.navn;
        EXPECT_EQ(v.Debet, c.debet) << c.navn;
        EXPECT_EQ(v.Kredit, c.kredit) << c.navn;
    }
    EXPECT_TRUE(KontokortPeriode({}, EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31)).Linjer.empty());
}
