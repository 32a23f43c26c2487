#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>

#include "cases_calendar/appointments.h"

class QAction;
class QDateEdit;
class QLabel;
class QTimer;
class QTreeWidget;

namespace kvist {

// The calendar list: for a span of dates the entries of the calendar (mode 0), the reminders (1)
// or the day notes (2).
class TfrmKalData : public QDialog {
    Q_OBJECT
public:
    // noter: the calendar window's notes (mode 2). egenskaber: opens an entry of the calendar
    // (mode 0's "Egenskaber"); true when it changed something.
    TfrmKalData(int tilstand, const QStringList* noter, std::function<bool(const QString& post)> egenskaber,
                QWidget* parent = nullptr);
    ~TfrmKalData() override;

    // Fills the list from the source of the mode.
    void Opdater();
    const QList<TKalDataRaekke>& Raekker() const { return m_raekker; }

    QDateEdit* dtpFra = nullptr;
    QDateEdit* dtpTil = nullptr;
    QTreeWidget* lwData = nullptr;
    QLabel* lblStatus = nullptr;
    QAction* actOpdater = nullptr;
    QAction* actEgenskaber = nullptr;
    QAction* actLuk = nullptr;
    QTimer* timOpdater = nullptr;

private:
    void egenskaber();
    int m_tilstand = 0;
    const QStringList* m_noter = nullptr;
    std::function<bool(const QString&)> m_egenskaber;
    QHash<QString, QString> m_regnskaber;
    QList<TKalDataRaekke> m_raekker;
};

} // namespace kvist
