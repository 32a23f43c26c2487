#include <QFile>
#include <gtest/gtest.h>

#include "cases_calendar/calendar_list.h"
#include "common/fixture.h"
#include "foundation/tables.h"

using namespace kvist;

// The calendar file is Windows-1252 text, one appointment a line; a user without one has an empty
// calendar. Loading clears the "changed" flag either way.
TEST(CalendarListTest, LoadsTheUsersCalendarFile) {
    test::TempEnvironment env;
    globals().DataMappe = env.dataFolder();
    struct Case {
        const char* name;
        QByteArray file; // empty: no file
        QStringList lines;
    };
    for (const Case& c : {Case{"no file", QByteArray(), {}}, Case{"empty file", QByteArray(""), {}},
                          Case{"two lines",
                               QByteArray("M\xF8"
                                          "de\r\n\xC5rsm\xF8"
                                          "de\r\n"),
                               {"Møde", "Årsmøde"}},
                          Case{"no last line end", QByteArray("a\r\n\r\nb"), {"a", "", "b"}}}) {
        QFile::remove(env.dataFolder() + "Brugerdata/kalender.dat");
        if (!c.file.isNull()) env.writeFile("data/Brugerdata/kalender.dat", c.file);
        globals().KalenderAftaler = QStringList{"gammel"};
        globals().KalenderAendret = true;
        IndlaesKalender();
        EXPECT_EQ(globals().KalenderAftaler, c.lines) << c.name;
        EXPECT_FALSE(globals().KalenderAendret) << c.name;
    }
}
