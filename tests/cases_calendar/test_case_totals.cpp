// The case totals recomputed from the posting files of a real set made from the standard chart.
#include <QFile>
#include <gtest/gtest.h>

#include "cases_calendar/case_totals.h"
#include "cases_calendar/cases.h"
#include "common/fixture.h"
#include "common/saetfiler.h"
#include "common/standard_set.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "lifecycle/create_set.h"

using namespace kvist;

namespace {

constexpr double kStart = 45658; // 1 January 2025
constexpr double kSlut = 46022;  // 31 December 2025

class BeregnSagssaldiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScriptetSvarer stille;
        TOpretRegnskab v = test::StandardSaet(QStringLiteral("Sager"), env.dataFolder(), kStart, kSlut);
        QString stempel;
        ASSERT_TRUE(OpretRegnskab(v, mappe, stempel, stille));
    }
    void poster(qint32 konto, qint64 beloeb, qint32 sag, double dato = 45700) {
        TPostering p;
        p.Dato = dato;
        p.Bilagsnr = 1;
        p.setTekst(QStringLiteral("Sagspost"));
        p.Konto = konto;
        p.Beloeb = beloeb;
        p.Sag = sag;
        p.Nr = ++m_nr;
        ScriptetSvarer stille;
        ASSERT_TRUE(TilfoejPostering(p, mappe, stille));
    }

    test::TempEnvironment env;
    QString mappe;
    quint32 m_nr = 0;
};

} // namespace

// Drift postings of the year on a case are summed by sign; a Status account, a posting outside the
// year and a posting without a case change nothing; postings on an unknown case are counted. Old
// totals are replaced, also in the found list, and a short line is padded to hold them.
TEST_F(BeregnSagssaldiTest, DriftPostingsOfTheYearMakeTheTotals) {
    poster(17900, 75000, 5);            // debit on a Drift account
    poster(11100, -100000, 5);          // credit on a Drift account
    poster(58000, 99900, 5);            // a Status account
    poster(17900, 12300, 5, kSlut + 1); // after the year
    poster(17900, 12300, 5, kStart - 1);
    poster(17900, 4400, 0);  // no case
    poster(17900, 5000, 99); // an unknown case, twice
    poster(11100, -6000, 99);
    poster(17900, 0, 7);

    SagLister sager;
    sager.SagListe = {
        QStringLiteral("5,Tag,Byggeri,,,\"1,00\",\"2,00\",\"1,00\",\"50,0\",10,,\"3,00\",\"4,00\""),
        QStringLiteral("7,Kort"), QStringLiteral("8,Tom,,,,\"9,00\",\"9,00\",\"0,00\",\"0,0%\",,")};
    sager.SagSoegeresultat = {sager.SagListe[0]};
    EXPECT_EQ(BeregnSagssaldi(mappe, kStart, kSlut, sager), 2);
    EXPECT_EQ(
        sager.SagListe,
        (QStringList{"5,Tag,Byggeri,,,\"750,00\",\"1.000,00\",\"250,00\",\"25,0\",10,,\"3,00\",\"4,00\"",
                     "7,Kort,,,,\"0,00\",\"0,00\",\"0,00\",\"0,0\"",
                     "8,Tom,,,,\"0,00\",\"0,00\",\"0,00\",\"0,0\",,"}));
    EXPECT_EQ(sager.SagSoegeresultat, QStringList{sager.SagListe[0]});

    // Run again, nothing moves.
    const QStringList foer = sager.SagListe;
    EXPECT_EQ(BeregnSagssaldi(mappe, kStart, kSlut, sager), 2);
    EXPECT_EQ(sager.SagListe, foer);
}

// A posting file that is not a whole number of records is named and leaves the totals alone.
TEST_F(BeregnSagssaldiTest, ADamagedPostingFileIsNamedAndChangesNothing) {
    poster(17900, 75000, 5);
    QFile fil(PosteringsfilNavn(17900, mappe));
    ASSERT_TRUE(fil.open(QIODevice::Append));
    fil.write(QByteArray(4, '\0'));
    fil.close();
    SagLister sager;
    sager.SagListe = {QStringLiteral("5,Tag")};
    try {
        BeregnSagssaldi(mappe, kStart, kSlut, sager);
        ADD_FAILURE() << "a damaged posting file was read";
    } catch (const KvistError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("17900.dat"))) << e.message().toStdString();
    }
    EXPECT_EQ(sager.SagListe, QStringList{QStringLiteral("5,Tag")});
}

// Putting one posting on a case changes exactly the four case bytes of the first record of that
// serial; an unknown serial or account leaves everything as it was.
TEST_F(BeregnSagssaldiTest, APostingIsPutOnACaseByItsSerial) {
    poster(17900, 75000, 5);
    poster(17900, 12300, 0);
    poster(17900, 4400, 0);
    const QString fil = PosteringsfilNavn(17900, mappe);
    const QByteArray foer = test::laesFil(fil);
    ASSERT_EQ(foer.size(), 3 * 96);

    ASSERT_TRUE(SaetSagPaaPostering(mappe, 17900, 2, 4000000));
    QByteArray forventet = foer;
    forventet.replace(96 + 88, 4, QByteArray("\x00\x09\x3D\x00", 4)); // 4.000.000 little-endian
    EXPECT_EQ(test::laesFil(fil), forventet);
    const std::vector<test::RaaPostering> poster = test::LaesPosteringsfil(fil);
    EXPECT_EQ(poster.at(1).Sag, 4000000);
    EXPECT_EQ(poster.at(0).Sag, 5);
    EXPECT_TRUE(poster.at(1).ReserveNul);

    EXPECT_FALSE(SaetSagPaaPostering(mappe, 17900, 99, 7));
    EXPECT_FALSE(SaetSagPaaPostering(mappe, 17800, 2, 7));
    EXPECT_EQ(test::laesFil(fil), forventet);

    // A file that is no whole number of records is named and left alone.
    QFile f(fil);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("xx");
    f.close();
    const QByteArray beskadiget = test::laesFil(fil);
    try {
        SaetSagPaaPostering(mappe, 17900, 2, 8);
        ADD_FAILURE() << "a damaged posting file was written";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("17900.dat"))) << e.message().toStdString();
    }
    EXPECT_EQ(test::laesFil(fil), beskadiget);
}
