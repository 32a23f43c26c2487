#pragma once

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace kvist {

// One rate of a VAT code: the rate in percent and the first day it applies.
class TfrmSats : public QDialog {
    Q_OBJECT
public:
    // forrigeDato: the first day of the rate before this one (none for the first rate of a code);
    // regnskabStart: the first day of the set's fiscal period.
    TfrmSats(const QString& navn, const QString& sats, double startdato, const double* forrigeDato,
             double regnskabStart, bool tilfoej, QWidget* parent = nullptr);

    QString sats() const;
    double startdato() const;

    QLineEdit* txtNavn = nullptr;
    QLineEdit* txtSats = nullptr;
    QDateEdit* dtpStartDato = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAnnuller = nullptr;

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void FormCloseQuery();

    bool m_harForrige = false;
    double m_forrige = 0;
    double m_start = 0;
};

} // namespace kvist
