/*
 * Lets the user choose how an electronic document is made, and remembers the choices in the
 * settings. The constructor builds the controls, loads the kept values and only then connects the
 * signals. Two update methods keep the controls consistent: one shows or hides the send and test
 * boxes, the other blocks OK for a payment means the format does not have. After the dialog has
 * closed, the caller reads the choices through Valg, Format and FormatTekst; done stores them on
 * every way out.
 */
#include "exchange/forms/frm_ebilag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "exchange/edocument_run.h"
#include "exchange/edocument_texts.h"
#include "platform/gui/folder_browse.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/naming.h"
#include "platform/reg_ini.h"

namespace kvist {

namespace {
const QString kEBilagSektion = QStringLiteral("Faktura");
}

TfrmLavEFaktura::TfrmLavEFaktura(const QString& udbyder, int sendeMaade, const QString& standardMappe,
                                 QWidget* parent)
    : QDialog(parent), m_udbyder(udbyder), m_sendeMaade(sendeMaade) {
    setObjectName(QStringLiteral("frmLavEFaktura"));
    setWindowTitle(txt::LavElektroniskBilag());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* l = new QVBoxLayout(this);

    auto* betaling = navngiv(new QGroupBox(QStringLiteral(" Betaling "), this), "GroupBox1");
    auto* bg = new QGridLayout(betaling);
    cmbBetMaade = navngiv(new QComboBox, "cmbBetMaade");
    // The positions matter: the index is what the settings keep and what Valg returns, and
    // opdaterOK knows "NemKonto" as index 2. An entry put in before it would change the meaning of
    // values already stored.
    cmbBetMaade->addItems({QStringLiteral("Kontooverførsel"), QStringLiteral("Indbetalingskort"), QStringLiteral("NemKonto")});
    auto* lblBetMaade = new QLabel(QStringLiteral("&Betalingsmåde:"));
    lblBetMaade->setBuddy(cmbBetMaade);
    updStrafrente = navngiv(new QSpinBox, "updStrafrente");
    updStrafrente->setRange(0, 100);
    auto* lblStrafrente = new QLabel(QStringLiteral("&Strafrentesats:"));
    lblStrafrente->setBuddy(updStrafrente);
    bg->addWidget(lblBetMaade, 0, 0);
    bg->addWidget(cmbBetMaade, 0, 1, 1, 2);
    bg->addWidget(lblStrafrente, 1, 0);
    bg->addWidget(updStrafrente, 1, 1);
    bg->addWidget(new QLabel(QStringLiteral("promille pr. påbegyndt måned")), 1, 2);
    l->addWidget(betaling);

    auto* haandtering = navngiv(new QGroupBox(QStringLiteral(" Håndtering "), this), "GroupBox2");
    auto* hg = new QGridLayout(haandtering);
    cmbEFormat = navngiv(new QComboBox, "cmbEFormat");
    // The index in this list is compared with kEFormatOioUbl and kEFormatOioXml and is what Format
    // returns, so the order of EFormater must agree with those constants.
    cmbEFormat->addItems(EFormater());
    auto* lblFormat = new QLabel(QStringLiteral("&Format:"));
    lblFormat->setBuddy(cmbEFormat);
    txtEFakMappe = navngiv(new QLineEdit, "txtEFakMappe");
    // Read-only, so the user changes the folder through vaelgMappe alone, which gives the path its
    // closing separator.
    txtEFakMappe->setReadOnly(true);
    txtEFakMappe->setMinimumWidth(260);
    btnEFakMappe = knap(QStringLiteral("V&ælg..."), "btnEFakMappe", this);
    lblVANS = navngiv(new QLabel(udbyder), "lblVANS");
    chkSend = navngiv(new QCheckBox(QStringLiteral("S&end bilag")), "chkSend");
    chkTest = navngiv(new QCheckBox(QStringLiteral("&Test")), "chkTest");
    hg->addWidget(lblFormat, 0, 0);
    hg->addWidget(cmbEFormat, 0, 1);
    hg->addWidget(new QLabel(QStringLiteral("Placering:")), 1, 0);
    hg->addWidget(txtEFakMappe, 1, 1);
    hg->addWidget(btnEFakMappe, 1, 2);
    hg->addWidget(new QLabel(QStringLiteral("VANS-formidler:")), 2, 0);
    hg->addWidget(lblVANS, 2, 1);
    hg->addWidget(chkSend, 3, 1);
    hg->addWidget(chkTest, 4, 1);
    l->addWidget(haandtering);

    // Both button pointers are null until this call; the tab order and the connections below need
    // them.
    l->addLayout(okAnnullerRaekke(this, btnOK, btnAnnuller));
    SetFormFonts(this);
    QWidget* raekkefoelge[] = {cmbBetMaade, updStrafrente, cmbEFormat, txtEFakMappe, btnEFakMappe, chkSend, chkTest,
                               btnOK, btnAnnuller};
    // Links each control to the one before it, so the array is the tab order from first to last.
    for (size_t i = 1; i < std::size(raekkefoelge); ++i)
        setTabOrder(raekkefoelge[i - 1], raekkefoelge[i]);

    // The choices of the last time.
    TRegIni& reg = RegIni();
    // Reads a kept list index, with 0 for one outside the list: a stored 7 for a list of three
    // gives 0. The range is tested on the 64-bit value, before it is narrowed to int.
    const auto indeks = [&](const char* noegle, int antal) {
        const qint64 v = reg.readInteger(kEBilagSektion, QString::fromLatin1(noegle), 0);
        return v >= 0 && v < antal ? int(v) : 0;
    };
    cmbBetMaade->setCurrentIndex(indeks("BetMaade", cmbBetMaade->count()));
    cmbEFormat->setCurrentIndex(indeks("EFormat", cmbEFormat->count()));
    txtEFakMappe->setText(reg.readString(kEBilagSektion, QStringLiteral("EFakMappe"), standardMappe));
    chkSend->setChecked(reg.readBool(kEBilagSektion, QStringLiteral("EFakSend"), false));
    chkTest->setChecked(reg.readBool(kEBilagSektion, QStringLiteral("EFakTest"), false));
    // The spin box holds the value within its range of 0 to 100, so a stored 250 shows as 100.
    // With nothing stored the rate is 2.
    updStrafrente->setValue(int(reg.readInteger(kEBilagSektion, QStringLiteral("Strafrente"), 2)));
    // Needs the format and the send tick loaded above, since it looks at the one and may clear the
    // other. The signals are connected later, so both updates are called by hand here.
    opdaterSendOgTest();
    opdaterOK();

    connect(cmbBetMaade, &QComboBox::currentIndexChanged, this, &TfrmLavEFaktura::opdaterOK);
    connect(cmbEFormat, &QComboBox::currentIndexChanged, this, [this] {
        opdaterSendOgTest();
        opdaterOK();
    });
    connect(btnEFakMappe, &QPushButton::clicked, this, &TfrmLavEFaktura::vaelgMappe);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmLavEFaktura::opdaterSendOgTest() {
    const QString maade = SendeMaadeTekst(m_sendeMaade);
    // Two of the providers can be sent to whatever the send way is. kVansAnden can only with "FTP"
    // or "E-mail", so with "Manuelt" the send box is hidden.
    const bool send = m_udbyder == QLatin1String(kVansXomilo) || m_udbyder == QLatin1String(kVansDigitalCab) ||
                      (m_udbyder == QLatin1String(kVansAnden) &&
                       (maade == QLatin1String("FTP") || maade == QLatin1String("E-mail")));
    chkSend->setVisible(send);
    // Valg and done read the tick without asking whether the box is visible, so a hidden box must
    // not keep it. The cleared tick is also what gets stored when the dialog closes.
    if (!send) chkSend->setChecked(false);
    // A hidden test box keeps its tick, which still reaches the writer.
    chkTest->setVisible(m_udbyder == QLatin1String(kVansXomilo) || cmbEFormat->currentIndex() == kEFormatOioUbl);
}

void TfrmLavEFaktura::opdaterOK() {
    // NemKonto is not a payment means of the older format.
    btnOK->setEnabled(!(cmbBetMaade->currentIndex() == 2 && cmbEFormat->currentIndex() == kEFormatOioXml));
}

void TfrmLavEFaktura::vaelgMappe() {
    const QString mappe = VaelgMappe(this, QStringLiteral("Valgt mappe:"), txtEFakMappe->text());
    // An empty answer leaves the folder as it was. The path is kept with a separator at its end:
    // on Windows "C:/Bilag" becomes "C:\Bilag\".
    if (!mappe.isEmpty()) txtEFakMappe->setText(QDir::toNativeSeparators(mappe) + QDir::separator());
}

// Collects everything but the format, which the caller takes from Format or FormatTekst.
TEBilagValg TfrmLavEFaktura::Valg() const {
    TEBilagValg v;
    v.BetMaade = cmbBetMaade->currentIndex();
    v.Strafrente = updStrafrente->value();
    v.Send = chkSend->isChecked();
    v.Test = chkTest->isChecked();
    v.Mappe = txtEFakMappe->text();
    return v;
}

int TfrmLavEFaktura::Format() const {
    return cmbEFormat->currentIndex();
}

QString TfrmLavEFaktura::FormatTekst() const {
    return cmbEFormat->currentText();
}

// Both accept and reject end here, as do Esc and the close button, so this one override catches
// them all. The values are written and synced before the base class closes the dialog.
void TfrmLavEFaktura::done(int resultat) {
    TRegIni& reg = RegIni();
    reg.writeInteger(kEBilagSektion, QStringLiteral("BetMaade"), cmbBetMaade->currentIndex());
    reg.writeInteger(kEBilagSektion, QStringLiteral("EFormat"), cmbEFormat->currentIndex());
    reg.writeString(kEBilagSektion, QStringLiteral("EFakMappe"), txtEFakMappe->text());
    reg.writeBool(kEBilagSektion, QStringLiteral("EFakSend"), chkSend->isChecked());
    reg.writeBool(kEBilagSektion, QStringLiteral("EFakTest"), chkTest->isChecked());
    reg.writeInteger(kEBilagSektion, QStringLiteral("Strafrente"), updStrafrente->value());
    reg.sync();
    QDialog::done(resultat);
}

} // namespace kvist
