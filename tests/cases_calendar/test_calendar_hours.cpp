// The settings' working hours ("Fra:" and "Til:" on the calendar tab) are the hours the calendar's
// day columns show, and an appointment's block in a day column covers its hour rows with its text
// whole or ended with "…".
#include <QFontMetrics>
#include <QImage>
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

// A day column of the work-week view as small as its rows go: a one-hour appointment's block reaches
// from its hour's line to the next hour's line and its text stands whole in it, or ends in "…" where
// the block is narrower than the text; the old block's insets left less than a line and cut
// "Frokost" through its letters.
TEST(DagkolonneBlok, AOneHourBlockCoversItsRowsAndShowsItsTextWhole) {
    struct Tilfaelde {
        int bredde;
        QString tekst;
    };
    for (const Tilfaelde& t : {Tilfaelde{161, QStringLiteral("Frokost")},
                               Tilfaelde{161, QStringLiteral("Frokost med revisoren og banken om regnskabet")},
                               Tilfaelde{70, QStringLiteral("Frokost")}}) {
        SCOPED_TRACE(t.tekst.toStdString() + " " + std::to_string(t.bredde));
        TDayHours d;
        d.SetShowNote1(true);
        d.SetShowNote2(true);
        d.SetStartHour(8);
        d.SetNumOfHours(12);
        d.resize(t.bredde, 200);
        const double dag = 45700;
        d.SetDate(dag);
        ASSERT_TRUE(d.AddPeriod(t.tekst, QColor(255, 255, 128), -1, 0, dag + 12.0 / 24, dag + 13.0 / 24));
        QImage billede(d.size(), QImage::Format_RGB32);
        d.render(&billede);

        const int tolv = d.YOfMinute(12 * 60), et = d.YOfMinute(13 * 60);
        const TDayHours::TBlok b = d.PeriodBlock(1);
        // The hour's line stays showing above the block; the block fills the hour down to the next line.
        EXPECT_EQ(b.Blok.top(), tolv + 1);
        EXPECT_EQ(b.Blok.top() + b.Blok.height(), et);
        const int x = b.Blok.center().x();
        const QRgb hvid = qRgb(255, 255, 255);
        EXPECT_NE(billede.pixel(x, tolv + 1), hvid);
        EXPECT_NE(billede.pixel(x, et - 1), hvid);
        EXPECT_EQ(billede.pixel(x, et + 2), hvid) << "the next row is free";

        const QFontMetrics fm(d.font());
        ASSERT_FALSE(b.Linjer.isEmpty()) << "the block shows no text";
        EXPECT_TRUE(b.Blok.contains(b.Tekst)) << "text box outside the block";
        EXPECT_LE(b.Linjer.size() * fm.height(), b.Tekst.height()) << "lines cut through at the bottom";
        for (const QString& l : b.Linjer)
            EXPECT_LE(fm.horizontalAdvance(l), b.Tekst.width()) << l.toStdString() << " wider than the block";
        const QString vist = b.Linjer.join(u' ');
        if (vist != t.tekst) {
            EXPECT_TRUE(vist.endsWith(QChar(0x2026))) << vist.toStdString();
            EXPECT_TRUE(t.tekst.startsWith(vist.chopped(1))) << vist.toStdString();
        }
        if (t.bredde == 161 && t.tekst == QStringLiteral("Frokost")) EXPECT_EQ(vist, t.tekst);
    }
}
