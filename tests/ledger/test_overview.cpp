#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <limits>
#include <map>

#include "chart_fixture.h"
#include "common/fixture.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "ledger/chart.h"
#include "ledger/integrity.h"
#include "ledger/overview.h"
#include "ledger/posting_files.h"
#include "ledger/overview_saved.h"
#include "posting_fixture.h"

using namespace kvist;
using kvist::test::postBytes;

namespace {

constexpr double Start2026 = 46023; // 1 January 2026
constexpr double Slut2026 = 46387;  // 31 December 2026

double dato(int y, int m, int d) {
    return EncodeDate(y, m, d);
}

// The fixture chart (Drift 1000 and 1010, Status 3000 and 5000, Sum and Tekst rows) in a set of
// 2026 with postings on 1000, 3000 (its opening balance on the start date) and 5000.
struct OversigtSaet {
    test::TempEnvironment env;
    QString mappe = env.dataFolder();
    Kontoplan kontoplan;
    OversigtSaet() {
        env.writeFile("data/kontoplan.dat", test::kontoplanBytes(test::kontoplanLinjer()));
        env.writeFile("data/1000.dat", postBytes({dato(2026, 1, 15), 1, "Salg", 1000, -50000}) +
                                           postBytes({dato(2026, 3, 2), 2, "Salg", 1000, -20000}) +
                                           postBytes({dato(2026, 3, 31), 3, "Salg", 1000, -5000}) +
                                           postBytes({dato(2025, 12, 31), 4, "Salg", 1000, -100}));
        env.writeFile("data/3000.dat", postBytes({Start2026, 0, "Primo", 3000, -100000}) +
                                           postBytes({dato(2026, 3, 10), 5, "Indskud", 3000, -3000}));
        env.writeFile("data/5000.dat", postBytes({dato(2026, 2, 1), 6, "Bank", 5000, 7000}) +
                                           postBytes({dato(2024, 2, 29), 7, "Bank", 5000, 1}));
        kontoplan.indlaes(mappe + "kontoplan.dat");
    }
    TKontoMdr tabel(int valg, qint64 fra = 1, qint64 til = 99999) {
        return IndlaesKontoMdr(kontoplan, mappe, fra, til, valg, Start2026, Slut2026);
    }
};

// The row of an account as {column: amount} for the columns not 0, and its balance.
struct Raekke {
    std::map<int, qint64> kolonner;
    qint64 saldo = 0;
    bool operator==(const Raekke&) const = default;
};
Raekke raekke(const TKontoMdr& t, qint64 nr) {
    for (const auto& r : t)
        if (r[0] == nr) {
            Raekke x;
            for (size_t i = 1; i + 1 < r.size(); ++i)
                if (r[i]) x.kolonner[int(i)] = r[i];
            x.saldo = r.back();
            return x;
        }
    ADD_FAILURE() << "no row " << nr;
    return {};
}

} // namespace

TEST(OversigtKolonnerTest, KolonneAntalFoelgerSaettetsSlutaar) {
    struct Tilfaelde {
        int valg;
        double slut;
        int antal;
    } tabel[] = {
        {OversigtHelePerioden, Slut2026, 12},
        {OversigtUger, dato(2015, 12, 31), 53}, // 1 January 2015 was a Thursday
        {OversigtUger, dato(2016, 12, 31), 52},
        {OversigtUger, dato(2020, 12, 31), 53}, // a Wednesday in a leap year
        {OversigtUger, dato(2021, 12, 31), 52},
        {OversigtUger, Slut2026, 53},
        {OversigtUger, dato(2019, 6, 30), 52},  // a Tuesday
        {2, dato(2024, 12, 31), 29},
        {2, dato(2025, 6, 30), 28},
        {4, Slut2026, 30},
        {12, Slut2026, 31},
    };
    for (const auto& t : tabel)
        EXPECT_EQ(OversigtKolonneAntal(t.valg, t.slut), t.antal) << t.valg << " " << t.slut;
}

TEST(OversigtKolonnerTest, KolonneteksterForMaanederUgerOgDage) {
    const QStringList maaneder = OversigtKolonneTekster(OversigtHelePerioden, Slut2026);
    ASSERT_EQ(maaneder.size(), 12);
    EXPECT_EQ(maaneder.first(), "Januar");
    EXPECT_EQ(maaneder.last(), "December");
    const QStringList uger = OversigtKolonneTekster(OversigtUger, Slut2026);
    ASSERT_EQ(uger.size(), 53);
    EXPECT_EQ(uger.first(), "Uge 1");
    EXPECT_EQ(uger.last(), "Uge 53");
    const QStringList dage = OversigtKolonneTekster(3, Slut2026);
    ASSERT_EQ(dage.size(), 31);
    EXPECT_EQ(dage[0], "1-3");
    EXPECT_EQ(dage[30], "31-3");
    EXPECT_EQ(OversigtPeriodeNavne().size(), 14);
    EXPECT_EQ(OversigtPeriodeNavne().first(), "Hele perioden");
    EXPECT_EQ(OversigtPeriodeNavne().last(), "Ugeoversigt");
}

TEST(KontoMdrTest, HelePeriodenMedAabningsbalanceISaldoen) {
    OversigtSaet s;
    const TKontoMdr t = s.tabel(OversigtHelePerioden);
    // Drift and Status accounts only, in chart order; each row n + 2 long.
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0][0], 1000);
    EXPECT_EQ(t[1][0], 1010);
    EXPECT_EQ(t[2][0], 3000);
    EXPECT_EQ(t[3][0], 5000);
    for (const auto& r : t)
        EXPECT_EQ(r.size(), 14u);
    EXPECT_EQ(raekke(t, 1000), (Raekke{{{1, -50000}, {3, -25000}, {12, -100}}, -75100}));
    EXPECT_EQ(raekke(t, 1010), (Raekke{{}, 0}));
    EXPECT_EQ(raekke(t, 3000), (Raekke{{{3, -3000}}, -103000}));
    // A record of another year's 29 February counts in February.
    EXPECT_EQ(raekke(t, 5000), (Raekke{{{2, 7001}}, 7001}));
}

TEST(KontoMdrTest, EnMaanedTaellerIkkeAabningsbalancen) {
    OversigtSaet s;
    const TKontoMdr marts = s.tabel(3);
    EXPECT_EQ(marts[0].size(), 33u);
    EXPECT_EQ(raekke(marts, 1000), (Raekke{{{2, -20000}, {31, -5000}}, -25000}));
    EXPECT_EQ(raekke(marts, 3000), (Raekke{{{10, -3000}}, -3000}));
    EXPECT_EQ(raekke(marts, 5000), (Raekke{{}, 0}));
    // 29 February of a leap year in a set whose February has 28 days stays inside the table.
    const TKontoMdr feb = s.tabel(2);
    EXPECT_EQ(raekke(feb, 5000), (Raekke{{{1, 7000}, {28, 1}}, 7001}));
}

TEST(KontoMdrTest, UgeoversigtMedIsoUger) {
    OversigtSaet s;
    const TKontoMdr t = s.tabel(OversigtUger);
    EXPECT_EQ(t[0].size(), 55u);
    // 31 December 2025 lies in week 1 of 2026.
    EXPECT_EQ(raekke(t, 1000), (Raekke{{{1, -100}, {3, -50000}, {10, -20000}, {14, -5000}}, -75100}));
    EXPECT_EQ(raekke(t, 3000), (Raekke{{{11, -3000}}, -103000}));
    EXPECT_EQ(raekke(t, 5000), (Raekke{{{5, 7000}, {9, 1}}, 7001}));
}

TEST(KontoMdrTest, HverDagIRigtigKolonne) {
    // One krone on every day from mid-December to mid-January a year later, in a set of a year of
    // 53 ISO weeks (2026) and of 52 (2027); the columns against the calendar's own month, day and
    // ISO week. The week rule: the column is the week number itself, so week 53 in a year of 52
    // weeks is the cell after the last column, the balance (1 to 3 January 2027 lie in week 53 of
    // 2026). A day past the last of a month counts in the last.
    struct Aar {
        int aar;
        double start, slut;
    };
    for (const Aar& a : {Aar{2026, Start2026, Slut2026}, Aar{2027, Slut2026 + 1, Slut2026 + 365}}) {
        test::TempEnvironment env;
        const QString mappe = env.dataFolder();
        env.writeFile("data/kontoplan.dat", test::kontoplanBytes(test::kontoplanLinjer()));
        QByteArray poster;
        const QDate fra(a.aar - 1, 12, 15), til(a.aar + 1, 1, 15);
        for (QDate d = fra; d <= til; d = d.addDays(1))
            poster += postBytes({QDateToSerial(d), 1, "Dag", 1010, 100});
        env.writeFile("data/1010.dat", poster);
        Kontoplan k;
        k.indlaes(mappe + "kontoplan.dat");
        // The ISO weeks of the set's year: 53 when 1 January is a Thursday, or a Wednesday in a
        // leap year; the week of a day: (ordinal day - weekday + 10) / 7, 0 meaning the last week
        // of the year before and one past the year's weeks week 1 of the next.
        const auto uger = [](int aar) {
            const int ugedag = QDate(aar, 1, 1).dayOfWeek();
            return ugedag == 4 || (ugedag == 3 && QDate::isLeapYear(aar)) ? 53 : 52;
        };
        const auto isoUge = [&](const QDate& d) {
            const int u = (d.dayOfYear() - d.dayOfWeek() + 10) / 7;
            if (u < 1) return uger(d.year() - 1);
            if (u > uger(d.year())) return 1;
            return u;
        };
        for (int valg : {OversigtHelePerioden, 1, 2, 12, OversigtUger}) {
            const int n = OversigtKolonneAntal(valg, a.slut);
            if (valg == OversigtUger) { EXPECT_EQ(n, uger(a.aar)); }
            std::vector<qint64> forventet(size_t(n) + 2, 0);
            forventet[0] = 1010;
            for (QDate d = fra; d <= til; d = d.addDays(1)) {
                int kol = 0;
                if (valg == OversigtHelePerioden) kol = d.month();
                else if (valg == OversigtUger) kol = isoUge(d);
                else if (d.month() == valg) kol = std::min(d.day(), n);
                if (kol == 0) continue;
                if (kol <= n) forventet[size_t(kol)] += 100;
                forventet[size_t(n) + 1] += 100;
            }
            const TKontoMdr t = IndlaesKontoMdr(k, mappe, 1010, 1010, valg, a.start, a.slut);
            ASSERT_EQ(t.size(), 1u);
            EXPECT_EQ(t[0], forventet) << a.aar << " valg " << valg;
        }
    }
}

// The sums by day the opening's check gathers while it reads every record give the table the records
// give, for every choice (a Status account's opening balance, dates out of order, a day outside
// the year); a file changed since is read again.
TEST(KontoMdrTest, DagssummerFraAabningensTjek) {
    OversigtSaet s;
    TDagssummer summer;
    TjekRegnskabsfiler(s.mappe, nullptr, Skadesoegning::Hel, &summer);
    const QString fil1000 = PosteringsfilNavn(1000, s.mappe);
    for (const qint64 konto : {1000, 3000, 5000})
        EXPECT_NE(summer.Find(PosteringsfilNavn(konto, s.mappe)), nullptr) << konto;
    EXPECT_EQ(summer.Find(PosteringsfilNavn(1010, s.mappe)), nullptr) << "no file, no sums";
    const int valgene[] = {OversigtHelePerioden, 1, 2, 3, 12, OversigtUger};
    for (int valg : valgene)
        EXPECT_EQ(IndlaesKontoMdr(s.kontoplan, s.mappe, 1, 99999, valg, Start2026, Slut2026, &summer), s.tabel(valg))
            << "valg " << valg;

    // A record appended since: the file is read again, and the table has it.
    QFile f(fil1000);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(postBytes({dato(2026, 3, 20), 8, "Salg", 1000, -700}));
    f.close();
    EXPECT_EQ(summer.Find(fil1000), nullptr);
    for (int valg : valgene)
        EXPECT_EQ(IndlaesKontoMdr(s.kontoplan, s.mappe, 1, 99999, valg, Start2026, Slut2026, &summer), s.tabel(valg))
            << "valg " << valg;
    EXPECT_EQ(raekke(s.tabel(OversigtHelePerioden), 1000).kolonner.at(3), -25700);

    // Amounts whose sizes together leave 64 bits keep no sums: their file is read as before.
    s.env.writeFile("data/5000.dat", postBytes({dato(2026, 2, 1), 6, "Bank", 5000, 7000}) +
                                         postBytes({dato(2026, 2, 2), 7, "Bank", 5000, std::numeric_limits<qint64>::max()}) +
                                         postBytes({dato(2026, 2, 3), 9, "Bank", 5000, -std::numeric_limits<qint64>::max()}));
    TjekRegnskabsfiler(s.mappe, nullptr, Skadesoegning::Hel, &summer);
    EXPECT_EQ(summer.Find(PosteringsfilNavn(5000, s.mappe)), nullptr);
    EXPECT_NE(summer.Find(fil1000), nullptr);
}

// A file of several reading blocks whose days lie far apart (years before and after the days near its
// first) and come back out of order, some with a time of day: the sums by day the opening's check
// gathers give the table the records give, for every choice.
TEST(KontoMdrTest, DagssummerOverFlereBlokkeOgFjerneDage) {
    OversigtSaet s;
    const double fjerne[] = {dato(1990, 5, 5),          dato(2040, 1, 1), dato(2026, 6, 30) + 0.75,
                             dato(2001, 1, 1),          dato(2026, 1, 1), dato(2039, 12, 31) + 0.5,
                             dato(1990, 5, 5) + 0.25,   dato(2026, 12, 31)};
    for (const qint64 konto : {1000, 3000}) {
        QByteArray poster;
        for (int i = 0; i < 5000; ++i) {
            const double d = i % 50 == 7 ? fjerne[(i / 50) % 8] : Start2026 + (i * 365) / 5000;
            const qint64 beloeb = (i * 7919) % 200001 - 100000;
            poster += postBytes({d, quint32(i + 1), "P", qint32(konto), beloeb});
        }
        s.env.writeFile(konto == 1000 ? "data/1000.dat" : "data/3000.dat", poster);
    }
    TDagssummer summer;
    TjekRegnskabsfiler(s.mappe, nullptr, Skadesoegning::Hel, &summer);
    for (const qint64 konto : {1000, 3000})
        ASSERT_NE(summer.Find(PosteringsfilNavn(konto, s.mappe)), nullptr) << konto;
    for (int valg : {OversigtHelePerioden, 1, 6, 12, OversigtUger})
        EXPECT_EQ(IndlaesKontoMdr(s.kontoplan, s.mappe, 1, 99999, valg, Start2026, Slut2026, &summer), s.tabel(valg))
            << "valg " << valg;
}

// Records on a day just before the days summed near a file's second record, one after the other and
// after a day far off: each is counted once, as the records give it.
TEST(KontoMdrTest, DagssummerForanDagsvinduet) {
    OversigtSaet s;
    const double anden = Start2026 + 600; // the days near it reach back 512 days, to 88 days into the year
    const double foran = anden - 513;     // 87 days into the year, in March
    s.env.writeFile("data/1000.dat", postBytes({Start2026, 1, "P", 1000, 5}) + postBytes({anden, 2, "P", 1000, 7}) +
                                         postBytes({foran, 3, "P", 1000, 100}) + postBytes({foran, 4, "P", 1000, 200}) +
                                         postBytes({dato(1990, 1, 1), 5, "P", 1000, 1}) +
                                         postBytes({foran, 6, "P", 1000, 400}));
    TDagssummer summer;
    TjekRegnskabsfiler(s.mappe, nullptr, Skadesoegning::Hel, &summer);
    ASSERT_NE(summer.Find(PosteringsfilNavn(1000, s.mappe)), nullptr);
    EXPECT_EQ(raekke(s.tabel(OversigtHelePerioden), 1000).kolonner.at(3), 700);
    for (int valg : {OversigtHelePerioden, 3, OversigtUger})
        EXPECT_EQ(IndlaesKontoMdr(s.kontoplan, s.mappe, 1, 99999, valg, Start2026, Slut2026, &summer), s.tabel(valg))
            << "valg " << valg;
}

// Files with thousands of days each, more than the gathering's first block holds: the later
// blocks keep them as the first does.
TEST(KontoMdrTest, DagssummerMedMangeDage) {
    OversigtSaet s;
    for (const qint64 konto : {1000, 3000}) {
        QByteArray poster;
        for (int i = 0; i < 3000; ++i)
            poster += postBytes({Start2026 - 1500 + i, quint32(i + 1), "P", qint32(konto), qint64(i % 97) - 40});
        s.env.writeFile(konto == 1000 ? "data/1000.dat" : "data/3000.dat", poster);
    }
    TDagssummer summer;
    TjekRegnskabsfiler(s.mappe, nullptr, Skadesoegning::Hel, &summer);
    for (const qint64 konto : {1000, 3000})
        ASSERT_NE(summer.Find(PosteringsfilNavn(konto, s.mappe)), nullptr) << konto;
    for (int valg : {OversigtHelePerioden, 1, 12, OversigtUger})
        EXPECT_EQ(IndlaesKontoMdr(s.kontoplan, s.mappe, 1, 99999, valg, Start2026, Slut2026, &summer), s.tabel(valg))
            << "valg " << valg;
}

TEST(KontoMdrTest, IntervalOgBeskadigetFil) {
    OversigtSaet s;
    const TKontoMdr t = s.tabel(OversigtHelePerioden, 1005, 3000);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0][0], 1010);
    EXPECT_EQ(t[1][0], 3000);
    // A file that is not whole records is named in the fault.
    s.env.writeFile("data/1010.dat", QByteArray(50, 'x'));
    try {
        s.tabel(OversigtHelePerioden);
        FAIL() << "no fault";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains("1010.dat")) << e.message().toStdString();
    }
    // Two amounts whose sum leaves 64 bits.
    s.env.writeFile("data/1010.dat", postBytes({Start2026 + 5, 1, "A", 1010, std::numeric_limits<qint64>::max()}) +
                                         postBytes({Start2026 + 6, 1, "B", 1010, 5}));
    EXPECT_THROW(s.tabel(OversigtHelePerioden), KvistError);
}

TEST(OversigtListeTest, TommeKontiValgteKontiOgAkkumuleret) {
    OversigtSaet s;
    const TKontoMdr t = s.tabel(OversigtHelePerioden);
    const auto navn = [](const QString& nr) { return "Konto " + nr; };
    // Without empty accounts 1010 goes; the totals line ends the list.
    TOversigt o = LavOversigt(t, 12, OversigtHelePerioden, {}, false, navn);
    ASSERT_EQ(o.linjer.size(), 4u);
    EXPECT_EQ(o.linjer[0].nr, "1000");
    EXPECT_EQ(o.linjer[0].navn, "Konto 1000");
    EXPECT_EQ(o.linjer[1].nr, "3000");
    EXPECT_EQ(o.linjer[2].nr, "5000");
    const TOversigtLinje& akk = o.linjer.back();
    EXPECT_EQ(akk.nr, "Akkumuleret");
    EXPECT_EQ(akk.navn, "-");
    EXPECT_EQ(akk.kolonner[0], -50000);
    EXPECT_EQ(akk.kolonner[1], 7001);
    EXPECT_EQ(akk.kolonner[2], -28000);
    EXPECT_EQ(akk.kolonner[11], -100);
    // The movements only: the opening balance of 3000 is not in the totals line.
    EXPECT_EQ(akk.saldo, -50000 + 7001 - 28000 - 100);
    EXPECT_EQ(o.kolonneSummer[1], -50000);
    EXPECT_EQ(o.kolonneSummer[3], -28000);
    EXPECT_EQ(o.kolonneSummer[13], 0);
    // With empty accounts 1010 is shown.
    EXPECT_EQ(LavOversigt(t, 12, OversigtHelePerioden, {}, true, navn).linjer.size(), 5u);
    // Chosen accounts: only those, totals over them.
    o = LavOversigt(t, 12, OversigtHelePerioden, ",3000,5000,", true, navn);
    ASSERT_EQ(o.linjer.size(), 3u);
    EXPECT_EQ(o.linjer[0].nr, "3000");
    EXPECT_EQ(o.linjer[1].nr, "5000");
    EXPECT_EQ(o.linjer[2].saldo, -3000 + 7001);
    EXPECT_EQ(o.kolonneSummer[1], 0);
}

TEST(OversigtListeTest, KontoMedKunAabningsbalanceSkjulesUdenTommeKonti) {
    OversigtSaet s;
    s.env.writeFile("data/3000.dat", postBytes({Start2026, 0, "Primo", 3000, -100000}));
    const TOversigt o = LavOversigt(s.tabel(OversigtHelePerioden), 12, OversigtHelePerioden, {}, false, {});
    for (const TOversigtLinje& l : o.linjer)
        EXPECT_NE(l.nr, "3000");
}

TEST(SoejlediagramTest, TitelOgVaerdier) {
    EXPECT_EQ(SoejlediagramTitel("1000", "1999", {}, true, OversigtHelePerioden),
              "Konto 1000-1999, debet netto pr. måned");
    EXPECT_EQ(SoejlediagramTitel("1000", "1999", {}, false, OversigtUger), "Konto 1000-1999, kredit netto pr. uge");
    EXPECT_EQ(SoejlediagramTitel("1", "2", {}, true, 5), "Konto 1-2, debet netto pr. dag");
    EXPECT_EQ(SoejlediagramTitel({}, {}, ",1000,3000,", true, OversigtHelePerioden),
              "Konto 1000,3000, debet netto pr. måned");
    // A list longer than 60 characters is cut to 60 and marked.
    QString lang = ",";
    for (int i = 0; i < 15; ++i)
        lang += QString::number(1000 + i) + ",";
    const QString titel = SoejlediagramTitel({}, {}, lang, true, OversigtHelePerioden);
    EXPECT_EQ(titel, "Konto " + lang.mid(1, 60) + "., debet netto pr. måned");

    TOversigt o;
    o.antalKolonner = 3;
    o.kolonneSummer[1] = 12345;
    o.kolonneSummer[2] = -500;
    o.kolonneSummer[3] = 0;
    EXPECT_EQ(SoejlediagramVaerdier(o, true), (std::vector<double>{123.45, 0, 0}));
    EXPECT_EQ(SoejlediagramVaerdier(o, false), (std::vector<double>{0, 5, 0}));
}

TEST(SoejlediagramTest, UgyldigtKontointerval) {
    EXPECT_EQ(UgyldigtKontointervalTekst("Startkonto", "12a"),
              "Du skal angive, hvilket kontointerval den valgte oversigt skal vise.\r\n"
              "Den angivne startkonto, \"12a\", er ikke gyldig.");
}

TEST(OversigtSorteringTest, NummerNavnOgBeloeb) {
    const QStringList a{"900", "bank", "1.000,00"}, b{"1000", "Afgift", "-5,00"};
    EXPECT_LT(SammenlignOversigtLinjer(a, b, 0, 1), 0); // 900 before 1000
    EXPECT_GT(SammenlignOversigtLinjer(a, b, 0, -1), 0);
    EXPECT_GT(SammenlignOversigtLinjer(a, b, 1, 1), 0); // "bank" after "Afgift", case ignored
    EXPECT_GT(SammenlignOversigtLinjer(a, b, 2, 1), 0); // 1.000,00 > -5,00
    EXPECT_EQ(SammenlignOversigtLinjer(a, a, 2, -1), 0);
}

// ---- Top-5 lists ---------------------------------------------------------------------------------

namespace {

QString kort(int nr, const QString& navn, const QString& debSaldo, const QString& kredSaldo, const QString& debOms,
             const QString& kredOms) {
    QStringList f(33);
    f[0] = QString::number(nr);
    f[1] = navn;
    f[23] = debSaldo;
    f[24] = kredSaldo;
    f[25] = debOms;
    f[26] = kredOms;
    return SkrivKommatekst(f);
}

QStringList navne(const TTop5& t) {
    QStringList n;
    for (const auto& p : t)
        n << p.navn;
    return n;
}

} // namespace

TEST(Top5Test, IndsaettelseOgLigeBeloeb) {
    const QStringList kortListe{
        kort(1, "Alfa", "100,00", "", "1.000,00", ""),   kort(2, "Beta", "100,00", "", "50,00", "10,00"),
        kort(3, "Gamma", "300,00", "-70,00", "", "20,00"), kort(4, "Delta", "-5,00", "-80,00", "2.000,00", ""),
        kort(5, "Epsilon", "1,00", "", "3,00", ""),       kort(6, "Zeta", "2,00", "", "4,00", ""),
        kort(7, "Eta", "xyz", "", "5,00", ""),
    };
    const TTop5Lister t = UdfyldTop5Lister(kortListe);
    EXPECT_EQ(navne(t.salg), (QStringList{"Delta", "Alfa", "Beta", "Eta", "Zeta"}));
    EXPECT_EQ(t.salg[0].beloeb, 200000);
    EXPECT_EQ(t.salg[0].kortnr, 4);
    // Only amounts above 0 enter; the rest of the places stay empty.
    EXPECT_EQ(navne(t.koeb), (QStringList{"Gamma", "Beta", "", "", ""}));
    EXPECT_EQ(t.koeb[2].kortnr, 0);
    // Equal balances: the card met first stands above; a text that is no amount counts as 0.
    EXPECT_EQ(navne(t.tilgode), (QStringList{"Gamma", "Alfa", "Beta", "Zeta", "Epsilon"}));
    // Debt is minus the creditor balance.
    EXPECT_EQ(navne(t.gaeld), (QStringList{"Delta", "Gamma", "", "", ""}));
    EXPECT_EQ(t.gaeld[0].beloeb, 8000);
}

TEST(Top5Test, EnSjetteStoerreSkubberDenMindsteUd) {
    TTop5 t;
    for (int i = 1; i <= 5; ++i)
        IndsaetITop5(t, QString::number(i), i, i * 10);
    IndsaetITop5(t, "ny", 9, 35);
    EXPECT_EQ(navne(t), (QStringList{"5", "4", "ny", "3", "2"}));
    IndsaetITop5(t, "lille", 10, 20); // not larger than all five
    EXPECT_EQ(navne(t), (QStringList{"5", "4", "ny", "3", "2"}));
}

// ---- Today's figures -----------------------------------------------------------------------------

namespace {

TFakturaRec overblikBilag(qint32 nr, quint8 type, double dato, qint64 brutto, qint64 moms, qint64 saldo = 0,
                  double forfald = 0, double kurs = 100) {
    TFakturaRec f;
    f.Fakturanr = nr;
    f.Type = type;
    f.Dato = dato;
    f.Brutto = brutto;
    f.Moms = moms;
    f.Saldo = saldo;
    f.Forfald = forfald;
    f.Kurs = kurs;
    return f;
}

} // namespace

TEST(DagensTalTest, SalgKoebKreditnotaerOgForfaldne) {
    const double idag = dato(2026, 5, 20);
    const TFakturaListe salg{
        overblikBilag(1, 0, idag, 12500, 2500),                           // 100,00 net today
        overblikBilag(2, 1, idag + 0.4, 2500, 500),                       // credit note today: -20,00, no count
        overblikBilag(3, 0, idag - 1, 10000, 2000, 0, 0, 750),            // yesterday, in a currency: 600,00
        overblikBilag(0, 0, idag, 99999, 0),                              // not posted
        overblikBilag(4, 0, idag - 30, 5000, 1000, 5000, idag - 1),       // due yesterday: overdue today only
        overblikBilag(5, 0, idag - 40, 8000, 0, 3000, idag - 10, 200),    // overdue both days: 60,00
        overblikBilag(6, 0, idag - 40, 8000, 0, 3000, idag),              // due today: not overdue
        overblikBilag(7, 1, idag - 40, 8000, 0, -3000, idag - 10),        // a credit note is never overdue
    };
    const TFakturaListe koeb{
        overblikBilag(1, 2, idag, 1000, 200),
        overblikBilag(2, 3, idag - 1, 500, 100),
        overblikBilag(3, 2, idag - 50, 4000, 0, 4000, idag - 20),
    };
    const auto r = UdfyldDagensTal(salg, koeb, idag + 0.5);
    EXPECT_EQ(r[0].aktivitet, "Salg - faktureret (ekskl. moms)");
    EXPECT_EQ(r[1].aktivitet, "Køb - faktureret (ekskl. moms)");
    EXPECT_EQ(r[2].aktivitet, "Forfaldne salgsfakturaer");
    EXPECT_EQ(r[3].aktivitet, "Forfaldne købsfakturaer");
    EXPECT_EQ(r[0].antalIDag, 1);
    EXPECT_EQ(r[0].beloebIDag, 10000 - 2000);
    EXPECT_EQ(r[0].antalIGaar, 1);
    EXPECT_EQ(r[0].beloebIGaar, 60000);
    EXPECT_EQ(r[1].antalIDag, 1);
    EXPECT_EQ(r[1].beloebIDag, 800);
    EXPECT_EQ(r[1].antalIGaar, 0);
    EXPECT_EQ(r[1].beloebIGaar, -400);
    EXPECT_EQ(r[2].antalIDag, 2);
    EXPECT_EQ(r[2].beloebIDag, 5000 + 6000);
    EXPECT_EQ(r[2].antalIGaar, 1);
    EXPECT_EQ(r[2].beloebIGaar, 6000);
    EXPECT_EQ(r[3].antalIDag, 1);
    EXPECT_EQ(r[3].beloebIDag, 4000);
    // No documents: four rows of zeros.
    const auto tom = UdfyldDagensTal({}, {}, idag);
    for (const auto& l : tom)
        EXPECT_EQ(l.antalIDag + l.antalIGaar + l.beloebIDag + l.beloebIGaar, 0);
}

// ---- Saved overviews -----------------------------------------------------------------------------

TEST(GemteOversigterTest, FilensBytes) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    env.writeFile("data/regnskab.dat", "Navn=x\r\n");
    // Missing: created empty.
    EXPECT_TRUE(IndlaesOversigtsnavne(mappe).isEmpty());
    EXPECT_TRUE(QFile::exists(mappe + "oversigter.dat"));
    GemOversigt(mappe, "Drift", {"1000", "1999", true});
    GemOversigt(mappe, "Udvalgte", {"", ",1000,3000,", false});
    GemOversigt(mappe, QStringLiteral(u"Med blank æ"), {"5000", "5999", true});
    EXPECT_EQ(env.readFile("data/oversigter.dat"),
              QByteArray("Drift=1000,1999,1\r\n"
                         "Udvalgte=,\",1000,3000,\",0\r\n"
                         "Med blank \xE6=5000,5999,1\r\n"));
    // The same name in other letters replaces the line where it stands.
    GemOversigt(mappe, "DRIFT", {"1000", "1500", false});
    EXPECT_EQ(IndlaesOversigtsnavne(mappe), (QStringList{"DRIFT", "Udvalgte", QStringLiteral(u"Med blank æ")}));
    const auto d = HentOversigt(mappe, "drift");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->start, "1000");
    EXPECT_EQ(d->slut, "1500");
    EXPECT_FALSE(d->debet);
    const auto u = HentOversigt(mappe, "Udvalgte");
    ASSERT_TRUE(u);
    EXPECT_TRUE(u->start.isEmpty());
    EXPECT_EQ(u->slut, ",1000,3000,");
    SletOversigt(mappe, "Udvalgte");
    SletOversigt(mappe, "Findes ikke");
    EXPECT_EQ(env.readFile("data/oversigter.dat"),
              QByteArray("DRIFT=1000,1500,0\r\nMed blank \xE6=5000,5999,1\r\n"));
    EXPECT_FALSE(HentOversigt(mappe, "Udvalgte"));
}

TEST(GemteOversigterTest, NavnMedLighedstegnAfvisesUdenAtSkrive) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    env.writeFile("data/oversigter.dat", "A=1,2,1\r\n");
    EXPECT_THROW(GemOversigt(mappe, "a=b", {"1", "2", true}), FileError);
    EXPECT_EQ(env.readFile("data/oversigter.dat"), QByteArray("A=1,2,1\r\n"));
    // A field read from a hand-edited file: anything but "0" is debit.
    env.writeFile("data/oversigter.dat", "B=1,2\r\nlinje uden lighedstegn\r\n");
    EXPECT_EQ(IndlaesOversigtsnavne(mappe), QStringList{"B"});
    EXPECT_TRUE(HentOversigt(mappe, "B")->debet);
}
