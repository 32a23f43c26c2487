#include <gtest/gtest.h>

#include "foundation/controls/date_controls.h"
#include "foundation/dates.h"

#include <QComboBox>
#include <QDateEdit>

using namespace kvist;

TEST(DateControlsTest, VisKlokkeslaetSelectsTheMatchingEntry) {
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({"8:00", "8:30", "9:00", "9:30"});
    VisKlokkeslaet(&combo, EncodeDate(2013, 12, 24) + EncodeTime(9, 0, 0));
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(combo.currentText(), "9:00");
    // A time without an entry still shows as text.
    VisKlokkeslaet(&combo, EncodeTime(9, 10, 0));
    EXPECT_EQ(combo.currentText(), "9:10");
}

TEST(DateControlsTest, SaetPeriodeFillsBothPickers) {
    QDateEdit from, to;
    SaetPeriode(1, 4, &from, &to, EncodeDate(2014, 3, 15));
    EXPECT_EQ(from.date(), QDate(2013, 10, 1));
    EXPECT_EQ(to.date(), QDate(2013, 12, 31));
    SaetPeriode(2, 2, &from, &to, EncodeDate(2016, 5, 1));
    EXPECT_EQ(from.date(), QDate(2016, 2, 1));
    EXPECT_EQ(to.date(), QDate(2016, 2, 29));
}
