#pragma once

#include "shell/forms/frm_indstil_fane.h"

namespace kvist {

// "E-mail": whether e-mails are sent at once, without showing the draft.
class TfrmIndstilEmail : public TfrmIndstilFane {
    Q_OBJECT
public:
    TfrmIndstilEmail();

private:
    QCheckBox* chkAutoEmail;
};

} // namespace kvist
