#pragma once

#include "shell/forms/frm_indstil_fane.h"

namespace kvist {

// "Varer": sales prices in several currencies and stock control.
class TfrmIndstilVarer : public TfrmIndstilFane {
    Q_OBJECT
public:
    TfrmIndstilVarer();

private:
    QCheckBox *chkFlerePriser, *chkLagerstyring;
};

} // namespace kvist
