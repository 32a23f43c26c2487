/*
 * Lets the user enter an appointment, or the repetition of a note line, and saves the appointment
 * on OK. The caller sets the mode fields and presets first; showEvent then picks the title and the
 * panel from them. Times are chosen in half-hour lists whose index is the half hour of the day,
 * and the start fields push the end ahead of them. OK collects the fields into a TAftale for
 * GemAftale, while in note mode it just closes and leaves the values to the caller.
 */
#include "cases_calendar/forms/frm_aftale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "cases_calendar/appointments.h"
#include "cases_calendar/calendar_notes.h"
#include "cases_calendar/calendar_texts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "platform/gui/date_key.h"
#include "platform/gui/field_characters.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"

namespace kvist {

namespace {

// The position in the list is the half hour of the day: 0 is 0:00, 19 is 9:30 and 47 is 23:30.
// aftaleHalvtime and aftaleTid both count on this order and on there being 48 entries.
void fyldAftaleKlokkeslaet(QComboBox* kl) {
    for (int t = 0; t < 24; ++t) {
        kl->addItem(QStringLiteral("%1:00").arg(t));
        kl->addItem(QStringLiteral("%1:30").arg(t));
    }
}

// The half hour of a time, as the index of the time lists.
int aftaleHalvtime(double tid) {
    int time = 0, minut = 0, sekund = 0, ms = 0;
    DecodeTime(tid, time, minut, sekund, ms);
    // Rounds down to the list's steps: 9:45 gives 19, so an appointment at an odd time is shown as
    // starting at 9:30.
    return time * 2 + (minut >= 30 ? 1 : 0);
}

double aftaleTid(const QDateEdit* dato, const QComboBox* kl) {
    // A day has 48 half hours, so index 19 adds 19/48, which is 9:30. With nothing selected the
    // index is -1 and counts as midnight.
    return QDateToSerial(dato->date()) + double(std::max(0, kl->currentIndex())) / 48;
}

} // namespace

TfrmAftale::TfrmAftale(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAftale"));
    auto* hoved = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    txtTekst = navngiv(new QLineEdit, "txtTekst");
    form->addRow(QStringLiteral("&Tekst:"), txtTekst);
    hoved->addLayout(form);

    panAftale = navngiv(new QWidget, "panAftale");
    auto* af = new QFormLayout(panAftale);
    af->setContentsMargins(0, 0, 0, 0);
    const QDate idag = SerialToQDate(Today());
    dtpFra = navngiv(new QDateEdit(idag), "dtpFra");
    dtpTil = navngiv(new QDateEdit(idag), "dtpTil");
    InstallerDatoIndtastning(dtpFra);
    InstallerDatoIndtastning(dtpTil);
    for (QDateEdit* d : {dtpFra, dtpTil}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    }
    cmbFraKl = navngiv(new QComboBox, "cmbFraKl");
    cmbTilKl = navngiv(new QComboBox, "cmbTilKl");
    fyldAftaleKlokkeslaet(cmbFraKl);
    fyldAftaleKlokkeslaet(cmbTilKl);
    auto raekke = [](QWidget* a, QWidget* b) {
        auto* w = new QWidget;
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(a);
        l->addWidget(b);
        // The row's label ("&Start:") moves the focus to its first field: the row takes the focus
        // (a label's key passes over a widget that takes none) and hands it on.
        w->setFocusPolicy(a->focusPolicy());
        w->setFocusProxy(a);
        return w;
    };
    af->addRow(QStringLiteral("&Start:"), raekke(dtpFra, cmbFraKl));
    af->addRow(QStringLiteral("Sl&ut:"), raekke(dtpTil, cmbTilKl));
    chkAlarm = navngiv(new QCheckBox(txt::PaamindelseMinutterFoerStart()), "chkAlarm");
    cmbAlarm = navngiv(new QComboBox, "cmbAlarm");
    cmbAlarm->setEditable(true);
    cmbAlarm->addItems({"2", "5", "10", "15", "20", "30", "45", "60"});
    // Lets just digits into the editable list, but an empty field passes too, so AlarmMinutter can
    // be an empty text.
    cmbAlarm->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), cmbAlarm));
    af->addRow(raekke(chkAlarm, cmbAlarm));
    hoved->addWidget(panAftale);

    panNote = navngiv(new QWidget, "panNote");
    auto* nf = new QFormLayout(panNote);
    nf->setContentsMargins(0, 0, 0, 0);
    dtpFoersteDato = navngiv(new QDateEdit(idag), "dtpFoersteDato");
    InstallerDatoIndtastning(dtpFoersteDato);
    dtpFoersteDato->setCalendarPopup(true);
    dtpFoersteDato->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    nf->addRow(QStringLiteral("&Første dato:"), dtpFoersteDato);
    hoved->addWidget(panNote);

    auto* gentag = new QGroupBox(QStringLiteral(" Gentag "));
    auto* gf = new QFormLayout(gentag);
    cmbInterval = navngiv(new QComboBox, "cmbInterval");
    cmbInterval->addItems(Gentagelsesintervaller());
    // The index is what btnOkClick stores as Interval, so the order of Gentagelsesintervaller
    // carries meaning.
    cmbInterval->setCurrentIndex(1);
    gf->addRow(QStringLiteral("&Interval:"), cmbInterval);
    txtAntalGentag = navngiv(new QSpinBox, "txtAntalGentag");
    txtAntalGentag->setRange(0, 999);
    gf->addRow(QStringLiteral("&Antal gange:"), txtAntalGentag);
    hoved->addWidget(gentag);

    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    btnOk = knap(QStringLiteral("&OK"), "btnOk", this, true);
    btnOk->setDefault(true);
    btnAnnuller = knap(txt::Annuller(), "btnAnnuller", this);
    knapper->addWidget(btnOk);
    knapper->addWidget(btnAnnuller);
    hoved->addLayout(knapper);

    connect(btnOk, &QPushButton::clicked, this, &TfrmAftale::btnOkClick);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    // The signals are connected after the lists are filled, so filling them does not set off the
    // adjustments. A start date moved past the end date takes the end date with it; an earlier
    // start leaves the end alone.
    connect(dtpFra, &QDateEdit::dateChanged, this, [this](QDate d) {
        if (d > dtpTil->date()) dtpTil->setDate(d);
    });
    connect(cmbFraKl, &QComboBox::currentIndexChanged, this, &TfrmAftale::fraKlSkiftet);
}

// Keeps the end after the start when the start time changes on a one-day appointment. If the start
// moves to 10:00 (index 20) while the end is 9:30 (19), the end becomes 21, or 10:30. Over several
// days the end is left as it is.
void TfrmAftale::fraKlSkiftet() {
    if (dtpFra->date() != dtpTil->date()) return;
    if (cmbFraKl->currentIndex() < cmbTilKl->currentIndex()) return;
    // After 23:30 there is no later time of the day: the end moves to midnight of the next day.
    if (cmbFraKl->currentIndex() + 1 < cmbTilKl->count()) {
        cmbTilKl->setCurrentIndex(cmbFraKl->currentIndex() + 1);
    } else {
        dtpTil->setDate(dtpTil->date().addDays(1));
        cmbTilKl->setCurrentIndex(0);
    }
}

void TfrmAftale::SaetStart(double start) {
    // Both assignments can move the end through the connected signals: in a fresh dialog, a start
    // today at 9:00 also puts the end at 9:30. A caller that wants another end calls SaetSlut
    // afterwards.
    dtpFra->setDate(SerialToQDate(start));
    cmbFraKl->setCurrentIndex(aftaleHalvtime(start));
}

void TfrmAftale::SaetSlut(double slut) {
    dtpTil->setDate(SerialToQDate(slut));
    cmbTilKl->setCurrentIndex(aftaleHalvtime(slut));
}

double TfrmAftale::Start() const {
    return aftaleTid(dtpFra, cmbFraKl);
}

double TfrmAftale::Slut() const {
    return aftaleTid(dtpTil, cmbTilKl);
}

void TfrmAftale::showEvent(QShowEvent* e) {
    // Note mode decides before Egenskaber, and both are read when the dialog is shown, so they
    // must be set by then.
    setWindowTitle(NoteTilstand ? txt::GentagNote()
                   : Egenskaber ? txt::Udfyld(txt::EgenskaberFor(), {txt::Aftale()})
                                : txt::NyOrd() + u' ' + txt::Aftale());
    panNote->setVisible(NoteTilstand);
    panAftale->setVisible(!NoteTilstand);
    chkAlarm->setEnabled(PaamindelserIBrug);
    cmbAlarm->setEnabled(PaamindelserIBrug);
    QDialog::showEvent(e);
}

void TfrmAftale::btnOkClick() {
    // The text goes into the calendar's files (or the note's).
    if (!FelterKanGemmes(this, AktivBeskedSvarer())) return;
    // Nothing is saved in note mode: the caller reads the text, first date, interval and count
    // from the fields after OK.
    if (NoteTilstand) {
        accept();
        return;
    }
    TAftale a;
    a.Tekst = txtTekst->text();
    a.Start = Start();
    a.Slut = Slut();
    // A tick left in a disabled box does not count, so no reminder is stored while reminders are
    // out of use.
    a.Alarm = chkAlarm->isEnabled() && chkAlarm->isChecked();
    a.AlarmMinutter = cmbAlarm->currentText();
    a.GlPost = GlPost;
    a.Interval = cmbInterval->currentIndex();
    a.Antal = txtAntalGentag->value();
    try {
        // The dialog closes only when GemAftale returns true; on false, or after an error message,
        // it stays open with the user's input intact.
        if (GemAftale(a, AktivBeskedSvarer())) accept();
    } catch (const KvistError& fejl) {
        VisBesked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
}

} // namespace kvist
