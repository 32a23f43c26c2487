/*
 * Collects a recipient, a subject and a message for an e-mail; the sending is left to whoever
 * opens the dialog. The constructor builds the widgets, and OK and Annuller only end the dialog,
 * so the caller reads what was typed from the public widget pointers. btnVaelgClick fills the
 * recipient from a debtor card, and the number it leaves in lblNr is the preselection of the next
 * pick.
 */
#include "exchange/forms/frm_send_data.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "cards_items/card_editor.h"
#include "cards_items/forms/frm_kortvalg.h"
#include "foundation/comma_text.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/naming.h"

namespace kvist {

// The widgets get the dialog as parent, so Qt deletes them with it and the public pointers are
// valid only as long as the dialog lives.
TfrmSendData::TfrmSendData(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSendData"));
    setWindowTitle(QStringLiteral("Send sikkerhedskopi eller andre data pr. e-mail til fx revisor"));
    btnVaelg = knap(QStringLiteral("&Modtager:"), "btnVaelg", this);
    btnVaelg->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    lblNr = navngiv(new QLabel(this), "lblNr");
    lblNavn = navngiv(new QLabel(this), "lblNavn");
    txtEmail = navngiv(new QLineEdit(this), "txtEmail");
    txtEmne = navngiv(new QLineEdit(this), "txtEmne");
    memTekst = navngiv(new QPlainTextEdit(this), "memTekst");
    chkSikkerhedskopi = navngiv(new QCheckBox(QStringLiteral("&Sikkerhedskopi"), this), "chkSikkerhedskopi");
    chkPosteringsjournal = navngiv(new QCheckBox(QStringLiteral("&Posteringsjournal"), this), "chkPosteringsjournal");
    chkRapport = navngiv(new QCheckBox(QStringLiteral("&Rapport: Resultat og balance"), this), "chkRapport");
    for (QCheckBox* c : {chkSikkerhedskopi, chkPosteringsjournal, chkRapport})
        c->setEnabled(false);
    btnOK = knap(QStringLiteral("&OK"), "btnOK", this, true);
    btnOK->setDefault(true);
    btnAnnuller = knap(QStringLiteral("Annuller"), "btnAnnuller", this);

    auto* modtager = new QHBoxLayout;
    modtager->addWidget(btnVaelg);
    modtager->addWidget(lblNr);
    modtager->addWidget(lblNavn, 1);
    auto* felter = new QFormLayout;
    auto* lblEmail = new QLabel(QStringLiteral("E-m&ail:"), this);
    // The letter after "&" in a label works only through its buddy: without this, Alt+A would not
    // move the focus to txtEmail.
    lblEmail->setBuddy(txtEmail);
    felter->addRow(lblEmail, txtEmail);
    auto* lblEmne = new QLabel(QStringLiteral("&Emne:"), this);
    lblEmne->setBuddy(txtEmne);
    felter->addRow(lblEmne, txtEmne);
    auto* lblTekst = new QLabel(QStringLiteral("M&eddelelse til modtager:"), this);
    lblTekst->setBuddy(memTekst);
    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(btnOK);
    knapper->addWidget(btnAnnuller);
    auto* v = new QVBoxLayout(this);
    v->addLayout(modtager);
    v->addLayout(felter);
    v->addWidget(lblTekst);
    v->addWidget(memTekst, 1);
    v->addWidget(chkSikkerhedskopi);
    v->addWidget(chkPosteringsjournal);
    v->addWidget(chkRapport);
    v->addLayout(knapper);
    SetFormFonts(this);

    connect(btnVaelg, &QPushButton::clicked, this, &TfrmSendData::btnVaelgClick);
    // Accepts without looking at the fields: the caller gets them as typed, even empty.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSendData::btnVaelgClick() {
    const std::optional<QString> valgt = VaelgDebitor ? VaelgDebitor(this, lblNr->text())
                                                      : VaelgKort(this, KraevetDebitor, lblNr->text());
    if (!valgt) return;
    const QStringList f = LeesKommatekst(*valgt);
    // Field 8 is the last one read below. Checking before the first setText keeps a short line
    // from replacing just part of the recipient.
    if (f.size() <= 8) return;
    lblNr->setText(f.at(0));
    lblNavn->setText(f.at(1));
    // Replaces an address the user typed by hand, also when the card's field is empty.
    txtEmail->setText(f.at(8));
}

} // namespace kvist
