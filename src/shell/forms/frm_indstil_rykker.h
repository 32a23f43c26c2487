#pragma once

#include "shell/forms/frm_indstil_fane.h"

namespace kvist {

// "Rykkerstyring": the days of the reminders and collection, and the invoice attached to a
// reminder sent by e-mail.
class TfrmIndstilRykker : public TfrmIndstilFane {
    Q_OBJECT
public:
    TfrmIndstilRykker();

private:
    QSpinBox *updRykkerDage, *updPaamin, *updRyk1, *updRyk2, *updInkasso;
    QCheckBox* chkReminderOriginalPDF;
};

} // namespace kvist
