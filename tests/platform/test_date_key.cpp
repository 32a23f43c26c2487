// The date pickers as a user types a date into them.
#include <gtest/gtest.h>

#include "platform/gui/date_key.h"

#include <QTest>

using namespace kvist;

// A date typed whole, with or without the separators ("-", "." or "/"), lands as typed: a separator
// right after a section that filled itself (and so moved on by itself) does not skip the next section
// too, and one after a section that is not full moves on.
TEST(DatoFeltTest, ATypedDateLandsWithOrWithoutSeparators) {
    struct Tilfaelde {
        const char* taster;
        QDate forventet;
        bool altMarkeret = false; // Ctrl+A first, as a user who selects the whole field
    };
    const Tilfaelde tabel[] = {
        {"15012027", QDate(2027, 1, 15)},
        {"15-01-2027", QDate(2027, 1, 15)},
        {"1-1-2027", QDate(2027, 1, 1)},
        {"15-1-2027", QDate(2027, 1, 15)},
        {"3-11-2027", QDate(2027, 11, 3)},
        {"15.01.2027", QDate(2027, 1, 15)},
        {"5/6/2027", QDate(2027, 6, 5)},
        {"15-01-2027", QDate(2027, 1, 15), true},
        {"01012026", QDate(2026, 1, 1), true},
    };
    for (const Tilfaelde& t : tabel) {
        TDatoFelt felt;
        felt.setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        felt.setDate(QDate(2026, 12, 14));
        felt.show();
        felt.setFocus();
        felt.setSelectedSection(QDateTimeEdit::DaySection);
        if (t.altMarkeret) QTest::keyClick(&felt, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&felt, QString::fromLatin1(t.taster));
        felt.interpretText();
        EXPECT_EQ(felt.date(), t.forventet) << t.taster << " gave " << qPrintable(felt.date().toString(Qt::ISODate));
    }
}
