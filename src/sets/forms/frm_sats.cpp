/*
 * Lets the user edit one rate and its first day, and accepts the dialog only when TjekSats raises
 * no objection. The constructor fills the fields and keeps the two dates the check needs; OK runs
 * FormCloseQuery, which hands those dates and the current input to TjekSats. The widgets hold the
 * only copy of the input, so sats() and startdato() read them live and must be called before the
 * dialog is destroyed.
 */
#include "sets/forms/frm_sats.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "platform/gui/date_key.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/message_boxes.h"
#include "sets/vat_codes.h"

namespace kvist {

// The date behind forrigeDato is copied, so the pointer need only be valid during this call.
// m_harForrige records whether there was one, since the 0 in m_forrige can't tell that by itself.
TfrmSats::TfrmSats(const QString& navn, const QString& sats, double startdato, const double* forrigeDato,
                   double regnskabStart, bool tilfoej, QWidget* parent)
    : QDialog(parent), m_harForrige(forrigeDato != nullptr), m_forrige(forrigeDato ? *forrigeDato : 0),
      m_start(regnskabStart) {
    setObjectName(QStringLiteral("frmSats"));
    setWindowTitle(tilfoej ? QStringLiteral("Tilføj sats") : QStringLiteral("Rediger sats"));

    txtNavn = new QLineEdit(navn, this);
    txtNavn->setObjectName(QStringLiteral("txtNavn"));
    txtNavn->setReadOnly(true);
    txtSats = new QLineEdit(sats, this);
    txtSats->setObjectName(QStringLiteral("txtSats"));
    // Digits and the decimal separator only.
    txtSats->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9%1]*").arg(DecimalSeparator)), txtSats));
    dtpStartDato = new QDateEdit(this);
    InstallerDatoIndtastning(dtpStartDato);
    dtpStartDato->setObjectName(QStringLiteral("dtpStartDato"));
    dtpStartDato->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    dtpStartDato->setCalendarPopup(true);
    dtpStartDato->setDate(SerialToQDate(startdato));
    // Qt runs the filter installed last first, so this one sees a key before filters put on the
    // picker earlier.
    dtpStartDato->installEventFilter(this);

    auto* felter = new QFormLayout;
    felter->addRow(QStringLiteral("Navn:"), txtNavn);
    auto* lblSats = new QLabel(QStringLiteral("S&ats (%):"), this);
    lblSats->setBuddy(txtSats);
    felter->addRow(lblSats, txtSats);
    auto* lblDato = new QLabel(QStringLiteral("&Startdato:"), this);
    lblDato->setBuddy(dtpStartDato);
    felter->addRow(lblDato, dtpStartDato);

    btnOk = new QPushButton(txt::OK(), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnAnnuller = new QPushButton(txt::Annuller(), this);
    btnAnnuller->setObjectName(QStringLiteral("btnAnnuller"));
    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(btnOk);
    knapper->addWidget(btnAnnuller);
    // The inner layouts are created without a parent; addLayout hands them to this one, which the
    // dialog owns.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felter);
    layout->addLayout(knapper);

    // OK must not go straight to accept, or the input would skip the check. Cancel needs no check.
    connect(btnOk, &QPushButton::clicked, this, &TfrmSats::FormCloseQuery);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    SetFormFonts(this);
}

// The raw text, not a number: the validator limits the characters but not their order, so with a
// comma as separator both an empty text and "2,,5" can come out.
QString TfrmSats::sats() const {
    return txtSats->text();
}

double TfrmSats::startdato() const {
    return QDateToSerial(dtpStartDato->date());
}

// Returning true stops the key here, so the picker doesn't handle it as well. The type test must
// come before the cast to QKeyEvent.
bool TfrmSats::eventFilter(QObject* obj, QEvent* event) {
    // The date keys of the program's pickers: "d" today, "g" yesterday.
    // The small letters only: a capital is the picker's own.
    if (obj == dtpStartDato && event->type() == QEvent::KeyPress &&
        DatoGenvej(dtpStartDato, static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(obj, event);
}

void TfrmSats::FormCloseQuery() {
    // A null pointer tells TjekSats that the code has no earlier rate.
    const SatsTjek t = TjekSats(sats(), startdato(), m_harForrige ? &m_forrige : nullptr, m_start);
    // A message keeps the dialog open with the input untouched, and takes precedence over a
    // question.
    if (!t.besked.isEmpty()) {
        VisBesked(t.besked, t.titel,
                  MB_OK | (t.titel == QLatin1String("Fejl") ? MB_ICONERROR : MB_ICONINFORMATION));
        return;
    }
    if (!t.spoergsmaal.isEmpty()) {
        const int svar =
            VisBesked(t.spoergsmaal, QStringLiteral("Startdato"), MB_YESNOCANCEL | MB_ICONWARNING);
        if (svar == IDCANCEL) return;
        // Yes moves the date to the fiscal start before accept, so startdato() returns the new
        // date; No keeps the date as entered.
        if (svar == IDYES) dtpStartDato->setDate(SerialToQDate(m_start));
    }
    accept();
}

} // namespace kvist
