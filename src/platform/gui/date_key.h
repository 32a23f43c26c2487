#pragma once

#include <QDateEdit>

class QApplication;
class QKeyEvent;
class QObject;

namespace kvist {

// The letter keys of the date pickers: the small letter "d" sets the picker to today and "g" to
// yesterday, and the key goes no further (true). Every other key, capitals too, is left to the
// picker (false).
bool DatoGenvej(QDateEdit* sender, const QKeyEvent* key);
// Gives a date picker those keys, for as long as it lives, and lets a date be typed with its
// separators ("15-01-2027" as well as "15012027"), also after a click in it (the click selects
// the day, month or year under it).
void InstallerDatoGenvej(QDateEdit* picker);
// Lets a date be typed with its separators, without the letter keys.
void InstallerDatoIndtastning(QDateEdit* picker);

// A date field with a drop-down calendar (every date picker of the program with `calendarPopup`)
// opens its calendar with Alt+Down, Alt+Up and F4, as a drop-down list does, also where the window
// has a command on the key (F4 deletes in many windows); the date stays as it is. In the open
// calendar the same keys close it with the day chosen there, Escape closes the calendar only and
// leaves the date as it was. A program-wide filter; deleting it takes it away again.
QObject* InstallerDatoKalenderTaster(QApplication& app);

// A date picker of a form: Tab and Shift+Tab move to the next and previous field as in every other
// field of the form (the arrow keys move between day, month and year), and the date keys above work.
class TDatoFelt : public QDateEdit {
    Q_OBJECT
public:
    explicit TDatoFelt(QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
};

} // namespace kvist
