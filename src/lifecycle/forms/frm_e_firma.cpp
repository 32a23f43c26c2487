/*
 * Edits the company details and the payment card settings of a set. Indlaes fills the controls
 * from the properties and Gem reads them back; in between, the card controls steer each other.
 * Choosing a card type sets the number of id digits and, for some types, the payment account, and
 * the digits decide whether a payment id can be chosen. These reactions also run when code changes
 * a combo box, so the order of the steps in Indlaes matters.
 */
#include "foundation/texts.h"
#include "lifecycle/forms/frm_e_firma.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <algorithm>

namespace kvist {

using namespace efane;

TfrmEFirma::TfrmEFirma(QTabWidget* pagE, TfrmEFaelles& faelles) : TfrmEFane("tabFirmaOpl", pagE, faelles) {
    QWidget* side = this;
    txtFirmanavn = ny<QLineEdit>("txtFirmanavn", side);
    memAdresse = ny<QPlainTextEdit>("memAdresse", side);
    memAdresse->setMaximumHeight(70);
    txtCVR = ny<QLineEdit>("txtCVR", side);
    txtCPR = ny<QLineEdit>("txtCPR", side);
    txtEAN = ny<QLineEdit>("txtEAN", side);
    txtTlf = ny<QLineEdit>("txtTlf", side);
    txtMobil = ny<QLineEdit>("txtMobil", side);
    txtFax = ny<QLineEdit>("txtFax", side);
    txtEmail = ny<QLineEdit>("txtEmail", side);
    txtWWW = ny<QLineEdit>("txtWWW", side);
    txtBank = ny<QLineEdit>("txtBank", side);
    txtGiro = ny<QLineEdit>("txtGiro", side);
    txtKrednr = ny<QLineEdit>("txtKrednr", side);
    cmbGiroart = ny<QComboBox>("cmbGiroart", side);
    cmbGiroart->addItems(Giroarter());
    // The empty first entry means no id digits. Index 0 is what cmbGiroartChange and Indlaes fall
    // back to, so it must stay first.
    cmbIDcifre = ny<QComboBox>("cmbIDcifre", side);
    cmbIDcifre->addItems({QString(), QStringLiteral("15"), QStringLiteral("16")});
    // Payment id and payment account are saved as the index of the entry, so changing the order
    // here would change the meaning of sets already saved.
    cmbBetID = ny<QComboBox>("cmbBetID", side);
    cmbBetID->addItems({QStringLiteral("Fakturanr."), QStringLiteral("Debitornr."),
                        txt::DebitorOgFakturanr()});
    cmbBetKonto = ny<QComboBox>("cmbBetKonto", side);
    cmbBetKonto->addItems({QStringLiteral("Giro"), QStringLiteral("Kreditornr.")});

    auto* g = new QGridLayout(side);
    const auto raekke = [&](int r, int k, const QString& tekst, QWidget* w) {
        auto* l = new QLabel(tekst, side);
        l->setBuddy(w);
        g->addWidget(l, r, k);
        g->addWidget(w, r, k + 1);
    };
    raekke(0, 0, QStringLiteral("&Firmanavn:"), txtFirmanavn);
    raekke(1, 0, QStringLiteral("A&dresse:"), memAdresse);
    raekke(2, 0, QStringLiteral("C&VR-nr.:"), txtCVR);
    raekke(3, 0, QStringLiteral("CP&R-nr.:"), txtCPR);
    raekke(4, 0, QStringLiteral("&EAN-nr.:"), txtEAN);
    raekke(5, 0, QStringLiteral("&Telefon:"), txtTlf);
    raekke(6, 0, QStringLiteral("&Mobil:"), txtMobil);
    raekke(7, 0, QStringLiteral("Fa&x:"), txtFax);
    raekke(0, 2, QStringLiteral("E-mai&l:"), txtEmail);
    raekke(1, 2, QStringLiteral("&Web:"), txtWWW);
    raekke(2, 2, QStringLiteral("&Bank:"), txtBank);
    raekke(3, 2, QStringLiteral("&Giro:"), txtGiro);
    raekke(4, 2, QStringLiteral("Kreditor&nr.:"), txtKrednr);
    raekke(5, 2, QStringLiteral("Betalings&kort, art:"), cmbGiroart);
    raekke(6, 2, QStringLiteral("Antal &cifre:"), cmbIDcifre);
    raekke(7, 2, QStringLiteral("Betalings-&ID:"), cmbBetID);
    raekke(8, 2, QStringLiteral("Bet&alingskonto:"), cmbBetKonto);
    pagE->addTab(side, QStringLiteral("Firmaoplysninger"));

    // Connected after the entries were added, so filling the combo boxes above does not set off
    // the handlers.
    connect(cmbGiroart, &QComboBox::currentIndexChanged, this, &TfrmEFirma::cmbGiroartChange);
    connect(cmbIDcifre, &QComboBox::currentIndexChanged, this,
            [this] { cmbBetID->setEnabled(!cmbIDcifre->currentText().isEmpty()); });
}

// Looks for two-digit codes in the text of the chosen entry; the first group that matches wins. A
// text with "04" gives 16 digits and Giro, "71" gives 15 digits and Kreditornr., and "73" gives no
// digits but Kreditornr.
void TfrmEFirma::cmbGiroartChange() {
    const QString art = cmbGiroart->currentText();
    const auto har = [&](std::initializer_list<const char*> koder) {
        for (const char* k : koder)
            if (art.contains(QLatin1String(k))) return true;
        return false;
    };
    if (har({"04", "05", "15", "75"}))
        cmbIDcifre->setCurrentIndex(cmbIDcifre->findText(QStringLiteral("16")));
    else if (har({"71"}))
        cmbIDcifre->setCurrentIndex(cmbIDcifre->findText(QStringLiteral("15")));
    else
        cmbIDcifre->setCurrentIndex(0);
    // Needed besides the signal from cmbIDcifre, which does not come when the index stays the
    // same, as in a change from "04" to "75", both with 16 digits.
    cmbBetID->setEnabled(!cmbIDcifre->currentText().isEmpty());
    // There is no final else: a type such as "05" sets the digits but leaves the payment account
    // as it was.
    if (har({"01", "04", "15"}))
        cmbBetKonto->setCurrentIndex(0);
    else if (har({"71", "73", "75"}))
        cmbBetKonto->setCurrentIndex(1);
}

void TfrmEFirma::Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand&) {
    txtFirmanavn->setText(e.Firmanavn);
    memAdresse->setPlainText(e.Adresse.join(QLatin1Char('\n')));
    txtCVR->setText(e.SE);
    txtCPR->setText(e.CPR);
    txtEAN->setText(e.EAN);
    txtTlf->setText(e.Tlf);
    txtMobil->setText(e.Mobil);
    txtFax->setText(e.Fax);
    txtEmail->setText(e.Email);
    txtWWW->setText(e.WWW);
    txtBank->setText(e.Bank);
    txtGiro->setText(e.Giro);
    txtKrednr->setText(e.Krednr);
    // The stored digits and payment account win over what the card type would choose.
    cmbGiroart->setCurrentIndex(std::max(0, int(Giroarter().indexOf(e.Giroart))));
    // Setting the card type above may already have run cmbGiroartChange, so the stored values must
    // come after it. A value not among the entries gives -1, raised to 0: "17" ends on the empty
    // entry.
    cmbIDcifre->setCurrentIndex(std::max(0, cmbIDcifre->findText(e.IDCifre)));
    // A stored index out of range would leave the combo box without a valid choice; 7 becomes 2
    // and -1 becomes 0.
    cmbBetID->setCurrentIndex(std::clamp(e.BetId, 0, 2));
    cmbBetKonto->setCurrentIndex(std::clamp(e.BetKonto, 0, 1));
    cmbBetID->setEnabled(!cmbIDcifre->currentText().isEmpty());
}

void TfrmEFirma::Gem(RegnskabsEgenskaber& e) const {
    e.Firmanavn = txtFirmanavn->text();
    // Splitting an empty text would give a list with one empty line, so an empty address is stored
    // as an empty list instead.
    e.Adresse = memAdresse->toPlainText().isEmpty() ? QStringList()
                                                    : memAdresse->toPlainText().split(QLatin1Char('\n'));
    e.SE = txtCVR->text();
    e.CPR = txtCPR->text();
    e.EAN = txtEAN->text();
    e.Tlf = txtTlf->text();
    e.Mobil = txtMobil->text();
    e.Fax = txtFax->text();
    e.Email = txtEmail->text();
    e.WWW = txtWWW->text();
    e.Bank = txtBank->text();
    e.Giro = txtGiro->text();
    e.Krednr = txtKrednr->text();
    // Card type and digits are stored as text, the next two as indexes. The payment id is stored
    // even while its control is disabled.
    e.Giroart = cmbGiroart->currentText();
    e.IDCifre = cmbIDcifre->currentText();
    e.BetId = cmbBetID->currentIndex();
    e.BetKonto = cmbBetKonto->currentIndex();
}

} // namespace kvist
