// Storing an appointment from its dialog: the shortest appointment, series that go in whole or not
// at all, reminders with them; moving and deleting one, each one step with its reminders that a
// kill cannot half-do; the rows of the calendar list.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <functional>
#include <map>
#include <gtest/gtest.h>

#include "cases_calendar/activity_calendar.h"
#include "cases_calendar/activity_editing.h"
#include "cases_calendar/activity_list.h"
#include "cases_calendar/appointments.h"
#include "cases_calendar/calendar_list.h"
#include "cases_calendar/calendar_reminders.h"
#include "cases_calendar/file_damage.h"
#include "common/fixture.h"
#include "common/kill_at_call.h"
#include "common/qt_print.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/userdata.h"
#include "platform/reg_ini.h"
#include "sets/set_step.h"

using namespace kvist;

namespace {

constexpr double kAftaleDag = 45700; // Wednesday 12 February 2025
double aftaleKl(double timer, double dag = kAftaleDag) {
    return dag + timer / 24.0;
}

class AftaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.pointSettingsAtDataFolder();
        globals().DataMappe = env.dataFolder();
        Kalenderliste().Aftaler.clear();
        Kalenderliste().Aendret = false;
        // Nothing is pruned from the reminder file while these run.
        setNowForTests(kAftaleDag - 10);
        RegIni().writeInteger("Kalender", "SletGlAlarm", qint64(kAftaleDag - 10));
    }
    void TearDown() override {
        setNowForTests(std::nullopt);
        Kalenderliste().Aftaler.clear();
        Kalenderliste().Aendret = false;
        FrigivRegIni();
    }
    static TAftale aftale(double fra, double til, const QString& tekst = QStringLiteral("Møde")) {
        TAftale a;
        a.Tekst = tekst;
        a.Start = fra;
        a.Slut = til;
        return a;
    }
    // The texts of a day's entries with their start times.
    static QStringList paaDag(double dag) {
        QStringList t;
        for (const QString& p : KalenderposterPaaDag(Kalenderliste().Aftaler, qint64(dag)))
            t << HentFelt(p, kalTekst) + u' ' + FormatHourMinute(StrToFloatLenient(HentFelt(p, kalStart)));
        return t;
    }
    QStringList alarmTider() const {
        QStringList t;
        for (const QString& linje : IndlaesAlarmer())
            for (const QString& p : LeesKommatekst(linje.section(u'=', 1)))
                t << DateToStr(StrToFloatLenient(HentFelt(p, alTid))) + u' ' +
                         FormatHourMinute(StrToFloatLenient(HentFelt(p, alTid)));
        return t;
    }
    bool alarmFilFindes() const { return QFile::exists(env.dataFolder() + "Brugerdata/alarm.dat"); }

    test::TempEnvironment env;
    ScriptetSvarer svarer;
};

// The files of a step's folders by name, with their bytes.
using Filer = std::map<QString, QByteArray>;

// The step run killed at each of its kald calls in turn, each time from the files foer: after the
// next start the files are all as before or all as after, and both are seen.
void draebVedHvertKald(const QString& mappe, int kald, const std::function<QByteArray()>& koer, const Filer& foer,
                       const Filer& efter, const std::function<Filer()>& filer,
                       const std::function<void(const Filer&)>& gendan, const std::function<void()>& start) {
    const auto navne = [](const Filer& a, const Filer& b) {
        QStringList n;
        for (const auto& [navn, bytes] : a)
            if (!b.count(navn) || b.at(navn) != bytes) n << navn;
        for (const auto& [navn, bytes] : b)
            if (!a.count(navn)) n << navn;
        return n.join(u' ').toStdString();
    };
    int somFoer = 0, somEfter = 0;
    for (int ved = 0; ved < kald; ++ved) {
        SCOPED_TRACE("killed at call " + std::to_string(ved) + " of " + std::to_string(kald));
        gendan(foer);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_TRUE(test::KoerOgDraebVedKald(mappe, ved, koer).draebt);
        start();
        const Filer nu = filer();
        EXPECT_TRUE(nu == foer || nu == efter)
            << "differs from before in: " << navne(foer, nu) << "; from after in: " << navne(efter, nu);
        somFoer += nu == foer;
        somEfter += nu == efter;
    }
    EXPECT_GT(somFoer, 1);
    EXPECT_GT(somEfter, 0);
}

} // namespace

// An appointment lasts at least 15 minutes; a shorter one is told and nothing is stored.
TEST_F(AftaleTest, AnAppointmentLastsAtLeastFifteenMinutes) {
    EXPECT_FALSE(GemAftale(aftale(aftaleKl(10), aftaleKl(10) + 14.0 / 1440), svarer));
    EXPECT_EQ(
        svarer.beskeder(),
        QStringList{"En aftale skal være af min. 15 minutters varighed, for at kunne lægges i kalenderen."});
    EXPECT_TRUE(Kalenderliste().Aftaler.isEmpty());
    EXPECT_TRUE(GemAftale(aftale(aftaleKl(10), aftaleKl(10) + 15.0 / 1440), svarer));
    EXPECT_EQ(paaDag(kAftaleDag), QStringList{"Møde 10:00"});
    EXPECT_FALSE(Kalenderliste().Aendret);
}

// A weekly series with a reminder goes into the calendar and the reminder file together.
TEST_F(AftaleTest, AWeeklySeriesWithRemindersIsStoredWhole) {
    TAftale a = aftale(aftaleKl(10), aftaleKl(11));
    a.Alarm = true;
    a.AlarmMinutter = "15";
    a.Interval = 1;
    a.Antal = 3;
    ASSERT_TRUE(GemAftale(a, svarer));
    EXPECT_TRUE(svarer.beskeder().isEmpty());
    for (int uge = 0; uge < 3; ++uge)
        EXPECT_EQ(paaDag(kAftaleDag + 7 * uge), QStringList{"Møde 10:00"}) << uge;
    EXPECT_EQ(alarmTider(), (QStringList{"12-02-2025 9:45", "19-02-2025 9:45", "26-02-2025 9:45"}));
    // Stored on the disk as well.
    const QStringList imellem = Kalenderliste().Aftaler;
    IndlaesKalender();
    EXPECT_EQ(Kalenderliste().Aftaler, imellem);
    const QString post = KalenderposterPaaDag(Kalenderliste().Aftaler, qint64(kAftaleDag)).first();
    EXPECT_EQ(HentFelt(post, kalFlag), "100");
    EXPECT_EQ(HentFelt(post, kalAlarmMinutter), "15");
}

// A series that collides in its sixth week leaves nothing of itself: not the first appointment
// either, whose reminder would never be written, and which a second OK would store twice. What was
// there before stays, and the reminder file is not written.
TEST_F(AftaleTest, ASeriesThatCollidesLeavesNothing) {
    ASSERT_TRUE(GemAftale(aftale(aftaleKl(10.5, kAftaleDag + 35), aftaleKl(11.5, kAftaleDag + 35), "Optaget"),
                          svarer));
    // An unsaved change made before the series is kept.
    ASSERT_TRUE(OpretKalenderpost("Før", QString(), {}, aftaleKl(8), aftaleKl(9), 0, 0, false, false));
    const QStringList foer = Kalenderliste().Aftaler;

    TAftale a = aftale(aftaleKl(10), aftaleKl(11));
    a.Alarm = true;
    a.AlarmMinutter = "10";
    a.Interval = 1;
    a.Antal = 10;
    EXPECT_FALSE(GemAftale(a, svarer));
    EXPECT_EQ(svarer.beskeder(), QStringList{"Der er ikke ledigt i kalenderen."});
    EXPECT_EQ(Kalenderliste().Aftaler, foer);
    EXPECT_EQ(paaDag(kAftaleDag), QStringList{"Før 8:00"});
    EXPECT_FALSE(alarmFilFindes());

    // The same OK again after the collision went is stored once.
    ASSERT_TRUE(SletKalenderpost(
        KalenderpostNoegle(KalenderposterPaaDag(Kalenderliste().Aftaler, qint64(kAftaleDag + 35)).first())));
    EXPECT_TRUE(GemAftale(a, svarer));
    EXPECT_EQ(paaDag(kAftaleDag), (QStringList{"Før 8:00", "Møde 10:00"}));
    EXPECT_EQ(paaDag(kAftaleDag + 63), QStringList{"Møde 10:00"});
    EXPECT_EQ(alarmTider().size(), 10);
}

// A monthly series from 31 January keeps to the last day of shorter months.
TEST_F(AftaleTest, AMonthlySeriesKeepsToTheMonthsLastDay) {
    TAftale a = aftale(EncodeDate(2025, 1, 31) + 9.0 / 24, EncodeDate(2025, 1, 31) + 10.0 / 24);
    a.Interval = 3;
    a.Antal = 4;
    ASSERT_TRUE(GemAftale(a, svarer));
    for (const double dag :
         {EncodeDate(2025, 1, 31), EncodeDate(2025, 2, 28), EncodeDate(2025, 3, 31), EncodeDate(2025, 4, 30)})
        EXPECT_EQ(paaDag(dag), QStringList{"Møde 9:00"}) << DateToStr(dag).toStdString();
}

// Reminders refused in a series are asked about: No leaves nothing of the OK, in the calendar or
// its file, and writes no reminder file; Yes stores the series and the reminders that went in.
TEST_F(AftaleTest, RefusedRemindersAreAskedAbout) {
    struct Tilfaelde {
        int svar;
        QStringList dag, dagOmEnUge;
        int alarmer;
    };
    for (const Tilfaelde& t : {Tilfaelde{IDNO, {"Før 8:00"}, {}, 1},
                               Tilfaelde{IDYES, {"Før 8:00", "Møde 10:00"}, {"Møde 10:00"}, 2}}) {
        Kalenderliste().Aftaler.clear();
        GemKalender();
        QFile::remove(env.dataFolder() + "Brugerdata/alarm.dat");
        ASSERT_TRUE(GemAftale(aftale(aftaleKl(8), aftaleKl(9), "Før"), svarer));
        QStringList alarmer;
        ASSERT_TRUE(TilfoejAlarm("Andet", QString(), alarmer, 0, aftaleKl(13, kAftaleDag + 7),
                                 aftaleKl(12, kAftaleDag + 7), aftaleKl(9.75, kAftaleDag + 7), {}));
        GemAlarmer(alarmer);
        const QByteArray alarmFoer = env.readFile("data/Brugerdata/alarm.dat");
        TAftale a = aftale(aftaleKl(10), aftaleKl(11));
        a.Alarm = true;
        a.AlarmMinutter = "15";
        a.Antal = 2;
        ScriptetSvarer spoerg;
        spoerg.svar(t.svar);
        EXPECT_TRUE(GemAftale(a, spoerg));
        EXPECT_EQ(
            spoerg.beskeder(),
            QStringList{"Kvistborg kunne ikke oprette 1 af de ønskede alarmer. Ønsker du at fortsætte?"});
        // What the window shows now is what the file holds.
        if (Kalenderliste().Aendret) GemKalender();
        IndlaesKalender();
        EXPECT_EQ(paaDag(kAftaleDag), t.dag) << t.svar;
        EXPECT_EQ(paaDag(kAftaleDag + 7), t.dagOmEnUge) << t.svar;
        EXPECT_EQ(alarmTider().size(), t.alarmer) << t.svar;
        if (t.svar == IDNO) EXPECT_EQ(env.readFile("data/Brugerdata/alarm.dat"), alarmFoer);
    }
}

// Editing replaces the entry and moves its reminder; taking the tick away removes the reminder.
TEST_F(AftaleTest, EditingMovesOrRemovesTheReminder) {
    TAftale a = aftale(aftaleKl(10), aftaleKl(11));
    a.Alarm = true;
    a.AlarmMinutter = "30";
    ASSERT_TRUE(GemAftale(a, svarer));
    TAftale b = aftale(aftaleKl(14), aftaleKl(15), "Flyttet");
    b.Alarm = true;
    b.AlarmMinutter = "5";
    b.GlPost = KalenderposterPaaDag(Kalenderliste().Aftaler, qint64(kAftaleDag)).first();
    ASSERT_TRUE(GemAftale(b, svarer));
    EXPECT_EQ(paaDag(kAftaleDag), QStringList{"Flyttet 14:00"});
    EXPECT_EQ(alarmTider(), QStringList{"12-02-2025 13:55"});
    TAftale c = b;
    c.Alarm = false;
    c.GlPost = KalenderposterPaaDag(Kalenderliste().Aftaler, qint64(kAftaleDag)).first();
    ASSERT_TRUE(GemAftale(c, svarer));
    EXPECT_TRUE(alarmTider().isEmpty());
    EXPECT_EQ(HentFelt(KalenderposterPaaDag(Kalenderliste().Aftaler, qint64(kAftaleDag)).first(), kalFlag),
              "000");
}

// A reminder goes only with its own appointment. Two appointments whose reminders fall at one time
// (the second refused on the same start day, or filed under the next day) and two alike in every
// field (which share one reminder): deleting, moving or unticking the second leaves the first's
// reminder whole in "alarm.dat"; deleting the first then takes it.
TEST_F(AftaleTest, AReminderGoesOnlyWithItsOwnAppointment) {
    const auto medAlarm = [](TAftale x, const char* minutter) {
        x.Alarm = true;
        x.AlarmMinutter = minutter;
        return x;
    };
    struct Par {
        const char* navn;
        TAftale a, b;
        bool bSpoerges; // b's reminder is refused and the user goes on
    };
    const std::vector<Par> parListe = {
        {"samme start", medAlarm(aftale(aftaleKl(10), aftaleKl(11)), "15"),
         medAlarm(aftale(aftaleKl(10), aftaleKl(12)), "15"), true},
        {"næste dag", medAlarm(aftale(aftaleKl(23), aftaleKl(23.5)), "15"),
         medAlarm(aftale(aftaleKl(0, kAftaleDag + 1), aftaleKl(1, kAftaleDag + 1)), "75"), false},
        {"ens", medAlarm(aftale(aftaleKl(10), aftaleKl(11)), "15"),
         medAlarm(aftale(aftaleKl(10), aftaleKl(11)), "15"), true},
    };
    const auto alarmPoster = [] {
        QStringList p;
        for (const QString& linje : IndlaesAlarmer()) p << LeesKommatekst(linje.section(u'=', 1));
        return p;
    };
    // x as stored: the entry of its start day that is not undtagen, else its twin undtagen.
    const auto gemt = [](const TAftale& x, const QString& undtagen) {
        for (const QString& p : KalenderposterPaaDag(Kalenderliste().Aftaler, qint64(std::floor(x.Start))))
            if (p != undtagen) return p;
        return undtagen;
    };
    for (const Par& par : parListe) {
        for (const char* handling : {"slet", "flyt", "fjern påmindelse"}) {
            SCOPED_TRACE(std::string(par.navn) + " / " + handling);
            Kalenderliste().Aftaler.clear();
            GemKalender();
            QFile::remove(env.dataFolder() + "Brugerdata/alarm.dat");
            ASSERT_TRUE(GemAftale(par.a, svarer));
            const QString aPost = gemt(par.a, QString());
            const QStringList aAlarm = alarmPoster();
            ASSERT_EQ(aAlarm.size(), 1);
            ScriptetSvarer spoerg;
            if (par.bSpoerges) spoerg.svar(IDYES);
            ASSERT_TRUE(GemAftale(par.b, spoerg));
            const QString bPost = gemt(par.b, aPost);
            if (handling == std::string("slet")) {
                SletAftale(bPost);
            } else if (handling == std::string("flyt")) {
                TAftale c = par.b;
                c.Start += 2;
                c.Slut += 2;
                c.GlPost = bPost;
                ASSERT_TRUE(GemAftale(c, svarer));
            } else {
                TAftale c = par.b;
                c.Alarm = false;
                c.GlPost = bPost;
                ASSERT_TRUE(GemAftale(c, svarer));
            }
            EXPECT_EQ(alarmPoster().count(aAlarm.first()), 1);
            if (handling != std::string("slet")) continue;
            SletAftale(aPost);
            EXPECT_TRUE(alarmPoster().isEmpty());
        }
    }
}

// Every road that takes an appointment or an activity out of the calendar takes that one entry:
// one of two appointments alike in every field, and never another set's activity of the same
// number at the same minute. An appointment edited into the time of its twin is refused: the twin
// still counts.
TEST_F(AftaleTest, EachRoadTakesOnlyItsOwnEntry) {
    const auto post = [](const char* nr, const char* tekst, const char* stempel) {
        return SkrivKommatekst({nr, "000", "45700,4166666667", "45700,4583333333", tekst, stempel, "0"});
    };
    const QString moede = post("0", "Møde", ""), besoeg = post("1", "Besøg", "S1"),
                  fremmed = post("1", "Fremmed", "S2");
    const QStringList andre{"Møde 10:00", "Besøg 10:00", "Fremmed 10:00"};
    struct Vej {
        const char* navn;
        std::function<void()> gaa;
        QStringList dag, naesteDag;
    };
    const std::vector<Vej> veje = {
        {"slet aftale", [&] { SletAftale(moede); }, andre, {}},
        {"ret aftale",
         [&] {
             TAftale a = aftale(aftaleKl(14), aftaleKl(15), "Flyttet");
             a.GlPost = moede;
             EXPECT_TRUE(GemAftale(a, svarer));
         },
         andre + QStringList{"Flyttet 14:00"},
         {}},
        {"ret aftale ind i tvillingen",
         [&] {
             TAftale a = aftale(aftaleKl(10.5), aftaleKl(11.5), "Flyttet");
             a.GlPost = moede;
             EXPECT_FALSE(GemAftale(a, svarer));
         },
         QStringList{"Møde 10:00"} + andre,
         {}},
        {"slet aktivitet",
         [&] {
             AktivitetLister akt;
             akt.AktivitetListe = {"1,Besøg,,0,\"45700,4166666667\",\"45700,4583333333\",,,,,,,010000"};
             EXPECT_EQ(SletAktiviteter(akt, {"1"}, QString(), "S1"), 1);
         },
         {"Møde 10:00", "Møde 10:00", "Fremmed 10:00"},
         {}},
    };
    for (const Vej& v : veje) {
        Kalenderliste().Aftaler = {"45700=" + SkrivKommatekst({moede, moede, besoeg, fremmed})};
        GemKalender();
        v.gaa();
        EXPECT_EQ(paaDag(kAftaleDag), v.dag) << v.navn;
        EXPECT_EQ(paaDag(kAftaleDag + 1), v.naesteDag) << v.navn;
    }
}

// An appointment's OK, its deletion, an activity's OK in its editor and the rebuild of a set's
// entries from its activities, each killed right before every call that changes a file of the
// user-data folder: the next start (its check of the calendar files, then the loading) asks
// nothing, leaves no file beside the calendar and the reminders, and finds the two as before the
// step or as after it, never an entry without its reminder or a reminder without its entry.
TEST_F(AftaleTest, AnAppointmentStepKilledAtEveryCallKeepsTheCalendarWithItsReminders) {
    const QString brugerdata = QFileInfo(KalenderFil()).absolutePath() + u'/';
    TAftale morgen = aftale(aftaleKl(9), aftaleKl(10), QStringLiteral("Morgenmøde"));
    morgen.Alarm = true;
    morgen.AlarmMinutter = QStringLiteral("10");
    ASSERT_TRUE(GemAftale(morgen, svarer));
    ASSERT_TRUE(GemAftale(aftale(aftaleKl(15), aftaleKl(16), QStringLiteral("Uden påmindelse")), svarer));
    const QString post = KalenderposterPaaDag(Kalenderliste().Aftaler, qint64(kAftaleDag)).first();
    ASSERT_EQ(HentFelt(post, kalTekst), QStringLiteral("Morgenmøde"));

    // Every file of the user-data folder but the calendar's backup copy, which the activities'
    // rebuild writes before its step.
    const auto filer = [&] {
        Filer f;
        QDirIterator it(brugerdata, QDir::Files | QDir::Hidden | QDir::System);
        while (it.hasNext()) {
            const QString sti = it.next();
            if (it.fileName() == kKalenderBAK) continue;
            QFile fil(sti);
            EXPECT_TRUE(fil.open(QIODevice::ReadOnly)) << sti.toStdString();
            f[it.fileName()] = fil.readAll();
        }
        return f;
    };
    const auto gendan = [&](const Filer& f) {
        ASSERT_TRUE(QDir(brugerdata).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(brugerdata));
        for (const auto& [navn, bytes] : f) {
            QFile fil(brugerdata + navn);
            ASSERT_TRUE(fil.open(QIODevice::WriteOnly));
            ASSERT_EQ(fil.write(bytes), bytes.size());
        }
        IndlaesKalender();
    };
    // The next start: nothing asked, both files read.
    const auto start = [&] {
        ScriptetSvarer s;
        EXPECT_TRUE(TjekKalenderfiler(s)) << s.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(s.beskeder().isEmpty()) << s.beskeder().join(u'|').toStdString();
        EXPECT_NO_THROW(IndlaesKalender());
        EXPECT_NO_THROW(IndlaesAlarmer());
    };

    struct Trin {
        const char* navn;
        std::function<void()> fn;
    };
    const Trin trin[] = {
        {"a new series with reminders",
         [&] {
             TAftale a = aftale(aftaleKl(12), aftaleKl(13), QStringLiteral("Frokost"));
             a.Alarm = true;
             a.AlarmMinutter = QStringLiteral("15");
             a.Antal = 2;
             ScriptetSvarer s;
             EXPECT_TRUE(GemAftale(a, s));
         }},
        {"the appointment moved with its reminder",
         [&] {
             TAftale a = aftale(aftaleKl(11), aftaleKl(12), QStringLiteral("Morgenmøde"));
             a.Alarm = true;
             a.AlarmMinutter = QStringLiteral("5");
             a.GlPost = post;
             ScriptetSvarer s;
             EXPECT_TRUE(GemAftale(a, s));
         }},
        {"its reminder taken off",
         [&] {
             TAftale a = aftale(aftaleKl(9), aftaleKl(10), QStringLiteral("Morgenmøde"));
             a.AlarmMinutter = QStringLiteral("10");
             a.GlPost = post;
             ScriptetSvarer s;
             EXPECT_TRUE(GemAftale(a, s));
         }},
        {"the appointment deleted", [&] { SletAftale(post); }},
        {"an activity's OK in its editor, putting it into the calendar with its reminder",
         [&] {
             TAktivitetIKalender a;
             a.Navn = QStringLiteral("Besøg");
             a.Stempel = QStringLiteral("S1");
             a.Nr = 7;
             a.Start = aftaleKl(12);
             a.Slut = aftaleKl(13);
             a.Kalender = a.Alarm = true;
             a.AlarmMinutter = 15;
             ScriptetSvarer s;
             EXPECT_TRUE(GemAktivitetIKalender(a, s));
             EXPECT_TRUE(s.beskeder().isEmpty());
         }},
        {"a set's activities put into the calendar",
         [&] {
             EXPECT_TRUE(OpdaterKalenderMedAktiviteter(
                 {QStringLiteral("1,Kunde,Møde,0,\"45700,4166666667\",\"45700,5\",15,,,,,,110000")}, kAftaleDag - 10,
                 kAftaleDag + 300, QStringLiteral("S1")));
         }},
    };
    const Filer foer = filer();
    for (const Trin& t : trin) {
        SCOPED_TRACE(t.navn);
        const auto koer = [&] {
            t.fn();
            return QByteArray("1");
        };
        const test::DraebUdfald hel = test::KoerOgDraebVedKald(brugerdata, -1, koer);
        ASSERT_TRUE(hel.afsluttet);
        start();
        const Filer efter = filer();
        ASSERT_NE(efter, foer);
        ASSERT_NE(efter.at(QStringLiteral("kalender.dat")), foer.at(QStringLiteral("kalender.dat")));
        ASSERT_NE(efter.at(QStringLiteral("alarm.dat")), foer.at(QStringLiteral("alarm.dat")));
        draebVedHvertKald(brugerdata, hel.kald, koer, foer, efter, filer, gendan, start);
        if (HasFatalFailure()) return;
        gendan(foer);
    }
}

// A step's marker in the user-data folder that cannot be read: the start changes nothing, and
// the message names the calendar and the reminders in their folder to restore, not a set; so
// does the next save of the calendar with the reminders, which leaves both files as they were.
TEST_F(AftaleTest, ADamagedStepMarkerOfTheCalendarNamesTheCalendarFiles) {
    const QString brugerdata = QFileInfo(KalenderFil()).absolutePath() + u'/';
    TAftale a = aftale(aftaleKl(9), aftaleKl(10));
    a.Alarm = true;
    a.AlarmMinutter = QStringLiteral("10");
    ASSERT_TRUE(GemAftale(a, svarer));
    const QByteArray kalender = test::laesFil(brugerdata + "kalender.dat"), alarmer = test::laesFil(brugerdata + "alarm.dat");
    env.writeFile("data/Brugerdata/kalender.dat.skridt", "ny\r\n");
    env.writeFile("data/Brugerdata/skridt.igang", "K\tkalender.dat\r\n"); // cut: no "slut"
    const QString markoer = QDir::toNativeSeparators(brugerdata + "skridt.igang");
    const QString gendan = QStringLiteral("Gendan kalenderen og påmindelserne (filerne kalender.dat og alarm.dat i mappen %1) fra "
                                          "din sidste sikkerhedskopi")
                               .arg(QDir::toNativeSeparators(QFileInfo(KalenderFil()).absolutePath()));
    ScriptetSvarer s;
    EXPECT_FALSE(TjekKalenderfiler(s));
    ASSERT_EQ(s.beskeder().size(), 1);
    EXPECT_TRUE(s.beskeder().first().startsWith("Filen " + markoer + " om et afbrudt skridt er ugyldig."))
        << s.beskeder().first().toStdString();
    EXPECT_TRUE(s.beskeder().first().contains(gendan)) << s.beskeder().first().toStdString();
    EXPECT_FALSE(s.beskeder().first().contains("regnskabet")) << s.beskeder().first().toStdString();

    IndlaesKalender();
    QStringList liste = IndlaesAlarmer();
    try {
        GemKalenderOgAlarmer(liste);
        ADD_FAILURE() << "written past a marker that cannot be read";
    } catch (const KvistError& e) {
        EXPECT_TRUE(e.message().contains(gendan)) << e.message().toStdString();
    }
    EXPECT_EQ(test::laesFil(brugerdata + "kalender.dat"), kalender);
    EXPECT_EQ(test::laesFil(brugerdata + "alarm.dat"), alarmer);
    EXPECT_TRUE(QFile::exists(brugerdata + "skridt.igang"));
}

// Deleting activities of a set (one, and several marked at once), each with its reminder and its
// calendar entry, and the activity editor's OK (a new activity, one moved), killed right before
// every call that changes a file of the data folder: after the next start (the check of the
// calendar files) and the set's opening (its writers' leftovers and its own steps), the set's
// activities, the calendar and the reminders are all as before the step or all as after it, with
// nothing left beside them: never an activity gone with its reminder still ringing, its entry
// without its reminder, nor an activity saved without the entry and reminder it was saved with.
TEST_F(AftaleTest, AnActivityStepKilledAtEveryCallKeepsTheSetWithTheCalendarAndReminders) {
    const QString brugerdata = QFileInfo(KalenderFil()).absolutePath() + u'/';
    const QString saet = env.dataFolder() + QStringLiteral("1/");
    ASSERT_TRUE(QDir().mkpath(saet));
    const QString stempel = QStringLiteral("S1");
    // Three activities with their reminders and calendar entries; an appointment with a reminder
    // of the user's own stays through every delete.
    const QStringList linjer = {
        QStringLiteral("1,Kunde,Møde,0,\"45700,4166666667\",\"45700,5\",15,,,,,,110000"),
        QStringLiteral("2,Besøg,Møde,0,\"45700,5416666667\",\"45700,5833333333\",30,,,,,,110000"),
        QStringLiteral("3,Opfølgning,Møde,0,\"45701,375\",\"45701,4166666667\",10,,,,,,110000")};
    AktivitetLister akt;
    akt.AktivitetListe = linjer;
    akt.VisteAktiviteter = linjer;
    GemAktiviteter(saet, akt);
    ASSERT_TRUE(OpdaterKalenderMedAktiviteter(linjer, kAftaleDag - 10, kAftaleDag + 300, stempel));
    TAftale morgen = aftale(aftaleKl(8), aftaleKl(9), QStringLiteral("Morgenmøde"));
    morgen.Alarm = true;
    morgen.AlarmMinutter = QStringLiteral("10");
    ASSERT_TRUE(GemAftale(morgen, svarer));
    QFile::remove(brugerdata + kKalenderBAK);

    // Every file of the user-data folder and of the set folder.
    const auto filer = [&] {
        Filer f;
        for (const QString& mappe : {brugerdata, saet}) {
            QDirIterator it(mappe, QDir::Files | QDir::Hidden | QDir::System);
            while (it.hasNext()) {
                const QString sti = it.next();
                f[QDir(mappe).dirName() + u'/' + it.fileName()] = test::laesFil(sti);
            }
        }
        return f;
    };
    const auto gendan = [&](const Filer& f) {
        for (const QString& mappe : {brugerdata, saet}) {
            ASSERT_TRUE(QDir(mappe).removeRecursively());
            ASSERT_TRUE(QDir().mkpath(mappe));
        }
        for (const auto& [navn, bytes] : f)
            env.writeFile("data/" + navn, bytes);
        IndlaesKalender();
    };
    // The next start and the set's opening: nothing asked, every file read.
    const auto start = [&] {
        ScriptetSvarer s;
        EXPECT_TRUE(TjekKalenderfiler(s)) << s.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(s.beskeder().isEmpty()) << s.beskeder().join(u'|').toStdString();
        EXPECT_NO_THROW(FjernSkriverrester(saet));
        EXPECT_NO_THROW(AfslutAfbrudtSkridt(saet));
        EXPECT_NO_THROW(IndlaesKalender());
        EXPECT_NO_THROW(IndlaesAlarmer());
        AktivitetLister laest;
        EXPECT_NO_THROW(IndlaesAktiviteter(saet, laest));
    };

    // What is left after a delete: the activities not deleted with their entries and reminders,
    // and the appointment with its reminder.
    const auto slettet = [&](const QStringList& numre) {
        AktivitetLister tilbage;
        IndlaesAktiviteter(saet, tilbage);
        EXPECT_EQ(tilbage.AktivitetListe.size(), linjer.size() - numre.size());
        for (const QString& nr : numre)
            EXPECT_LT(FindAktivitet(tilbage, nr), 0) << nr.toStdString();
        EXPECT_EQ(paaDag(kAftaleDag).size() + paaDag(kAftaleDag + 1).size(), 1 + tilbage.AktivitetListe.size());
        EXPECT_EQ(alarmTider().size(), 1 + tilbage.AktivitetListe.size());
    };
    const auto slet = [&](const QStringList& numre) {
        AktivitetLister a;
        IndlaesAktiviteter(saet, a);
        return QByteArray::number(SletAktiviteter(a, numre, saet, stempel));
    };
    // The editor's OK of activity a (its line at index, -1 for a new one), as it was opened foer.
    const auto ok = [&](TAktivitetIKalender a, int index, const QString& linje, qint64 nyNr) {
        AktivitetLister liste, efter;
        IndlaesAktiviteter(saet, liste);
        a.Navn = HentFelt(linje, akNavn);
        a.Stempel = stempel;
        a.Kalender = a.Alarm = true;
        a.AlarmMinutter = 15;
        ScriptetSvarer s;
        const bool gemt = GemAktivitetIKalender(a, s, AktivitetsfilerEfterOK(saet, liste, index, linje, nyNr, efter));
        return QByteArray(gemt && s.beskeder().isEmpty() ? "1" : "0");
    };
    const QString ny = QStringLiteral("4,Ny,Møde,0,\"45702,4166666667\",\"45702,4583333333\",15,,,,,,110000"),
                  flyttet = QStringLiteral("1,Kunde,Møde,0,\"45702,5416666667\",\"45702,5833333333\",15,,,,,,110000");
    // An activity saved: its line in the set, its entry and its reminder on its day.
    const auto gemt = [&](const QString& linje, const QString& kl, int alarmer) {
        AktivitetLister liste;
        IndlaesAktiviteter(saet, liste);
        EXPECT_TRUE(liste.AktivitetListe.contains(linje));
        EXPECT_EQ(liste.AktivitetListe.size(), linjer.size() + (linje == ny ? 1 : 0));
        EXPECT_EQ(paaDag(kAftaleDag + 2), QStringList{HentFelt(linje, akNavn) + u' ' + kl});
        EXPECT_EQ(alarmTider().size(), alarmer);
    };

    struct Trin {
        const char* navn;
        std::function<QByteArray()> fn;
        QByteArray svar;
        std::function<void()> tjek;
    };
    const Trin trin[] = {
        {"one activity deleted", [&] { return slet({"1"}); }, "1", [&] { slettet({"1"}); }},
        {"two marked at once deleted", [&] { return slet({"3", "2"}); }, "2", [&] { slettet({"3", "2"}); }},
        {"a new activity's OK in its editor, into the calendar with its reminder",
         [&] {
             TAktivitetIKalender a;
             a.Nr = 4;
             a.Start = aftaleKl(10, kAftaleDag + 2);
             a.Slut = aftaleKl(11, kAftaleDag + 2);
             return ok(a, -1, ny, 4);
         },
         "1", [&] { gemt(ny, "10:00", 5); }},
        {"an activity moved in its editor with its entry and its reminder",
         [&] {
             TAktivitetIKalender a;
             a.Nr = a.FoerNr = 1;
             a.Start = aftaleKl(13, kAftaleDag + 2);
             a.Slut = aftaleKl(14, kAftaleDag + 2);
             a.FoerStart = aftaleKl(10);
             a.FoerSlut = aftaleKl(12);
             a.FoerMinutter = 15;
             a.Aendret = a.VarIKalender = a.HavdeAlarm = true;
             return ok(a, 0, flyttet, 0);
         },
         "1", [&] { gemt(flyttet, "13:00", 4); }},
    };
    const Filer foer = filer();
    for (const Trin& t : trin) {
        SCOPED_TRACE(t.navn);
        const test::DraebUdfald hel = test::KoerOgDraebVedKald(env.dataFolder(), -1, t.fn);
        ASSERT_TRUE(hel.afsluttet);
        ASSERT_EQ(hel.svar, t.svar);
        start();
        const Filer efter = filer();
        for (const char* fil : {"Brugerdata/kalender.dat", "Brugerdata/alarm.dat", "1/aktivitet.dat"})
            ASSERT_NE(efter.at(fil), foer.at(fil)) << fil;
        t.tjek();
        draebVedHvertKald(env.dataFolder(), hel.kald, t.fn, foer, efter, filer, gendan, start);
        if (HasFatalFailure()) return;
        gendan(foer);
    }
}

// The calendar list: an entry over several days once, the activity and its set named, reminders
// by their time, and every line of a note.
TEST_F(AftaleTest, TheCalendarListShowsEachEntryOnce) {
    // Two fairs alike in every field: two entries, each over three days.
    for (int tvilling = 0; tvilling < 2; ++tvilling)
        ASSERT_TRUE(OpretKalenderpost("Messe", QString(), {}, aftaleKl(9), aftaleKl(17, kAftaleDag + 2), 0, 0,
                                      true, false));
    ASSERT_TRUE(OpretKalenderpost("Besøg", "45000,5", {}, aftaleKl(8, kAftaleDag + 3),
                                  aftaleKl(9, kAftaleDag + 3), 12, 0, false, false));
    ASSERT_TRUE(OpretKalenderpost("Andet sæt", "1,5", {}, aftaleKl(10, kAftaleDag + 3),
                                  aftaleKl(11, kAftaleDag + 3), 13, 0, false, false));
    const QHash<QString, QString> saet{{"45000,5", "Firma A/S"}};
    const QList<TKalDataRaekke> r =
        KalDataRaekker(0, kAftaleDag - 1, kAftaleDag + 3, Kalenderliste().Aftaler, saet);
    ASSERT_EQ(r.size(), 4);
    for (int tvilling = 0; tvilling < 2; ++tvilling) {
        EXPECT_EQ(r[tvilling].Tekst, "Messe");
        EXPECT_EQ(r[tvilling].Fra, "12-02-2025 9:00");
        EXPECT_EQ(r[tvilling].Til, "14-02-2025 17:00");
        EXPECT_EQ(r[tvilling].Aktivitet, "Nej");
        EXPECT_TRUE(r[tvilling].Alarm);
    }
    EXPECT_EQ(r[2].Aktivitet, "12");
    EXPECT_EQ(r[2].Regnskab, "Firma A/S");
    EXPECT_EQ(r[3].Regnskab, "");
    // A list that starts inside the fairs shows each of them once.
    EXPECT_EQ(KalDataRaekker(0, kAftaleDag + 1, kAftaleDag + 2, Kalenderliste().Aftaler, saet).size(), 2);
    EXPECT_TRUE(KalDataRaekker(0, kAftaleDag + 4, kAftaleDag + 5, Kalenderliste().Aftaler, saet).isEmpty());

    QStringList alarmer;
    ASSERT_TRUE(TilfoejAlarm("Messe", QString(), alarmer, 0, aftaleKl(17, kAftaleDag + 2), aftaleKl(9),
                             aftaleKl(8.5), {}));
    const QList<TKalDataRaekke> p = KalDataRaekker(1, kAftaleDag, kAftaleDag, alarmer, saet);
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].Paamindelse, "12-02-2025 8:30");
    EXPECT_EQ(p[0].Til, "14-02-2025 17:00");

    const QList<TKalDataRaekke> n =
        KalDataRaekker(2, kAftaleDag, kAftaleDag + 1, {"45700=Et,\"To, tre\"", "45702=Uden for"}, saet);
    ASSERT_EQ(n.size(), 2);
    EXPECT_EQ(n[0].Dato, "12-02-2025");
    EXPECT_EQ(n[1].Tekst, "To, tre");
}
