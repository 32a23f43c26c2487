/*
 * Checks how an imbalance in a set is measured and repaired. UbalanceSaet writes a set whose chart
 * and postings balance, and skaevPost() then adds one-sided postings while keeping the posting
 * count and control file in step, so that the imbalance is the only error. FindOgRetUbalance()
 * goes through the period day by day, posts the opposite of each day's difference on a new
 * account, and brings chart, status and control file up to date. The tests compare the resulting
 * files byte for byte along with the report text. UbalanceTest fixes the clock, because the repair
 * writes the time it ran into status.dat.
 */
#include "ledger/integrity_fixture.h"

#include "foundation/dates.h"
#include "foundation/errors.h"
#include "ledger/control_file_write.h"
#include "ledger/imbalance.h"
#include "ledger/integrity.h"
#include "foundation/message_box.h"
#include "sets/control_file.h"
#include "sets/set_files.h"

#include <QDir>

#include <gtest/gtest.h>

namespace kvist {
namespace {

using test::postBytes;
using test::PostFelter;
using test::SaetMappe;

constexpr double kUbalanceJan1 = 45292; // 01-01-2024
constexpr double Jan2 = 45293;
constexpr double kUbalanceJan5 = 45296;
constexpr double Dec31 = 45656;

// A set of 2024 whose first two days balance; tests add the postings that break it.
class UbalanceSaet : public SaetMappe {
public:
    // An empty list gives the standard chart. Its Drift and Status balances are -150,00 and
    // 150,00; the Sum row repeats -150,00 and must stay out of the total.
    explicit UbalanceSaet(QStringList kontoplan = {}) {
        if (kontoplan.isEmpty())
            kontoplan = {R"(1000,Salg,Drift,,,,,"-150,00",,1)", R"(1999,Resultat,Sum,,1000,,,"-150,00",)",
                         R"(5000,Bank,Status,,,,,"150,00",)", R"(5500,Noter,Tekst)"};
        skrivLinjer(QStringLiteral("kontoplan.dat"), kontoplan);
        post(1000, kUbalanceJan1, -10000, 1);
        post(5000, kUbalanceJan1, 10000, 2);
        post(1000, Jan2, -5000, 3);
        post(5000, Jan2, 5000, 4);
        skrivLinjer(QStringLiteral("status.dat"), {QStringLiteral("AntalPoster=4")});
        skrivLinjer(
            QStringLiteral("regnskab.dat"),
            {QStringLiteral("Navn=Test"), QStringLiteral("Start=45292"), QStringLiteral("Slut=45656")});
    }
    // A posting on one side only, counted and registered as the program would have done.
    void skaevPost(qint32 konto, double dato, qint64 beloeb) {
        // The serial is the stored count plus one, so the first posting added here gets 5 and a
        // repair after it starts at 6. The count is stored before the control file is rewritten.
        // The chart's balances are left as they were, so the repair has to find the error in the
        // postings.
        const quint32 nr = static_cast<quint32>(LaesStatusVaerdiIMappe(mappe(), "AntalPoster").toInt() + 1);
        post(konto, dato, beloeb, nr);
        SkrivStatusVaerdiIMappe(mappe(), "AntalPoster", QString::number(nr));
        SkrivKontrolfil(mappe(), QStringLiteral("kode"));
    }
    // The repair's posting as the layout has it.
    static QByteArray ubPost(double dato, int n, qint32 konto, qint64 beloeb, quint32 nr) {
        // n numbers the repair's postings from 1 within one run, while nr continues the serial of
        // the whole set.
        PostFelter f;
        f.dato = dato;
        f.tekst = "UB: Balanceudligning " + QByteArray::number(n);
        f.konto = konto;
        f.beloeb = beloeb;
        f.nr = nr;
        return postBytes(f);
    }
};

class UbalanceTest : public ::testing::Test {
protected:
    // The quarter of a day shows that the repair notes the time as well as the date, as 45300,25.
    void SetUp() override { setNowForTests(45300.25); }
    void TearDown() override { setNowForTests(std::nullopt); }
};

TEST_F(UbalanceTest, BeregnUbalance) {
    UbalanceSaet s;
    EXPECT_EQ(BeregnUbalance(s.mappe()), 0);
    // The chart's balances sum to 0: the postings are not read.
    s.post(1000, Jan2, -5000, 5);
    EXPECT_EQ(BeregnUbalance(s.mappe()), 0);
    // They do not: the postings' sum is the answer.
    s.skrivLinjer(QStringLiteral("kontoplan.dat"),
                  {R"(1000,Salg,Drift,,,,,"-200,00",,1)", R"(1999,Resultat,Sum,,1000,,,"-150,00",)",
                   R"(5000,Bank,Status,,,,,"150,00",)"});
    // The chart now gives -200,00 + 150,00, which is not 0, so the postings are summed: four that
    // cancel out and the extra -5000, in hundredths.
    EXPECT_EQ(BeregnUbalance(s.mappe()), -5000);
    EXPECT_EQ(SumPosteringer(s.mappe(), Jan2, Jan2), -5000);
    EXPECT_EQ(SumPosteringer(s.mappe(), kUbalanceJan1, kUbalanceJan1), 0);
    s.slet(QStringLiteral("kontoplan.dat"));
    // Without a chart the answer is -1.
    EXPECT_EQ(BeregnUbalance(s.mappe()), -1);
}

TEST_F(UbalanceTest, SumPosteringerTagerHeleSidsteDag) {
    UbalanceSaet s;
    // Dates carry the time as a fraction of a day. The last day must count up to, but not
    // including, the next whole number: 45296,99 is in and 45297 is out.
    s.post(5000, kUbalanceJan5 + 0.99, 700, 5); // late in the evening of the last day: counted
    s.post(5000, kUbalanceJan5 + 1, 300, 6);    // midnight of the day after: not counted
    EXPECT_EQ(SumPosteringer(s.mappe(), kUbalanceJan5, kUbalanceJan5), 700);
    // Over the widest range both extra postings count, 700 + 300, on top of postings that sum to
    // 0.
    EXPECT_EQ(SumPosteringer(s.mappe(), UbalanceFoersteDag, UbalanceSidsteDag), 1000);
}

TEST_F(UbalanceTest, EnDagRepareresMedEnPost) {
    UbalanceSaet s;
    // Gives serial 5 and leaves 5 January 50,00 too high, so the repair must post -5000 with
    // serial 6.
    s.skaevPost(5000, kUbalanceJan5, 5000);
    QString rapport;
    std::vector<UbalanceFremdrift> fremdrift;
    EXPECT_TRUE(FindOgRetUbalance(s.mappe(), QStringLiteral("kode"), rapport,
                                  [&](const UbalanceFremdrift& f) { fremdrift.push_back(f); }));

    // One record of -50,00 on 99998, serial = the posting count + 1.
    EXPECT_EQ(s.laes(QStringLiteral("99998.dat")), UbalanceSaet::ubPost(kUbalanceJan5, 1, 99998, -5000, 6));
    EXPECT_EQ(rapport,
              QStringLiteral("Kvistborg fandt 1 ubalance(r):\r\n\r\n05-01-2024: 50,00\r\n\r\nsom blev "
                             "posteret på konto 99998."));
    EXPECT_EQ(LaesStatusVaerdiIMappe(s.mappe(), "AntalPoster"), QStringLiteral("6"));
    // Each entry is quoted and followed by a comma, so later repairs can be appended to the same
    // value.
    EXPECT_EQ(LaesStatusVaerdiIMappe(s.mappe(), "Balanceudligning"), QStringLiteral("\"45300,25\","));
    // The account is in the chart, in number order, with its balance written as of the period's end.
    EXPECT_EQ(s.laes(QStringLiteral("kontoplan.dat")),
              QByteArray("1000,Salg,Drift,,,,,\"-150,00\",,1\r\n"
                         "1999,Resultat,Sum,,1000,,,\"-150,00\",\r\n"
                         "5000,Bank,Status,,,,,\"200,00\",\r\n"
                         "5500,Noter,Tekst\r\n"
                         "99998,Balanceudligning,Status,,,,,\"-50,00\",,0,0\r\n"));
    // The set now balances and its control file matches, with the password given.
    const TRegnskabsTjek tjek = TjekRegnskabsfiler(s.mappe(), nullptr);
    EXPECT_EQ(tjek.kode, rfOK) << tjek.detalje.toStdString();
    EXPECT_EQ(tjek.adgangskode, QStringLiteral("kode"));
    // The progress ends at its maximum, with the count of postings made.
    ASSERT_FALSE(fremdrift.empty());
    // The scale is the period in days: 45656 - 45292 = 364.
    EXPECT_EQ(fremdrift.back().maks, int(Dec31 - kUbalanceJan1));
    EXPECT_EQ(fremdrift.back().trin, fremdrift.back().maks);
    EXPECT_EQ(fremdrift.back().rettelser, 1);
    EXPECT_TRUE(fremdrift.back().faerdig);
}

TEST_F(UbalanceTest, ToDageGiverRaadOmRevisor) {
    UbalanceSaet s;
    s.skaevPost(5000, Jan2, 1000);
    s.skaevPost(1000, kUbalanceJan5, -250);
    // -250 + 50 = -200, so the day gets one posting of 200, not one for each wrong posting. The
    // three extra postings took serials 5 to 7, which leaves 8 and 9 for the repair.
    s.skaevPost(5000, kUbalanceJan5, 50); // the day sums to -200
    QString rapport;
    EXPECT_TRUE(FindOgRetUbalance(s.mappe(), QString(), rapport));
    EXPECT_EQ(s.laes(QStringLiteral("99998.dat")),
              UbalanceSaet::ubPost(Jan2, 1, 99998, -1000, 8) + UbalanceSaet::ubPost(kUbalanceJan5, 2, 99998, 200, 9));
    // The report shows the difference found, 10,00 and -2,00, while the postings carry the
    // opposite sign. A repair on more than one day also brings the advice to have the set looked
    // through.
    EXPECT_EQ(rapport,
              QStringLiteral("Kvistborg fandt 2 ubalance(r):\r\n\r\n02-01-2024: 10,00\r\n05-01-2024: "
                             "-2,00\r\n\r\nsom blev posteret på konto 99998.\r\n\r\nDu anbefales, at få "
                             "gennemset regnskabet af din revisor og få foretaget evt. nødvendige "
                             "omposteringer og sikre, at alt er i orden."));
    EXPECT_EQ(SumPosteringer(s.mappe(), UbalanceFoersteDag, UbalanceSidsteDag), 0);
}

TEST_F(UbalanceTest, StortBeloebGiverRaadOmRevisor) {
    UbalanceSaet s;
    // 100,01 on a single day is enough for the advice, which the earlier repair of 50,00 on a
    // single day does not give.
    s.skaevPost(5000, kUbalanceJan5, 10001);
    QString rapport;
    FindOgRetUbalance(s.mappe(), QString(), rapport);
    EXPECT_TRUE(rapport.endsWith(QStringLiteral("alt er i orden."))) << rapport.toStdString();
}

TEST_F(UbalanceTest, KontoenErHoejesteLedigeNummer) {
    // With 99998 and 99999 both in the chart, the search goes down to 99997. Where nothing is
    // taken, 99998 is used, as the other tests show.
    UbalanceSaet s({R"(1000,Salg,Drift,,,,,"-150,00",,1)", R"(5000,Bank,Status,,,,,"150,00",)",
                    R"(99998,Optaget,Status,,,,,"0,00",)", R"(99999,Ogsaa,Status,,,,,"0,00",)"});
    s.skaevPost(5000, kUbalanceJan5, 5000);
    QString rapport;
    EXPECT_TRUE(FindOgRetUbalance(s.mappe(), QString(), rapport));
    EXPECT_EQ(s.laes(QStringLiteral("99997.dat")), UbalanceSaet::ubPost(kUbalanceJan5, 1, 99997, -5000, 6));
    EXPECT_TRUE(rapport.endsWith(QStringLiteral("som blev posteret på konto 99997.")));
    // The new row goes in by number, so 99997 must stand before 99998 and not at the end.
    const QByteArray plan = s.laes(QStringLiteral("kontoplan.dat"));
    EXPECT_LT(plan.indexOf("99997,Balanceudligning"), plan.indexOf("99998,Optaget"));
}

TEST_F(UbalanceTest, PosterUdenForPeriodenDerGaarLigeOpRoeresIkke) {
    UbalanceSaet s;
    // Two one-sided postings outside the period cancel each other: only the day inside it is posted.
    s.skaevPost(5000, kUbalanceJan5, 3000);
    // 2000 on the day before the period and -2000 on the day after it sum to 0, so posting -3000
    // inside the period is enough to make the whole set balance. The three extra postings use
    // serials 5 to 7, and the repair gets 8.
    s.skaevPost(5000, kUbalanceJan1 - 1, 2000);
    s.skaevPost(5000, Dec31 + 1, -2000);
    QString rapport;
    EXPECT_TRUE(FindOgRetUbalance(s.mappe(), QString(), rapport));
    EXPECT_EQ(s.laes(QStringLiteral("99998.dat")), UbalanceSaet::ubPost(kUbalanceJan5, 1, 99998, -3000, 8));
}

TEST_F(UbalanceTest, ReparationDerIkkeKanSkrivesRoererIntet) {
    UbalanceSaet s;
    s.skaevPost(5000, kUbalanceJan5, 5000);
    // The control file's place beside it is taken, so the last file of the repair cannot be written.
    ASSERT_TRUE(QDir().mkdir(s.sti(QStringLiteral("konti.dat.skridt"))));
    // Taken after the directory is made; QDir::Files leaves directories out, so the list holds
    // only the set's files.
    const QStringList foer = QDir(s.mappe()).entryList(QDir::Files);
    QByteArrayList indhold;
    for (const QString& navn : foer)
        indhold << s.laes(navn);
    QString rapport;
    try {
        FindOgRetUbalance(s.mappe(), QString(), rapport);
        // FAIL() records the failure and returns from the test; it throws nothing, so the catch
        // below does not see it.
        FAIL() << "no error";
    } catch (const FileError& e) {
        // The message names the control file, not the copy that could not be written.
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(s.sti(QStringLiteral("konti.dat")))))
            << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral(".skridt"))) << e.message().toStdString();
    }
    // All or nothing: chart, status and postings are written before the control file, and none of
    // them may show a trace when that last write fails. An account file left behind would show up
    // in this list.
    EXPECT_EQ(QDir(s.mappe()).entryList(QDir::Files), foer);
    for (int i = 0; i < foer.size(); ++i)
        EXPECT_EQ(s.laes(foer[i]), indhold[i]) << foer[i].toStdString();
    EXPECT_TRUE(rapport.isEmpty());
}

TEST_F(UbalanceTest, IntetAtRette) {
    UbalanceSaet s;
    const QByteArray plan = s.laes(QStringLiteral("kontoplan.dat"));
    QString rapport;
    // False means that nothing was posted, but the report is still filled with a text that can be
    // shown.
    EXPECT_FALSE(FindOgRetUbalance(s.mappe(), QString(), rapport));
    EXPECT_EQ(rapport, QStringLiteral("Kvistborg fandt ingen ubalancer."));
    EXPECT_EQ(s.laes(QStringLiteral("kontoplan.dat")), plan);
    EXPECT_FALSE(s.findes(QStringLiteral("99998.dat")));
}

TEST_F(UbalanceTest, UbalanceUdenForPeriodenRepareresIkke) {
    const char* const kanIkke = "Kvistborg kan ikke reparere ubalancen.\r\nGendan regnskabet fra din sidste "
                                "sikkerhedskopi, før du fortsætter.";
    struct Tilfaelde {
        const char* navn;
        double dato;
        QString start, slut;
    };
    // In the first case the wrong posting lies the day before the period. In the second the period
    // starts at 45656 and ends at 45292, so no day lies inside it.
    const Tilfaelde tilfaelde[] = {
        {"før perioden", kUbalanceJan1 - 1, QStringLiteral("45292"), QStringLiteral("45656")},
        {"første dag efter sidste", kUbalanceJan5, QStringLiteral("45656"), QStringLiteral("45292")},
    };
    for (const Tilfaelde& t : tilfaelde) {
        UbalanceSaet s;
        SkrivRegnskabVaerdiIMappe(s.mappe(), "Start", t.start);
        SkrivRegnskabVaerdiIMappe(s.mappe(), "Slut", t.slut);
        s.skaevPost(5000, t.dato, 5000);
        // Copied after skaevPost(), which itself changes status.dat; what is compared is the
        // effect of the refused repair alone.
        const QByteArray plan = s.laes(QStringLiteral("kontoplan.dat"));
        const QByteArray status = s.laes(QStringLiteral("status.dat"));
        QString rapport;
        EXPECT_FALSE(FindOgRetUbalance(s.mappe(), QString(), rapport)) << t.navn;
        EXPECT_EQ(rapport, QString::fromUtf8(kanIkke)) << t.navn;
        EXPECT_EQ(s.laes(QStringLiteral("kontoplan.dat")), plan) << t.navn;
        EXPECT_EQ(s.laes(QStringLiteral("status.dat")), status) << t.navn;
        EXPECT_FALSE(s.findes(QStringLiteral("99998.dat"))) << t.navn;
    }
}

TEST_F(UbalanceTest, GentagneReparationerNoteresHver) {
    UbalanceSaet s;
    s.skaevPost(5000, kUbalanceJan5, 5000);
    QString rapport;
    FindOgRetUbalance(s.mappe(), QString(), rapport);
    // A later clock gives the second repair its own entry, so the test can see that it is added
    // after the first and does not replace it.
    setNowForTests(45301.5);
    s.skaevPost(5000, Jan2, 100);
    FindOgRetUbalance(s.mappe(), QString(), rapport);
    EXPECT_EQ(LaesStatusVaerdiIMappe(s.mappe(), "Balanceudligning"),
              QStringLiteral("\"45300,25\",\"45301,5\","));
    // The second repair uses the next free number: 99998 is now the first repair's account.
    EXPECT_TRUE(s.findes(QStringLiteral("99997.dat")));
}

} // namespace
} // namespace kvist
