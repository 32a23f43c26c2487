#pragma once

// The reminder program's window: the reminders whose time has come, newest last. It reads the
// user's "alarm.dat" when told (Genindlaes) and looks at the clock every few seconds; each
// reminder is shown once. OK empties the list and hides the window until the next reminder.

#include <QSet>
#include <QWidget>
#include <functional>
#include <vector>

#include "cases_calendar/reminder_program.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace kvist {

class TfrmKvAlarm : public QWidget {
public:
    // ur gives the time now (Now() when empty). Reminders whose entries are still running at
    // creation are shown at the first look; those of ended entries are not.
    explicit TfrmKvAlarm(std::function<double()> ur = {}, QWidget* parent = nullptr);

    // Reads the reminder file again and looks at once; gives the number of reminders read. A file
    // that cannot be read keeps the reminders read before.
    int Genindlaes();
    // Shows the reminders that have fallen due since the last look.
    void Tjek();

    QLabel* lblInfo = nullptr;
    QListWidget* lstPaamindelser = nullptr;
    QPushButton* btnOK = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    double nu() const;
    std::function<double()> m_ur;
    std::vector<TPaamindelse> m_paamindelser;
    QSet<QString> m_vist;
    double m_sidst = 0;
    QTimer* m_timer = nullptr;
};

} // namespace kvist
