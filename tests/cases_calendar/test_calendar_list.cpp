/*
 * Runs IndlaesKalender on a table of file contents in a temporary data folder and compares the
 * shared Kalenderliste() with the lines expected. The list and the data folder setting are global,
 * so the test puts the folder back and empties the list at its end.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "cases_calendar/calendar_list.h"
#include "common/fixture.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/tables.h"

using namespace kvist;

// The calendar file is Windows-1252 text, one day a line; a user without one has an empty
// calendar. Loading clears the "changed" flag either way; a damaged file is refused by name and
// leaves the calendar empty.
TEST(CalendarListTest, LoadsTheUsersCalendarFile) {
    test::TempEnvironment env;
    const QString dataMappe = globals().DataMappe;
    globals().DataMappe = env.dataFolder();
    // The inner call joins one record's seven fields, the outer makes the day's list of that
    // single record, so the decimal commas are quoted at both levels.
    const QString moede = "45700=" + SkrivKommatekst({SkrivKommatekst({"0", "000", "45700,4", "45700,5", "Møde", "", "0"})});
    const QString aarsmoede =
        "45701=" + SkrivKommatekst({SkrivKommatekst({"0", "000", "45701,4", "45701,5", "Årsmøde", "", "0"})});
    struct Case {
        const char* name;
        QByteArray file; // empty: no file
        QStringList lines;
        bool damaged;
    };
    // QByteArray("") is empty but not null, so it writes a file of no bytes, while QByteArray()
    // writes none. "\xF8" stands apart from "de" because d and e would be read as further hex
    // digits.
    for (const Case& c : {Case{"no file", QByteArray(), {}, false}, Case{"empty file", QByteArray(""), {}, false},
                          Case{"two lines", toAnsi(moede + "\r\n" + aarsmoede + "\r\n"), {moede, aarsmoede}, false},
                          Case{"no last line end", toAnsi(moede + "\r\n" + aarsmoede), {}, true},
                          Case{"no day lines", QByteArray("M\xF8" "de\r\n"), {}, true}}) {
        QFile::remove(env.dataFolder() + "Brugerdata/kalender.dat");
        if (!c.file.isNull()) env.writeFile("data/Brugerdata/kalender.dat", c.file);
        // Stale content and a set flag make a load that changes nothing fail.
        Kalenderliste().Aftaler = QStringList{"gammel"};
        Kalenderliste().Aendret = true;
        if (c.damaged) {
            try {
                IndlaesKalender();
                ADD_FAILURE() << c.name << ": a damaged calendar was read";
            } catch (const FileError& e) {
                EXPECT_TRUE(e.message().contains(env.dataFolder() + "Brugerdata/kalender.dat")) << c.name;
            }
        } else {
            IndlaesKalender();
        }
        EXPECT_EQ(Kalenderliste().Aftaler, c.lines) << c.name;
        EXPECT_FALSE(Kalenderliste().Aendret) << c.name;
    }
    Kalenderliste().Aftaler.clear();
    globals().DataMappe = dataMappe;
}
