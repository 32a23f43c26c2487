/*
 * Asks how marked invoices go to debt collection and hands the answers to the caller through plain
 * getters. The constructor builds the fields, fills them from the settings and only then connects
 * the signals. The chosen type decides whether the panel with fees, interest and e-mail shows. Key
 * presses in the two amount fields are filtered, and the fee is rewritten as an amount when its
 * field is left and again on OK. OK stores the choices except the date, which starts at today each
 * time; Cancel stores nothing.
 */
#include "documents/forms/frm_inkasso.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "documents/documents_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "platform/gui/date_key.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/naming.h"
#include "platform/reg_ini.h"

namespace kvist {

namespace {

// Read by the constructor and written by accept; both must use the same section and key names, or
// the stored choices are not found again.
const QString kInkassoSektion = QStringLiteral("Faktura");

// The buddy makes the letter after & in the label a shortcut that moves the focus to the field.
QLabel* inkassoEtiket(const QString& tekst, QWidget* felt, QWidget* parent) {
    auto* l = new QLabel(tekst, parent);
    l->setBuddy(felt);
    return l;
}

} // namespace

TfrmInkasso::TfrmInkasso(std::function<std::optional<QString>(QWidget*)> vaelgKort, QWidget* parent)
    : QDialog(parent), m_vaelgKort(std::move(vaelgKort)) {
    setObjectName(QStringLiteral("frmInkasso"));
    setWindowTitle(QStringLiteral("Inkasso"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* g = new QGridLayout(this);
    cmbType = navngiv(new QComboBox(this), "cmbType");
    // The order is fixed: the index is what Type() returns and what is stored as Inkassotype, so a
    // new type belongs at the end.
    cmbType->addItems({QStringLiteral("Registrer fakturaer som overført til inkasso"),
                       QStringLiteral("AdvoForums Navision Financials Advokatsystem")});
    dtpDato = navngiv(new TDatoFelt(this), "dtpDato");
    dtpDato->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    g->addWidget(inkassoEtiket(QStringLiteral("&Type:"), cmbType, this), 0, 0);
    g->addWidget(cmbType, 0, 1, 1, 2);
    g->addWidget(inkassoEtiket(QStringLiteral("&Dato:"), dtpDato, this), 1, 0);
    g->addWidget(dtpDato, 1, 1);

    // The fields used only with the collection file are gathered in one widget, so that
    // visFilfelter can show or hide them together.
    panFil = navngiv(new QWidget(this), "panFil");
    auto* f = new QGridLayout(panFil);
    f->setContentsMargins(0, 0, 0, 0);
    txtGebyr = navngiv(new QLineEdit(panFil), "txtGebyr");
    txtGebyr->setMaxLength(15);
    txtGebyr->setAlignment(Qt::AlignRight);
    txtMorarente = navngiv(new QLineEdit(panFil), "txtMorarente");
    txtMorarente->setMaxLength(15);
    txtMorarente->setAlignment(Qt::AlignRight);
    txtEmail = navngiv(new QLineEdit(panFil), "txtEmail");
    btnEmail = knap(QStringLiteral("..."), "btnEmail", panFil);
    btnEmail->setVisible(bool(m_vaelgKort));
    f->addWidget(inkassoEtiket(QStringLiteral("&Rykker- og inkassogebyrer:"), txtGebyr, panFil), 0, 0);
    f->addWidget(txtGebyr, 0, 1);
    f->addWidget(inkassoEtiket(QStringLiteral("&Morarente:"), txtMorarente, panFil), 1, 0);
    f->addWidget(txtMorarente, 1, 1);
    f->addWidget(new QLabel(txt::PctPaFraForfaldsdato(), panFil), 1, 2);
    f->addWidget(inkassoEtiket(QStringLiteral("&Send fil til e-mail:"), txtEmail, panFil), 2, 0);
    f->addWidget(txtEmail, 2, 1);
    f->addWidget(btnEmail, 2, 2);
    g->addWidget(panFil, 2, 0, 1, 3);

    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    Button1 = knap(QStringLiteral("&OK"), "Button1", this, true);
    Button1->setDefault(true);
    Button2 = knap(QStringLiteral("Annuller"), "Button2", this);
    knapper->addWidget(Button1);
    knapper->addWidget(Button2);
    g->addLayout(knapper, 3, 0, 1, 3);
    SetFormFonts(this);

    const TRegIni& reg = RegIni();
    dtpDato->setDate(SerialToQDate(Today()));
    const int type = int(reg.readInteger(kInkassoSektion, QStringLiteral("Inkassotype"), 0));
    // A stored number outside the list falls back to the first type; with two entries, 2 or -1
    // gives 0.
    cmbType->setCurrentIndex(type >= 0 && type < cmbType->count() ? type : 0);
    txtMorarente->setText(reg.readString(kInkassoSektion, QStringLiteral("Morarente"), QStringLiteral("0,0")));
    txtGebyr->setText(reg.readString(kInkassoSektion, QStringLiteral("Gebyr"), QStringLiteral("0,00")));
    txtEmail->setText(reg.readString(kInkassoSektion, QStringLiteral("InkassoEmail"), QString()));
    // Called directly, as the signal is not connected yet and would not fire for an unchanged
    // index anyway.
    visFilfelter();

    txtGebyr->installEventFilter(this);
    txtMorarente->installEventFilter(this);
    connect(cmbType, &QComboBox::currentIndexChanged, this, &TfrmInkasso::visFilfelter);
    connect(txtGebyr, &QLineEdit::editingFinished, this, &TfrmInkasso::FormaterGebyr);
    connect(btnEmail, &QPushButton::clicked, this, &TfrmInkasso::VaelgEmail);
    connect(Button1, &QPushButton::clicked, this, &TfrmInkasso::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

int TfrmInkasso::Type() const {
    return cmbType->currentIndex();
}

double TfrmInkasso::Dato() const {
    return QDateToSerial(dtpDato->date());
}

QString TfrmInkasso::Gebyr() const {
    return txtGebyr->text();
}

// The rate is given as typed; unlike the fee it is not rewritten.
QString TfrmInkasso::Morarente() const {
    return txtMorarente->text();
}

QString TfrmInkasso::Email() const {
    return txtEmail->text();
}

// adjustSize fits the window to what is left, so hiding the panel leaves no gap.
void TfrmInkasso::visFilfelter() {
    panFil->setVisible(cmbType->currentIndex() > 0);
    adjustSize();
}

// Text that cannot be read as an amount becomes zero instead of raising an error, so the field
// holds an amount afterwards.
void TfrmInkasso::FormaterGebyr() {
    try {
        txtGebyr->setText(FormatAmount4(ParseAmount4(txtGebyr->text())));
    } catch (const KvistError&) {
        txtGebyr->setText(FormatAmount4(qint64(0)));
    }
}

void TfrmInkasso::VaelgEmail() {
    if (!m_vaelgKort) return;
    const std::optional<QString> kort = m_vaelgKort(this);
    if (!kort) return;
    const QStringList felter = LeesKommatekst(*kort);
    // Fields count from 0, so index 8 needs at least nine of them; a shorter card line leaves the
    // address as it was.
    if (felter.size() > 8) txtEmail->setText(felter[8]);
}

bool TfrmInkasso::eventFilter(QObject* o, QEvent* e) {
    // The amount fields take digits, the decimal and thousands separators and the editing keys.
    if ((o == txtGebyr || o == txtMorarente) && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Editing keys give no text or a single unprintable character, so they pass. Backspace and
        // 7 go through, while a letter is swallowed by returning true.
        if (t.size() == 1 && t[0].isPrint() && !ErCiffer(t[0]) && t[0] != DecimalSeparator && t[0] != ThousandSeparator)
            return true;
    }
    return QDialog::eventFilter(o, e);
}

void TfrmInkasso::accept() {
    FormaterGebyr();
    TRegIni& reg = RegIni();
    reg.writeInteger(kInkassoSektion, QStringLiteral("Inkassotype"), cmbType->currentIndex());
    reg.writeString(kInkassoSektion, QStringLiteral("Morarente"), txtMorarente->text());
    reg.writeString(kInkassoSektion, QStringLiteral("Gebyr"), txtGebyr->text());
    reg.writeString(kInkassoSektion, QStringLiteral("InkassoEmail"), txtEmail->text());
    QDialog::accept();
}

} // namespace kvist
