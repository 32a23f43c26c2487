/*
 * Shows the state of the VAT period and lets the user change the next settlement date.
 * OpdaterMomsstatus carries data to the screen: it computes a fresh status from the open set and
 * copies it into the widgets. A date changed by the user goes the other way, through a one-second
 * timer that stores it and then refreshes. The flag m_opdaterer keeps the two apart, so a date set
 * by a refresh is not saved as if typed. A second timer blinks warnings, and the panel's least
 * height is measured again when its size or notice changes.
 */
#include "ledger/forms/vat_panel.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "foundation/controls/display_controls.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "ledger/vat_settlement.h"
#include "ledger/vat_texts.h"
#include "platform/gui/date_key.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "sets/set_properties.h"
#include "sets/set_state.h"

namespace kvist {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kAdvarsel(187, 0, 0);

} // namespace

// Properties, state and chart are held by reference and must outlive the panel. The constructor
// reads none of them, so the period and notice stay empty until the first OpdaterMomsstatus.
TMomsPanel::TMomsPanel(RegnskabsEgenskaber& egenskaber, const RegnskabsTilstand& tilstand,
                       const Kontoplan& kontoplan, std::function<bool()> regnskabAabent, QWidget* parent)
    : QWidget(parent), m_egenskaber(egenskaber), m_tilstand(tilstand), m_kontoplan(kontoplan),
      m_regnskabAabent(std::move(regnskabAabent)) {
    setObjectName(QStringLiteral("panMoms"));
    auto* g = new QGridLayout(this);
    // The header bar stands level with today's figures' beside it, and nothing below the last row:
    // a low window has no height to spare for empty margins.
    const QMargins m = g->contentsMargins();
    g->setContentsMargins(m.left(), 0, m.right(), 0);
    // The section header bar; the window gives it the colour scheme's bar colours.
    auto* overskrift = new TTextBar(QStringLiteral("Moms"), this);
    overskrift->setObjectName(QStringLiteral("txbMoms"));
    overskrift->SetMargenHorz(2);
    overskrift->SetVerticalAlign(TVerticalAlign::vaCenter);
    overskrift->setMinimumHeight(fontMetrics().height() + 6);
    g->addWidget(overskrift, 0, 0, 1, 2);
    g->addWidget(new QLabel(txt::Afregningsperiode(), this), 1, 0);
    lblMomsPeriode = navngiv(new QLabel(this), "lblMomsPeriode");
    g->addWidget(lblMomsPeriode, 1, 1);
    lblNaesteAfregning = new QLabel(txt::NaesteAfregning(), this);
    g->addWidget(lblNaesteAfregning, 2, 0);
    dtpMomsAfregning = navngiv(new QDateEdit(this), "dtpMomsAfregning");
    InstallerDatoIndtastning(dtpMomsAfregning);
    dtpMomsAfregning->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    dtpMomsAfregning->setCalendarPopup(true);
    lblNaesteAfregning->setBuddy(dtpMomsAfregning);
    g->addWidget(dtpMomsAfregning, 2, 1);
    lblMomsBesked = navngiv(new QLabel(this), "lblMomsBesked");
    lblMomsBesked->setWordWrap(true);
    // The page behind is drawn as a text area; the message keeps its own colour.
    lblMomsBesked->setForegroundRole(QPalette::WindowText);
    g->addWidget(lblMomsBesked, 3, 0, 1, 2);
    btnMomsOpsaet = navngiv(new QPushButton(txt::Momsopsaetning(), this), "btnMomsOpsaet");
    btnMomsOpsaet->hide();
    g->addWidget(btnMomsOpsaet, 4, 0, 1, 2);
    btnToemMomskonti = navngiv(new QToolButton(this), "btnToemMomskonti");
    btnToemMomskonti->setText(txt::OpdaterMomskontiHandling());
    btnToemMomskonti->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Without a bound command the button has nothing to run; BindOpdaterHandling later hands its
    // enabling over to the action.
    btnToemMomskonti->setEnabled(false);
    g->addWidget(btnToemMomskonti, 5, 0, 1, 2);
    // Row 6 is empty and takes the spare height, which keeps the rows above together at the top.
    g->setRowStretch(6, 1);

    // Typing in the date saves once, a second after the last change.
    timMomsAfrDato = new QTimer(this);
    timMomsAfrDato->setObjectName(QStringLiteral("timMomsAfrDato"));
    timMomsAfrDato->setInterval(1000);
    connect(dtpMomsAfregning, &QDateEdit::dateChanged, this, [this] {
        if (m_opdaterer) return;
        // Restarting begins the second anew: changes at 0.0, 0.4 and 0.9 seconds lead to one save
        // at 1.9.
        timMomsAfrDato->stop();
        timMomsAfrDato->start();
    });
    connect(timMomsAfrDato, &QTimer::timeout, this, [this] {
        // The timer is not single-shot, so without this stop it would save again each second.
        timMomsAfrDato->stop();
        // The date is stored first because the refresh computes from the same properties and would
        // otherwise work with the old one.
        gemAfregningsdato();
        OpdaterMomsstatus();
    });
    timBlink = new QTimer(this);
    timBlink->setObjectName(QStringLiteral("timBlink"));
    timBlink->setInterval(500);
    // A warning blinks in its colour; the label keeps its place, so nothing below it moves.
    connect(timBlink, &QTimer::timeout, this, [this] {
        m_blinkSlukket = !m_blinkSlukket;
        saetBeskedfarve(m_blinkSlukket ? QColor(Qt::transparent) : kAdvarsel);
    });
    connect(btnMomsOpsaet, &QPushButton::clicked, this, [this] {
        if (VisMomsopsaetning()) OpdaterMomsstatus(); // the button is shown only when it is set
    });
}

QSize TMomsPanel::minimumSizeHint() const {
    QSize m = QWidget::minimumSizeHint();
    // The value is -1 until the rows have been measured. After that it can only raise the ordinary
    // hint: 120 with measured rows of 150 gives 150.
    if (m_hoejdeVedBredde >= 0) m.setHeight(std::max(m.height(), m_hoejdeVedBredde));
    return m;
}

void TMomsPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    tilpasHoejde();
}

void TMomsPanel::tilpasHoejde() {
    // Asking for a new layout only when the height differs ends the circle in which updateGeometry
    // leads to a resize, which comes back here.
    if (const int h = layout()->totalMinimumHeightForWidth(width()); h != m_hoejdeVedBredde) {
        m_hoejdeVedBredde = h;
        updateGeometry();
    }
}

void TMomsPanel::saetBeskedfarve(const QColor& farve) {
    QPalette pal = lblMomsBesked->palette();
    // Only the label's own WindowText colour changes, the role the constructor made it draw its
    // text with.
    pal.setColor(QPalette::WindowText, farve);
    lblMomsBesked->setPalette(pal);
}

void TMomsPanel::BindOpdaterHandling(QAction* handling) {
    btnToemMomskonti->setDefaultAction(handling);
    // With the text-only style an icon carried by the action is not shown.
    btnToemMomskonti->setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void TMomsPanel::gemAfregningsdato() {
    // The set may have been closed while the timer was counting down.
    if (!m_regnskabAabent()) return;
    const double dato = QDateToSerial(dtpMomsAfregning->date());
    try {
        // The stored value is written before the one in memory. If writing throws a KvistError,
        // MomsAfregDato keeps its old value and the user sees the message.
        m_egenskaber.SkrivStatusVaerdi(QStringLiteral("MomsAfregDato"), QString::number(qint64(dato)));
        m_egenskaber.MomsAfregDato = dato;
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
}

void TMomsPanel::OpdaterMomsstatus() {
    const Timeglas timeglas;
    m_opdaterer = true;
    // Starting from an empty status keeps anything of the previous set from remaining when none is
    // open.
    m_status = TMomsstatus{};
    if (m_regnskabAabent()) {
        m_status = BeregnMomsstatus(MomsstatusData(m_egenskaber, m_tilstand, m_kontoplan.kontoNavne(), Today()));
    } else {
        m_status.periode = QStringLiteral("-");
        m_status.visToemKnap = false;
    }
    lblMomsPeriode->setText(m_status.periode);
    lblMomsBesked->setText(m_status.besked);
    // A new notice starts in its lit half; otherwise the first tick could leave the wrong phase
    // showing.
    m_blinkSlukket = false;
    saetBeskedfarve(m_status.roed ? kAdvarsel : kNavy);
    QFont f = lblMomsBesked->font();
    f.setBold(m_status.fed);
    lblMomsBesked->setFont(f);
    lblMomsBesked->show();
    // Only a warning calls for attention; any other notice stands still.
    if (m_status.roed && !m_status.besked.isEmpty())
        timBlink->start();
    else
        timBlink->stop();
    dtpMomsAfregning->setVisible(m_status.visDato);
    lblNaesteAfregning->setVisible(m_status.visDato);
    // Without a date above 0 the field keeps what it has. setDate sends dateChanged at once, while
    // m_opdaterer is still true, so the save timer is not started.
    if (m_status.visDato && m_status.afregningsdato > 0)
        dtpMomsAfregning->setDate(SerialToQDate(m_status.afregningsdato));
    // The button needs both a status that calls for the set-up and a hook that can open it.
    btnMomsOpsaet->setVisible(m_status.visOpsaet && static_cast<bool>(VisMomsopsaetning));
    btnToemMomskonti->setVisible(m_status.visToemKnap);
    tilpasHoejde(); // another notice may take another number of lines
    m_opdaterer = false;
    // Sent last, so a listener that reads Status() finds it in step with the widgets.
    emit momsstatusOpdateret();
}

} // namespace kvist
