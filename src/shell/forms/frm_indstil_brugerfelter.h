#pragma once

#include "shell/forms/frm_indstil_fane.h"

class QGroupBox;

namespace kvist {

class RegnskabsEgenskaber;

// "Brugerfelter": the names of the card and document user fields and the card field each document
// field is filled from.
class TfrmIndstilBrugerfelter : public TfrmIndstilFane {
    Q_OBJECT
public:
    TfrmIndstilBrugerfelter();

    // The card field copied into document user field n (1..6); -1 for none.
    int DatabladFelt(int n) const;
    // The names of the six document user fields as typed.
    QStringList Fakturafeltnavne() const;
    // The open set's own names and card-field choices (a choice out of range selects the first).
    void Overstyr(const RegnskabsEgenskaber& e);
    // The two groups are off, with every control in them, while the open set overrides them.
    void SaetGrupperAktive(bool aktive);

private:
    QLineEdit* txtEx[4];
    QLineEdit* txtFakEx[6];
    QComboBox* cmbKarFelter[6];
    QGroupBox *grpKartotek, *grpBilag;
};

} // namespace kvist
