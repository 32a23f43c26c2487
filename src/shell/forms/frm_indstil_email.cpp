#include "shell/forms/frm_indstil_email.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/gui/naming.h"

namespace kvist {

using namespace indstil;

TfrmIndstilEmail::TfrmIndstilEmail() : TfrmIndstilFane("tabEmail") {
    auto* l = new QVBoxLayout(this);
    auto* g = new QGroupBox(QStringLiteral("E-mail afsendelse"));
    chkAutoEmail = afkryds("chkAutoEmail", QStringLiteral("Send e-mail direkte uden at vise kladde."));
    (new QVBoxLayout(g))->addWidget(chkAutoEmail);
    l->addWidget(g);

    // The mail server that takes the messages sent at once; without one they are shown first.
    auto* s = new QGroupBox(QStringLiteral("Udgående mailserver (SMTP)"));
    auto* f = new QFormLayout(s);
    auto felt = [](const char* navn) { return navngiv(new QLineEdit, navn); };
    txtSmtpServer = felt("txtSmtpServer");
    txtSmtpServer->setToolTip(QStringLiteral("Fx smtp.udbyder.dk, eller smtps://smtp.udbyder.dk for TLS fra start"));
    txtSmtpPort = felt("txtSmtpPort");
    txtSmtpPort->setValidator(new QIntValidator(1, 65535, txtSmtpPort));
    txtSmtpPort->setMaximumWidth(70);
    f->addRow(QStringLiteral("Server/port:"), raekke({txtSmtpServer, txtSmtpPort}));
    txtSmtpBruger = felt("txtSmtpBruger");
    f->addRow(QStringLiteral("Brugernavn:"), txtSmtpBruger);
    txtSmtpAdgangskode = felt("txtSmtpAdgangskode");
    txtSmtpAdgangskode->setEchoMode(QLineEdit::Password);
    f->addRow(QStringLiteral("Adgangskode:"), txtSmtpAdgangskode);
    txtSmtpAfsender = felt("txtSmtpAfsender");
    f->addRow(QStringLiteral("Afsenderadresse:"), txtSmtpAfsender);
    auto* note = new QLabel(QString::fromUtf8(
        "Uden en server vises e-mailen altid i dit e-mailprogram, før den sendes. Adgangskoden gemmes i "
        "skrivebordets nøglering, aldrig i indstillingerne."));
    note->setWordWrap(true);
    f->addRow(note);
    l->addWidget(s);
    l->addStretch();
    bind("AutoEmail", chkAutoEmail);
    bind("SmtpServer", txtSmtpServer);
    bind("SmtpPort", txtSmtpPort);
    bind("SmtpBruger", txtSmtpBruger);
    bind("SmtpAfsender", txtSmtpAfsender);
}

QString TfrmIndstilEmail::SmtpAdgangskode() const {
    return txtSmtpAdgangskode->text();
}

void TfrmIndstilEmail::SaetSmtpAdgangskode(const QString& kode) {
    txtSmtpAdgangskode->setText(kode);
}

} // namespace kvist
