#pragma once

#include "shell/forms/frm_indstil_fane.h"

namespace kvist {

// "Valuta og sprog": the base currency (kept by the check of OK, not with the other keys).
class TfrmIndstilValuta : public TfrmIndstilFane {
    Q_OBJECT
public:
    TfrmIndstilValuta();

    // The base currency as typed.
    QString Basisvaluta() const;
    void SaetBasisvaluta(const QString& kode);
    // Shows the stored base currency, adding it to the sorted list when it is not there.
    void IndlaesBasisvaluta(const QString& kode);
    // The base currency's list, for a fault about it.
    QWidget* Felt() const;

private:
    QComboBox* cmbBasisValuta;
};

} // namespace kvist
