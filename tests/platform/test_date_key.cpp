// The date pickers as a user types a date into them.
#include <gtest/gtest.h>

#include "platform/gui/date_key.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDialog>
#include <QGuiApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <memory>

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

namespace {

// The program's kinds of date field with a drop-down calendar.
struct Datofelt {
    const char* navn;
    std::function<QDateEdit*(QWidget*)> lav;
};

QDateEdit* medKalender(QDateEdit* felt) {
    felt->setCalendarPopup(true);
    felt->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    return felt;
}

// A key as the user types it: to the window with the keyboard, which hands it to its field with
// the focus (or to the open calendar), after the window's commands have had their turn.
void tastIDato(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWindow* vindue = QGuiApplication::focusWindow();
    ASSERT_NE(vindue, nullptr);
    QTest::keyClick(vindue, key, mods);
}

std::string dato(const QDateEdit* felt) {
    return felt->date().toString(Qt::ISODate).toStdString();
}

} // namespace

// Alt+Down, Alt+Up and F4 in a date field with a drop-down calendar open the calendar and leave the
// date as it was, also where the window has a command on the key; Escape then closes the calendar
// only, the dialog stays open and the date is the same.
TEST(DatoFeltTest, TheKeysOfADropDownOpenTheCalendarAndEscapeClosesOnlyIt) {
    const std::unique_ptr<QObject> filter(InstallerDatoKalenderTaster(*qApp));
    const Datofelt felter[] = {
        {"QDateEdit", [](QWidget* w) { return medKalender(new QDateEdit(w)); }},
        {"TDatoFelt", [](QWidget* w) { return medKalender(new TDatoFelt(w)); }},
        {"QDateEdit med datotaster",
         [](QWidget* w) {
             auto* d = medKalender(new QDateEdit(w));
             InstallerDatoGenvej(d);
             return d;
         }},
        {"QDateEdit med indtastning",
         [](QWidget* w) {
             auto* d = medKalender(new QDateEdit(w));
             InstallerDatoIndtastning(d);
             return d;
         }},
    };
    const std::pair<Qt::Key, Qt::KeyboardModifiers> taster[] = {
        {Qt::Key_Down, Qt::AltModifier}, {Qt::Key_Up, Qt::AltModifier}, {Qt::Key_F4, Qt::NoModifier}};
    for (const Datofelt& f : felter)
        for (const auto& [key, mods] : taster) {
            SCOPED_TRACE(std::string(f.navn) + " " + QKeySequence(key | mods).toString().toStdString());
            QDialog dialog;
            auto* felt = f.lav(&dialog);
            felt->setDate(QDate(2026, 12, 18));
            (new QVBoxLayout(&dialog))->addWidget(felt);
            // A command of the window on F4, as "Slet" is in many windows.
            QAction slet(QStringLiteral("Slet"), &dialog);
            slet.setShortcut(QKeySequence(Qt::Key_F4));
            dialog.addAction(&slet);
            bool slettet = false;
            QObject::connect(&slet, &QAction::triggered, [&] { slettet = true; });
            dialog.open();
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            felt->setFocus();

            tastIDato(key, mods);
            EXPECT_TRUE(felt->calendarWidget()->isVisible());
            EXPECT_EQ(dato(felt), "2026-12-18");
            EXPECT_FALSE(slettet);

            tastIDato(Qt::Key_Escape);
            EXPECT_FALSE(felt->calendarWidget()->isVisible());
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dato(felt), "2026-12-18");
            dialog.reject();
        }
}
