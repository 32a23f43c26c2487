#pragma once

#include <array>

#include "lifecycle/forms/frm_e_fane.h"

class QCheckBox;
class QComboBox;
class QGroupBox;

namespace kvist {

// "Udskriv": the set's own default design of each kind of document, when it overrides the
// program's.
class TfrmEUdskriv : public TfrmEFane {
    Q_OBJECT
public:
    TfrmEUdskriv(QTabWidget* pagE, TfrmEFaelles& faelles);

    void Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand& t) override;
    void Gem(RegnskabsEgenskaber& e) const override;

    // The design choices offer the layouts of the layout folder with the program's choices
    // selected; IndlaesDesignvalg then selects the set's own (the kind's standard design when the
    // set's is not a layout).
    void KopierDesignvalgFraIndstil();
    void IndlaesDesignvalg();

private:
    QGroupBox* grpDesign = nullptr;
    std::array<QComboBox*, 12> cmbDesign{}; // in the order of StdDesignNoegler()
    QCheckBox* chkOverrideDesign = nullptr;
};

} // namespace kvist
