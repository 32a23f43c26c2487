// VAT periods, their names and due dates, and the state the VAT panel shows.
#include <gtest/gtest.h>

#include <QHash>

#include "foundation/dates.h"
#include "foundation/errors.h"
#include "ledger/vat_periods.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

// One row of the due date table: a period's kind and last day, the due date expected for it, and
// the reason, which is printed when the row fails.
struct Forfald {
    // 0 is a month, 1 a quarter and 2 a half-year.
    int art;
    int aar, md, dg;          // last day of the period
    int fAar, fMd, fDg;       // due date
    const char* hvorfor;
};

// A due date that falls on a weekend moves back to the Friday before. The quarter ending
// 30-09-2024 gives 31 + 10 = 41 days, so Sunday 10 November, and the expected date is Friday 8
// November.
TEST(MomsperiodeTest, ForfaldsdatoForHverArt) {
    const Forfald tabel[] = {
        {0, 2024, 1, 31, 2024, 2, 23, "25 February is a Sunday: back to Friday"},
        {0, 2024, 2, 29, 2024, 3, 25, "a Monday, kept"},
        {0, 2024, 6, 30, 2024, 8, 16, "June: 48 days, a Saturday back to Friday"},
        {0, 2023, 6, 30, 2023, 8, 17, "June: 48 days on a Thursday"},
        {0, 2024, 8, 31, 2024, 9, 25, "a Wednesday"},
        {1, 2024, 3, 31, 2024, 5, 10, "April's 30 days and 10"},
        {1, 2024, 6, 30, 2024, 8, 16, "a quarter ending in June: 48 days"},
        {1, 2024, 9, 30, 2024, 11, 8, "October's 31 days and 10 give a Sunday"},
        {1, 2024, 12, 31, 2025, 2, 10, "January's 31 days and 10, a Monday"},
        {2, 2024, 6, 30, 2024, 8, 30, "1 September is a Sunday"},
        {2, 2024, 12, 31, 2025, 2, 28, "1 March 2025 is a Saturday"},
        {2, 2025, 6, 30, 2025, 9, 1, "1 September 2025 is a Monday"},
    };
    // Dates are compared as text, so that a failure shows two readable dates and not two day
    // numbers.
    for (const Forfald& f : tabel)
        EXPECT_EQ(DateToStr(MomsAfregningsdato(f.art, EncodeDate(f.aar, f.md, f.dg))),
                  DateToStr(EncodeDate(f.fAar, f.fMd, f.fDg)))
            << f.hvorfor;
    // Kind 3, no VAT, has no due date: the result is 0.
    EXPECT_EQ(MomsAfregningsdato(3, EncodeDate(2024, 3, 31)), 0);
}

TEST(MomsperiodeTest, GraenserOgNavne) {
    struct Tilfaelde {
        int art;
        int md, dg;
        const char* fra;
        const char* til;
        const char* navn;
    } tabel[] = {
        {0, 2, 14, "01-02-2024", "29-02-2024", "Februar"},
        {1, 5, 14, "01-04-2024", "30-06-2024", "2. kvartal"},
        {1, 12, 31, "01-10-2024", "31-12-2024", "4. kvartal"},
        {2, 6, 30, "01-01-2024", "30-06-2024", "1. halvår"},
        {2, 7, 1, "01-07-2024", "31-12-2024", "2. halvår"},
    };
    for (const auto& t : tabel) {
        double fra = 0, til = 0;
        QString navn;
        // The added 0.75 is a time of day. It must not push a period's last day, such as 31
        // December, into the next period.
        MomsperiodeGraenser(fra, til, t.art, EncodeDate(2024, t.md, t.dg) + 0.75);
        MomsperiodeNavn(t.art, navn, EncodeDate(2024, t.md, t.dg));
        EXPECT_EQ(DateToStr(fra), QString::fromLatin1(t.fra));
        EXPECT_EQ(DateToStr(til), QString::fromLatin1(t.til));
        // The half-year names hold an "å", so they are read as UTF-8; the date texts are plain
        // ASCII.
        EXPECT_EQ(navn, QString::fromUtf8(t.navn));
    }
    // "Ingen" leaves everything as it was.
    double fra = 5, til = 6;
    // Values that no period would give, so a call that cleared or filled its output would show.
    QString navn = QStringLiteral("x");
    MomsperiodeGraenser(fra, til, 3, EncodeDate(2024, 3, 1));
    MomsperiodeNavn(3, navn, EncodeDate(2024, 3, 1));
    EXPECT_EQ(fra, 5);
    EXPECT_EQ(til, 6);
    EXPECT_EQ(navn, QStringLiteral("x"));
}

// Accounts come from both the VAT lines and the duty accounts. The second 66100 and the duty
// account 66200, already among the VAT lines, add nothing, and "x" and the empty account are
// skipped.
TEST(MomsperiodeTest, KontiFraMomsOgAfgiftEnGangHver) {
    RegnskabsEgenskaber e;
    for (const char* k : {"66100", "66200", "66100", "x", "66300"}) {
        MomsLinje l;
        l.konto = QString::fromLatin1(k);
        e.Moms.linjer.push_back(l);
    }
    e.AfgiftKonti = {{QStringLiteral("Elafgift"), QStringLiteral("66400")},
                     {QStringLiteral("Dobbelt"), QStringLiteral("66200")},
                     {QStringLiteral("Tom"), QString()}};
    EXPECT_EQ(MomsOgAfgiftskonti(e), (std::vector<qint64>{66100, 66200, 66300, 66400}));

    e.Momsafregningskonto = QStringLiteral("66800");
    // Stands in for the chart of accounts and accepts 66800 only. So 66900 fails as an account not
    // accepted, and "668x" because it is not a number.
    const auto drift = [](qint64 k) { return k == 66800; };
    EXPECT_EQ(GyldigMomsafregningskonto(e, drift), std::optional<qint64>(66800));
    e.Momsafregningskonto = QStringLiteral("66900");
    EXPECT_FALSE(GyldigMomsafregningskonto(e, drift));
    e.Momsafregningskonto = QStringLiteral("668x");
    EXPECT_FALSE(GyldigMomsafregningskonto(e, drift));
}

TEST(MomsperiodeTest, ToleranceNiOgHalvfemsOere) {
    const struct {
        qint64 saldo;
        bool tom;
    } tabel[] = {{99, true}, {-99, true}, {100, false}, {-100, false}, {0, true}, {-12345, false}};
    for (const auto& t : tabel) {
        // Account 1 is always at 0 and account 2 carries the balance, so the check has to look
        // past the first account.
        const MomsSaldoOpslag saldo = [&](qint64 konto, double) { return konto == 2 ? t.saldo : 0; };
        EXPECT_EQ(MomskontiTomme({1, 2}, EncodeDate(2024, 3, 31), saldo), t.tom) << t.saldo;
    }
}

// The panel for a quarterly set of 2024 with settlement account 66800 and VAT account 66100.
class MomsstatusTest : public ::testing::Test {
protected:
    // Balances in øre, by account: one table for dates up to 31 March, one for later dates. An
    // account not put in a table reads as 0.
    QHash<qint64, qint64> saldoVed31Marts, saldoIdag;
    TMomsstatusData d;
    void SetUp() override {
        d.start = EncodeDate(2024, 1, 1);
        d.slut = EncodeDate(2024, 12, 31);
        d.art = 1;
        d.idag = EncodeDate(2024, 4, 20);
        d.afregningskonto = 66800;
        d.konti = {66100};
        // A field date outside the periods tested, so the calculated due date replaces it unless a
        // test sets another.
        d.feltDato = 30000;
        // The lookup reads the tables through the fixture, so a test can fill them after SetUp and
        // still be seen.
        d.saldo = [this](qint64 konto, double dato) {
            return dato <= EncodeDate(2024, 3, 31) ? saldoVed31Marts.value(konto) : saldoIdag.value(konto);
        };
    }
};

TEST_F(MomsstatusTest, IkkeOpdateretGiverKommandoen) {
    // 123,45 kr. is left at the end of the quarter before, well over the 99 øre tolerance, so that
    // quarter counts as not settled.
    saldoVed31Marts[66100] = -12345;
    const TMomsstatus s = BeregnMomsstatus(d);
    EXPECT_EQ(s.periode, QStringLiteral("1-4- til 30-06-2024"));
    EXPECT_EQ(s.besked, QStringLiteral("Dine momskonti er ikke opdateret!"));
    EXPECT_TRUE(s.roed);
    EXPECT_TRUE(s.opdaterAktiv);
    EXPECT_EQ(DateToStr(s.sidsteMomsperiodeSlut), QStringLiteral("31-03-2024"));
    // The window is the current period; the due date is that of the quarter just ended.
    EXPECT_EQ(DateToStr(s.afregningsdato), QStringLiteral("10-05-2024"));
}

TEST_F(MomsstatusTest, OpdateretMenIkkeBetaltTaellerNed) {
    // 45 øre is within the tolerance, so the VAT account counts as emptied. The 123,00 kr. still
    // on 66800 today means that the settlement is unpaid, and the days are counted from 20 April
    // to 10 May.
    saldoVed31Marts[66100] = -45;
    saldoIdag[66800] = -12300;
    TMomsstatus s = BeregnMomsstatus(d);
    EXPECT_FALSE(s.opdaterAktiv);
    EXPECT_EQ(DateToStr(s.afregningsdato), QStringLiteral("10-05-2024"));
    EXPECT_EQ(s.besked, QStringLiteral("Momsafregning om 20 dag(e)"));
    EXPECT_FALSE(s.roed);
    // Within three days: red with "!"; after the date: bold red.
    d.idag = EncodeDate(2024, 5, 8);
    s = BeregnMomsstatus(d);
    EXPECT_EQ(s.besked, QStringLiteral("Momsafregning om 2 dag(e)!"));
    EXPECT_TRUE(s.roed);
    d.idag = EncodeDate(2024, 5, 11);
    s = BeregnMomsstatus(d);
    EXPECT_EQ(s.besked, QStringLiteral("Momsafregningsdato overskredet!"));
    EXPECT_TRUE(s.fed);
    // A typed date inside the window is kept.
    d.idag = EncodeDate(2024, 4, 20);
    // 3 May lies in the current quarter, 1 April to 30 June, so it wins over the calculated 10
    // May.
    d.feltDato = EncodeDate(2024, 5, 3);
    EXPECT_EQ(DateToStr(BeregnMomsstatus(d).afregningsdato), QStringLiteral("03-05-2024"));
}

TEST_F(MomsstatusTest, BetaltGiverNaestePeriodesDato) {
    // The tolerance holds for the settlement account too: 99 øre counts as paid. The panel then
    // moves on to the quarter ending 30 June, whose 48 days end on Saturday 17 August, moved back
    // to the 16th.
    saldoIdag[66800] = 99;
    d.feltDato = EncodeDate(2024, 5, 3); // outside the next period: replaced
    const TMomsstatus s = BeregnMomsstatus(d);
    EXPECT_EQ(DateToStr(s.afregningsdato), QStringLiteral("16-08-2024"));
    EXPECT_EQ(s.besked, QStringLiteral("Momsafregning om 118 dag(e)"));
}

TEST_F(MomsstatusTest, IngenMomsAfsluttetOgUgyldigKonto) {
    d.ingenMoms = true;
    TMomsstatus s = BeregnMomsstatus(d);
    EXPECT_EQ(s.periode, QStringLiteral("-"));
    EXPECT_EQ(s.besked, QStringLiteral("Afslut regnskab"));
    EXPECT_FALSE(s.opdaterAktiv);
    EXPECT_FALSE(s.visDato);
    EXPECT_EQ(s.sidsteMomsperiodeSlut, 0);
    d.ingenMoms = false;
    d.afsluttet = true;
    d.idag = EncodeDate(2025, 1, 2);
    EXPECT_EQ(BeregnMomsstatus(d).besked, QStringLiteral("Afsluttet regnskab"));

    // Back to an open set in April, so that the missing settlement account alone decides the
    // outcome.
    d.afsluttet = false;
    d.idag = EncodeDate(2024, 4, 20);
    d.afregningskonto.reset();
    s = BeregnMomsstatus(d);
    EXPECT_EQ(s.besked, QStringLiteral("Der er ikke angivet en gyldig momsafregningskonto."));
    EXPECT_TRUE(s.roed);
    EXPECT_TRUE(s.visOpsaet);
    EXPECT_FALSE(s.visToemKnap);
    EXPECT_FALSE(s.visDato);
    EXPECT_FALSE(s.opdaterAktiv);
}

TEST_F(MomsstatusTest, LaesefejlSkrivesIBeskedenOgKommandoenErSlaaetFra) {
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not fit the lookup. The error must end up as the red message and not leave
    // BeregnMomsstatus.
    d.saldo = [](qint64, double) -> qint64 { throw FileError(QStringLiteral("Filen 66100.dat kan ikke læses.")); };
    const TMomsstatus s = BeregnMomsstatus(d);
    EXPECT_EQ(s.besked, QStringLiteral("Filen 66100.dat kan ikke læses."));
    EXPECT_TRUE(s.roed);
    EXPECT_FALSE(s.opdaterAktiv);
}

} // namespace
