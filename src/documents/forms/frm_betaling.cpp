/*
 * Asks which bank and account a payment file pays from and remembers the answer between uses. The
 * constructor fills the bank box, selects the remembered bank and loads its account. Each later
 * change of bank loads that bank's account through the same slot. OK writes both values to the
 * settings and then tests the account, and the caller reads the result from the two getters.
 */
#include "documents/forms/frm_betaling.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "documents/bank_payment_records.h"
#include "documents/documents_texts.h"
#include "documents/payment_file.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "ledger/ledger_texts.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/naming.h"
#include "platform/reg_ini.h"

namespace kvist {

namespace {
const QString kBetalingSektion = QStringLiteral("Betaling");
}

TfrmBetaling::TfrmBetaling(const QString& firmaetsKonto, BeskedSvarer& svarer, QWidget* parent)
    : QDialog(parent), m_firmaetsKonto(firmaetsKonto), m_svarer(svarer) {
    setObjectName(QStringLiteral("frmBetaling"));
    setWindowTitle(txt::ElektroniskBetaling());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* g = new QGridLayout(this);
    cmbBank = navngiv(new QComboBox(this), "cmbBank");
    // The names must not be empty, since the first one is the default for the settings read below.
    cmbBank->addItems(BankNavne());
    txtKonto = navngiv(new QLineEdit(this), "txtKonto");
    auto* lblBank = new QLabel(QStringLiteral("Pengeinstitut:"), this);
    lblBank->setBuddy(cmbBank);
    auto* lblKonto = new QLabel(QStringLiteral("Betalingskonto:"), this);
    lblKonto->setBuddy(txtKonto);
    g->addWidget(lblBank, 0, 0);
    g->addWidget(cmbBank, 0, 1);
    g->addWidget(lblKonto, 1, 0);
    g->addWidget(txtKonto, 1, 1);
    g->addLayout(okAnnullerRaekke(this, btnOK, btnAnnuller), 2, 0, 1, 2);
    SetFormFonts(this);

    // The bank chosen last; one the list does not hold gives the first.
    const QString bank = RegIni().readString(kBetalingSektion, QStringLiteral("Bank"), BankNavne().constFirst());
    cmbBank->setCurrentIndex(std::max(0, int(cmbBank->findText(bank))));
    // Called directly because the signal is not connected yet, and selecting the index that is
    // already current would not emit it anyway.
    visKonto();
    connect(cmbBank, &QComboBox::currentIndexChanged, this, &TfrmBetaling::visKonto);
    connect(btnOK, &QPushButton::clicked, this, &TfrmBetaling::ok);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmBetaling::Bank() const {
    return cmbBank->currentText();
}

QString TfrmBetaling::Konto() const {
    return txtKonto->text();
}

// Overwrites the account field, so an account typed for one bank is lost when another is chosen
// before OK.
void TfrmBetaling::visKonto() {
    const std::optional<TBank> bank = BankFraNavn(cmbBank->currentText());
    if (!bank) return;
    txtKonto->setText(RegIni().readString(kBetalingSektion, BetalingskontoNoegle(*bank), m_firmaetsKonto));
}

void TfrmBetaling::ok() {
    const std::optional<TBank> bank = BankFraNavn(cmbBank->currentText());
    if (!bank) return;
    // Kept before the account is tested, so a refused account is still there the next time.
    RegIni().writeString(kBetalingSektion, QStringLiteral("Bank"), cmbBank->currentText());
    // The key depends on the bank, so the other banks' kept accounts stay as they are.
    RegIni().writeString(kBetalingSektion, BetalingskontoNoegle(*bank), txtKonto->text());
    if (!GyldigtKontonr(txtKonto->text())) {
        m_svarer.Besked(txt::Udfyld(txt::AngivneVaerdiUgyldig(), {QStringLiteral("Konto"), txtKonto->text()}),
                        txt::Fejl(), MB_OK | MB_ICONERROR);
        txtKonto->setFocus();
        // Returning without accept() keeps the dialog open, with the refused text still in the
        // field to be corrected.
        return;
    }
    accept();
}

} // namespace kvist
