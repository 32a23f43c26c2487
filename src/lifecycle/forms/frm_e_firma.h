#pragma once

#include "lifecycle/forms/frm_e_fane.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace kvist {

// "Firmaoplysninger": the company's name, address, numbers and contact details, its bank and the
// payment card printed on its invoices.
class TfrmEFirma : public TfrmEFane {
    Q_OBJECT
public:
    TfrmEFirma(QTabWidget* pagE, TfrmEFaelles& faelles);

    void Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand& t) override;
    void Gem(RegnskabsEgenskaber& e) const override;

    // The payment card type chooses the number of id digits and the payment account.
    void cmbGiroartChange();

private:
    QLineEdit *txtFirmanavn = nullptr, *txtCVR = nullptr, *txtCPR = nullptr, *txtEAN = nullptr;
    QLineEdit *txtTlf = nullptr, *txtMobil = nullptr, *txtFax = nullptr, *txtEmail = nullptr,
              *txtWWW = nullptr;
    QLineEdit *txtBank = nullptr, *txtGiro = nullptr, *txtKrednr = nullptr;
    QPlainTextEdit* memAdresse = nullptr;
    QComboBox *cmbGiroart = nullptr, *cmbIDcifre = nullptr, *cmbBetID = nullptr, *cmbBetKonto = nullptr;
};

} // namespace kvist
