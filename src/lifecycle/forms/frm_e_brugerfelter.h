#pragma once

#include <array>

#include "lifecycle/forms/frm_e_fane.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace kvist {

// "Brugerfelter": the set's own names of the card and document user fields and the card field
// each document field is filled from, when it overrides the program's.
class TfrmEBrugerfelter : public TfrmEFane {
    Q_OBJECT
public:
    TfrmEBrugerfelter(QTabWidget* pagE, TfrmEFaelles& faelles);

    void Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand& t) override;
    void Gem(RegnskabsEgenskaber& e) const override;

    // The program's names of the user fields and card-field choices; IndlaesBrugerfelter then the
    // set's own.
    void KopierBrugerfelterFraIndstil();
    void IndlaesBrugerfelter();

private:
    QGroupBox *grpExKar = nullptr, *grpExBilag = nullptr;
    std::array<QLineEdit*, 4> txtEx{};
    std::array<QLineEdit*, 6> txtFakEx{};
    std::array<QComboBox*, 6> cmbKarFelter{};
    QCheckBox* chkOverrideBrugerfelter = nullptr;
};

} // namespace kvist
