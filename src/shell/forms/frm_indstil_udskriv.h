#pragma once

#include "shell/forms/frm_indstil_fane.h"

class QGroupBox;

namespace kvist {

class RegnskabsEgenskaber;

// "Udskriv": the layout used by default for each kind of document.
class TfrmIndstilUdskriv : public TfrmIndstilFane {
    Q_OBJECT
public:
    TfrmIndstilUdskriv();

    // The lists offer these layouts.
    void UdfyldDesignlister(const QStringList& navne);
    // Each list selects the stored design of its kind (its standard design when that is not a
    // layout); katalog gives the standards.
    void VaelgStandardDesigns(const IndstillingsVaerdier& v, const std::vector<Indstilling>& katalog);
    // The open set's own designs, by name (its kind's standard design when the set names a design
    // that is not a layout).
    void Overstyr(const RegnskabsEgenskaber& e, const std::vector<Indstilling>& katalog);
    // The group is off, with every list in it, while the open set overrides it.
    void SaetGruppeAktiv(bool aktiv);

private:
    QGroupBox* grpStandarddesign;
    QComboBox* cmbDesign[12];
};

} // namespace kvist
