#pragma once

#include "shell/forms/frm_indstil_fane.h"

class QPushButton;

namespace kvist {

// "Kalender": the hours the calendar shows and the reminders.
class TfrmIndstilKalender : public TfrmIndstilFane {
    Q_OBJECT
public:
    TfrmIndstilKalender();

    void Indlaes(const IndstillingsVaerdier& v) override;

private:
    QComboBox *cmbFraKl, *cmbTilKl, *cmbAlarm;
    QLineEdit* txtAlarmLyd;
    QPushButton *btnAlarmLyd, *btnStartAdvisering, *btnLukAdvisering;
    QCheckBox* chkAlarmVisDag;
};

} // namespace kvist
