// How each report opens: title, window kind, period and options from the set's dates, the
// settings and today.
#include <gtest/gtest.h>

#include "foundation/dates.h"
#include "reports/report_dispatch.h"
#include "reports/report_kinds.h"

namespace kvist {
namespace {

// Runs the functions that decide how a report opens over tables of kinds, cases and dates, and
// compares the results with expected rows. The period helpers are tried alone first, then
// RapportStart, which brings period, titles and options together from a kind, a case number and a
// source of settings. dispatchKilde2024 builds that source afresh on each call, so a test may
// change its own copy. Days are compared as text through dispatchDag, which lets a failure print a
// readable date instead of a day number.
QString dispatchDag(double d) {
    return DateToStr(d);
}

// A calendar-year set of 2024 with two cases and settings that differ from their defaults where
// a test must tell them apart.
TRapportStartKilde dispatchKilde2024(double idag) {
    TRapportStartKilde k;
    k.Start = EncodeDate(2024, 1, 1);
    k.Slut = EncodeDate(2024, 12, 31);
    // The last posting's day is handed over as the text of a whole day number, "45366" for 15
    // March 2024; the rows that expect March rest on it.
    k.SidsteDato = QString::number(qint64(EncodeDate(2024, 3, 15)));
    k.Momsperiode = 1;
    k.Idag = idag;
    // The two show-empty settings differ, and so do the two accumulation settings below, so a
    // report that reads the wrong one of a pair fails its row.
    k.VisTomme = true;
    k.SagVisTomme = false;
    k.AkkumuleretDeb = true;
    k.AkkumuleretKred = false;
    // 14 and 30 differ from each other and from the interval of 10 that the rows of the other
    // kinds expect.
    k.AldersIntervalDeb = 14;
    k.AldersIntervalKred = 30;
    k.MomsnrFelt = 3;
    // The second name holds a comma inside quotes, so cutting the line at every comma would give
    // the title "Ombygning" only.
    k.Sager = {QStringLiteral("3,Tagrenovering,1,,,0,0,0,0"), QStringLiteral("7,\"Ombygning, kvist\",1,,,0,0,0,0")};
    return k;
}

// The period is the whole calendar month of one day: the last posting's, or today's when that text
// is empty or no number, or the set's start when the day found lies before it. A last posting of
// March 2024 in a set that starts on 1 April 2025 therefore gives April 2025. The 0.75 added to
// one date is a time of day and must not move the month.
TEST(Rapportperiode, MonthOfTheLastPostingOrOfTheStart) {
    struct Tilfaelde {
        const char* navn;
        double start;
        QString sidste;
        double idag;
        double fra, til;
    };
    const double jan24 = EncodeDate(2024, 1, 1);
    const Tilfaelde tilfaelde[] = {
        {"last posting", jan24, QString::number(qint64(EncodeDate(2024, 3, 15))), EncodeDate(2024, 5, 10),
         EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31)},
        {"leap February", jan24, QString::number(qint64(EncodeDate(2024, 2, 10))), EncodeDate(2024, 5, 10),
         EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29)},
        {"no posting yet: today", jan24, QString(), EncodeDate(2024, 5, 10) + 0.75, EncodeDate(2024, 5, 1),
         EncodeDate(2024, 5, 31)},
        {"not a date: today", jan24, QStringLiteral("abc"), EncodeDate(2024, 5, 10), EncodeDate(2024, 5, 1),
         EncodeDate(2024, 5, 31)},
        {"opened on the first day", jan24, QString(), jan24, jan24, EncodeDate(2024, 1, 31)},
        {"set starts in the future", EncodeDate(2025, 4, 1), QString::number(qint64(EncodeDate(2024, 3, 15))),
         EncodeDate(2024, 5, 10), EncodeDate(2025, 4, 1), EncodeDate(2025, 4, 30)},
    };
    for (const Tilfaelde& t : tilfaelde) {
        // Fresh zeros for each row, so a period left over from the row before cannot pass for this
        // one's.
        double fra = 0, til = 0;
        StandardRapportperiode(t.start, t.sidste, t.idag, fra, til);
        EXPECT_EQ(dispatchDag(fra), dispatchDag(t.fra)) << t.navn;
        EXPECT_EQ(dispatchDag(til), dispatchDag(t.til)) << t.navn;
    }
}

TEST(Rapportperiode, EUListQuarterInTheSetsYears) {
    // A set from 1 July 2013 to 30 June 2014.
    const double slut = EncodeDate(2014, 6, 30);
    struct Tilfaelde {
        double idag, fra, til;
    };
    // The quarter is that of today, moved back by a year when it lies after the set's end: 5
    // August 2014 is past 30 June 2014, so July to September is taken from 2013. The last two rows
    // are neighbouring quarters on either side of the new year.
    const Tilfaelde tilfaelde[] = {
        {EncodeDate(2014, 5, 12), EncodeDate(2014, 4, 1), EncodeDate(2014, 6, 30)},
        {EncodeDate(2014, 8, 5), EncodeDate(2013, 7, 1), EncodeDate(2013, 9, 30)},
        {EncodeDate(2014, 1, 2), EncodeDate(2014, 1, 1), EncodeDate(2014, 3, 31)},
        {EncodeDate(2013, 12, 31), EncodeDate(2013, 10, 1), EncodeDate(2013, 12, 31)},
    };
    for (const Tilfaelde& t : tilfaelde) {
        double fra = 0, til = 0;
        EUListePeriode(t.idag, slut, fra, til);
        EXPECT_EQ(dispatchDag(fra), dispatchDag(t.fra)) << dispatchDag(t.idag).toStdString();
        EXPECT_EQ(dispatchDag(til), dispatchDag(t.til)) << dispatchDag(t.idag).toStdString();
    }
}

TEST(Rapportperiode, VatReportsTakeTheRightVatPeriod) {
    const double slut = EncodeDate(2024, 12, 31);
    struct Tilfaelde {
        const char* navn;
        int art, momsperiode;
        double idag;
        int vinduesart;
        double fra, til;
    };
    const double maj = EncodeDate(2024, 5, 10);
    const double efter = EncodeDate(2025, 2, 10);
    // The VAT period is 0 for months, 1 for quarters and 2 for half years. Kind 29 takes the
    // period before today's: 10 May gives January to March by quarters but April by months. After
    // the year's end kind 28 is held to the set's last quarter, and kind 29 gives the same
    // quarter, since that is also the one before February 2025.
    const Tilfaelde tilfaelde[] = {
        {"return, quarter of today", 28, 1, maj, 28, EncodeDate(2024, 4, 1), EncodeDate(2024, 6, 30)},
        {"settled return, quarter before", 29, 1, maj, 28, EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 31)},
        {"settled return, month before", 29, 0, maj, 28, EncodeDate(2024, 4, 1), EncodeDate(2024, 4, 30)},
        {"settled return, first half year", 29, 2, EncodeDate(2024, 7, 1), 28, EncodeDate(2024, 1, 1),
         EncodeDate(2024, 6, 30)},
        {"VAT per account, half year", 30, 2, maj, 30, EncodeDate(2024, 1, 1), EncodeDate(2024, 6, 30)},
        {"return after the year", 28, 1, efter, 28, EncodeDate(2024, 10, 1), slut},
        {"settled return after the year", 29, 1, efter, 28, EncodeDate(2024, 10, 1), slut},
    };
    for (const Tilfaelde& t : tilfaelde) {
        double fra = 0, til = 0;
        // The return value is the kind of window to open, while the period comes back through the
        // last two arguments.
        EXPECT_EQ(MomsrapportPeriode(t.art, t.momsperiode, slut, t.idag, fra, til), t.vinduesart) << t.navn;
        EXPECT_EQ(dispatchDag(fra), dispatchDag(t.fra)) << t.navn;
        EXPECT_EQ(dispatchDag(til), dispatchDag(t.til)) << t.navn;
    }
}

TEST(RapportStart, EveryKindsTitlePeriodAndOptions) {
    const double idag = EncodeDate(2024, 5, 10);
    const TRapportStartKilde k = dispatchKilde2024(idag);
    const double mar1 = EncodeDate(2024, 3, 1), mar31 = EncodeDate(2024, 3, 31);
    struct Tilfaelde {
        // A case number of -1 means no case. The window kind equals the kind asked for except in
        // the row of 29, which opens as 28.
        int art, sagsnr;
        int vinduesart;
        // The window title repeats the title in the rows without a period and is empty in the rows
        // that have one.
        QString titel, vinduestitel;
        // A zero means the report has no such date; only kinds 2, 3 and 34 expect today in the
        // date field.
        double fra, til, dato;
        int interval;
        bool visTomme, akkumuleret;
        // The position counts from 1 in the order of the source's cases, so case 7, the second,
        // gives 2; 0 stands for no case.
        int sagIndeks;
    };
    const QString ob = QStringLiteral("Ombygning, kvist");
    const Tilfaelde tilfaelde[] = {
        {2, -1, 2, "Debitorliste, aldersfordelt", "Debitorliste, aldersfordelt", 0, 0, idag, 14, true, true, 0},
        {3, -1, 3, "Kreditorliste, aldersfordelt", "Kreditorliste, aldersfordelt", 0, 0, idag, 30, true, false, 0},
        {4, -1, 4, "Resultat og balance", "", mar1, mar31, 0, 10, true, false, 0},
        {5, -1, 5, "Resultat", "", mar1, mar31, 0, 10, true, false, 0},
        {6, -1, 6, "Balance", "", mar1, mar31, 0, 10, true, false, 0},
        {7, -1, 7, "Resultat og balance med budget", "", mar1, mar31, 0, 10, true, false, 0},
        {8, -1, 8, "Resultat med budget", "", mar1, mar31, 0, 10, true, false, 0},
        {9, -1, 9, "Balance med budget", "", mar1, mar31, 0, 10, true, false, 0},
        // A case: the whole accounting period, its name in the title, its own show-empty setting.
        {4, 7, 4, ob + " - Resultat og balance", "", k.Start, k.Slut, 0, 10, false, false, 2},
        {5, 3, 5, "Tagrenovering - Resultat", "", k.Start, k.Slut, 0, 10, false, false, 1},
        // A case that does not exist is no case.
        {4, 99, 4, "Resultat og balance", "", mar1, mar31, 0, 10, true, false, 0},
        {13, -1, 13, "EU-salg uden moms", "", EncodeDate(2024, 4, 1), EncodeDate(2024, 6, 30), 0, 10, true, false, 0},
        {26, -1, 26, "Lagerregulering", "Lagerregulering", 0, 0, 0, 10, true, false, 0},
        {27, -1, 27, QString::fromUtf8("Lagerværdi"), QString::fromUtf8("Lagerværdi"), 0, 0, 0, 10, true, false, 0},
        {28, -1, 28, "Momsangivelse", "", EncodeDate(2024, 4, 1), EncodeDate(2024, 6, 30), 0, 10, true, false, 0},
        {29, -1, 28, "Momsangivelse", "", EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 31), 0, 10, true, false, 0},
        {30, -1, 30, "Momsspecifikation", "", EncodeDate(2024, 4, 1), EncodeDate(2024, 6, 30), 0, 10, true, false, 0},
        {31, -1, 31, "Prisjustering", "Prisjustering", 0, 0, 0, 10, true, false, 0},
        {34, -1, 34, "Saldoliste", "Saldoliste", 0, 0, idag, 10, true, false, 0},
        {37, -1, 37, "Varesalg", "", mar1, mar31, 0, 10, true, false, 0},
        {40, -1, 40, QString::fromUtf8("Årsregnskab"), QString::fromUtf8("Årsregnskab"), 0, 0, 0, 10, true, false, 0},
    };
    for (const Tilfaelde& t : tilfaelde) {
        const TRapportStart s = RapportStart(t.art, t.sagsnr, k);
        const std::string navn = "kind " + std::to_string(t.art) + " case " + std::to_string(t.sagsnr);
        EXPECT_EQ(s.Art, t.vinduesart) << navn;
        EXPECT_EQ(s.Titel, t.titel) << navn;
        EXPECT_EQ(s.Vinduestitel, t.vinduestitel) << navn;
        EXPECT_EQ(dispatchDag(s.Fra), dispatchDag(t.fra)) << navn;
        EXPECT_EQ(dispatchDag(s.Til), dispatchDag(t.til)) << navn;
        EXPECT_EQ(dispatchDag(s.Dato), dispatchDag(t.dato)) << navn;
        EXPECT_EQ(s.Interval, t.interval) << navn;
        EXPECT_EQ(s.VisTomme, t.visTomme) << navn;
        EXPECT_EQ(s.Akkumuleret, t.akkumuleret) << navn;
        EXPECT_EQ(s.SagIndeks, t.sagIndeks) << navn;
        // The case choices belong to the kinds 4 to 9 whether or not a case was asked for, so the
        // row with the unknown case 99 expects them too.
        if (t.art >= 4 && t.art <= 9)
            EXPECT_EQ(s.SagBoks, QStringList({"3 - Tagrenovering", "7 - " + ob})) << navn;
        else
            EXPECT_TRUE(s.SagBoks.isEmpty()) << navn;
    }
}

// The kept number is itself the zero-based position in the choice: 3 gives 3, while 6 lies past
// the last position and falls back to 0.
TEST(RapportStart, EUListChoosesTheKeptVatNumberField) {
    TRapportStartKilde k = dispatchKilde2024(EncodeDate(2024, 5, 10));
    EXPECT_EQ(RapportStart(13, -1, k).ValgIndeks, 3);
    k.MomsnrFelt = 6; // only fields 1 to 6 (0 to 5) exist
    EXPECT_EQ(RapportStart(13, -1, k).ValgIndeks, 0);
}

TEST(RapportStart, ItemSalesCountAndWarning) {
    struct Tilfaelde {
        int valgte, viste, antal;
        bool advarsel;
    };
    // The selection counts only from two items up; with none or one selected the shown items
    // count. So 1 of 1000 gives 1000, but 2 of 5000 gives 2.
    const Tilfaelde tilfaelde[] = {
        {0, 999, 999, false}, {1, 1000, 1000, true}, {2, 5000, 2, false}, {1000, 3, 1000, true}, {1, 999, 999, false},
    };
    for (const Tilfaelde& t : tilfaelde) {
        const int antal = VaresalgAntal(t.valgte, t.viste);
        EXPECT_EQ(antal, t.antal) << t.valgte << "/" << t.viste;
        // The limit itself already warns: 999 passes quietly and 1000 does not.
        EXPECT_EQ(antal >= kVaresalgAdvarselGraense, t.advarsel) << t.valgte << "/" << t.viste;
    }
}

TEST(RapportStart, BalanceListCardsByPageAndSelection) {
    const QStringList alle = {"1,A", "2,B", "3,C"}, viste = {"1,A", "2,B"};
    EXPECT_EQ(SaldolisteKort(true, {"2,B"}, viste, alle), viste);
    EXPECT_EQ(SaldolisteKort(true, {}, viste, alle), viste);
    // This selection equals the shown cards, so only the next check, with "3,C" outside them,
    // proves that the selection is returned as it is and not cut down to what is shown.
    EXPECT_EQ(SaldolisteKort(true, {"1,A", "2,B"}, viste, alle), QStringList({"1,A", "2,B"}));
    EXPECT_EQ(SaldolisteKort(true, {"1,A", "3,C"}, viste, alle), QStringList({"1,A", "3,C"}));
    // With the first argument false the full list comes back, even though two cards are selected.
    EXPECT_EQ(SaldolisteKort(false, {"1,A", "2,B"}, viste, alle), alle);
}

} // namespace
} // namespace kvist
