#pragma once

#include "shell/forms/frm_indstil_fane.h"

class QLabel;
class QSpinBox;

namespace kvist {

// "Elektronisk fakturering": which document fields fill the e-invoice's fields, and how e-invoices
// are sent (the provider, the way and its server, account, address and timeout).
class TfrmIndstilEfaktura : public TfrmIndstilFane {
    Q_OBJECT
public:
    TfrmIndstilEfaktura();

    // The field lists offer "Intet" and the six document user fields (by the names given, else
    // "Faktura Brugerfelt n"), each selecting its stored choice.
    void UdfyldFeltlister(const QStringList& fakturafeltnavne, const IndstillingsVaerdier& v);
    // The stored provider (its name, or an older item index) and way of sending.
    void IndlaesForsendelse(const QString& vans, qint64 sendeMaade);
    // The ways of sending the provider offers ("Manuelt" only with "Anden").
    void OpdaterForsendelsesformer();
    // The fields of the provider and the way of sending.
    void VisForsendelsesfelter();
    void VisTimeoutFelt();

    QString FtpAdgangskode() const;
    void SaetFtpAdgangskode(const QString& kode);

private:
    QComboBox *cmbRekv, *cmbDeresRef, *cmbCVR, *cmbEAN, *cmbInternKonto;
    QComboBox *cmbVANS, *cmbSendeMaade;
    QLabel* lblSendeMaade;
    QWidget *PanAndenFtp, *PanEmailAddress, *PanManualInfo, *panTimeout;
    QLineEdit *txtFTPServer, *txtFTPPort, *txtVANSkonto, *txtFTPPassword, *txtEmailAddress;
    QSpinBox* updFtpTimeout;
};

} // namespace kvist
