#pragma once

// The reminder program's window: the reminders whose time has come, newest last. It reads the
// user's "alarm.dat" when told (Genindlaes) and looks at the clock every few seconds; each
// reminder is shown once. OK empties the list and hides the window until the next reminder.

#include <QSet>
#include <QStringList>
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
    // Shows the reminders that have fallen due since the last look, with the reminder sound.
    void Tjek();
    // At the program's start: reads the reminders, and with "Vis dagens aftaler ved start"
    // ("Start"/"AlarmVisDag") on shows today's entries of the user's calendar; on a day without
    // entries (a first start among them) it stays hidden until a reminder falls due.
    void Start();
    // Shows the day's calendar entries (each as DagensAftaler gives it); none shows nothing.
    void VisDagensAftaler(const QStringList& aftaler);
    // The sound file of the settings ("Start"/"AlarmLyd"; "klokke.wav" in the data folder when none
    // is chosen).
    static QString Lydfil();

    QLabel* lblInfo = nullptr;
    QLabel* lblLyd = nullptr; // why the reminder sound was not played; hidden when it was
    QListWidget* lstPaamindelser = nullptr;
    QPushButton* btnOK = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    double nu() const;
    void ringMed();
    void visLydfejl(const QString& fejl);
    std::function<double()> m_ur;
    std::vector<TPaamindelse> m_paamindelser;
    QSet<QString> m_vist;
    double m_sidst = 0;
    QTimer* m_timer = nullptr;
};

} // namespace kvist
