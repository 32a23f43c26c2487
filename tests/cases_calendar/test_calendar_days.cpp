// A day column's periods (the hours shown, the occupancy by minute, the strict look-up), the notes
// and check list files byte for byte and written together at the window's closing, and the dates of
// repeats.
#include <QDir>
#include <gtest/gtest.h>
#include <map>

#include "cases_calendar/calendar_list.h"
#include "cases_calendar/calendar_notes.h"
#include "cases_calendar/file_damage.h"
#include "cases_calendar/day_periods.h"
#include "common/fixture.h"
#include "common/kill_at_call.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "common/qt_print.h"
#include "foundation/dates.h"
#include "foundation/tables.h"
#include "platform/reg_ini.h"

using namespace kvist;

namespace {

constexpr double kDageDag = 45700; // Wednesday 12 February 2025
double dageKl(double timer, double dag = kDageDag) {
    return dag + timer / 24.0;
}

TDagsperioder dagskolonne(int startHour, int numOfHours = 14) {
    TDagsperioder d;
    d.SaetDato(kDageDag);
    d.SaetNumOfHours(numOfHours);
    d.SaetStartHour(startHour);
    d.SaetNumOfHours(numOfHours);
    return d;
}

} // namespace

// The column never runs past midnight and always shows an hour: a first hour late in the day cuts
// the number of hours, whichever is set first.
TEST(DagsperioderTest, HoursShownStayWithinTheDay) {
    struct Tilfaelde {
        int start, antal, nyStart, nyAntal; // set start, then antal, then nyStart, then nyAntal (-1: not set)
        int forventetStart, forventetAntal;
    };
    for (const Tilfaelde& t :
         {Tilfaelde{8, 14, 20, -1, 20, 4}, Tilfaelde{20, 14, -1, 10, 20, 4}, Tilfaelde{8, 14, 24, -1, 23, 1},
          Tilfaelde{8, 14, -1, 0, 8, 1}, Tilfaelde{20, 4, 8, 14, 8, 14}, Tilfaelde{0, 24, -1, -1, 0, 24}}) {
        TDagsperioder d;
        d.SaetStartHour(t.start);
        d.SaetNumOfHours(t.antal);
        if (t.nyStart >= 0) d.SaetStartHour(t.nyStart);
        if (t.nyAntal >= 0) d.SaetNumOfHours(t.nyAntal);
        EXPECT_EQ(d.StartHour(), t.forventetStart)
            << t.start << " " << t.antal << " " << t.nyStart << " " << t.nyAntal;
        EXPECT_EQ(d.NumOfHours(), t.forventetAntal)
            << t.start << " " << t.antal << " " << t.nyStart << " " << t.nyAntal;
        EXPECT_LE(d.StartHour() + d.NumOfHours(), 24);
    }
}

// Which minutes of the day an entry covers, and which entries a column refuses on their own.
TEST(DagsperioderTest, AnEntryCoversItsMinutesOfTheDay) {
    struct Tilfaelde {
        const char* hvad;
        int startHour;
        double start, slut;
        bool ok;
        int fra, til;
    };
    const Tilfaelde tilfaelde[] = {
        {"from the day before", 0, dageKl(22, kDageDag - 1), dageKl(2), true, 1, 120},
        {"ends before the first hour shown", 8, dageKl(6), dageKl(7), false, 0, 0},
        {"begins before the first hour shown", 8, dageKl(7), dageKl(9), true, 420, 540},
        {"ends at midnight", 8, dageKl(23), dageKl(24), true, 1380, 1440},
        {"runs into the next day", 8, dageKl(23), dageKl(26), true, 1380, 1440},
        {"ended at this day's midnight", 0, dageKl(23, kDageDag - 1), dageKl(0), false, 0, 0},
        {"starts at the next midnight", 0, dageKl(24), dageKl(25), false, 0, 0},
        {"start after end", 8, dageKl(11), dageKl(10), false, 0, 0},
        {"another day", 8, dageKl(10, kDageDag + 2), dageKl(11, kDageDag + 2), false, 0, 0},
    };
    for (const Tilfaelde& t : tilfaelde) {
        TDagsperioder d = dagskolonne(t.startHour, 24 - t.startHour);
        EXPECT_EQ(d.AddPeriod("X", Qt::yellow, -1, 0, t.start, t.slut), t.ok) << t.hvad;
        if (!t.ok) {
            EXPECT_EQ(d.Antal(), 0) << t.hvad;
            continue;
        }
        EXPECT_EQ(d.Periode(1).FraMinut, t.fra) << t.hvad;
        EXPECT_EQ(d.Periode(1).TilMinut, t.til) << t.hvad;
    }
}

// Periods of a column never overlap; a refused one takes no minute, touching ends are fine, and
// the look-up is strict at both ends of a block.
TEST(DagsperioderTest, PeriodsNeverOverlapAndTheLookUpIsStrict) {
    TDagsperioder d = dagskolonne(8);
    ASSERT_TRUE(d.AddPeriod("Ti", Qt::yellow, -1, 0, dageKl(10), dageKl(11)));
    // Free at its start, taken at its end: refused, and its free minutes stay free.
    EXPECT_FALSE(d.AddPeriod("Ni", Qt::yellow, -1, 0, dageKl(9), dageKl(10.5)));
    EXPECT_TRUE(d.AddPeriod("Ni", Qt::yellow, -1, 7, dageKl(9), dageKl(10)));
    EXPECT_FALSE(d.AddPeriod("Halv", Qt::yellow, -1, 0, dageKl(9.5), dageKl(11)));
    EXPECT_EQ(d.Antal(), 2);

    struct Opslag {
        int minut;
        const char* tekst;
    };
    for (const Opslag& o : {Opslag{540, ""}, Opslag{541, "Ni"}, Opslag{599, "Ni"}, Opslag{600, ""},
                            Opslag{601, "Ti"}, Opslag{660, ""}}) {
        EXPECT_EQ(d.PeriodAtMinute(o.minut).Tekst, QString::fromUtf8(o.tekst)) << o.minut;
    }
    EXPECT_EQ(d.PeriodAtMinute(550).Tag, 7);
    EXPECT_TRUE(d.PeriodAtMinute(600).Ledig());

    d.ClearPeriods();
    EXPECT_EQ(d.Antal(), 0);
    EXPECT_TRUE(d.AddPeriod("Igen", Qt::yellow, -1, 0, dageKl(9.5), dageKl(11)));
}

// A column holds 32 periods; the 33rd is refused even in free time.
TEST(DagsperioderTest, TheThirtyThirdPeriodIsRefused) {
    TDagsperioder d = dagskolonne(8);
    for (int i = 0; i < TDagsperioder::MaksPerioder; ++i)
        ASSERT_TRUE(
            d.AddPeriod(QString::number(i), Qt::yellow, -1, 0, dageKl(8 + i * 0.25), dageKl(8.25 + i * 0.25)))
            << i;
    EXPECT_FALSE(d.AddPeriod("33", Qt::yellow, -1, 0, dageKl(20), dageKl(21)));
    EXPECT_EQ(d.Antal(), 32);
}

namespace {

class NoteFilTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.pointSettingsAtDataFolder();
        globals().DataMappe = env.dataFolder();
    }
    void TearDown() override { FrigivRegIni(); }
    test::TempEnvironment env;
};

} // namespace

// "noter.dat": a day number and the note's lines as comma text; the file is written sorted, a day
// whose note is emptied loses its line, and the Western code page is kept.
TEST_F(NoteFilTest, NotesAreReadAndWrittenByteForByte) {
    env.writeFile("data/Brugerdata/noter.dat",
                  "45702=Tandl\xE6ge\r\n45700=\"Ring til Jens\",\"K\xF8\x62 m\xE6lk\"\r\n"
                  "45701=Kage\r\n");
    QStringList noter = LaesNoter();
    EXPECT_EQ(Notelinjer(noter, 45700), (QStringList{"Ring til Jens", "Køb mælk"}));
    EXPECT_EQ(Notelinjer(noter, 45702), (QStringList{"Tandlæge"}));
    EXPECT_TRUE(Notelinjer(noter, 45703).isEmpty());

    SaetNote(noter, 45701, {});
    TilfoejNotelinje(noter, 45702, "Husk: 10, 11");
    SaetNote(noter, 45699, {"\"Citat\""});
    GemNoter(noter);
    EXPECT_EQ(env.readFile("data/Brugerdata/noter.dat"),
              QByteArray("45699=\"\"\"Citat\"\"\"\r\n45700=\"Ring til Jens\",\"K\xF8\x62 m\xE6lk\"\r\n"
                         "45702=Tandl\xE6ge,\"Husk: 10, 11\"\r\n"));
    EXPECT_EQ(LaesNoter(), noter);
}

// "husk.dat": one item a line, in list order.
TEST_F(NoteFilTest, TheCheckListIsOneItemALine) {
    EXPECT_TRUE(LaesHuskepunkter().isEmpty());
    GemHuskepunkter({"Ring til revisor", "Bestil kaffe, m\u00e6lk"});
    EXPECT_EQ(env.readFile("data/Brugerdata/husk.dat"),
              QByteArray("Ring til revisor\r\nBestil kaffe, m\xE6lk\r\n"));
    EXPECT_EQ(LaesHuskepunkter(), (QStringList{"Ring til revisor", "Bestil kaffe, mælk"}));
}

// The calendar window's closing writes the check list and the notes, with the calendar when it has
// unsaved changes, as one step: killed right before every call that changes a file of the
// user-data folder, the next start (its check of the calendar files) leaves them all as before or
// all as after, with nothing beside them.
TEST_F(NoteFilTest, ClosingTheCalendarKilledAtEveryCallKeepsItsFilesTogether) {
    const QString brugerdata = env.dataFolder() + "Brugerdata/";
    env.writeFile("data/Brugerdata/husk.dat", "Ring til revisor\r\n");
    env.writeFile("data/Brugerdata/noter.dat", "45700=Kage\r\n");
    // A day's entries: one comma-text list of seven-field records.
    const auto dag = [](const char* nr, const char* tekst) {
        const QString d = QString::fromLatin1(nr);
        return d + u'=' + SkrivKommatekst({SkrivKommatekst({"0", "000", d + ",375", d + ",4166666667", tekst, "", "0"})});
    };
    Kalenderliste().Aftaler = {dag("45700", "Møde")};
    GemKalender();
    using Filer = std::map<QString, QByteArray>;
    const auto filer = [&] {
        Filer f;
        for (const QString& navn : QDir(brugerdata).entryList(QDir::Files | QDir::Hidden | QDir::System))
            f[navn] = test::laesFil(brugerdata + navn);
        return f;
    };
    const auto gendan = [&](const Filer& f) {
        ASSERT_TRUE(QDir(brugerdata).removeRecursively());
        for (const auto& [navn, bytes] : f)
            env.writeFile("data/Brugerdata/" + navn, bytes);
    };
    const auto start = [] {
        ScriptetSvarer s;
        EXPECT_TRUE(TjekKalenderfiler(s)) << s.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(s.beskeder().isEmpty()) << s.beskeder().join(u'|').toStdString();
    };
    const Filer foer = filer();
    for (const bool kalenderAendret : {false, true}) {
        SCOPED_TRACE(kalenderAendret ? "with the calendar changed" : "the calendar unchanged");
        const auto luk = [&] {
            if (kalenderAendret) {
                Kalenderliste().Aftaler = {dag("45701", "Flyttet")};
                Kalenderliste().Aendret = true;
            }
            QStringList noter = LaesNoter();
            SaetNote(noter, 45699, {"Tandlæge"});
            GemHuskOgNoter({"Ring til revisor", "Bestil kaffe"}, noter);
            return QByteArray("1");
        };
        const test::DraebUdfald hel = test::KoerOgDraebVedKald(brugerdata, -1, luk);
        ASSERT_TRUE(hel.afsluttet);
        start();
        const Filer efter = filer();
        EXPECT_EQ(efter.at("husk.dat"), "Ring til revisor\r\nBestil kaffe\r\n");
        EXPECT_EQ(efter.at("noter.dat"), "45699=Tandl\xE6ge\r\n45700=Kage\r\n");
        EXPECT_EQ(efter.at("kalender.dat") != foer.at("kalender.dat"), kalenderAendret);
        int somFoer = 0, somEfter = 0;
        for (int ved = 0; ved < hel.kald; ++ved) {
            SCOPED_TRACE("killed at call " + std::to_string(ved) + " of " + std::to_string(hel.kald));
            gendan(foer);
            if (HasFatalFailure()) return;
            EXPECT_TRUE(test::KoerOgDraebVedKald(brugerdata, ved, luk).draebt);
            start();
            const Filer nu = filer();
            EXPECT_TRUE(nu == foer || nu == efter);
            somFoer += nu == foer;
            somEfter += nu == efter;
        }
        EXPECT_GT(somFoer, 1);
        EXPECT_GT(somEfter, 0);
        gendan(foer);
    }
    Kalenderliste().Aftaler.clear();
    Kalenderliste().Aendret = false;
}

// Repeats by days add days; by months keep the day, cut to the month's length, and the time.
TEST(GentagelserTest, MonthStepsClampTheDayToTheMonth) {
    const double jan31 = EncodeDate(2025, 1, 31);
    EXPECT_EQ(Notedatoer(jan31, 3, 4), (QList<double>{jan31, EncodeDate(2025, 2, 28), EncodeDate(2025, 3, 31),
                                                      EncodeDate(2025, 4, 30)}));
    EXPECT_EQ(Notedatoer(EncodeDate(2024, 1, 31), 3, 2),
              (QList<double>{EncodeDate(2024, 1, 31), EncodeDate(2024, 2, 29)}));
    const double mandag = EncodeDate(2025, 2, 10);
    EXPECT_EQ(Notedatoer(mandag, 0, 3), (QList<double>{mandag, mandag + 1, mandag + 2}));
    EXPECT_TRUE(Notedatoer(mandag, 1, 0).isEmpty());
    struct Skridt {
        int interval, k;
        double forventet;
    };
    for (const Skridt& s : {Skridt{1, 2, EncodeDate(2025, 2, 14)}, Skridt{2, 1, EncodeDate(2025, 2, 14)},
                            Skridt{4, 1, EncodeDate(2025, 4, 30)}, Skridt{5, 1, EncodeDate(2025, 7, 31)},
                            Skridt{6, 1, EncodeDate(2026, 1, 31)}, Skridt{3, 13, EncodeDate(2026, 2, 28)}}) {
        EXPECT_NEAR(GentagTid(jan31 + 10.0 / 24, s.interval, s.k), s.forventet + 10.0 / 24, 1e-9)
            << s.interval << " " << s.k;
    }
}
