#pragma once

#include "shell/forms/frm_indstil_fane.h"

class QLabel;
class QRadioButton;
class QSpinBox;

namespace kvist {

// "Generelt": the start of the program, backups, the colour scheme, sorting and the main window's
// layout (bound to the main window's own actions when it has them).
class TfrmIndstilGenerelt : public TfrmIndstilFane {
    Q_OBJECT
public:
    // hovedvindue: the main window whose layout actions the layout buttons follow, or nullptr.
    explicit TfrmIndstilGenerelt(QWidget* hovedvindue);

    void Indlaes(const IndstillingsVaerdier& v) override;

private:
    QCheckBox *chkVisValg, *chkShowVersionAtOpenAccount, *chkGlimtvis, *chkAutoBU, *chkKeepSorting;
    QSpinBox* updBUDage;
    QLabel* lblBUDage;
    QComboBox* cmbFarveskema;
    QWidget* panLayout;
    QRadioButton *RadioButton1, *RadioButton2;
};

} // namespace kvist
