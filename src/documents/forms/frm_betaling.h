#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kvist {

class BeskedSvarer;

// "TfrmBetaling": the bank and the account a payment file pays from. The bank chosen last and each
// bank's account are kept in the settings ("Betaling"); an account not kept yet starts as the
// company's bank account. OK keeps both, then closes only on a valid account.
class TfrmBetaling : public QDialog {
    Q_OBJECT
public:
    TfrmBetaling(const QString& firmaetsKonto, BeskedSvarer& svarer, QWidget* parent = nullptr);

    QString Bank() const;
    QString Konto() const;

    QComboBox* cmbBank = nullptr;
    QLineEdit* txtKonto = nullptr;
    QPushButton *btnOK = nullptr, *btnAnnuller = nullptr;

private:
    void visKonto();
    void ok();

    QString m_firmaetsKonto;
    BeskedSvarer& m_svarer;
};

} // namespace kvist
