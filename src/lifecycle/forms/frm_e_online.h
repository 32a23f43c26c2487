#pragma once

#include "lifecycle/forms/frm_e_fane.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kvist {

// "Norvane Online": the login shown, the online shop switched on, and how the shop's orders are
// booked (the freight and payment items and accounts, the card payment account; F9 in the account
// column picks one).
class TfrmEOnline : public TfrmEFane {
    Q_OBJECT
public:
    TfrmEOnline(QTabWidget* pagE, TfrmEFaelles& faelles);

    void Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand& t) override;
    void Gem(RegnskabsEgenskaber& e) const override;
    QWidget* FejlFelt(const EgenskabsFejl& f) override;

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void vaelgWebshopKonto(int raekke);
    // F9 in the item column: the item list as a picker (rows of freight and payment fees only).
    void vaelgWebshopVare(int raekke);

    QLabel* lblEmailSet = nullptr;
    QCheckBox *chkNorvaneTresselWebshop = nullptr, *chkUpdateCustomerData = nullptr;
    QComboBox* cmbWeight = nullptr;
    QLineEdit* txtDebGrp = nullptr;
    QTableWidget* isgWebshopBookingAlt = nullptr;

    bool m_fylder = false;
};

} // namespace kvist
