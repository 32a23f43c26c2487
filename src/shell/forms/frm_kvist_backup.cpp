// The backup actions of the main window: back up the open set, back it up and mail it, restore a
// set from a backup.
#include "shell/forms/frm_kvist.h"

#include <QAction>
#include <QFileInfo>

#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/integrity.h"
#include "lifecycle/backup_set.h"
#include "lifecycle/backup_texts.h"
#include "lifecycle/forms/frm_bu.h"
#include "platform/gui/message_boxes.h"
#include "exchange/mail.h"
#include "sets/set_files.h"

namespace kvist {

// Creates the three backup actions. Mailing builds on the ordinary backup and goes on only when
// that returned an archive.
void TfrmKvist::opretBackupHandlinger() {
    QAction* actOpretBU = nyHandling("actOpretBU", txt::ActOpretBU());
    connect(actOpretBU, &QAction::triggered, this, [this] { OpretSikkerhedskopi(buFileVer5); });
    QAction* actOpretBUEmail = nyHandling("actOpretBUEmail", txt::ActOpretBUEmail());
    connect(actOpretBUEmail, &QAction::triggered, this, [this] {
        const QString arkiv = OpretSikkerhedskopi(buFileVer5);
        if (arkiv.isEmpty()) return;
        const QString id = BackupIdFilnavn(arkiv);
        // The mail carries the archive and its id file together, so it is not started unless both
        // are on disk.
        if (!QFileInfo::exists(arkiv) || !QFileInfo::exists(id)) return;
        const QString navn = m_regnskab.Egenskaber.Navn;
        const QString emne =
            navn.isEmpty() ? txt::Sikkerhedskopi() : txt::Sikkerhedskopi() + txt::SikkerhedskopiFra() + navn;
        SendEmail(emne, QString(), {arkiv, id}, {}, AktivBeskedSvarer());
    });
    QAction* actGendanBU = nyHandling("actGendanBU", txt::ActGendanBU(), {}, true);
    connect(actGendanBU, &QAction::triggered, this, [this] { GendanSikkerhedskopi(false); });
}

// Returns the archive's path, or an empty text when no set is open, the check fails, the user
// cancels or an error has been shown. Callers need only test for empty.
QString TfrmKvist::OpretSikkerhedskopi(TBUFileVersion version, bool spoergOmKladde) {
    if (!m_regnskab.Aaben) return {};
    // Ends the cell being edited first, so that a value just typed counts when the journal is
    // asked whether it has changed.
    m_frmKladde->AfslutKladdecelle();
    const QString mappe = m_regnskab.Mappe();
    try {
        if (!TjekRegnskab(mappe, false, AktivBeskedSvarer())) return {};
        // The journal as the user sees it belongs in the backup; while the set closes, the closing
        // has asked about it already.
        if (spoergOmKladde && m_regnskab.Kladde.Aendret() && !m_regnskab.Tilstand.Skrivebeskyttet) {
            const int svar = VisBesked(txt::GemAendringerFoerBackup(), txt::Sikkerhedskopiering(),
                                       MB_YESNOCANCEL | MB_ICONQUESTION);
            if (svar == IDCANCEL) return {};
            // Answering No goes on with the backup without saving the journal; only Cancel stops
            // it.
            if (svar == IDYES) m_regnskab.Kladde.GemKladde(AktivBeskedSvarer());
        }
        const QString navn = LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("Navn"));
        const RegnskabsTilstand& t = m_regnskab.Tilstand;
        // The last argument asks for the linked-years warning. A linked new year while this year
        // is still open gives true; with this year closed it is true only if the previous year is
        // not closed.
        const QString arkiv =
            sikkerhedskopiAfSaet(version, mappe, navn, m_regnskab.Egenskaber.BUSti,
                                 (t.NytAarTilknyttet && !t.RegnskabAfsluttet) || t.ForrigeAarIkkeAfsluttet);
        OpdaterSidetitel();
        if (arkiv.isEmpty()) return {};
        // The path was written to the set's files during the backup, so the copies in memory are
        // read again to match them.
        m_regnskab.Egenskaber.BUSti = LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("BUSti"));
        m_regnskab.Egenskaber.SidsteBU = LaesStatusVaerdiIMappe(mappe, QStringLiteral("SidsteBU"));
        return arkiv;
    } catch (const AbortError&) {
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    return {};
}

QString TfrmKvist::sikkerhedskopiAfSaet(TBUFileVersion version, const QString& mappe, const QString& navn,
                                        const QString& buSti, bool advarLinkedeAar) {
    TfrmBU dlg(this, TfrmBU::Backup, version, mappe, navn, globals().DataMappe);
    dlg.SaetAdvarLinkedeAar(advarLinkedeAar);
    dlg.initialize(buSti);
    const bool ok = dlg.exec() == QDialog::Accepted;
    // An accepted dialog is not enough: the result must be ok and the archive must be found on
    // disk before its path is returned.
    if (!ok || !dlg.Resultat().ok || !QFileInfo::exists(dlg.Resultat().arkiv)) return {};
    // The archive is there: a folder that cannot be remembered is told, the backup stands.
    try {
        // The folder is stored, not the file: for D:/kopi/a.zip it is D:/kopi with a closing
        // separator.
        SkrivRegnskabVaerdiIMappe(mappe, QStringLiteral("BUSti"),
                                  AddBackslash(QFileInfo(dlg.Resultat().arkiv).absolutePath()));
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    return dlg.Resultat().arkiv;
}

// Returns whether a set was opened, not whether the restore succeeded.
bool TfrmKvist::GendanSikkerhedskopi(bool fraStart, QWidget* parent) {
    if (m_regnskab.Aaben) m_frmKladde->AfslutKladdecelle();
    // Name and folder are noted before the dialog runs, because the set may be closed on the way
    // and must be found again if the restore fails.
    const bool varAaben = m_regnskab.Aaben;
    const QString aabenNavn = m_regnskab.Egenskaber.Navn;
    const QString aabenMappe = varAaben ? m_regnskab.Mappe() : QString();
    bool lukket = false;
    TfrmBU dlg(parent ? parent : this, TfrmBU::Gendan, buFileVer5, aabenMappe, aabenNavn,
               globals().DataMappe);
    // The set being replaced may be the one open here: it is closed first (its lock is ours).
    dlg.SaetLukAabent([&](const QString& maal) {
        // Another target than the open set needs no closing. A folder that does not exist has an
        // empty canonical path, so it does not match either.
        if (!m_regnskab.Aaben ||
            QFileInfo(maal).canonicalFilePath() != QFileInfo(m_regnskab.Mappe()).canonicalFilePath())
            return true;
        lukket = LukRegnskabIVindue();
        // A stopped closing answers false, which tells the dialog that the set is still open.
        return lukket;
    });
    dlg.initialize(varAaben ? m_regnskab.Egenskaber.BUSti : QString());
    const bool ok = dlg.exec() == QDialog::Accepted && dlg.Resultat().ok;
    const BackupResultat r = dlg.Resultat();
    if (!ok) {
        // A failed restore left the set as it was: it is open again as before.
        if (lukket) AabnRegnskabIVindue(aabenNavn, aabenMappe);
        return false;
    }
    // From the menu, with "2023" open and "2022" restored to another folder, nothing is opened and
    // "2023" stays. The restored set is opened at start, when the open set was closed for it, or
    // when both have the same name.
    const bool aabnes = fraStart || lukket || (varAaben && r.navn == aabenNavn);
    if (!aabnes) return false;
    try {
        // Failing to store the backup folder is reported, but the restored set is still opened.
        SkrivRegnskabVaerdiIMappe(r.mappe, QStringLiteral("BUSti"),
                                  AddBackslash(QFileInfo(r.arkiv).absolutePath()));
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    // The imbalance dialog offers no cancel while a restored set is opened.
    globals().GendannelseIGang = true;
    const QString navn = LaesRegnskabVaerdiIMappe(r.mappe, QStringLiteral("Navn"));
    // The name stored in the restored set goes before the one from the dialog. The password from
    // the restore is passed along to the opening check.
    const bool aabnet = AabnRegnskabIVindue(navn.isEmpty() ? r.navn : navn, r.mappe, nullptr, true, r.adgangskode);
    globals().GendannelseIGang = false;
    return aabnet;
}

} // namespace kvist
