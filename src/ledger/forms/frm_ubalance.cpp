/*
 * Asks what to do with a set that does not balance: stop, repair it, or carry on regardless. The
 * constructor builds the options and a hidden status panel; ok takes the choice, runs the repair
 * if that was chosen, and only then lets the window close. Two flags carry the state: m_kanLukke
 * holds the window open until then, and m_afbryd is the answer, true when the user stops or the
 * repair fails. VisUbalanceVindue returns that answer, and InstallerUbalanceDialog registers it as
 * the dialog to call.
 */
#include "ledger/forms/frm_ubalance.h"

#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "platform/gui/form_fonts.h"
#include "ledger/imbalance.h"
#include "ledger/integrity.h"
#include "platform/gui/message_boxes.h"
#include "sets/sets_texts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kvist {

namespace {

// The left margin indents the text under the radio button it explains.
QLabel* forklaring(const QString& tekst, QWidget* parent) {
    auto* l = new QLabel(tekst, parent);
    l->setWordWrap(true);
    l->setContentsMargins(20, 0, 0, 6);
    return l;
}

} // namespace

TfrmUbalance::TfrmUbalance(const QString& mappe, const QString& detalje, const QString& adgangskode,
                           QWidget* parent)
    : QDialog(parent), m_mappe(mappe), m_adgangskode(adgangskode) {
    setObjectName(QStringLiteral("frmUbalance"));
    setWindowTitle(txt::RegnskabetBalancererIkke());
    setModal(true);

    auto* lag = new QVBoxLayout(this);

    m_lblUbal = new QLabel(txt::Udfyld(txt::FandtUbalance(), {txt::Produktnavn()}) + u' ' + detalje, this);
    m_lblUbal->setObjectName(QStringLiteral("lblUbal"));
    m_lblUbal->setWordWrap(true);
    lag->addWidget(m_lblUbal);

    m_grpUbal = new QGroupBox(QStringLiteral(" %1: ").arg(txt::DuHarFoelgendeMuligheder()), this);
    m_grpUbal->setObjectName(QStringLiteral("grpUbal"));
    auto* grpLag = new QVBoxLayout(m_grpUbal);
    m_optAfbryd = new QRadioButton(txt::Afbryd(), m_grpUbal);
    m_optAfbryd->setObjectName(QStringLiteral("optAfbryd"));
    // A restore that is running must not be left half done.
    m_optAfbryd->setEnabled(!globals().GendannelseIGang);
    m_optReparer = new QRadioButton(txt::Reparer(), m_grpUbal);
    m_optReparer->setObjectName(QStringLiteral("optReparer"));
    m_optFortsaet = new QRadioButton(txt::FortsaetIgnorer(), m_grpUbal);
    m_optFortsaet->setObjectName(QStringLiteral("optFortsaet"));
    grpLag->addWidget(m_optAfbryd);
    grpLag->addWidget(forklaring(txt::AfbrydForklaring(), m_grpUbal));
    grpLag->addWidget(m_optReparer);
    grpLag->addWidget(forklaring(txt::ReparerForklaring(), m_grpUbal));
    grpLag->addWidget(m_optFortsaet);
    lag->addWidget(m_grpUbal);

    // The status panel takes the options' place while the repair runs.
    m_panStatus = new QWidget(this);
    m_panStatus->setObjectName(QStringLiteral("panStatus"));
    auto* statusLag = new QVBoxLayout(m_panStatus);
    statusLag->addWidget(new QLabel(txt::GennemgaarRegnskabet(), m_panStatus));
    m_lbldato = new QLabel(m_panStatus);
    m_lbldato->setObjectName(QStringLiteral("lbldato"));
    m_lblAntal = new QLabel(m_panStatus);
    m_lblAntal->setObjectName(QStringLiteral("lblAntal"));
    m_progress = new QProgressBar(m_panStatus);
    m_progress->setObjectName(QStringLiteral("pbStatus"));
    m_progress->setTextVisible(false);
    statusLag->addWidget(m_lbldato);
    statusLag->addWidget(m_lblAntal);
    statusLag->addWidget(m_progress);
    m_panStatus->hide();
    lag->addWidget(m_panStatus);

    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    m_btnOK = new QPushButton(txt::OKGenvej(), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    // No option is chosen beforehand, so OK stays off until the first click on one reaches valgt.
    m_btnOK->setEnabled(false);
    m_btnOK->setDefault(true);
    knapper->addWidget(m_btnOK);
    lag->addLayout(knapper);

    for (QRadioButton* o : {m_optAfbryd, m_optReparer, m_optFortsaet})
        connect(o, &QRadioButton::clicked, this, &TfrmUbalance::valgt);
    connect(m_btnOK, &QPushButton::clicked, this, &TfrmUbalance::ok);

    SetFormFonts(this);
    setMinimumWidth(460);
}

void TfrmUbalance::valgt() {
    m_btnOK->setEnabled(true);
}

// Both accept and reject end in done, so this one test holds back each of them. For the same
// reason ok must set m_kanLukke before it calls accept.
void TfrmUbalance::done(int r) {
    // Esc and the window's close button do nothing until an option is chosen and confirmed.
    if (!m_kanLukke) return;
    QDialog::done(r);
}

void TfrmUbalance::closeEvent(QCloseEvent* e) {
    if (!m_kanLukke) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TfrmUbalance::ok() {
    if (!m_optAfbryd->isChecked() && !m_optReparer->isChecked() && !m_optFortsaet->isChecked()) return;
    // Set before the repair, because repareer turns it to true on failure; the other way round,
    // that result would be overwritten.
    m_afbryd = m_optAfbryd->isChecked();
    if (m_optReparer->isChecked()) repareer();
    // Set only after the repair has returned. The repair lets events through, and a click on the
    // close button during it must still be refused.
    m_kanLukke = true;
    accept();
}

void TfrmUbalance::visFremdrift(const UbalanceFremdrift& f) {
    // The maximum is kept at 1 or more, since a QProgressBar with the range 0 to 0 shows a busy
    // indicator instead of progress. The step is capped as well: step 3 with maks 0 gives 1 of 1.
    m_progress->setMaximum(std::max(f.maks, 1));
    m_progress->setValue(f.faerdig ? m_progress->maximum() : std::min(f.trin, m_progress->maximum()));
    m_lbldato->setText(f.faerdig ? txt::Koert()
                                 : QStringLiteral("%1 %2...").arg(txt::Indlaeser(), DateToStr(f.naesteDag)));
    m_lblAntal->setText(QStringLiteral("%1 %2 %3").arg(f.rettelser).arg(txt::Rettelser(), txt::Udfoert()));
    // The repair runs in the window's own thread, so without this call the new texts would not be
    // drawn until it ended. It also lets clicks through, which the disabled OK button and
    // m_kanLukke have to withstand.
    QApplication::processEvents();
}

// Runs inside ok and returns only when the repair is over and its report or error has been shown.
// OK is disabled before the first events are let through, so the repair cannot be started a second
// time from within itself.
void TfrmUbalance::repareer() {
    m_grpUbal->hide();
    m_lblUbal->hide();
    m_btnOK->setEnabled(false);
    m_panStatus->show();
    QString rapport;
    try {
        // The callback uses this window and is called while the repair runs; rapport is the text
        // shown afterwards.
        FindOgRetUbalance(m_mappe, m_adgangskode, rapport,
                          [this](const UbalanceFremdrift& f) { visFremdrift(f); });
    } catch (const KvistError& e) {
        // Postings that could not be written leave the set unrepaired: the caller stops.
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        m_afbryd = true;
        // Skips the report, since the error has already been shown; ok then closes the window with
        // m_afbryd true.
        return;
    }
    ShowMessageBoxXL(rapport, txt::Information(), txt::OK(), QString(),
                     style()->standardIcon(QStyle::SP_MessageBoxInformation));
}

// The result of exec is not used, because every choice closes the window through accept. Only
// afbryd tells the caller whether to stop.
bool VisUbalanceVindue(const QString& mappe, const QString& detalje, const QString& adgangskode) {
    TfrmUbalance dlg(mappe, detalje, adgangskode, QApplication::activeWindow());
    dlg.exec();
    return dlg.afbryd();
}

void InstallerUbalanceDialog() {
    SaetUbalanceDialog(&VisUbalanceVindue);
}

} // namespace kvist
