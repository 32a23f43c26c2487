#pragma once

#include "lifecycle/forms/frm_e_fane.h"
#include "sets/vat_codes.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kvist {

// "Moms": the VAT codes with their dated rates and accounts, the settlement period and account,
// the duty accounts and how invoices show VAT. The codes are edited here and reach the set only
// through OK.
class TfrmEMoms : public TfrmEFane {
    Q_OBJECT
public:
    TfrmEMoms(QTabWidget* pagE, TfrmEFaelles& faelles);

    void Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand& t) override;
    void Gem(RegnskabsEgenskaber& e) const override;
    void Gemt(const RegnskabsEgenskaber& e) override;
    QWidget* FejlFelt(const EgenskabsFejl& f) override;

    // The VAT codes as edited.
    const Momskoder& Moms() const { return m_moms; }
    // The controls of the VAT codes and duty accounts are on only while the set has VAT.
    void SaetMomsAktiv(bool aktiv);

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void visMoms();
    void visMomskontokort();
    void lwMomsChange();
    void visAfgift(bool ny);
    void fjernMoms();
    void opdaterListeKnapper();

    QTreeWidget *lwMoms = nullptr, *lwMomskonti = nullptr, *lwAfgiftkonti = nullptr;
    QPushButton *btnNyMoms = nullptr, *btnRedMoms = nullptr, *btnFjernMoms = nullptr;
    QPushButton *btnTilfoejAfgift = nullptr, *btnFjernAfgift = nullptr, *btnMomsafregning = nullptr;
    QComboBox* cmbMomsAfregning = nullptr;
    QLineEdit* txtMomsAfregningskonto = nullptr;
    QCheckBox *chkFakturaInklMoms = nullptr, *chkMomsLinjeVis = nullptr;

    Momskoder m_moms;
};

} // namespace kvist
