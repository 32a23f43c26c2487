/*
 * Builds the settings tab for electronic invoices: one group maps invoice fields to document user
 * fields, the other chooses a provider and a way of sending. The provider decides which ways are
 * offered, and the two choices together decide which server, address, information and timeout
 * fields are visible. Change handlers on the two lists keep this in step while the user works.
 * UdfyldFeltlister and IndlaesForsendelse put stored values into the lists, which need their
 * entries in place before a choice can be selected.
 */
#include "shell/forms/frm_indstil_efaktura.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/gui/naming.h"

namespace kvist {

using namespace indstil;

TfrmIndstilEfaktura::TfrmIndstilEfaktura() : TfrmIndstilFane("tabEfaktura") {
    auto* l = new QVBoxLayout(this);
    auto* map = new QGroupBox(QStringLiteral(" Feltmapning "));
    auto* ml = new QFormLayout(map);
    cmbRekv = navngiv(new QComboBox, "cmbRekv");
    cmbDeresRef = navngiv(new QComboBox, "cmbDeresRef");
    cmbCVR = navngiv(new QComboBox, "cmbCVR");
    cmbEAN = navngiv(new QComboBox, "cmbEAN");
    cmbInternKonto = navngiv(new QComboBox, "cmbInternKonto");
    ml->addRow(QStringLiteral("&Rekvisitionsnummer:"), cmbRekv);
    ml->addRow(QStringLiteral("&Deres ref.:"), cmbDeresRef);
    ml->addRow(QStringLiteral("&CVR-nr.:"), cmbCVR);
    ml->addRow(QStringLiteral("&EAN-lokationsnr.:"), cmbEAN);
    ml->addRow(QStringLiteral("&Intern konto:"), cmbInternKonto);
    l->addWidget(map);

    auto* fors = new QGroupBox(QStringLiteral(" Forsendelse "));
    auto* fl = new QVBoxLayout(fors);
    cmbVANS = navngiv(new QComboBox, "cmbVANS");
    cmbVANS->addItems(VansUdbydere());
    auto* lblVANS = new QLabel(QStringLiteral("&VANS-leverandør/-formidler:"));
    // A form layout makes the field the buddy of a text label by itself; this label sits in a
    // plain row, so its shortcut key needs the buddy set by hand.
    lblVANS->setBuddy(cmbVANS);
    fl->addWidget(raekke({lblVANS, cmbVANS}));
    lblSendeMaade = navngiv(new QLabel(QStringLiteral("&Forsendelsesform:")), "lblSendeMaade");
    cmbSendeMaade = navngiv(new QComboBox, "cmbSendeMaade");
    cmbSendeMaade->addItems({QStringLiteral("E-mail"), QStringLiteral("FTP"), QStringLiteral("Manuelt")});
    lblSendeMaade->setBuddy(cmbSendeMaade);
    fl->addWidget(raekke({lblSendeMaade, cmbSendeMaade}));

    PanAndenFtp = navngiv(new QWidget, "PanAndenFtp");
    auto* al = new QFormLayout(PanAndenFtp);
    txtFTPServer = navngiv(new QLineEdit, "txtFTPServer");
    txtFTPPort = navngiv(new QLineEdit, "txtFTPPort");
    txtVANSkonto = navngiv(new QLineEdit, "txtVANSkonto");
    txtFTPPassword = navngiv(new QLineEdit, "txtFTPPassword");
    txtFTPPassword->setEchoMode(QLineEdit::Password);
    al->addRow(QStringLiteral("FTP server/port:"), raekke({txtFTPServer, txtFTPPort}));
    al->addRow(QStringLiteral("V&ANS-konto:"), txtVANSkonto);
    al->addRow(QStringLiteral("Adgangskode:"), txtFTPPassword);
    fl->addWidget(PanAndenFtp);
    PanEmailAddress = navngiv(new QWidget, "PanEmailAddress");
    txtEmailAddress = navngiv(new QLineEdit, "txtEmailAddress");
    (new QFormLayout(PanEmailAddress))->addRow(QStringLiteral("E-mail-adresse:"), txtEmailAddress);
    fl->addWidget(PanEmailAddress);
    PanManualInfo =
        navngiv(new QLabel(QStringLiteral("Filen gemmes på den valgte placering, hvorfra den kan hentes "
                                          "og videreformidles til eksempelvis din NemHandelsklient.")),
                "PanManualInfo");
    // The member is declared as a plain QWidget, like the panels it is shown and hidden with, so
    // the cast is needed to reach the label's word wrap.
    static_cast<QLabel*>(PanManualInfo)->setWordWrap(true);
    fl->addWidget(PanManualInfo);
    panTimeout = navngiv(new QWidget, "panTimeout");
    updFtpTimeout = opNed("updFtpTimeout");
    (new QFormLayout(panTimeout))->addRow(QStringLiteral("FTP timeout, sekunder:"), updFtpTimeout);
    fl->addWidget(panTimeout);
    l->addWidget(fors);
    l->addStretch();

    // The list of ways is brought up to date first, because both visibility methods read the way
    // currently selected. OpdaterForsendelsesformer blocks that list's signals, so its handler
    // does not run and the two calls must be made here.
    connect(cmbVANS, &QComboBox::currentIndexChanged, this, [this] {
        OpdaterForsendelsesformer();
        VisForsendelsesfelter();
        VisTimeoutFelt();
    });
    connect(cmbSendeMaade, &QComboBox::currentIndexChanged, this, [this] {
        VisForsendelsesfelter();
        VisTimeoutFelt();
    });

    // The provider and the way of sending are shown by IndlaesForsendelse.
    bind("VANS", cmbVANS, true, true);
    bind("SendeMaade", cmbSendeMaade, false, true);
    bind("VANSkonto", txtVANSkonto);
    bind("FTPServer", txtFTPServer);
    bind("FTPPort", txtFTPPort);
    bind("VANSEmailAddress", txtEmailAddress);
    bind("FTPTimeout", updFtpTimeout);
}

// Entry 0 is "Intet" and entry n is document user field n, so the position carries the meaning.
// Names "Ordre" and "" give "Intet", "Ordre", "Faktura Brugerfelt 2" and so on up to 6; a list
// shorter than six is filled with the same default names.
void TfrmIndstilEfaktura::UdfyldFeltlister(const QStringList& fakturafeltnavne,
                                           const IndstillingsVaerdier& v) {
    QStringList poster{QStringLiteral("Intet")};
    for (int n = 1; n <= 6; ++n) {
        const QString navn = fakturafeltnavne.value(n - 1);
        poster << (navn.isEmpty() ? QStringLiteral("Faktura Brugerfelt %1").arg(n) : navn);
    }
    for (QComboBox* c : {cmbRekv, cmbDeresRef, cmbCVR, cmbEAN, cmbInternKonto}) {
        // Clearing first lets the method run again when names change. The selection is lost with
        // the entries and is then taken from v, not from what was selected before.
        c->clear();
        c->addItems(poster);
    }
    const std::pair<QComboBox*, const char*> m[] = {{cmbRekv, "MapRekv"},
                                                    {cmbDeresRef, "MapDeresRef"},
                                                    {cmbCVR, "MapCVR"},
                                                    {cmbEAN, "MapEAN"},
                                                    {cmbInternKonto, "MapInternKonto"}};
    for (const auto& [c, noegle] : m)
        saetCombo(c, v.value(QString::fromLatin1(noegle)).toLongLong());
}

void TfrmIndstilEfaktura::IndlaesForsendelse(const QString& vans, qint64 sendeMaade) {
    // The provider: its name, or (older form) its item index.
    {
        // The blocker stops the provider's change handler from running before the stored way of
        // sending is known. It lasts to the end of this block.
        const QSignalBlocker blok(cmbVANS);
        cmbVANS->setCurrentIndex(VansIndeks(vans));
    }
    // The entries must suit the provider before the stored way is selected, since "Manuelt" may
    // have been removed for the previous provider.
    OpdaterForsendelsesformer();
    saetCombo(cmbSendeMaade, sendeMaade);
    // A stored way that leaves nothing selected falls back to the first entry.
    if (cmbSendeMaade->currentIndex() < 0) cmbSendeMaade->setCurrentIndex(0);
    VisTimeoutFelt();
}

// Changes the entries in place rather than refilling the list, so a selected way that is still
// offered stays selected. "E-mail" and "FTP" are added if absent, and "Manuelt" comes last.
// Signals are blocked, so callers must refresh the visible fields themselves.
void TfrmIndstilEfaktura::OpdaterForsendelsesformer() {
    const QSignalBlocker blok(cmbSendeMaade);
    // The provider that allows "Manuelt" is found by position, the third in VansUdbydere, so
    // reordering that list changes which one it is.
    const QString anden = VansUdbydere()[2];
    for (const QString& f : {QStringLiteral("E-mail"), QStringLiteral("FTP")})
        if (cmbSendeMaade->findText(f) < 0) cmbSendeMaade->addItem(f);
    const int manuelt = cmbSendeMaade->findText(QStringLiteral("Manuelt"));
    if (cmbVANS->currentText() == anden) {
        if (manuelt < 0) cmbSendeMaade->addItem(QStringLiteral("Manuelt"));
    } else if (manuelt >= 0) {
        cmbSendeMaade->removeItem(manuelt);
    }
    if (cmbSendeMaade->currentIndex() < 0) cmbSendeMaade->setCurrentIndex(0);
}

// Works from the displayed texts, which must match the list entries exactly. "Anden" with "FTP"
// shows the way list and the server panel; "Xomilo" with "FTP" shows the way list without a panel;
// "Norvane NemHandel" shows just the information text. The timeout is handled by VisTimeoutFelt.
void TfrmIndstilEfaktura::VisForsendelsesfelter() {
    const QString udbyder = cmbVANS->currentText();
    const QString maade = cmbSendeMaade->currentText();
    const bool anden = udbyder == QLatin1String("Anden");
    const bool xomilo = udbyder == QLatin1String("Xomilo");
    lblSendeMaade->setVisible(anden || xomilo);
    cmbSendeMaade->setVisible(anden || xomilo);
    PanAndenFtp->setVisible(anden && maade == QLatin1String("FTP"));
    PanEmailAddress->setVisible(anden && maade == QLatin1String("E-mail"));
    PanManualInfo->setVisible((anden && maade == QLatin1String("Manuelt")) ||
                              udbyder == QLatin1String("Norvane NemHandel"));
}

void TfrmIndstilEfaktura::VisTimeoutFelt() {
    const QString udbyder = cmbVANS->currentText();
    // "Digital Cab" shows the timeout whatever way is selected. For the others the provider is
    // tested too, because "FTP" can remain selected in the way list while that list is hidden.
    panTimeout->setVisible(udbyder == QLatin1String("Digital Cab") ||
                           (cmbSendeMaade->currentText() == QLatin1String("FTP") &&
                            (udbyder == QLatin1String("Anden") || udbyder == QLatin1String("Xomilo"))));
}

// The password has no bind call in the constructor, so it passes through this method and
// SaetFtpAdgangskode instead of a settings key.
QString TfrmIndstilEfaktura::FtpAdgangskode() const {
    return txtFTPPassword->text();
}

void TfrmIndstilEfaktura::SaetFtpAdgangskode(const QString& kode) {
    txtFTPPassword->setText(kode);
}

} // namespace kvist
