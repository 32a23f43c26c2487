/*
 * Builds the calendar tab: the span of hours shown, the choice of reminders with its sound file,
 * and two buttons that act on the reminder program at once. List positions serve as stored values,
 * so an hour's index is the hour itself. A rule tied to both hour lists keeps the end later than
 * the start, during loading as well as on the user's choice. Indlaes runs the base class's loading
 * first and then sets the hours and the dependent check box itself.
 */
#include "shell/forms/frm_indstil_kalender.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "cases_calendar/calendar_reminders.h"
#include "cases_calendar/reminder_program.h"
#include "foundation/message_box.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "shell/shell_texts.h"

namespace kvist {

using namespace indstil;

TfrmIndstilKalender::TfrmIndstilKalender() : TfrmIndstilFane("tabKalender") {
    auto* l = new QFormLayout(this);
    cmbFraKl = navngiv(new QComboBox, "cmbFraKl");
    cmbTilKl = navngiv(new QComboBox, "cmbTilKl");
    // Both lists get 0:00 to 23:00 at index 0 to 23. The end list has one item more, index 24, so
    // even a start at 23 has a later end to go with it.
    for (int t = 0; t < 24; ++t) {
        cmbFraKl->addItem(QStringLiteral("%1:00").arg(t));
        cmbTilKl->addItem(QStringLiteral("%1:00").arg(t));
    }
    cmbTilKl->addItem(QStringLiteral("24:00"));
    // It is the end that gives way, whichever list was changed: start 17 with end 16 makes the end
    // 18, and picking end 5 with start 8 makes it 9. Moving the end runs the rule once more, which
    // then finds the order kept and stops. Without a selected start nothing is moved.
    const auto holdOrden = [this] {
        if (cmbFraKl->currentIndex() >= 0 && cmbFraKl->currentIndex() >= cmbTilKl->currentIndex())
            cmbTilKl->setCurrentIndex(cmbFraKl->currentIndex() + 1);
    };
    connect(cmbFraKl, &QComboBox::currentIndexChanged, this, holdOrden);
    connect(cmbTilKl, &QComboBox::currentIndexChanged, this, holdOrden);
    l->addRow(QStringLiteral("&Fra:"), cmbFraKl);
    l->addRow(QStringLiteral("&Til:"), cmbTilKl);
    cmbAlarm = navngiv(new QComboBox, "cmbAlarm");
    cmbAlarm->addItems({QStringLiteral("Anvend ikke påmindelser"),
                        QStringLiteral("Start påmindelsesprogram når Kvistborg åbnes"),
                        QStringLiteral("Start påmindelsesprogram når skrivebordet åbnes")});
    l->addRow(cmbAlarm);
    txtAlarmLyd = mappeFelt("txtAlarmLyd");
    btnAlarmLyd = navngiv(new QPushButton(QStringLiteral("Vælg...")), "btnAlarmLyd");
    connect(btnAlarmLyd, &QPushButton::clicked, this, [this] {
        const QString valgt = QFileDialog::getOpenFileName(this, QString(), txtAlarmLyd->text(),
                                                           QStringLiteral("Lydfiler (*.wav)"));
        // A cancelled file dialog returns an empty name, and the earlier file is kept.
        if (!valgt.isEmpty()) txtAlarmLyd->setText(valgt);
    });
    l->addRow(QStringLiteral("Påmindelse, lydfil:"), raekke({txtAlarmLyd, btnAlarmLyd}));
    chkAlarmVisDag = afkryds("chkAlarmVisDag", QStringLiteral("Vis dagens aftaler ved start"));
    // Index 0 means no reminders, so the day's appointments have nothing to be shown by; -1, no
    // choice, disables the box too.
    connect(cmbAlarm, &QComboBox::currentIndexChanged, this,
            [this](int i) { chkAlarmVisDag->setEnabled(i > 0); });
    l->addRow(chkAlarmVisDag);
    // The reminder program started or ended now, whatever the choice above.
    btnStartAdvisering = navngiv(new QPushButton(txt::StartPaamindelsesprogramKnap()), "btnStartAdvisering");
    btnLukAdvisering = navngiv(new QPushButton(txt::LukPaamindelsesprogramKnap()), "btnLukAdvisering");
    connect(btnStartAdvisering, &QPushButton::clicked, this, [] { StartPaamindelsesprogram(AktivBeskedSvarer()); });
    connect(btnLukAdvisering, &QPushButton::clicked, this, [] {
        // The message appears only when the call returns true.
        if (LukPaamindelsesprogram())
            AktivBeskedSvarer().Besked(QString(txt::AdviseringLukket()).replace(QLatin1String("%s"), txt::Produktnavn()),
                                       txt::Information(), MB_OK | MB_ICONINFORMATION);
    });
    l->addRow(raekke({btnStartAdvisering, btnLukAdvisering}));
    bind("KalFraKl", cmbFraKl);
    bind("KalTilKl", cmbTilKl);
    bind("AlarmStart", cmbAlarm);
    bind("AlarmLyd", txtAlarmLyd);
    bind("AlarmVisDag", chkAlarmVisDag);
}

void TfrmIndstilKalender::Indlaes(const IndstillingsVaerdier& v) {
    TfrmIndstilFane::Indlaes(v);
    // The two hour lists: set the start after the end so the range rule does not move the end.
    saetCombo(cmbTilKl, v.value(QStringLiteral("KalTilKl")).toLongLong());
    // The rule also runs on these two calls: a stored pair of 10 and 10 comes out as 10 and 11. A
    // key missing from v reads as 0 here, whereas the base class leaves such a control alone.
    saetCombo(cmbFraKl, v.value(QStringLiteral("KalFraKl")).toLongLong());
    // The list already stands at index 0 when its signal is connected, so loading a stored "0"
    // into a new tab emits nothing. Without this line the check box would stay enabled.
    chkAlarmVisDag->setEnabled(cmbAlarm->currentIndex() > 0);
}

} // namespace kvist
