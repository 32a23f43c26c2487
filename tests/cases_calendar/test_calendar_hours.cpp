// The settings' working hours ("Fra:" and "Til:" on the calendar tab) are the hours the calendar's
// day columns show.
#include <gtest/gtest.h>

#include "cases_calendar/calendar_list.h"
#include "cases_calendar/forms/day_hours.h"
#include "cases_calendar/forms/frm_kal.h"
#include "common/fixture.h"
#include "foundation/dates.h"
#include "foundation/tables.h"
#include "platform/reg_ini.h"

using namespace kvist;

namespace {

class KalenderArbejdstidTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.pointSettingsAtDataFolder();
        m_dataFoer = globals().DataMappe;
        globals().DataMappe = env.dataFolder();
        Kalenderliste().Aftaler.clear();
        setNowForTests(45700 + 8.0 / 24);
        RegIni().writeInteger("Kalender", "SletGlAlarm", 45700);
    }
    void TearDown() override {
        setNowForTests(std::nullopt);
        Kalenderliste().Aftaler.clear();
        Kalenderliste().Aendret = false;
        globals().DataMappe = m_dataFoer;
        FrigivRegIni();
    }
    test::TempEnvironment env;

private:
    QString m_dataFoer;
};

} // namespace

TEST_F(KalenderArbejdstidTest, TheSettingsHoursAreTheDayColumnsHours) {
    struct Tid {
        int fra, til;
    };
    for (const Tid& t : {Tid{8, 20}, Tid{6, 14}, Tid{0, 24}}) {
        RegIni().writeInteger("Start", "KalFraKl", t.fra);
        RegIni().writeInteger("Start", "KalTilKl", t.til);
        TfrmKal kal(TKalenderKroge{});
        for (int k = 1; k <= 7; ++k) {
            EXPECT_EQ(kal.Dagkolonne(k)->StartHour(), t.fra) << t.fra << "-" << t.til << " column " << k;
            EXPECT_EQ(kal.Dagkolonne(k)->NumOfHours(), t.til - t.fra) << t.fra << "-" << t.til << " column " << k;
        }
    }
}
