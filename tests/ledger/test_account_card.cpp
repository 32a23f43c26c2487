// The account card: the account's postings of the year that holds the period, the balance brought
// forward and the rows of the period.
#include <QColor>
#include <QDir>
#include <memory>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "ledger/account_card.h"
#include "ledger/account_card_model.h"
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
    const TKontokort kort = LaesKontokort({mappe}, 1000, EncodeDate(2024, 2, 1), til);
    EXPECT_EQ(til, EncodeDate(2024, 12, 31)) << "the period ends with the year";
    const auto& alle = kort.Poster;
    ASSERT_EQ(alle.size(), 5u);
    const quint32 nr[] = {0, 1, 3, 4, 5};
    const qint64 saldo[] = {5000, 15000, 15700, 13200, 13600};
    for (size_t i = 0; i < alle.size(); ++i) {
        EXPECT_EQ(alle[i].Nr, nr[i]);
        EXPECT_EQ(alle[i].Saldo, saldo[i]);
        EXPECT_EQ(alle[i].Bilagsnr, nr[i]);
        EXPECT_EQ(kort.tekst(alle[i]), QStringLiteral("Post %1").arg(nr[i]));
    }
    // A time of day in a date (read the general way) gives the same order by date and serial.
    post(3000, EncodeDate(2024, 1, 15), 10000, 1);
    post(3000, EncodeDate(2024, 1, 1) + 0.5, 5000, 0);
    post(3000, EncodeDate(2024, 2, 10), -2500, 4);
    post(3000, EncodeDate(2024, 2, 10), 700, 3);
    double ogsaaTil = til;
    const TKontokort andet = LaesKontokort({mappe}, 3000, EncodeDate(2024, 2, 1), ogsaaTil);
    ASSERT_EQ(andet.Poster.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(andet.Poster[i].Nr, nr[i]);
        EXPECT_EQ(andet.Poster[i].Saldo, saldo[i]);
        EXPECT_EQ(andet.tekst(andet.Poster[i]), QStringLiteral("Post %1").arg(nr[i]));
    }
    // A period in no year of the list reads nothing.
    double senere = EncodeDate(2025, 3, 1);
    EXPECT_TRUE(LaesKontokort({mappe}, 1000, EncodeDate(2025, 1, 1), senere).Poster.empty());
}

TEST_F(KontokortTest, ThePeriodStartsWithTheBalanceBroughtForward) {
    double til = EncodeDate(2024, 12, 31);
    const TKontokort kort = LaesKontokort({mappe}, 1000, EncodeDate(2024, 1, 1), til);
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
        const TKontokortVisning v = KontokortPeriode(kort, c.fra, c.til);
        ASSERT_GT(v.antalRaekker(), 0) << c.navn;
        EXPECT_EQ(v.Aabning, c.aabning) << c.navn;
        if (c.aabning) {
            const TKontokortPost& aabning = v.raekke(kort, 0);
            EXPECT_EQ(aabning.Beloeb, c.overfoert) << c.navn;
            EXPECT_EQ(aabning.Saldo, c.overfoert) << c.navn;
            EXPECT_EQ(aabning.Dato, c.fra) << c.navn;
            EXPECT_EQ(aabning.Nr, 0u) << c.navn;
        }
        EXPECT_EQ(v.AntalPoster, c.antal) << c.navn;
        EXPECT_EQ(v.antalRaekker(), c.antal + (c.aabning ? 1 : 0)) << c.navn;
        EXPECT_EQ(v.Debet, c.debet) << c.navn;
        EXPECT_EQ(v.Kredit, c.kredit) << c.navn;
        EXPECT_EQ(v.Balance, c.debet + c.kredit) << c.navn;
        for (int i = c.aabning ? 1 : 0; i < v.antalRaekker(); ++i) {
            const double d = v.raekke(kort, i).Dato;
            EXPECT_TRUE(d >= c.fra && d < c.til + 1) << c.navn;
        }
    }
    EXPECT_EQ(KontokortPeriode(TKontokort{}, EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31)).antalRaekker(), 0);
}

// The model gives each cell's text as the card shows it: the opening row without amounts, serial
// and case, debit and credit split by sign, empty voucher and serial for 0, and rows before the
// set's start in grey.
TEST_F(KontokortTest, TheModelMakesTheTextsOfTheRowsShown) {
    double til = EncodeDate(2024, 12, 31);
    auto kort = std::make_shared<const TKontokort>(LaesKontokort({mappe}, 1000, EncodeDate(2024, 1, 1), til));
    TKontokortModel model;
    model.SaetGraa(QColor(Qt::gray));
    model.Vis(kort, KontokortPeriode(*kort, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29)), EncodeDate(2024, 2, 10));
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 10);
    const QStringList raekker[] = {
        {"01-02-2024", "", "Overført", "", "", "", "", "150,00", "", ""},
        {"10-02-2024", "3", "Post 3", "7,00", "0,00", "7,00", "", "157,00", "3", ""},
        {"10-02-2024", "4", "Post 4", "-25,00", "0,00", "", "25,00", "132,00", "4", ""},
    };
    for (int r = 0; r < 3; ++r) {
        QStringList celler;
        for (int c = 0; c < 10; ++c)
            celler << model.index(r, c).data().toString();
        EXPECT_EQ(celler, raekker[r]) << r;
    }
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Bruttobeløb");
    EXPECT_EQ(model.index(1, 7).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);
    // Only the opening row lies before the start given here.
    EXPECT_EQ(model.index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
    EXPECT_FALSE(model.index(1, 0).data(Qt::ForegroundRole).isValid());
    model.Toem();
    EXPECT_EQ(model.rowCount(), 0);
}

// The period steps: one month back is counted from To, forward from From, each giving a whole
// month; a month entry is that month of the latest year whose first day is within the set's end.
TEST(KontokortPeriodeTest, MonthStepsAndMonthEntries) {
    struct Trin {
        const char* navn;
        int retning; // -1 back, 1 forward
        double fra, til, nyFra, nyTil;
    };
    const Trin trin[] = {
        {"back from a whole year", -1, EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31), EncodeDate(2026, 11, 1),
         EncodeDate(2026, 11, 30)},
        {"back from 1 March", -1, EncodeDate(2026, 2, 1), EncodeDate(2026, 3, 1), EncodeDate(2026, 1, 1),
         EncodeDate(2026, 1, 31)},
        {"back over the new year", -1, EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31), EncodeDate(2025, 12, 1),
         EncodeDate(2025, 12, 31)},
        {"forward from a whole year", 1, EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31), EncodeDate(2026, 2, 1),
         EncodeDate(2026, 2, 28)},
        {"forward from the middle of January", 1, EncodeDate(2026, 1, 15), EncodeDate(2026, 1, 20),
         EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28)},
        {"forward over the new year", 1, EncodeDate(2026, 12, 1), EncodeDate(2026, 12, 31), EncodeDate(2027, 1, 1),
         EncodeDate(2027, 1, 31)},
    };
    for (const Trin& t : trin) {
        double fra = t.fra, til = t.til;
        if (t.retning < 0)
            EnMaanedTilbage(fra, til);
        else
            EnMaanedFrem(fra, til);
        EXPECT_EQ(DateToStr(fra), DateToStr(t.nyFra)) << t.navn;
        EXPECT_EQ(DateToStr(til), DateToStr(t.nyTil)) << t.navn;
    }
    // A year from July to June: November is of the first calendar year, March of the second.
    double fra = 0, til = 0;
    MaanedIPerioden(11, EncodeDate(2026, 6, 30), fra, til);
    EXPECT_EQ(DateToStr(fra) + " " + DateToStr(til), "01-11-2025 30-11-2025");
    MaanedIPerioden(3, EncodeDate(2026, 6, 30), fra, til);
    EXPECT_EQ(DateToStr(fra) + " " + DateToStr(til), "01-03-2026 31-03-2026");
}

// Sorting the rows shown by a column keeps each row's running balance; the same column again with
// the descending flag reverses the order, the opening row among the rows.
TEST_F(KontokortTest, SortingKeepsTheRunningBalanceOfEachRow) {
    double til = EncodeDate(2024, 12, 31);
    auto kort = std::make_shared<const TKontokort>(LaesKontokort({mappe}, 1000, EncodeDate(2024, 1, 1), til));
    TKontokortModel model;
    model.Vis(kort, KontokortPeriode(*kort, EncodeDate(2024, 1, 10), EncodeDate(2024, 12, 31)), EncodeDate(2024, 1, 1));
    ASSERT_EQ(model.rowCount(), 5);
    const auto kolonne = [&](int k) {
        QStringList c;
        for (int r = 0; r < model.rowCount(); ++r) c << model.index(r, k).data().toString();
        return c;
    };
    model.Sorter(7, false);
    EXPECT_EQ(kolonne(7), (QStringList{"50,00", "132,00", "136,00", "150,00", "157,00"}));
    EXPECT_EQ(kolonne(2), (QStringList{"Overført", "Post 4", "Post 5", "Post 1", "Post 3"}));
    model.Sorter(6, true);
    EXPECT_EQ(kolonne(8), (QStringList{"1", "", "3", "5", "4"})) << "the largest amount first";
    EXPECT_EQ(kolonne(7), (QStringList{"150,00", "50,00", "157,00", "136,00", "132,00"}));
}

// The case column orders by the case number: one above 2147483647 (kept as the field's four bytes,
// so negative when read signed) comes after the smaller ones, not before them.
TEST(KontokortSagTest, ACaseAboveTheSignedRangeSortsAsItsNumber) {
    TKontokortPost lille, stor;
    lille.Sag = 5;
    stor.Sag = static_cast<qint32>(3000000000u);
    EXPECT_LT(SammenlignKontokortLinjer(lille, {}, stor, {}, 9), 0);
    EXPECT_GT(SammenlignKontokortLinjer(stor, {}, lille, {}, 9), 0);
}

// A chosen case number becomes the field's four bytes; anything but 1..4294967293 puts no case on.
TEST(KontokortSagTest, AChosenCaseNumberBecomesTheFieldsBytes) {
    const struct {
        const char* svar;
        std::optional<qint32> felt;
    } tabel[] = {
        {"7", 7},
        {" 2147483647 ", 2147483647},
        {"3000000000", static_cast<qint32>(3000000000U)},
        {"4294967293", static_cast<qint32>(4294967293U)},
        {"4294967294", std::nullopt},
        {"0", std::nullopt},
        {"-5", std::nullopt},
        {"", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const auto& t : tabel)
        EXPECT_EQ(SagsfeltAfTekst(QString::fromLatin1(t.svar)), t.felt) << t.svar;
}
