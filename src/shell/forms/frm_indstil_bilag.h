#pragma once

#include "shell/forms/frm_indstil_fane.h"

namespace kvist {

// "Bilag": the warnings of the document window.
class TfrmIndstilBilag : public TfrmIndstilFane {
    Q_OBJECT
public:
    TfrmIndstilBilag();

private:
    QCheckBox *chkWarnVarer, *chkWarnBooking, *chkWarnDebitorBalance, *chkWarnStock;
};

} // namespace kvist
