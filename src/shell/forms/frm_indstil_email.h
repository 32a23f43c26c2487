#pragma once

#include "shell/forms/frm_indstil_fane.h"

namespace kvist {

// "E-mail": whether e-mails are sent at once, without showing the draft, and the mail server they
// then go through. The server's password is not a setting: the dialog keeps it in the keyring.
class TfrmIndstilEmail : public TfrmIndstilFane {
    Q_OBJECT
public:
    TfrmIndstilEmail();

    QString SmtpAdgangskode() const;
    void SaetSmtpAdgangskode(const QString& kode);

private:
    QCheckBox* chkAutoEmail;
    QLineEdit *txtSmtpServer, *txtSmtpPort, *txtSmtpBruger, *txtSmtpAdgangskode, *txtSmtpAfsender;
};

} // namespace kvist
