/*
 * Builds and drives one dialog that either writes a system backup archive or restores from one,
 * depending on the mode passed to the constructor. The work runs synchronously inside start(), and
 * progress callbacks update the bar and labels and pump the event loop along the way. Clicks can
 * therefore arrive in the middle of a run: m_koerer blocks a second start and closing, and
 * m_afbrudt carries a cancel back to the archive code through the return value of fremskridt. The
 * path field doubles as a validity flag in restore mode, since SystemBackupInfoShow empties it
 * when the descriptor is rejected.
 */
#include "lifecycle/forms/frm_busystem.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/texts.h"
#include "lifecycle/backup_texts.h"
#include "lifecycle/system_backup.h"
#include "platform/gui/folder_browse.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"

namespace kvist {

namespace {

const QString kGendanTitel = txt::GendanFraSystemsikkerhedskopi();
const QString kOpretTitel = QStringLiteral("Opret systemsikkerhedskopi");
const QString kGendanTekst = QStringLiteral(
    "%1 vil nu gendanne alle regnskaber, brugerdata, dokumenter og formularer fra en "
    "systemsikkerhedskopi.\r\r"
    "Angiv systemsikkerhedskopiens placering og klik Start.\r\rADVARSEL! Regnskaber, brugerdata, dokumenter og "
    "formularer på computeren/enheden overskrives af dem i systemsikkerhedskopien. Regnskaber og filer, som "
    "systemsikkerhedskopien ikke indeholder, bliver liggende.");
const QString kOpretTekst = QStringLiteral(
    "%1 vil nu oprette en systemsikkerhedskopi af alle regnskaber, brugerdata, dokumenter og formularer.\r\r"
    "Angiv drev og sti til den mappe, hvor systemsikkerhedskopien skal placeres, og klik Start for at "
    "påbegynde "
    "systemsikkerhedskopieringen.");
// Filled in by fremskridt: file, number, percent sign. For a.dat at 42 the label reads "Kopierer
// a.dat..." and, on the next line, "42 % kopieret".
const QString kKopierer = QStringLiteral("Kopierer %1...\r%2 %3 kopieret");
const QString kOprettet = QStringLiteral("Oprettet: %1\rIndhold:");
const QString kKopieret = QStringLiteral("Systemsikkerhedskopieringen er afsluttet.");
const QString kIkkeKopieret = QStringLiteral("Systemsikkerhedskopieringen blev ikke afsluttet.");

// Returned by reference so the same slot is both read and replaced. While it is empty, vaelg falls
// back to the platform's folder dialog.
TfrmBUSystem::MappeVaelger& buSystemMappeVaelger() {
    static TfrmBUSystem::MappeVaelger v;
    return v;
}

TfrmBUSystem::FilVaelger& filVaelger() {
    static TfrmBUSystem::FilVaelger v;
    return v;
}

// The pair must be replaced before the lone CR: "a\r\nb\rc" becomes "a\nb\nc", while the reverse
// order would turn the pair into two line breaks.
QString visning(const QString& tekst) {
    return QString(tekst).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

} // namespace

// Hands back the previous chooser so a caller can reinstate it afterwards; passing an empty one
// restores the platform dialog.
TfrmBUSystem::MappeVaelger TfrmBUSystem::SaetMappeVaelger(MappeVaelger v) {
    MappeVaelger foer = std::move(buSystemMappeVaelger());
    buSystemMappeVaelger() = std::move(v);
    return foer;
}

TfrmBUSystem::FilVaelger TfrmBUSystem::SaetFilVaelger(FilVaelger v) {
    FilVaelger foer = std::move(filVaelger());
    filVaelger() = std::move(v);
    return foer;
}

// The widgets are children of the dialog, which deletes them. The progress bar and the parts list
// start hidden; start() and a valid descriptor bring them up.
TfrmBUSystem::TfrmBUSystem(QWidget* parent, int tilstand, const QString& dataMappe, Kroge kroge)
    : QDialog(parent), m_tilstand(tilstand), m_dataMappe(AddBackslash(dataMappe)), m_kroge(std::move(kroge)) {
    setObjectName(QStringLiteral("frmBUSystem"));
    const bool gendan = m_tilstand == Gendan;
    setWindowTitle(gendan ? kGendanTitel : kOpretTitel);

    imgInfo = navngiv(new QLabel(this), "imgInfo");
    imgInfo->setPixmap(style()
                           ->standardIcon(gendan ? QStyle::SP_BrowserReload : QStyle::SP_DialogSaveButton)
                           .pixmap(48, 48));
    imgInfo->setAlignment(Qt::AlignTop);
    lblStatus = navngiv(new QLabel(this), "lblStatus");
    lblStatus->setWordWrap(true);
    lblStatus->setMinimumWidth(420);
    lblProgress = navngiv(new QLabel(this), "lblProgress");
    ProgressBar1 = navngiv(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
    MemoPartsInBackup = navngiv(new QPlainTextEdit(this), "MemoPartsInBackup");
    MemoPartsInBackup->setReadOnly(true);
    MemoPartsInBackup->hide();
    txtSystemBUPath = navngiv(new QLineEdit(this), "txtSystemBUPath");
    btnSelect = knap(QStringLiteral("&Vælg..."), "btnSelect", this);
    BtnOK = knap(QStringLiteral("&Start"), "BtnOK", this, true);
    BtnOK->setDefault(true);
    BtnCancel = knap(QStringLiteral("Annuller"), "BtnCancel", this);

    auto* top = new QHBoxLayout;
    top->addWidget(imgInfo);
    top->addWidget(lblStatus, 1);
    auto* sti = new QHBoxLayout;
    sti->addWidget(txtSystemBUPath, 1);
    sti->addWidget(btnSelect);
    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(BtnOK);
    knapper->addWidget(BtnCancel);
    auto* l = new QVBoxLayout(this);
    l->addLayout(top);
    l->addWidget(MemoPartsInBackup);
    l->addLayout(sti);
    l->addWidget(lblProgress);
    l->addWidget(ProgressBar1);
    l->addLayout(knapper);

    visStatus((gendan ? kGendanTekst : kOpretTekst).arg(txt::Produktnavn()));
    connect(btnSelect, &QPushButton::clicked, this, &TfrmBUSystem::vaelg);
    connect(BtnOK, &QPushButton::clicked, this, &TfrmBUSystem::start);
    connect(BtnCancel, &QPushButton::clicked, this, &TfrmBUSystem::reject);
    // A path typed in restore mode shows what that backup holds once the edit is left.
    connect(txtSystemBUPath, &QLineEdit::editingFinished, this, [this] {
        // An empty or half-typed path is not a file, so it is passed over silently instead of
        // being reported as an invalid backup.
        if (m_tilstand == Gendan && !m_koerer && QFileInfo(txtSystemBUPath->text().trimmed()).isFile())
            SystemBackupInfoShow(SystemBackupDescriptor(txtSystemBUPath->text().trimmed()));
    });
    txtSystemBUPath->setFocus();
}

void TfrmBUSystem::visStatus(const QString& tekst) {
    lblStatus->setText(visning(tekst));
    passHoejde();
}

// Works only on a visible dialog, so the status set in the constructor has no effect on the size
// here.
void TfrmBUSystem::passHoejde() {
    // The texts and the parts list change while the dialog is up (a restore's result is longer
    // than what it replaced): the dialog grows to what its layout needs at its width, as far as
    // the screen goes, so no line is cut. It never shrinks under the user.
    if (!isVisible() || !layout()) return;
    // Applies pending layout changes first, so the height below is reckoned with the new text.
    layout()->activate();
    // The wrapped label makes the needed height depend on the width. With 700 needed, 640
    // available on the screen and a present height of 500, the dialog becomes 640 high; at 680 it
    // is left alone.
    int behov = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                               : layout()->totalSizeHint().height();
    if (const QScreen* skaerm = screen()) behov = std::min(behov, skaerm->availableGeometry().height());
    if (behov > height()) resize(width(), behov);
}

void TfrmBUSystem::vaelg() {
    const QString start = txtSystemBUPath->text().trimmed();
    if (m_tilstand == Sikkerhedskopi) {
        const QString mappe =
            buSystemMappeVaelger() ? buSystemMappeVaelger()(this, start) : VaelgMappe(this, QString(), start);
        // An empty answer means the user cancelled, and the path already entered stays. Native
        // separators are for display; start() converts them back.
        if (!mappe.isEmpty()) txtSystemBUPath->setText(QDir::toNativeSeparators(AddBackslash(mappe)));
        return;
    }
    const QString fil = filVaelger()
                            ? filVaelger()(this, start)
                            : QFileDialog::getOpenFileName(this, QString(), start,
                                                           QStringLiteral("Systemsikkerhedskopi (*.sbck)"));
    if (fil.isEmpty()) return;
    txtSystemBUPath->setText(QDir::toNativeSeparators(fil));
    SystemBackupInfoShow(SystemBackupDescriptor(fil));
}

void TfrmBUSystem::SystemBackupInfoShow(const QString& descriptor) {
    const TSystemBackupInfo info = LaesSystemBackupInfo(descriptor);
    if (!info.gyldig) {
        visStatus(info.fejl);
        // start() reads the emptied field as the sign that the backup is not valid, so this must
        // stay in step with the check there.
        txtSystemBUPath->clear();
        MemoPartsInBackup->hide();
        return;
    }
    MemoPartsInBackup->setPlainText(info.dele.join(u'\n'));
    MemoPartsInBackup->show();
    visStatus(kOprettet.arg(info.oprettet));
}

// A click on Cancel is handled inside processEvents, where reject() sets m_afbrudt, so this same
// call then returns false and asks the archive code to stop.
bool TfrmBUSystem::fremskridt(const QString& fil, int procent) {
    visStatus(kKopierer.arg(QDir::toNativeSeparators(fil)).arg(procent).arg(QStringLiteral("%")));
    ProgressBar1->setValue(procent);
    // The window stays alive while the archive is written, so Cancel can stop a backup.
    QCoreApplication::processEvents();
    return !m_afbrudt;
}

// Handles one complete run. The early returns leave the dialog ready for another try; once the
// archive code has been called, control reaches the shared ending at the bottom whether the run
// succeeded or reported a KvistError.
void TfrmBUSystem::start() {
    if (m_koerer) return;
    const QString sti = QDir::fromNativeSeparators(txtSystemBUPath->text().trimmed());
    TSystemBackupFremdrift f;
    f.fil = [this](const QString& fil, int procent) { return fremskridt(fil, procent); };
    f.fejl = [](const QString& tekst) { VisBesked(tekst, txt::Fejl(), MB_OK | MB_ICONERROR); };
    if (m_tilstand == Sikkerhedskopi) {
        if (sti.isEmpty() || !QFileInfo(sti).isDir()) return;
        // The hook is optional and may veto the backup by returning false. It is asked before any
        // widget changes, so nothing has to be undone.
        if (m_kroge.gemKladde && !m_kroge.gemKladde()) return;
        visStatus(QString());
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        imgInfo->hide();
        // BtnCancel stays enabled here, unlike in a restore, because it is the way to stop a
        // backup.
        BtnOK->setEnabled(false);
        m_koerer = true;
        // A flag left set would make the first progress call return false and stop the new run.
        m_afbrudt = false;
        f.mappe = [this](const QString& mappe) {
            lblProgress->setText(QDir::toNativeSeparators(mappe));
            QCoreApplication::processEvents();
        };
        try {
            m_arkiv = SystemBackupCreate(m_dataMappe, sti, AktivBeskedSvarer(), f);
        } catch (const KvistError& e) {
            // An empty m_arkiv is what the status below takes as not completed, so a result from
            // earlier must not survive the exception.
            m_arkiv.clear();
            VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
        // Also reached after the catch. Were m_koerer left true, reject() and closeEvent() would
        // keep refusing to close the dialog.
        m_koerer = false;
        imgInfo->show();
        BtnOK->setEnabled(true);
        lblProgress->clear();
        visStatus(m_arkiv.isEmpty() ? kIkkeKopieret : kKopieret);
    } else {
        if (sti.isEmpty() || !QFileInfo(sti).isFile()) return;
        // What the backup holds is shown before anything is done; a backup that is not valid stops here.
        SystemBackupInfoShow(SystemBackupDescriptor(sti));
        // sti still holds the path, but the field was emptied if the descriptor was rejected; the
        // reason is already in the status label.
        if (txtSystemBUPath->text().isEmpty()) return;
        visStatus(QString());
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        imgInfo->hide();
        // Progress calls still pump events during the restore, so the controls are disabled to
        // keep the user from changing the path or pressing a button meanwhile.
        for (QWidget* w : {static_cast<QWidget*>(BtnOK), static_cast<QWidget*>(BtnCancel),
                           static_cast<QWidget*>(btnSelect), static_cast<QWidget*>(txtSystemBUPath)})
            w->setEnabled(false);
        m_koerer = true;
        f.foerGendan = m_kroge.lukRegnskab;
        // Declared outside the try because the status text is built from it after an exception
        // too.
        TSystemGendannelse g;
        try {
            g = SystemBackupRestore(sti, m_dataMappe, AktivBeskedSvarer(), f);
        } catch (const KvistError& e) {
            VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
        m_koerer = false;
        imgInfo->show();
        BtnOK->setEnabled(true);
        // Needed before the shared ending, where this button becomes the one way on. The path
        // field and btnSelect stay disabled after a restore.
        BtnCancel->setEnabled(true);
        // The open set was closed for the restore: a set is opened whenever the parts were gone
        // through, and the status says which of them were restored.
        if (g.koert && m_kroge.aabnEfterGendannelse) m_kroge.aabnEfterGendannelse(g.aabnes(m_dataMappe));
        visStatus(SystemGendannelsesTekst(g));
    }
    // Hiding Start limits the dialog to one run, even a failed one; another attempt takes a new
    // dialog.
    BtnOK->hide();
    // Only the text changes: the button is still connected to reject(), so the dialog's result
    // code is Rejected after a successful run as well. Callers cannot judge the outcome by it.
    BtnCancel->setText(QStringLiteral("OK"));
    BtnCancel->setDefault(true);
    BtnCancel->setFocus();
    ProgressBar1->hide();
}

void TfrmBUSystem::reject() {
    // A running backup stops at its next piece; a restore cannot be stopped once it runs.
    if (m_koerer) {
        // Only leaves a request; the dialog stays up until SystemBackupCreate has returned and
        // start() has finished, and a further click is then needed to close it.
        if (m_tilstand == Sikkerhedskopi) m_afbrudt = true;
        return;
    }
    m_afbrudt = false;
    QDialog::reject();
}

void TfrmBUSystem::closeEvent(QCloseEvent* e) {
    if (m_koerer) {
        if (m_tilstand == Sikkerhedskopi) m_afbrudt = true;
        // start() is still on the call stack below this handler, so the window must stay open
        // until the run has unwound.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

} // namespace kvist
