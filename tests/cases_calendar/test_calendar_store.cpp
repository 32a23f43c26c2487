#include <QFile>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

#include "cases_calendar/activity_calendar.h"
#include "foundation/paths.h"
#include "cases_calendar/calendar_list.h"
#include "cases_calendar/calendar_reminders.h"
#include "common/fixture.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "platform/reg_ini.h"

using namespace kvist;

namespace {

constexpr double kDag = 45700; // Wednesday 12 February 2025
double kl(double timer, double dag = kDag) {
    return dag + timer / 24.0;
}

class KalenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.pointSettingsAtDataFolder();
        globals().DataMappe = env.dataFolder();
        Kalenderliste().Aftaler.clear();
        Kalenderliste().Aendret = false;
    }
    void TearDown() override {
        setNowForTests(std::nullopt);
        Kalenderliste().Aftaler.clear();
        Kalenderliste().Aendret = false;
        FrigivRegIni();
    }
    static bool aftale(double fra, double til, const QString& tekst = QStringLiteral("Aftale")) {
        return OpretKalenderpost(tekst, QString(), {}, fra, til, 0, 0, false, false);
    }
    static QStringList tekster(qint64 dag) {
        QStringList t;
        for (const QString& p : KalenderposterPaaDag(Kalenderliste().Aftaler, dag))
            t << HentFelt(p, kalTekst);
        return t;
    }
    QByteArray fil(const char* navn) const { return env.readFile(QStringLiteral("data/Brugerdata/") + navn); }
    // One reminder filed under a day, as "alarm.dat" holds it.
    static QString paamindelsesdag(qint64 dag, const QString& tekst) {
        const QString d = QString::number(dag);
        return d + u'=' + SkrivKommatekst({SkrivKommatekst({"0", d + ",375", d + ",4", d + ",5", tekst, ""})});
    }

    test::TempEnvironment env;
};

} // namespace

// Entries whose ends touch go in; one whose start or end lies strictly inside another is refused
// and the list comes back from the file; a new entry round an existing one is accepted, since only
// its own start and end are tested. The day keeps its entries in order of start.
TEST_F(KalenderTest, RefusesEntriesThatOverlapAnotherOnItsDays) {
    ASSERT_TRUE(aftale(kl(11), kl(12), "B"));
    ASSERT_TRUE(aftale(kl(10), kl(11), "A"));
    EXPECT_EQ(tekster(kDag), (QStringList{"A", "B"}));
    GemKalender();
    EXPECT_FALSE(Kalenderliste().Aendret);

    struct Tilfaelde {
        double fra, til;
        bool ok;
    };
    for (const Tilfaelde& t : {Tilfaelde{kl(10.5), kl(11.5), false}, Tilfaelde{kl(9), kl(10.5), false},
                               Tilfaelde{kl(12), kl(13), true}, Tilfaelde{kl(9), kl(13), true}}) {
        const QStringList foer = Kalenderliste().Aftaler;
        EXPECT_EQ(aftale(t.fra, t.til, "Ny"), t.ok) << t.fra << "-" << t.til;
        if (!t.ok) {
            EXPECT_EQ(Kalenderliste().Aftaler, foer);
            EXPECT_FALSE(Kalenderliste().Aendret);
        }
    }
    EXPECT_EQ(tekster(kDag), (QStringList{"Ny", "A", "B", "Ny"}));
}

// An entry from 22:00 to 02:00 the next day stands identical under both days with the flags
// "010", is written so in the file, and one removal by its start and end takes it off both days;
// a day left empty loses its line.
TEST_F(KalenderTest, AnEntryOverMidnightStandsOnBothDays) {
    ASSERT_TRUE(
        OpretKalenderpost("Nattevagt", QString(), {}, kl(22), kl(2, kDag + 1), 12, 30, false, false));
    const QStringList d1 = KalenderposterPaaDag(Kalenderliste().Aftaler, 45700);
    const QStringList d2 = KalenderposterPaaDag(Kalenderliste().Aftaler, 45701);
    ASSERT_EQ(d1.size(), 1);
    EXPECT_EQ(d1, d2);
    EXPECT_EQ(LeesKommatekst(d1.first()),
              (QStringList{"12", "010", "45700,9166666667", "45701,0833333333", "Nattevagt", "", "30"}));
    GemKalender();
    EXPECT_EQ(
        fil("kalender.dat"),
        QByteArray("45700=\"12,010,\"\"45700,9166666667\"\",\"\"45701,0833333333\"\",Nattevagt,,30\"\r\n"
                   "45701=\"12,010,\"\"45700,9166666667\"\",\"\"45701,0833333333\"\",Nattevagt,,30\"\r\n"));

    EXPECT_TRUE(SletKalenderpost(KalenderpostNoegle(d1.first())));
    EXPECT_TRUE(Kalenderliste().Aendret);
    EXPECT_TRUE(Kalenderliste().Aftaler.isEmpty());
    EXPECT_FALSE(SletKalenderpost(KalenderpostNoegle(d1.first())));
}

// A three-day entry refused on its last day leaves nothing on any day once the list is read
// back, and an entry replaced in a failed call comes back too.
TEST_F(KalenderTest, AFailedInsertionLeavesNoTrace) {
    ASSERT_TRUE(aftale(kl(9, kDag + 2), kl(10, kDag + 2), "Optaget"));
    ASSERT_TRUE(aftale(kl(8, kDag + 3), kl(9, kDag + 3), "Flyttes"));
    const QStringList gemt = Kalenderliste().Aftaler;
    // Saved first, put on two days, then refused on the third.
    EXPECT_FALSE(OpretKalenderpost("Rejse", QString(),
                                   KalenderpostNoegle(KalenderposterPaaDag(gemt, qint64(kDag + 3)).first()),
                                   kl(12), kl(9.5, kDag + 2), 0, 0, false, true));
    EXPECT_EQ(Kalenderliste().Aftaler, gemt);
    EXPECT_TRUE(tekster(kDag).isEmpty());
    EXPECT_TRUE(tekster(kDag + 1).isEmpty());
    EXPECT_EQ(tekster(kDag + 3), QStringList{"Flyttes"});
    // An end on an earlier day is refused.
    EXPECT_FALSE(aftale(kl(10), kl(9, kDag - 1)));
}

// Reminders are filed under the start's day; a second one at the same time that day is refused.
// A removal takes only the reminder its key names: an appointment's by its record, an activity's by
// its number and stamp; another's at the same time stays. "alarm.dat" is written whether or not the
// reminder program runs.
TEST_F(KalenderTest, RemindersByTheirOwner) {
    QStringList liste;
    const double alarm = kl(10) - 15.0 / 1440.0;
    ASSERT_TRUE(TilfoejAlarm("Møde", "stempel", liste, 1, kl(11), kl(10), alarm, {}));
    EXPECT_FALSE(TilfoejAlarm("Andet", QString(), liste, 0, kl(12), kl(11), alarm, {}));
    ASSERT_TRUE(TilfoejAlarm("Andet", QString(), liste, 0, kl(12), kl(11), kl(11), {}));
    ASSERT_EQ(liste.size(), 1);
    EXPECT_TRUE(liste.first().startsWith("45700="));
    EXPECT_EQ(LeesKommatekst(LeesKommatekst(liste.first().mid(6)).first()),
              (QStringList{"1", "45700,40625", "45700,4166666667", "45700,4583333333", "Møde", "stempel"}));

    // Moving the first to 13:00 removes it at its old time.
    ASSERT_TRUE(
        TilfoejAlarm("Møde", "stempel", liste, 1, kl(14), kl(13), kl(13), AktivitetensAlarm(1, "stempel", alarm)));
    EXPECT_EQ(LeesKommatekst(liste.first().mid(6)).size(), 2);
    for (const TAlarmNoegle& andres :
         {TAlarmNoegle(), AktivitetensAlarm(1, "stempel", kl(7)), AktivitetensAlarm(1, "andet", kl(13)),
          AktivitetensAlarm(2, "stempel", kl(13)), AftalensAlarm("Møde", kl(13), kl(14), kl(13)),
          AftalensAlarm("Andet", kl(11), kl(13), kl(11)), AftalensAlarm("Anden", kl(11), kl(12), kl(11)),
          AktivitetensAlarm(2, QString(), kl(11))})
        EXPECT_FALSE(FjernAlarm(liste, andres)) << andres.Nr << andres.Tekst.toStdString();
    EXPECT_EQ(LeesKommatekst(liste.first().mid(6)).size(), 2);
    EXPECT_TRUE(FjernAlarm(liste, AftalensAlarm("Andet", kl(11), kl(12), kl(11))));
    EXPECT_TRUE(FjernAlarm(liste, AktivitetensAlarm(1, "stempel", kl(13))));
    EXPECT_TRUE(liste.isEmpty());

    setNowForTests(kDag);
    RegIni().writeInteger("Kalender", "SletGlAlarm", kDag);
    QStringList ny{paamindelsesdag(45701, "x")};
    GemAlarmer(ny);
    EXPECT_EQ(fil("alarm.dat"), TekstfilBytes(ny));
    SletAlarm(AftalensAlarm("Møde", kl(10), kl(11), kl(10)));
    EXPECT_EQ(fil("alarm.dat"), TekstfilBytes(ny));
}

// Old days are pruned only when the last pruning lies more than 30 days back.
TEST_F(KalenderTest, PrunesOldRemindersOnceAMonth) {
    setNowForTests(kl(12));
    for (const auto& [sidst, beskaaret] : {std::pair{kDag - 30, false}, std::pair{kDag - 31, true}}) {
        RegIni().writeInteger("Kalender", "SletGlAlarm", qint64(sidst));
        const QString idag = paamindelsesdag(45700, "i dag"), igaar = paamindelsesdag(45699, "i går"),
                      senere = paamindelsesdag(45710, "senere");
        QStringList liste{idag, igaar, senere};
        GemAlarmer(liste);
        EXPECT_EQ(fil("alarm.dat"), beskaaret ? TekstfilBytes({idag, senere}) : TekstfilBytes({idag, igaar, senere}))
            << sidst;
        EXPECT_EQ(RegIni().readInteger("Kalender", "SletGlAlarm", 0),
                  beskaaret ? qint64(kDag) : qint64(sidst));
    }
}

// The rebuild replaces the set's own entries of the period, leaves appointments and other sets'
// entries, and puts the calendar back as it was when an activity cannot go in.
TEST_F(KalenderTest, RebuildsTheSetsEntriesFromItsActivities) {
    setNowForTests(kDag);
    ASSERT_TRUE(aftale(kl(8), kl(9), "Tandlæge"));
    ASSERT_TRUE(OpretKalenderpost("Gammel", "S1", {}, kl(14), kl(15), 3, 0, false, false));
    ASSERT_TRUE(OpretKalenderpost("Andet regnskab", "S2", {}, kl(16), kl(17), 3, 0, false, false));
    ASSERT_TRUE(OpretKalenderpost("Uden for perioden", "S1", {}, kl(16, kDag + 400), kl(17, kDag + 400), 4,
                                  0, false, false));
    GemKalender();
    QStringList alarmer;
    TilfoejAlarm("Gammel", "S1", alarmer, 3, kl(15), kl(14), kl(14), {});
    TilfoejAlarm("Anden", "S2", alarmer, 3, kl(17), kl(16), kl(16), {});
    GemAlarmer(alarmer);

    const QStringList aktiviteter = {
        "1,Kunde,Møde,0,\"45700,4166666667\",\"45700,5\",15,,,,,,110000",
        "2,\"Uden kalender\",Møde,0,\"45700,75\",\"45700,8\",,,,,,,000000",
        "3,\"Uden tid\",Møde,0,,,,,,,,,010000",
    };
    ASSERT_TRUE(OpdaterKalenderMedAktiviteter(aktiviteter, kDag - 10, kDag + 300, "S1"));
    EXPECT_FALSE(Kalenderliste().Aendret);
    EXPECT_EQ(tekster(kDag), (QStringList{"Tandlæge", "Kunde", "Andet regnskab"}));
    EXPECT_EQ(tekster(kDag + 400), QStringList{"Uden for perioden"});
    EXPECT_EQ(HentFelt(KalenderposterPaaDag(Kalenderliste().Aftaler, 45700).at(1), kalStempel),
              QStringLiteral("S1"));
    const QStringList gemteAlarmer = IndlaesAlarmer();
    ASSERT_EQ(gemteAlarmer.size(), 1);
    const QStringList dagens = LeesKommatekst(gemteAlarmer.first().mid(6));
    ASSERT_EQ(dagens.size(), 2);
    EXPECT_EQ(HentFelt(dagens.at(0), alTekst), QStringLiteral("Anden"));
    EXPECT_EQ(HentFelt(dagens.at(1), alTekst), QStringLiteral("Kunde"));
    EXPECT_TRUE(QFile::exists(env.dataFolder() + "Brugerdata/kalender.BAK"));

    // An activity that runs into the dentist refuses the rebuild: memory, file and reminders stay.
    ASSERT_TRUE(aftale(kl(18), kl(19), "Ikke gemt endnu"));
    const QStringList foer = Kalenderliste().Aftaler;
    const QByteArray filFoer = fil("kalender.dat"), alarmFoer = fil("alarm.dat");
    const QStringList kolliderer = {aktiviteter.at(0),
                                    "4,\"Tandlægen igen\",Møde,0,\"45700,35\",\"45700,4\",,,,,,,010000"};
    EXPECT_FALSE(OpdaterKalenderMedAktiviteter(kolliderer, kDag - 10, kDag + 300, "S1"));
    EXPECT_EQ(Kalenderliste().Aftaler, foer);
    EXPECT_TRUE(Kalenderliste().Aendret);
    EXPECT_EQ(fil("kalender.dat"), filFoer);
    EXPECT_EQ(fil("alarm.dat"), alarmFoer);
}

// Saving reminders tells a running reminder program to read them again, one request line on its
// socket; "luk" asks it to end. Without it both answer false and nothing waits.
TEST_F(KalenderTest, TellsARunningReminderProgram) {
    EXPECT_FALSE(GenindlaesPaamindelser());
    EXPECT_FALSE(LukPaamindelsesprogram());

    QByteArray modtaget;
    // The socket's path as listening takes it, whatever the length of the test's folder.
    const TSokkelsti sti(PaamindelsesprogrammetsNavn());
    ASSERT_FALSE(sti.navn().isEmpty()) << sti.fejl().toStdString();
    QLocalServer::removeServer(sti.navn());
    std::atomic<int> klar = 0; // 1 listening, -1 could not
    std::unique_ptr<QThread> program(QThread::create([&] {
        QLocalServer server;
        if (!server.listen(sti.navn())) {
            klar = -1;
            return;
        }
        klar = 1;
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(server.waitForNewConnection(5000));
            QLocalSocket* s = server.nextPendingConnection();
            while (!s->canReadLine() && s->waitForReadyRead(5000)) {
            }
            modtaget += s->readLine();
            s->write("ok\n");
            s->waitForBytesWritten(1000);
            s->disconnectFromServer();
            delete s;
        }
    }));
    program->start();
    const QDeadlineTimer frist(10000);
    while (klar == 0 && !frist.hasExpired())
        std::this_thread::yield();
    if (klar != 1) program->wait();
    ASSERT_EQ(klar, 1);
    setNowForTests(kDag);
    RegIni().writeInteger("Kalender", "SletGlAlarm", kDag);
    QStringList liste;
    GemAlarmer(liste);
    EXPECT_TRUE(LukPaamindelsesprogram());
    program->wait();
    EXPECT_EQ(modtaget, QByteArray("genindlaes\nluk\n"));
    EXPECT_EQ(fil("alarm.dat"), QByteArray());
}
