/*
 * Watches the clock with a timer and brings up a window when reminders fall due. Each look covers
 * the time from the previous look (m_sidst) to now and skips reminders whose key is already in
 * m_vist. New ones are added to the list, the window is raised and the sound is played, with the
 * reason shown in the window if that fails. Rereading the file replaces the reminders but leaves
 * m_vist alone, so what has been shown stays shown.
 */
#include "cases_calendar/forms/frm_kvalarm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "cases_calendar/activity_texts.h"
#include "cases_calendar/calendar_reminders.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/userdata.h"
#include "platform/gui/sound.h"
#include "platform/reg_ini.h"
#include "platform/gui/naming.h"

namespace kvist {

namespace {
constexpr int kKvAlarmTjekMs = 10000;
}

TfrmKvAlarm::TfrmKvAlarm(std::function<double()> ur, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ur(std::move(ur)) {
    setObjectName(QStringLiteral("frmKvAlarm"));
    setWindowTitle(txt::PaamindelsesprogrammetsTitel());
    auto* lag = new QVBoxLayout(this);
    lblInfo = navngiv(new QLabel(txt::PaamindelserIngen(), this), "lblInfo");
    lblLyd = navngiv(new QLabel(this), "lblLyd");
    lblLyd->setWordWrap(true);
    lblLyd->setStyleSheet(QStringLiteral("color: #a60000;"));
    lblLyd->hide();
    lstPaamindelser = navngiv(new QListWidget(this), "lstPaamindelser");
    btnOK = navngiv(new QPushButton(QStringLiteral("&OK"), this), "btnOK");
    btnOK->setDefault(true);
    lag->addWidget(lblInfo);
    lag->addWidget(lstPaamindelser);
    lag->addWidget(lblLyd);
    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(btnOK);
    lag->addLayout(knapper);
    resize(420, 220);
    // Only the visible list is emptied. m_vist is kept, or reminders already acknowledged could
    // come up again.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        lstPaamindelser->clear();
        lblLyd->hide();
        lblInfo->setText(txt::PaamindelserIngen());
        hide();
    });
    // The first look reaches back to this moment, not to zero.
    m_sidst = nu();
    m_timer = new QTimer(this);
    m_timer->setInterval(kKvAlarmTjekMs);
    connect(m_timer, &QTimer::timeout, this, [this] { Tjek(); });
    m_timer->start();
}

double TfrmKvAlarm::nu() const {
    return m_ur ? m_ur() : Now();
}

int TfrmKvAlarm::Genindlaes() {
    try {
        // The assignment comes only after both calls have succeeded, so an exception leaves the
        // old reminders whole. The look and the count below then work on those.
        m_paamindelser = LaesPaamindelser(IndlaesAlarmer());
    } catch (const KvistError&) {
        // An unreadable file (being replaced, damaged) keeps what was read before.
    }
    Tjek();
    return int(m_paamindelser.size());
}

void TfrmKvAlarm::Tjek() {
    // The clock is read once: the same t ends this span and starts the next, so no moment is lost
    // between two looks.
    const double t = nu();
    bool nye = false;
    for (const TPaamindelse& p : m_paamindelser) {
        if (!PaamindelseForfalden(p, m_sidst, t)) continue;
        const QString noegle = p.Noegle();
        if (m_vist.contains(noegle)) continue;
        m_vist.insert(noegle);
        lstPaamindelser->addItem(PaamindelsesTekst(p));
        nye = true;
    }
    // Moved on even when nothing was due, before the early return.
    m_sidst = t;
    if (!nye) return;
    lblInfo->setText(txt::PaamindelsesprogrammetsTitel() + u':');
    lstPaamindelser->setCurrentRow(lstPaamindelser->count() - 1);
    show();
    raise();
    activateWindow();
    ringMed();
}

QString TfrmKvAlarm::Lydfil() {
    return RegIni().readString(QStringLiteral("Start"), QStringLiteral("AlarmLyd"),
                               AddBackslash(globals().DataMappe) + QStringLiteral("klokke.wav"));
}

void TfrmKvAlarm::ringMed() {
    // The sound can fail in two ways: at once, through the returned text, or through the callback,
    // which may find the window gone. The QPointer is null by then and the callback does nothing.
    QPointer<TfrmKvAlarm> selv(this);
    const QString fejl = AfspilLyd(Lydfil(), [selv](const QString& f) {
        if (selv) selv->visLydfejl(f);
    });
    if (fejl.isEmpty()) {
        lblLyd->hide();
        return;
    }
    visLydfejl(fejl);
}

void TfrmKvAlarm::visLydfejl(const QString& fejl) {
    // The reminder is never silent: the desktop's own bell, and the reason in the window.
    lblLyd->setText(fejl + QStringLiteral(" Vælg lydfilen under Indstillinger, fanen \"Kalender\"."));
    lblLyd->show();
    QApplication::beep();
}

void TfrmKvAlarm::Start() {
    // Reminders come first, whatever the setting below says; the day's entries are added after
    // them in the same list.
    Genindlaes();
    if (!RegIni().readBool(QStringLiteral("Start"), QStringLiteral("AlarmVisDag"), true)) return;
    QStringList kalender;
    try {
        kalender = LaesTekstfilEllerTom(KalenderFil());
    } catch (const KvistError& e) {
        // The reason is shown in the window's own label, so no message box holds up the program.
        lblInfo->setText(e.message());
        show();
        return;
    }
    VisDagensAftaler(DagensAftaler(kalender, nu()));
}

void TfrmKvAlarm::VisDagensAftaler(const QStringList& aftaler) {
    // A day without entries has nothing to show: the program waits hidden for the next reminder.
    if (aftaler.isEmpty()) return;
    lblInfo->setText(QStringLiteral("Dagens aftaler:"));
    lstPaamindelser->addItems(aftaler);
    show();
    raise();
}

void TfrmKvAlarm::closeEvent(QCloseEvent* event) {
    // Closing the window only hides it: the program goes on watching the clock.
    event->ignore();
    // Unlike OK, this keeps the rows, so they are still listed when the window next comes up.
    hide();
}

} // namespace kvist
