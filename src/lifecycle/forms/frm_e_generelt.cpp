/*
 * Shows a set's name, period, history and folders, and lets the user change the name, period,
 * password and backup folder. Indlaes fills the controls and remembers the password shown; Gem
 * puts back name, period and backup folder only. The password takes its own path: the caller asks
 * SpoergNyAdgangskode, fetches the new one with Adgangskode, writes it, and then calls
 * AdgangskodeGemt. The location is split over two labels by measured width, so it is worked out
 * again on filling, showing and resizing.
 */
#include "lifecycle/forms/frm_e_generelt.h"

#include "lifecycle/accounting_set.h"

#include <QDateEdit>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "ledger/control_file_write.h"
#include "platform/gui/folder_lines.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "sets/control_file.h"

namespace kvist {

using namespace efane;

namespace {

// The date is stored as a number in text form. An empty text, one that is no number, or a value of
// 0 or less gives an empty label rather than a meaningless date.
QString datoTekst(const QString& serial) {
    double d = 0;
    return TryStrToFloat(serial, d) && d > 0 ? DateToStr(d) : QString();
}

QString datoTidTekst(const QString& serial) {
    double d = 0;
    return TryStrToFloat(serial, d) && d > 0 ? DateTimeToStr(d) : QString();
}

} // namespace

TfrmEGenerelt::TfrmEGenerelt(QTabWidget* pagE, TfrmEFaelles& faelles)
    : TfrmEFane("tabGenerelt", pagE, faelles) {
    QWidget* side = this;
    txtNavn = ny<QLineEdit>("txtNavn", side);
    dtpStart = dato("dtpStart", side);
    dtpSlut = dato("dtpSlut", side);
    lblOprettet = ny<QLabel>("lblOprettet", side);
    lblSidsteBF = ny<QLabel>("lblSidsteBF", side);
    lblSti = ny<QLabel>("lblSti", side);
    lblStiWrap = ny<QLabel>("lblStiWrap", side);
    lblFoerstedato = ny<QLabel>("lblFoerstedato", side);
    lblSidsteDato = ny<QLabel>("lblSidsteDato", side);
    lblPoster = ny<QLabel>("lblPoster", side);
    lblSidsteBU = ny<QLabel>("lblSidsteBU", side);
    txtAdgangskode = ny<QLineEdit>("txtAdgangskode", side);
    // The control file holds the scrambled form of at most nine characters; never shown in clear.
    txtAdgangskode->setEchoMode(QLineEdit::Password);
    // The limit also cuts text set by code, not just typed text; Indlaes takes this into account
    // when it remembers the password.
    txtAdgangskode->setMaxLength(MaksAdgangskodeLaengde);
    txtBackupPath = ny<QLineEdit>("txtBackupPath", side);
    btnSelectBackupPath = knap(QStringLiteral("..."), "btnSelectBackupPath", side);

    auto* periode = new QHBoxLayout;
    periode->addWidget(dtpStart);
    periode->addWidget(new QLabel(QStringLiteral("til"), side));
    periode->addWidget(dtpSlut);
    periode->addStretch();
    // The folder is cut at the label's width and goes on in lblStiWrap; the labels never widen the form.
    lblSti->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblStiWrap->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* sti = new QVBoxLayout;
    sti->setSpacing(0);
    sti->addWidget(lblSti);
    sti->addWidget(lblStiWrap);
    auto* backup = new QHBoxLayout;
    backup->addWidget(txtBackupPath);
    backup->addWidget(btnSelectBackupPath);
    auto* f = new QFormLayout(side);
    f->addRow(QStringLiteral("&Navn:"), txtNavn);
    // QFormLayout sets the buddy itself only when the row holds a single widget. This row holds a
    // layout, so the label is made by hand; otherwise Alt+P would not reach the start date.
    auto* lblPeriode = new QLabel(QStringLiteral("&Periode:"), side);
    lblPeriode->setBuddy(dtpStart);
    f->addRow(lblPeriode, periode);
    f->addRow(QStringLiteral("Oprettet:"), lblOprettet);
    f->addRow(QStringLiteral("Sidst bogført:"), lblSidsteBF);
    f->addRow(QStringLiteral("Placering:"), sti);
    f->addRow(QStringLiteral("Første posteringsdato:"), lblFoerstedato);
    f->addRow(QStringLiteral("Sidste posteringsdato:"), lblSidsteDato);
    f->addRow(QStringLiteral("Antal posteringer:"), lblPoster);
    f->addRow(QStringLiteral("Sidste sikkerhedskopi:"), lblSidsteBU);
    f->addRow(QStringLiteral("&Adgangskode:"), txtAdgangskode);
    auto* lblBackup = new QLabel(QStringLiteral("Mappe til automatisk sikkerheds&kopi:"), side);
    lblBackup->setBuddy(txtBackupPath);
    f->addRow(lblBackup, backup);
    pagE->addTab(side, QStringLiteral("Generelt"));

    // textChanged also fires when code sets the text, so m_fylder keeps the filling of the tab
    // from counting as a change by the user.
    connect(txtNavn, &QLineEdit::textChanged, this, [this] {
        if (!m_fylder) m_navnAendret = true;
    });
    connect(btnSelectBackupPath, &QPushButton::clicked, this, [this] {
        const QString valgt = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Vælg mappe til sikkerhedskopi"), txtBackupPath->text());
        // A cancelled dialog returns an empty string, and the folder already in the field then
        // stays.
        if (!valgt.isEmpty()) txtBackupPath->setText(AddBackslash(valgt));
    });
    for (QDateEdit* d : {dtpStart, dtpSlut})
        d->installEventFilter(this);
}

void TfrmEGenerelt::Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand& t) {
    // Must be set before the name is filled in and cleared once filling is done, or NavnAendret
    // would be true without any typing.
    m_fylder = true;
    txtNavn->setText(e.Navn);
    saetDato(dtpStart, e.Start);
    saetDato(dtpSlut, e.Slut);
    double oprettet = 0;
    // Unlike the other dates, a creation date that cannot be read as a number is shown just as it
    // is stored.
    lblOprettet->setText(TryStrToFloat(e.Oprettet, oprettet) ? DateTimeToStr(oprettet) : e.Oprettet);
    lblSidsteBF->setText(datoTidTekst(e.SidsteBF));
    lblSti->setText(e.Sti);
    // The tool tip keeps the whole folder readable when the label has room for only part of it.
    lblSti->setToolTip(e.Sti);
    lblStiWrap->clear();
    lblFoerstedato->setText(datoTekst(e.FoersteDato));
    lblSidsteDato->setText(datoTekst(e.SidsteDato));
    lblPoster->setText(QString::number(t.PosteringsAntal));
    lblSidsteBU->setText(datoTidTekst(e.SidsteBU));
    // The set's one password, as the pre-open check found it and the posting runs write it.
    txtAdgangskode->setText(m_faelles.regnskab.Adgangskode);
    txtBackupPath->setText(e.BUSti);

    // Read from the field, not from the set: a stored password longer than the field allows is cut
    // there, and comparing with the full one would report a change nobody made.
    m_adgangskodeVedVisning = txtAdgangskode->text();
    m_navnAendret = false;
    // The start can be moved only while the set has no postings, and the end only while no
    // following year is attached.
    dtpStart->setEnabled(t.PosteringsAntal == 0);
    dtpSlut->setEnabled(!t.NytAarTilknyttet);
    m_fylder = false;
    lblStiWrapText();
}

// The password is deliberately not among these values, since it must be confirmed first; the
// caller gets it from Adgangskode.
void TfrmEGenerelt::Gem(RegnskabsEgenskaber& e) const {
    e.Navn = txtNavn->text().trimmed();
    e.Start = datoAf(dtpStart);
    e.Slut = datoAf(dtpSlut);
    e.BUSti = txtBackupPath->text();
}

QWidget* TfrmEGenerelt::FejlFelt(const EgenskabsFejl& f) {
    switch (f.felt) {
    case EgenskabsFelt::Navn:
        return txtNavn;
    case EgenskabsFelt::Start:
        return dtpStart;
    case EgenskabsFelt::Slut:
        return dtpSlut;
    default:
        return nullptr;
    }
}

QString TfrmEGenerelt::Adgangskode() const {
    return txtAdgangskode->text();
}

// Gives the start as it stands in the control, so an edit counts before it is saved.
double TfrmEGenerelt::Start() const {
    return datoAf(dtpStart);
}

// Compares the field with the password remembered at the last filling or save, and writes nothing
// itself. With "abc" remembered and "abd" typed, repeating "abd" gives true; repeating "abc" shows
// the message, puts "abc" back and gives false.
bool TfrmEGenerelt::SpoergNyAdgangskode() {
    if (txtAdgangskode->text() == m_adgangskodeVedVisning) return false;
    QString igen;
    const bool bekraeftet =
        ShowIndBoks(QStringLiteral("Bekræft adgangskode"), QStringLiteral("Skriv ny adgangskode igen:"),
                    QStringLiteral("OK"), QStringLiteral("Annuller"), igen, true);
    // Cancelling is handled like a mistyped repeat: the same message appears and the old password
    // returns.
    if (bekraeftet && igen == txtAdgangskode->text()) return true;
    VisBesked(QStringLiteral("Koden svarer ikke til den første adgangskode, du skrev."), QStringLiteral("Adgangskode"),
              MB_OK | MB_ICONINFORMATION);
    txtAdgangskode->setText(m_adgangskodeVedVisning);
    return false;
}

// Makes the password in the field the new point of comparison, so it is not asked for again. Call
// it only after the write succeeded; earlier, a failed save would leave the new password looking
// unchanged at the next attempt.
void TfrmEGenerelt::AdgangskodeGemt() {
    m_adgangskodeVedVisning = txtAdgangskode->text();
}

void TfrmEGenerelt::resizeEvent(QResizeEvent* event) {
    TfrmEFane::resizeEvent(event);
    lblStiWrapText();
}

// Indlaes may run before the tab has its final width, so the folder is split again when the tab
// appears.
void TfrmEGenerelt::showEvent(QShowEvent* event) {
    TfrmEFane::showEvent(event);
    lblStiWrapText();
}

void TfrmEGenerelt::lblStiWrapText() {
    // Measured at the label's laid-out width, so again whenever the tab changes its size.
    DelMappePaaToLinjer(lblSti, lblStiWrap);
}

} // namespace kvist
