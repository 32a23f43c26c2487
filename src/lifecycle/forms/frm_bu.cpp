#include "lifecycle/forms/frm_bu.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/paths.h"
#include "lifecycle/backup_archive.h"
#include "lifecycle/backup_texts.h"
#include "platform/gui/folder_browse.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace kvist {

namespace {

VaelgBackupStiFn& stiVaelger() {
    static VaelgBackupStiFn fn;
    return fn;
}

QString vaelgSti(QWidget* parent, bool fil, const QString& start) {
    if (stiVaelger()) return stiVaelger()(parent, fil, start);
    if (fil)
        return QFileDialog::getOpenFileName(parent, txt::GendanFraSikkerhedskopiTitel(), start,
                                            txt::BackupFilter());
    return VaelgMappe(parent, txt::OpretSikkerhedskopiTitel(), start);
}

// The program's texts break lines with CR (and CR LF); a label breaks them with LF.
QString somLabel(const QString& tekst) {
    QString t = tekst;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// The folder part of a path, with its separator; the home folder when there is none.
QString mappeDel(const QString& sti) {
    if (sti.isEmpty()) return AddBackslash(QDir::homePath());
    if (sti.endsWith(StiSeparator)) return sti;
    const QFileInfo fi(sti);
    return AddBackslash(fi.isDir() ? fi.absoluteFilePath() : fi.absolutePath());
}

} // namespace

VaelgBackupStiFn TfrmBU::SaetStiVaelger(VaelgBackupStiFn fn) {
    VaelgBackupStiFn forrige = stiVaelger();
    stiVaelger() = std::move(fn);
    return forrige;
}

TfrmBU::TfrmBU(QWidget* parent, Tilstand tilstand, TBUFileVersion version, const QString& saetmappe,
               const QString& navn, const QString& dataMappe)
    : QDialog(parent), m_tilstand(tilstand), m_version(version), m_saetmappe(saetmappe), m_navn(navn),
      m_dataMappe(dataMappe) {
    setObjectName(QStringLiteral("frmBU"));
    setWhatsThis(QString());
    auto* lag = new QVBoxLayout(this);
    auto* sti = new QHBoxLayout;
    txtSti = navngiv(new QLineEdit(this), "txtSti");
    txtSti->setReadOnly(true);
    btnSti = knap(txt::BackupVaelg(), "btnSti", this);
    sti->addWidget(txtSti, 1);
    sti->addWidget(btnSti);
    lag->addLayout(sti);
    // The backup or the restore picture beside the running text, as the system backup shows it.
    imgInfo = navngiv(new QLabel(this), "imgInfo");
    const auto billede = m_tilstand == Gendan ? QStyle::SP_BrowserReload : QStyle::SP_DialogSaveButton;
    imgInfo->setPixmap(style()->standardIcon(billede).pixmap(48, 48));
    imgInfo->setAlignment(Qt::AlignTop);
    lblStatus = navngiv(new QLabel(this), "lblStatus");
    lblStatus->setWordWrap(true);
    lblStatus->setMinimumWidth(460);
    lblStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* tekst = new QHBoxLayout;
    tekst->addWidget(imgInfo);
    tekst->addWidget(lblStatus, 1);
    lag->addLayout(tekst, 1);
    lblDiskNr = navngiv(new QLabel(this), "lblDiskNr");
    lag->addWidget(lblDiskNr);
    ProgressBar1 = navngiv(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    lag->addWidget(ProgressBar1);
    lag->addLayout(okAnnullerRaekke(this, btnOK, btnAnnuller, txt::BackupStart()));

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnSti, &QPushButton::clicked, this, [this] { btnStiClick(); });
    // Cancel stops a running backup at its next chunk; after the finished state it is "OK".
    connect(btnAnnuller, &QPushButton::clicked, this, [this] {
        globals().BackupAfbrudt = true;
        if (btnAnnuller->text() == txt::OK())
            accept();
        else
            reject();
    });
    connect(this, &QDialog::finished, this, [] { globals().BackupAfbrudt = false; });
}

QString TfrmBU::Sti() const {
    return txtSti->text();
}

void TfrmBU::initialize(const QString& buSti) {
    m_id = Now();
    btnOK->setText(txt::BackupStart());
    lblDiskNr->clear();
    txtSti->setText(mappeDel(buSti));
    if (m_tilstand == Backup) {
        setWindowTitle(txt::OpretSikkerhedskopiTitel());
        qint64 total = 0;
        SaetBackupFiler(m_saetmappe, &total);
        lblStatus->setText(
            somLabel(txt::Udfyld(txt::BackupVilOprette(), {txt::Produktnavn()}) + QStringLiteral("\r\r") +
                     txt::Udfyld(txt::BackupForventes(),
                                 {m_navn, FormatByteSize(ForventetBackupStoerrelse(total), false)})));
        btnOK->setEnabled(true);
    } else {
        setWindowTitle(txt::GendanFraSikkerhedskopiTitel());
        lblStatus->setText(somLabel(txt::Udfyld(txt::BackupVilGendanne(), {txt::Produktnavn()}) +
                                    QStringLiteral("\r") + txt::BackupAngivPlacering() +
                                    QStringLiteral("\r\r") + txt::BackupOverskrives()));
        btnOK->setEnabled(false);
        btnSti->setFocus();
    }
}

void TfrmBU::reject() {
    if (m_koerer) {
        globals().BackupAfbrudt = true;
        return;
    }
    QDialog::reject();
}

void TfrmBU::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    (m_tilstand == Gendan ? static_cast<QWidget*>(btnSti) : btnOK)->setFocus();
    if (m_tilstand == Backup && m_advarLinkede && !m_advaret) {
        m_advaret = true;
        QTimer::singleShot(0, this, [] {
            VisBesked(txt::BackupVigtigtLinkedeAar(), txt::Advarsel(), MB_OK | MB_ICONWARNING);
        });
    }
}

bool TfrmBU::fremskridt(const QString& fil, int procent) {
    lblStatus->setText(
        somLabel(txt::Udfyld(txt::KopiererStatus(), {fil, QString::number(procent), QStringLiteral("%")})));
    ProgressBar1->setValue(procent);
    // The window stays alive while the archive is written, and Annuller is heard.
    QCoreApplication::processEvents();
    return !globals().BackupAfbrudt;
}

void TfrmBU::btnStiClick() {
    const QString valgt = vaelgSti(this, m_tilstand == Gendan, mappeDel(txtSti->text()));
    if (valgt.isEmpty()) return;
    if (m_tilstand == Backup) {
        txtSti->setText(AddBackslash(valgt));
        return;
    }
    txtSti->setText(valgt);
    btnOK->setEnabled(true);
    m_huskId.clear();
    // Choosing an archive shows at once what it holds.
    btnOKClick();
}

void TfrmBU::btnOKClick() {
    if (!btnOK->isEnabled() || m_koerer) return;
    // While a run lasts only Annuller is heard.
    m_koerer = true;
    btnSti->setEnabled(false);
    if (m_tilstand == Backup)
        opretBackup();
    else
        gendanBackup();
}

void TfrmBU::genaabnStart(const QString& status) {
    m_koerer = false;
    btnSti->setEnabled(true);
    lblStatus->setText(somLabel(status));
    // A longer text (what an archive holds, with the warning as its last line) makes the dialog
    // taller, so the whole of it shows.
    const int behov = lblStatus->heightForWidth(lblStatus->width());
    if (behov > lblStatus->height()) resize(width(), height() + behov - lblStatus->height());
    btnOK->setText(txt::BackupOKKnap());
    btnOK->setEnabled(true);
    if (m_tilstand == Gendan) {
        // The next OK overwrites the set: Enter answers Annuller, and OK is pressed only on purpose
        // (a click, Space on it or Alt+O).
        btnOK->setDefault(false);
        btnOK->setAutoDefault(false);
        btnAnnuller->setDefault(true);
        btnAnnuller->setFocus();
    } else {
        btnOK->setFocus();
    }
}

void TfrmBU::visAfsluttet() {
    m_koerer = false;
    btnOK->hide();
    btnSti->setEnabled(false);
    ProgressBar1->hide();
    QString tekst = m_tilstand == Backup ? txt::SikkerhedskopieringAfsluttet() : txt::GendannelseAfsluttet();
    // Where the set that was overwritten went: nothing of it is deleted, but the user must know.
    if (m_tilstand != Backup && !m_resultat.erstattet.isEmpty())
        tekst += QStringLiteral("\n\n") +
                 txt::Udfyld(txt::ErstattetRegnskabGemt(), {QDir::toNativeSeparators(m_resultat.erstattet)});
    lblStatus->setText(tekst);
    lblDiskNr->clear();
    btnAnnuller->setText(txt::OK());
    btnAnnuller->setDefault(true);
    btnAnnuller->setFocus();
}

void TfrmBU::opretBackup() {
    btnOK->setEnabled(false);
    globals().BackupAfbrudt = false;
    lblStatus->setText(txt::TjekkerDestination() + QStringLiteral("..."));
    const QString mappe = txtSti->text();
    if (!QFileInfo(mappe).isDir()) {
        genaabnStart(txt::Udfyld(txt::MappenEksistererIkke(), {mappe, txt::OgKlikOKSikkerhedskopiering()}));
        return;
    }
    const SaetBackupNavn navn = SaetBackupFilnavn(mappe, m_saetmappe, m_navn);
    // Twenty backups of the set today: the last name is free only when the user gives it up.
    if (navn.erstatter && VisBesked(txt::Udfyld(txt::ErstatBackup(), {navn.arkiv}), txt::Bekraeft(),
                                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        genaabnStart(txt::Udfyld(txt::BackupVilOprette(), {txt::Produktnavn()}));
        return;
    }
    TBackupFile bf;
    bf.CompressionLevel = TCompressionLevel::clFastest;
    visArkivetsGang(bf);
    m_resultat = OpretSaetBackup(m_saetmappe, navn.arkiv, m_version, m_id, bf);
    afslutArkivarbejde(bf, txt::BackupIkkeAfsluttet1() + QLatin1Char(' ') + txt::BackupIkkeAfsluttet2());
}

// The archive's progress in the bar, its faults in a message.
void TfrmBU::visArkivetsGang(TBackupFile& bf) {
    bf.OnProgress = [this](const QString& fil, int procent) { return fremskridt(fil, procent); };
    bf.OnError = [](int, const QString& tekst) { VisBesked(tekst, txt::Fejl(), MB_OK | MB_ICONERROR); };
}

// After the backup or restore: its end shown, or, unless the user stopped it, the fault and
// ikkeGennemfoert told and the dialog closed.
void TfrmBU::afslutArkivarbejde(const TBackupFile& bf, const QString& ikkeGennemfoert) {
    if (m_resultat.ok) {
        visAfsluttet();
        return;
    }
    if (!m_resultat.afbrudt && !globals().BackupAfbrudt) {
        // The archive's own error has been shown; one outside it (a descriptor) is told here.
        if (bf.Fejlkode() == bfIngen && !m_resultat.fejl.isEmpty())
            VisBesked(m_resultat.fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
        VisBesked(ikkeGennemfoert, txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    m_koerer = false;
    reject();
}

void TfrmBU::gendanBackup() {
    btnOK->setEnabled(false);
    globals().BackupAfbrudt = false;
    lblStatus->setText(txt::TjekkerSikkerhedskopi() + QStringLiteral("..."));
    const QString arkiv = txtSti->text();
    QString besked;
    if (!TjekBackup(arkiv, m_huskId, besked, AktivBeskedSvarer())) {
        genaabnStart(besked);
        return;
    }
    TBackupFile bf;
    visArkivetsGang(bf);
    m_resultat = GendanSaetBackup(arkiv, m_dataMappe, bf, AktivBeskedSvarer(), m_lukAabent,
                                  [this](const QString& s) { lblStatus->setText(s); });
    afslutArkivarbejde(bf, txt::GendannelseIkkeGennemfoert());
}

} // namespace kvist
