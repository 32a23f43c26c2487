// The postings window's engine over two real year folders made from the standard chart: the rows of
// each view, their order, the period steps and putting rows on a case.
#include <gtest/gtest.h>

#include "reports/postings_fixture.h"
#include "common/qt_print.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "ledger/balances.h"
#include "ledger/posting_engine.h"
#include "ledger/posting_files.h"
#include "reports/postings_view.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <random>

using namespace kvist;
using kvist::test::PosterVisningTest;
using kvist::test::kPvDec31;
using kvist::test::kPvDrift;
using kvist::test::kPvDrift2;
using kvist::test::kPvJan1;
using kvist::test::kPvStatus;
using kvist::test::pvPost;

// Each view reads its own records: the period and the search in every year folder, one transaction
// by Id and date, a case in the open set only (Drift accounts unless told otherwise), and the debtor
// and creditor file. Rows come by date, then serial.
TEST_F(PosterVisningTest, EachViewReadsItsRecords) {
    struct Tilfaelde {
        const char* navn;
        TPosterVisning v;
        double fra, til;
        QString soeg;
        quint16 id;
        qint32 sag;
        bool kunDrift;
        QStringList forventet;
    };
    const Tilfaelde tabel[] = {
        {"period of the open year", TPosterVisning::Periode, kPvJan1, kPvDec31, {}, AlleId, AlleSager, true,
         {"Kontantsalg:11100:1", "Kontantsalg:58000:2", "Husleje april:17900:3", "Husleje april:58000:4"}},
        {"period of the earlier year", TPosterVisning::Periode, kPvJan1 - 365, kPvJan1 - 1, {}, AlleId, AlleSager, true,
         {"Gammelt salg:11100:1", "Gammelt salg:58000:2"}},
        {"empty period", TPosterVisning::Periode, 45900, 45930, {}, AlleId, AlleSager, true, {}},
        {"search with an empty text", TPosterVisning::Soegning, kPvJan1 - 365, kPvDec31, {}, AlleId, AlleSager, true,
         {"Gammelt salg:11100:1", "Gammelt salg:58000:2", "Kontantsalg:11100:1", "Kontantsalg:58000:2",
          "Husleje april:17900:3", "Husleje april:58000:4"}},
        {"search ignores case", TPosterVisning::Soegning, kPvJan1 - 365, kPvDec31, QStringLiteral("hUSLEJE"), AlleId,
         AlleSager, true, {"Husleje april:17900:3", "Husleje april:58000:4"}},
        {"one transaction", TPosterVisning::Sammenhaengende, 45700, 45700, {}, 1, AlleSager, true,
         {"Kontantsalg:11100:1", "Kontantsalg:58000:2"}},
        {"one transaction of the earlier year", TPosterVisning::Sammenhaengende, 45400, 45400, {}, 1, AlleSager, true,
         {"Gammelt salg:11100:1", "Gammelt salg:58000:2"}},
        {"a case, Drift only", TPosterVisning::Sag, kPvJan1, kPvDec31, {}, AlleId, 5, true, {"Husleje april:17900:3"}},
        {"no case, Drift and Status", TPosterVisning::Sag, kPvJan1, kPvDec31, {}, AlleId, 9, false, {}},
        {"debtors and creditors", TPosterVisning::DebKred, kPvJan1, kPvDec31, {}, AlleId, AlleSager, true,
         {"F7:100001:1"}},
    };
    for (const Tilfaelde& t : tabel) {
        TPosterUdvalg u = udvalg(t.v, t.fra, t.til);
        u.SoegeTekst = t.soeg;
        u.Id = t.id;
        u.Sag = t.sag;
        u.KunDrift = t.kunDrift;
        TPosterIndhold ind = IndlaesPosterForVisning(u);
        SorterPoster(ind.Poster, pkDato, false, {});
        EXPECT_EQ(tekster(ind), t.forventet) << t.navn;
    }

    const TPosterIndhold aaret = IndlaesPosterForVisning(udvalg(TPosterVisning::Periode, kPvJan1, kPvDec31));
    EXPECT_EQ(aaret.SumDebet, 15000);
    EXPECT_EQ(aaret.SumKredit, -15000);
    EXPECT_EQ(PosterStatustekster(int(aaret.Poster.size()), aaret.SumDebet, aaret.SumKredit),
              QStringList({"4 post(er)", "Debet: 150,00", "Kredit: 150,00", "Balance: 0,00"}));
    EXPECT_EQ(PosterStatustekster(0, 0, 0), QStringList({"0 post(er)", "Debet: 0,00", "Kredit: 0,00", "Balance: 0,00"}));
    EXPECT_EQ(PosterTitel(TPosterVisning::Periode, kPvJan1, 45688, {}, 0, 0, {}),
              "Posteringsjournal for perioden 01-01-2025-31-01-2025");
    EXPECT_EQ(PosterTitel(TPosterVisning::Sammenhaengende, 0, 0, {}, 45700, 12, {}),
              "Sammenhængende poster - Dato: 12-02-2025, Id: 12");
    EXPECT_EQ(PosterTitel(TPosterVisning::Sag, kPvJan1, 45688, {}, 0, 0, QStringLiteral("Tag")),
              "Tag - Posteringsjournal for perioden 01-01-2025-31-01-2025");
    EXPECT_EQ(PosterTitel(TPosterVisning::Soegning, 0, 0, QStringLiteral("leje"), 0, 0, {}), "Søgeresultat: leje");
}

// Sorting: by a column with the serial as tie-breaker; the descending flag reverses the whole
// result, the serials of equal rows too; texts compare upper-cased.
TEST(PosterSorteringTest, ByColumnThenSerialAndReversedWhole) {
    const TPosteringsListe start = {pvPost(45700, 300, -500, 4, 2, "b"), pvPost(45690, 200, 700, 9, 1, "A"),
                                    pvPost(45700, 100, 100, 2, 2, "c"), pvPost(45700, 100, -100, 3, 3, "B")};
    const auto nr = [](const TPosteringsListe& l) {
        std::vector<quint32> r;
        for (const TPostering& p : l)
            r.push_back(p.Nr);
        return r;
    };
    struct Tilfaelde {
        int kolonne;
        bool faldende;
        std::vector<quint32> forventet;
    };
    const Tilfaelde tabel[] = {
        {pkDato, false, {9, 2, 3, 4}},   {pkDato, true, {4, 3, 2, 9}},   {pkTekst, false, {9, 3, 4, 2}},
        {pkKonto, false, {2, 3, 9, 4}},  {pkDebet, false, {4, 3, 2, 9}}, {pkKredit, false, {4, 3, 2, 9}},
        {pkNr, false, {2, 3, 4, 9}},     {pkId, false, {9, 2, 4, 3}},    {pkKontonavn, false, {4, 2, 3, 9}},
    };
    const auto navn = [](const TPostering& p) { return p.Konto == 300 ? QStringLiteral("aa") : QStringLiteral("Bb"); };
    for (const Tilfaelde& t : tabel) {
        TPosteringsListe l = start;
        SorterPoster(l, t.kolonne, t.faldende, navn);
        EXPECT_EQ(nr(l), t.forventet) << "column " << t.kolonne << (t.faldende ? " descending" : "");
    }
}

// The period steps, with the one-month views' first month.
TEST(PosterPeriodeTest, MonthStepsAndFirstMonth) {
    const auto d = [](int a, int m, int dag) { return EncodeDate(a, m, dag); };
    const auto p = [&](int a1, int m1, int d1, int a2, int m2, int d2) { return TPeriode{d(a1, m1, d1), d(a2, m2, d2)}; };
    EXPECT_EQ(EnMaanedTilbage(d(2025, 3, 1)), p(2025, 1, 1, 2025, 1, 31));
    EXPECT_EQ(EnMaanedTilbage(d(2026, 12, 31)), p(2026, 11, 1, 2026, 11, 30));
    EXPECT_EQ(EnMaanedFrem(d(2025, 1, 1)), p(2025, 2, 1, 2025, 2, 28));
    EXPECT_EQ(EnMaanedFrem(d(2025, 12, 1)), p(2026, 1, 1, 2026, 1, 31));
    EXPECT_EQ(MaanedIAar(12, d(2025, 12, 31)), p(2025, 12, 1, 2025, 12, 31));
    EXPECT_EQ(MaanedIAar(3, d(2025, 2, 28)), p(2024, 3, 1, 2024, 3, 31));
    EXPECT_EQ(MaanedIAar(2, d(2025, 2, 28)), p(2025, 2, 1, 2025, 2, 28));
    // Today on or after the start: the last posting's month, or today's when there is none.
    EXPECT_EQ(StartMaaned(d(2025, 6, 10), d(2025, 1, 1), d(2025, 4, 3)), p(2025, 4, 1, 2025, 4, 30));
    EXPECT_EQ(StartMaaned(d(2025, 6, 10), d(2025, 1, 1), 0), p(2025, 6, 1, 2025, 6, 30));
    EXPECT_EQ(StartMaaned(d(2024, 11, 10), d(2025, 1, 1), d(2025, 4, 3)), p(2025, 1, 1, 2025, 1, 31));
}

// Putting rows on a case changes four bytes of each record and moves only Drift amounts; the rows
// already on the case are skipped; taking them off restores the bytes and takes the amounts back. A
// row of the earlier year has no record here: its serial's record in this year keeps its case.
TEST_F(PosterVisningTest, PuttingRowsOnACaseWritesFourBytesAndMovesDriftTotals) {
    TPosterIndhold ind = IndlaesPosterForVisning(udvalg(TPosterVisning::Periode, kPvJan1, kPvDec31));
    SorterPoster(ind.Poster, pkNr, false, {});
    const QString drift2 = PosteringsfilNavn(kPvDrift2, aar2025), status = PosteringsfilNavn(kPvStatus, aar2025);
    const QByteArray drift2Foer = test::laesFil(drift2), statusFoer = test::laesFil(status);

    // Rows 2 (17900, case 5) and 3 (58000, no case) onto case 7.
    TSagsaendring ud = SaetSagPaaRaekker(aar2025, ind.Poster, {2, 3}, 7);
    EXPECT_EQ(ud.Aendrede, 2);
    EXPECT_EQ(ud.IkkeFundet, 0);
    ASSERT_EQ(ud.Bevaegelser.size(), 2u);
    EXPECT_EQ(ud.Bevaegelser[0].Sag, 5);
    EXPECT_TRUE(ud.Bevaegelser[0].Tilbagefoer);
    EXPECT_EQ(ud.Bevaegelser[0].Beloeb, -5000);
    EXPECT_EQ(ud.Bevaegelser[1].Sag, 7);
    EXPECT_FALSE(ud.Bevaegelser[1].Tilbagefoer);
    EXPECT_EQ(ud.Bevaegelser[1].Beloeb, 5000);
    EXPECT_EQ(ind.Poster[2].Sag, 7);
    EXPECT_EQ(ind.Poster[3].Sag, 7);
    const auto forskel = [](const QByteArray& a, const QByteArray& b) {
        std::vector<int> r;
        for (int i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i]) r.push_back(i);
        return r;
    };
    const QByteArray drift2Efter = test::laesFil(drift2), statusEfter = test::laesFil(status);
    ASSERT_EQ(drift2Efter.size(), drift2Foer.size());
    EXPECT_EQ(forskel(drift2Foer, drift2Efter), std::vector<int>({88})); // 5 -> 7: one byte of the four
    EXPECT_EQ(drift2Efter.mid(88, 4), QByteArray("\x07\x00\x00\x00", 4));
    EXPECT_EQ(statusEfter.mid(96 + 88, 4), QByteArray("\x07\x00\x00\x00", 4));
    EXPECT_EQ(statusEfter.left(96 + 88), statusFoer.left(96 + 88));
    EXPECT_EQ(statusEfter.mid(96 + 92), statusFoer.mid(96 + 92));

    // Again onto case 7: nothing to do.
    ud = SaetSagPaaRaekker(aar2025, ind.Poster, {2, 3}, 7);
    EXPECT_EQ(ud.Aendrede, 0);
    EXPECT_TRUE(ud.Bevaegelser.empty());

    // Off their case: case 7 gives back the Drift amount, and the Status record its zero.
    ud = SaetSagPaaRaekker(aar2025, ind.Poster, {2, 3}, 0);
    ASSERT_EQ(ud.Bevaegelser.size(), 1u);
    EXPECT_EQ(ud.Bevaegelser[0].Sag, 7);
    EXPECT_TRUE(ud.Bevaegelser[0].Tilbagefoer);
    EXPECT_EQ(ud.Bevaegelser[0].Beloeb, -5000);
    EXPECT_EQ(test::laesFil(status), statusFoer);
    QByteArray drift2Nul = drift2Foer;
    drift2Nul[88] = 0;
    EXPECT_EQ(test::laesFil(drift2), drift2Nul);

    // The earlier year's row of serial 1 on account 11100 is refused; this year's serial 1 stays.
    TPosterIndhold gl = IndlaesPosterForVisning(udvalg(TPosterVisning::Periode, kPvJan1 - 365, kPvJan1 - 1));
    SorterPoster(gl.Poster, pkNr, false, {});
    const QByteArray driftFoer = test::laesFil(PosteringsfilNavn(kPvDrift, aar2025));
    ud = SaetSagPaaRaekker(aar2025, gl.Poster, {0}, 7);
    EXPECT_EQ(ud.Aendrede, 0);
    EXPECT_EQ(ud.IkkeFundet, 1);
    EXPECT_TRUE(ud.Bevaegelser.empty());
    EXPECT_EQ(gl.Poster[0].Sag, 0);
    EXPECT_EQ(test::laesFil(PosteringsfilNavn(kPvDrift, aar2025)), driftFoer);
    EXPECT_FALSE(HarAfbrudtBogfoering(aar2025));
}

// Rows that come as a few runs already in order (one per file) are merged into the same order a
// sort from scratch gives, equal dates by serial, in both directions.
TEST(PosterSorteringTest, RunsInOrderAreMergedAsASortWould) {
    TPosteringsListe l;
    for (quint32 fil = 0; fil < 5; ++fil)
        for (quint32 k = 0; k < 40; ++k)
            l.push_back(pvPost(45658 + (k * (fil + 3)) / 4, qint32(1000 + fil), 100, 1 + k * 5 + fil, 1, "x"));
    for (bool faldende : {false, true}) {
        std::vector<quint32> forventet(l.size());
        for (quint32 i = 0; i < l.size(); ++i)
            forventet[i] = i;
        std::stable_sort(forventet.begin(), forventet.end(), [&](quint32 a, quint32 b) {
            return l[a].Dato != l[b].Dato ? l[a].Dato < l[b].Dato : l[a].Nr < l[b].Nr;
        });
        if (faldende) std::reverse(forventet.begin(), forventet.end());
        EXPECT_EQ(SorterOrden(l, pkDato, faldende, {}), forventet) << faldende;
    }
}

namespace {

// The order a comparing sort gives: by the column's value, then serial, rows equal in both in list
// order; reversed whole when descending.
std::vector<quint32> pvSammenlignendeOrden(const TPosteringsListe& l, int kolonne, bool faldende) {
    std::vector<quint32> r(l.size());
    for (quint32 i = 0; i < l.size(); ++i)
        r[i] = i;
    const auto vaerdi = [kolonne](const TPostering& p) -> std::pair<double, qint64> {
        switch (kolonne) {
        case pkDato: return {p.Dato, 0};
        case pkBilag: return {0, p.Bilagsnr};
        case pkKonto: return {0, p.Konto};
        case pkMoms: return {0, p.Moms};
        case pkDebet:
        case pkKredit: return {0, p.Beloeb};
        case pkId: return {0, p.Id};
        case pkSag: return {0, p.Sag};
        default: return {0, 0};
        }
    };
    std::stable_sort(r.begin(), r.end(), [&](quint32 a, quint32 b) {
        const auto va = vaerdi(l[a]), vb = vaerdi(l[b]);
        if (va != vb) return va < vb;
        return l[a].Nr < l[b].Nr;
    });
    if (faldende) std::reverse(r.begin(), r.end());
    return r;
}

} // namespace

// The numeric columns keep the comparing sort's order on many rows with many ties (equal values,
// equal serials, rows equal in both), also where values or serials spread too wide to be packed
// into one key per row and where dates carry a time part.
TEST(PosterSorteringTest, NumericColumnsKeepTheComparingOrderOnManyTies) {
    struct Tilfaelde {
        const char* navn;
        bool tidsdel;
        bool bred;
    };
    const Tilfaelde tabel[] = {{"whole days", false, false}, {"a time part", true, false}, {"wide spreads", false, true}};
    for (const Tilfaelde& t : tabel) {
        std::mt19937 rnd(7);
        TPosteringsListe l;
        for (int i = 0; i < 6000; ++i) {
            TPostering p;
            p.Dato = 45000 + double(rnd() % 400) + (t.tidsdel ? double(rnd() % 4) / 4 : 0);
            p.Bilagsnr = rnd() % 100;
            p.Konto = i % 97 == 0 ? -5 : qint32(1000 + rnd() % 50);
            p.Beloeb = qint64(rnd() % 2001) - 1000;
            if (t.bred && i % 11 == 0) p.Beloeb = (i % 2 ? 1 : -1) * ((qint64(1) << 62) - qint64(rnd()));
            p.Moms = p.Beloeb / 4;
            p.Nr = t.bred && i % 13 == 0 ? 0xFFFFFFF0u + rnd() % 16 : rnd() % 5000;
            p.Id = quint16(rnd() % 300);
            p.Sag = qint32(rnd() % 4);
            l.push_back(p);
        }
        for (int kolonne : {pkDato, pkBilag, pkKonto, pkMoms, pkDebet, pkKredit, pkNr, pkId, pkSag})
            for (bool faldende : {false, true})
                EXPECT_EQ(SorterOrden(l, kolonne, faldende, {}), pvSammenlignendeOrden(l, kolonne, faldende))
                    << t.navn << ", column " << kolonne << (faldende ? " descending" : "");
    }
}

// The load gives the rows' date order with it: equal dates by serial, rows equal in both (the same
// serial in two accounts) in the order they were read, a file whose records are not in date order,
// the earlier year's rows first; and a date with a time part between its day and the next.
TEST_F(PosterVisningTest, TheLoadGivesTheDateOrderOfItsRows) {
    ScriptetSvarer s;
    ASSERT_TRUE(TilfoejPostering(pvPost(45700, kPvDrift2, 300, 2, 9, "Samme nr"), aar2025, s));
    const auto iOrden = [](const TPosterIndhold& ind) {
        QStringList r;
        for (quint32 i : ind.Orden)
            r << QStringLiteral("%1:%2:%3").arg(ind.Poster[i].tekst()).arg(ind.Poster[i].Konto).arg(ind.Poster[i].Nr);
        return r;
    };
    TPosterIndhold ind = IndlaesPosterForVisning(udvalg(TPosterVisning::Periode, kPvJan1 - 365, kPvDec31));
    EXPECT_EQ(iOrden(ind), QStringList({"Gammelt salg:11100:1", "Gammelt salg:58000:2", "Kontantsalg:11100:1",
                                        "Samme nr:17900:2", "Kontantsalg:58000:2", "Husleje april:17900:3",
                                        "Husleje april:58000:4"}));
    EXPECT_EQ(ind.Orden, SorterOrden(ind.Poster, pkDato, false, {}));

    ASSERT_TRUE(TilfoejPostering(pvPost(45700.5, kPvStatus, 300, 1, 9, "Eftermiddag"), aar2025, s));
    ind = IndlaesPosterForVisning(udvalg(TPosterVisning::Periode, kPvJan1, kPvDec31));
    EXPECT_EQ(iOrden(ind), QStringList({"Kontantsalg:11100:1", "Samme nr:17900:2", "Kontantsalg:58000:2",
                                        "Eftermiddag:58000:1", "Husleje april:17900:3", "Husleje april:58000:4"}));
    EXPECT_EQ(ind.Orden, pvSammenlignendeOrden(ind.Poster, pkDato, false));
}

namespace {

// Writes n records for each of the accounts into a year folder: dates from the day given, each
// file in date order or in random order, some of them before the period (dropped by it), serials
// with many ties. Gives what the folders read one file after the other give.
void pvSkrivStorAar(const QString& mappe, const std::vector<qint32>& konti, int n, bool ordnet, std::mt19937& rnd) {
    for (size_t k = 0; k < konti.size(); ++k) {
        TPosteringsListe l;
        for (int i = 0; i < n; ++i) {
            // In order: later accounts hold earlier dates, each file in order by itself.
            const double dag = ordnet ? kPvJan1 + double((konti.size() - 1 - k) * 80 + i * 80 / n)
                                      : kPvJan1 - 20 + double(rnd() % 380);
            TPostering p = pvPost(dag, konti[k], qint64(rnd() % 200001) - 100000, ordnet ? quint32(i) : rnd() % 30000,
                                  quint16(rnd() % 500), "Stor");
            l.push_back(p);
        }
        SkrivPosteringsfil(l, PosteringsfilNavn(konti[k], mappe));
    }
}

// The first accounts of a folder's chart that have posting files, in chart order.
std::vector<qint32> pvFoersteKonti(const QString& mappe, size_t antal) {
    TKontoArray tabel;
    IndlaesKontoArray(mappe, QString(), tabel);
    std::vector<qint32> konti;
    for (const TKontoRaekke& r : tabel)
        if ((r[kaType] == 0 || r[kaType] == 1) && konti.size() < antal) konti.push_back(qint32(r[kaKonto]));
    return konti;
}

} // namespace

// A view large enough to be read in parts by several threads gives what reading its files one after
// the other gives: the same rows in file order, the same sums and the date order, with records
// dropped by the period inside the parts, with files each in order whose dates run backwards across
// them, and when loaded again into the memory of a larger view.
TEST_F(PosterVisningTest, ALargeViewReadInPartsGivesWhatOneReadingGives) {
    const std::vector<qint32> konti = pvFoersteKonti(aar2025, 5);
    ASSERT_EQ(konti.size(), 5u);
    for (bool ordnet : {false, true}) {
        std::mt19937 rnd(ordnet ? 3 : 11);
        pvSkrivStorAar(aar2025, konti, 16000, ordnet, rnd);
        for (const auto& [fra, til] : {std::pair{kPvJan1, kPvDec31}, std::pair{kPvJan1 + 30, kPvJan1 + 60}}) {
            const TPosterUdvalg u = udvalg(TPosterVisning::Periode, fra, til);
            TPosteringsListe forventet;
            qint64 debet = 0, kredit = 0;
            TPosteringsFilter f;
            f.fraDato = fra;
            f.tilDato = til;
            for (const QString& mappe : u.AarMapper)
                LaesPosteringer(mappe, forventet, ktDrift | ktStatus, f, debet, kredit);
            ASSERT_GT(forventet.size(), 1000u);
            const std::vector<quint32> orden = pvSammenlignendeOrden(forventet, pkDato, false);

            TPosterIndhold ind = IndlaesPosterForVisning(u);
            EXPECT_TRUE(ind.Poster == forventet) << ordnet << " " << fra;
            EXPECT_EQ(ind.SumDebet, debet);
            EXPECT_EQ(ind.SumKredit, kredit);
            EXPECT_EQ(ind.Orden, orden) << ordnet << " " << fra;

            // Loaded again into the memory of the whole year's rows.
            TPosterIndhold stor = IndlaesPosterForVisning(udvalg(TPosterVisning::Periode, kPvJan1 - 365, kPvDec31));
            ind = IndlaesPosterForVisning(u, std::move(stor));
            EXPECT_TRUE(ind.Poster == forventet) << ordnet << " " << fra;
            EXPECT_EQ(ind.SumDebet, debet);
            EXPECT_EQ(ind.Orden, orden);
        }
    }
}

// A large view names the first damaged file in file order, whichever part reads it, and the record
// whose amount the sums cannot hold, also when each part's own sum could.
TEST_F(PosterVisningTest, ALargeViewNamesTheFirstDamagedFileAndTheSumThatOverflows) {
    const std::vector<qint32> konti = pvFoersteKonti(aar2025, 5);
    ASSERT_EQ(konti.size(), 5u);
    std::mt19937 rnd(5);
    pvSkrivStorAar(aar2025, konti, 16000, false, rnd);
    const auto fejl = [&]() -> QString {
        try {
            IndlaesPosterForVisning(udvalg(TPosterVisning::Periode, kPvJan1, kPvDec31));
        } catch (const FileError& e) {
            return e.message();
        }
        return {};
    };
    // Two damaged files: the one earlier in the chart is named.
    for (qint32 konto : {konti[4], konti[1]}) {
        QFile fil(PosteringsfilNavn(konto, aar2025));
        ASSERT_TRUE(fil.open(QIODevice::Append));
        fil.write("kaputt");
    }
    const QString tekst = fejl();
    EXPECT_TRUE(tekst.contains(QDir::toNativeSeparators(PosteringsfilNavn(konti[1], aar2025)))) << qPrintable(tekst);
    EXPECT_TRUE(tekst.contains(QStringLiteral("beskadiget"))) << qPrintable(tekst);

    // Each of the first and last file holds a debit near the largest sum: together they overflow.
    pvSkrivStorAar(aar2025, konti, 16000, false, rnd);
    for (qint32 konto : {konti[0], konti[4]}) {
        TPosteringsListe l;
        qint64 d = 0, k = 0;
        LaesPosteringsfil(PosteringsfilNavn(konto, aar2025), l, TPosteringsFilter{-1e9, 1e9, 0, AlleId, AlleSager, {}}, d, k);
        l[0].Beloeb = (qint64(1) << 62) + (qint64(1) << 61);
        SkrivPosteringsfil(l, PosteringsfilNavn(konto, aar2025));
    }
    const QString overloeb = fejl();
    EXPECT_TRUE(overloeb.contains(QDir::toNativeSeparators(PosteringsfilNavn(konti[4], aar2025))) &&
                overloeb.contains(QStringLiteral("gør summen for stor")))
        << qPrintable(overloeb);
}

// A list large enough to be sorted in parts by several threads keeps the comparing order: already in
// order (where the parts each find their rows in order and so do their borders), two halves each in
// order but the second earlier than the first, and rows in no order.
TEST(PosterSorteringTest, ALargeListSortedInPartsKeepsTheComparingOrder) {
    constexpr int n = 70000;
    for (int art : {0, 1, 2}) {
        std::mt19937 rnd(art + 1);
        TPosteringsListe l;
        for (int i = 0; i < n; ++i) {
            TPostering p;
            const int j = art == 1 ? (i + n / 2) % n : i; // the second half first
            p.Dato = art == 2 ? 45000 + double(rnd() % 400) : 45000 + double(j / 200);
            p.Nr = art == 2 ? rnd() % 9000 : quint32(j);
            p.Bilagsnr = art == 2 ? rnd() % 500 : quint32(j);
            l.push_back(p);
        }
        for (int kolonne : {pkDato, pkBilag})
            EXPECT_EQ(SorterOrden(l, kolonne, false, {}), pvSammenlignendeOrden(l, kolonne, false))
                << "case " << art << ", column " << kolonne;
    }
}

namespace {

// Every row of the window's rows, decoded, in row order.
TPosteringsListe pvAlleRaekker(const TPosterRaekker& r) {
    std::vector<quint32> alle(r.size());
    for (size_t i = 0; i < alle.size(); ++i)
        alle[i] = quint32(i);
    return r.Hent(alle);
}

} // namespace

// The window's rows, which refer to their records in the files, give what the load into memory
// gives for every view: the same rows, sums and date order (small views, large ones read in parts by
// threads with files in and out of date order, a date with a time of day), one row at a time and in
// any choice of rows, and the same order by every column.
TEST_F(PosterVisningTest, TheWindowsRowsGiveWhatTheLoadIntoMemoryGives) {
    ScriptetSvarer s;
    ASSERT_TRUE(TilfoejPostering(pvPost(45700, kPvDrift2, 300, 2, 9, "Samme nr"), aar2025, s));
    const auto sammenlign = [&](const TPosterUdvalg& u, const std::string& navn) {
        const TPosterIndhold forventet = IndlaesPosterForVisning(u);
        const TPosterRaekkeIndhold ind = IndlaesPosterRaekker(u);
        ASSERT_EQ(ind.Poster.size(), forventet.Poster.size()) << navn;
        EXPECT_TRUE(pvAlleRaekker(ind.Poster) == forventet.Poster) << navn;
        EXPECT_EQ(ind.SumDebet, forventet.SumDebet) << navn;
        EXPECT_EQ(ind.SumKredit, forventet.SumKredit) << navn;
        EXPECT_EQ(ind.Orden, forventet.Orden) << navn;
        for (size_t i : {size_t(0), forventet.Poster.size() / 2, forventet.Poster.size() - 1}) {
            if (i < forventet.Poster.size()) {
                EXPECT_TRUE(ind.Poster[i] == forventet.Poster[i]) << navn << " " << i;
            }
        }
        std::vector<quint32> nogle;
        for (size_t i = forventet.Poster.size(); i-- > 0;)
            if (i % 3 != 1) nogle.push_back(quint32(i));
        const TPosteringsListe valgt = ind.Poster.Hent(nogle);
        for (size_t j = 0; j < nogle.size(); ++j)
            EXPECT_TRUE(valgt[j] == forventet.Poster[nogle[j]]) << navn << " " << j;
        for (int kolonne = 0; kolonne < pkAntal; ++kolonne)
            for (bool faldende : {false, true})
                EXPECT_EQ(SorterOrden(ind.Poster, kolonne, faldende, {}),
                          SorterOrden(forventet.Poster, kolonne, faldende, {}))
                    << navn << " column " << kolonne;
    };
    const struct {
        const char* navn;
        TPosterVisning v;
        QString soeg;
        quint16 id;
        qint32 sag;
    } visninger[] = {
        {"period", TPosterVisning::Periode, {}, AlleId, AlleSager},
        {"search", TPosterVisning::Soegning, QStringLiteral("salg"), AlleId, AlleSager},
        {"transaction", TPosterVisning::Sammenhaengende, {}, 1, AlleSager},
        {"case", TPosterVisning::Sag, {}, AlleId, 5},
        {"debtors and creditors", TPosterVisning::DebKred, {}, AlleId, AlleSager},
    };
    for (const auto& v : visninger) {
        TPosterUdvalg u = udvalg(v.v, kPvJan1 - 365, kPvDec31);
        u.SoegeTekst = v.soeg;
        u.Id = v.id;
        u.Sag = v.sag;
        u.KunDrift = false;
        sammenlign(u, v.navn);
    }
    ASSERT_TRUE(TilfoejPostering(pvPost(45700.5, kPvStatus, 300, 1, 9, "Eftermiddag"), aar2025, s));
    sammenlign(udvalg(TPosterVisning::Periode, kPvJan1, kPvDec31), "a time of day");

    const std::vector<qint32> konti = pvFoersteKonti(aar2025, 5);
    ASSERT_EQ(konti.size(), 5u);
    for (bool ordnet : {false, true}) {
        std::mt19937 rnd(ordnet ? 3 : 11);
        pvSkrivStorAar(aar2025, konti, 16000, ordnet, rnd);
        for (const auto& [fra, til] : {std::pair{kPvJan1, kPvDec31}, std::pair{kPvJan1 + 30.5, kPvJan1 + 60.25}})
            sammenlign(udvalg(TPosterVisning::Periode, fra, til),
                       std::string(ordnet ? "large, in order, " : "large, no order, ") + std::to_string(fra));
    }
}

// The window's date order when each day's rows come from many files whose serials interleave (as
// the serials of a day's postings do, one posting touching several accounts), with ties between
// files, and on some days a serial far from the others of its day: every day's rows by serial, ties
// in row order, in a view large enough to be read in parts.
TEST_F(PosterVisningTest, TheWindowsDateOrderPutsInterleavedSerialsOfADayInOrder) {
    const std::vector<qint32> konti = pvFoersteKonti(aar2025, 5);
    ASSERT_EQ(konti.size(), 5u);
    constexpr int n = 16000;
    for (size_t k = 0; k < konti.size(); ++k) {
        TPosteringsListe l;
        for (int i = 0; i < n; ++i) {
            const int dag = i * 365 / n;
            quint32 nr = quint32(i) * 5 + quint32(k) + 1;
            // A tie with the first file's row, and on every tenth day a serial far from the day's others.
            if (i % 7 == 0) nr = quint32(i) * 5 + 1;
            if (k == 2 && dag % 10 == 0 && i % 3 == 0) nr += 3000000;
            l.push_back(pvPost(kPvJan1 + dag, konti[k], qint64(i % 201) - 100, nr, quint16(i % 500), "Flettet"));
        }
        SkrivPosteringsfil(l, PosteringsfilNavn(konti[k], aar2025));
    }
    const TPosterUdvalg u = udvalg(TPosterVisning::Periode, kPvJan1, kPvDec31);
    TPosteringsListe forventet;
    qint64 debet = 0, kredit = 0;
    TPosteringsFilter f;
    f.fraDato = kPvJan1;
    f.tilDato = kPvDec31;
    for (const QString& mappe : u.AarMapper)
        LaesPosteringer(mappe, forventet, ktDrift | ktStatus, f, debet, kredit);
    ASSERT_GT(forventet.size(), size_t(5 * n - 1));
    const TPosterRaekkeIndhold ind = IndlaesPosterRaekker(u);
    ASSERT_EQ(ind.Poster.size(), forventet.size());
    EXPECT_TRUE(pvAlleRaekker(ind.Poster) == forventet);
    EXPECT_EQ(ind.SumDebet, debet);
    EXPECT_EQ(ind.SumKredit, kredit);
    EXPECT_EQ(ind.Orden, pvSammenlignendeOrden(forventet, pkDato, false));
}

// A row put on a case shows its case; a record its file has lost since the load reads as an empty
// row where the list draws it, and as an error naming the file where rows are fetched; a damaged
// file is named as the load into memory names it.
TEST_F(PosterVisningTest, TheWindowsRowsFollowTheirFiles) {
    TPosterRaekkeIndhold ind = IndlaesPosterRaekker(udvalg(TPosterVisning::Periode, kPvJan1, kPvDec31));
    ASSERT_EQ(ind.Poster.size(), 4u);
    const TPostering foer = ind.Poster[3];
    ind.Poster.SaetSag(3, 42);
    EXPECT_EQ(ind.Poster[3].Sag, 42);
    EXPECT_EQ(ind.Poster.Hent({3, 0})[0].Sag, 42);
    EXPECT_EQ(ind.Poster[2].Sag, IndlaesPosterForVisning(udvalg(TPosterVisning::Periode, kPvJan1, kPvDec31)).Poster[2].Sag);

    const QString fil = PosteringsfilNavn(foer.Konto, aar2025);
    ASSERT_TRUE(QFile::resize(fil, 0));
    size_t tabt = 0;
    for (size_t i = 0; i < ind.Poster.size(); ++i)
        if (ind.Poster[i] == TPostering{}) ++tabt;
    EXPECT_GE(tabt, 1u);
    try {
        ind.Poster.Hent({0, 1, 2, 3});
        ADD_FAILURE() << "no error for a lost record";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(fil))) << qPrintable(e.message());
    }

    QFile f(fil);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("kaputt");
    f.close();
    const auto fejl = [&](auto laes) -> QString {
        try {
            laes(udvalg(TPosterVisning::Periode, kPvJan1, kPvDec31));
        } catch (const FileError& e) {
            return e.message();
        }
        return {};
    };
    const QString forventet = fejl([](const TPosterUdvalg& u) { IndlaesPosterForVisning(u); });
    EXPECT_FALSE(forventet.isEmpty());
    EXPECT_EQ(fejl([](const TPosterUdvalg& u) { IndlaesPosterRaekker(u); }), forventet);
}
