#pragma once

#include "foundation/tables.h"
#include "lifecycle/backup_set.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace kvist {

// Picks where a backup goes (a folder, fil false) or which archive to restore (fil true), starting
// at start; empty when the user cancelled. The platform's dialogs unless a test put its own.
using VaelgBackupStiFn = std::function<QString(QWidget* parent, bool fil, const QString& start)>;

// The dialog that backs up the open set or restores a set from a backup (TfrmBU). Backup: choose a
// folder, Start writes the archive and its descriptor. Restore: choose an archive, which at once
// shows what it holds; Start again restores it.
class TfrmBU : public QDialog {
    Q_OBJECT
public:
    enum Tilstand { Backup, Gendan };

    // saetmappe and navn: the set backed up (backup), or the open set whose "BUSti" is the
    // starting folder (restore; may be empty). dataMappe: where sets are restored.
    TfrmBU(QWidget* parent, Tilstand tilstand, TBUFileVersion version, const QString& saetmappe,
           const QString& navn, const QString& dataMappe);

    // Prepares the dialog for its mode (initialize); buSti is the set's "BUSti".
    void initialize(const QString& buSti);

    // Called before a restore replaces the set in a folder: the main window closes it when it is
    // the set it has open; false stops the restore.
    void SaetLukAabent(std::function<bool(const QString& mappe)> luk) { m_lukAabent = std::move(luk); }
    // The set is linked to another year that is still open: the dialog warns once when shown.
    void SaetAdvarLinkedeAar(bool advar) { m_advarLinkede = advar; }

    // The folder or archive chosen (txtSti).
    QString Sti() const;
    // What the last backup or restore ended in.
    const BackupResultat& Resultat() const { return m_resultat; }

    // Start (btnOK): the backup, or in restore mode the check and then the restore.
    void btnOKClick();
    // "Vælg...": the folder or archive.
    void btnStiClick();

    static VaelgBackupStiFn SaetStiVaelger(VaelgBackupStiFn fn);

public slots:
    // Esc or the window's close button while a run is going stops it instead, at its next chunk.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void opretBackup();
    void gendanBackup();
    void visAfsluttet();
    void genaabnStart(const QString& status);
    bool fremskridt(const QString& fil, int procent);
    void visArkivetsGang(TBackupFile& bf);
    void afslutArkivarbejde(const TBackupFile& bf, const QString& ikkeGennemfoert);

    Tilstand m_tilstand;
    TBUFileVersion m_version;
    QString m_saetmappe, m_navn, m_dataMappe;
    double m_id = 0;
    QString m_huskId;
    bool m_advarLinkede = false;
    bool m_koerer = false;
    bool m_advaret = false;
    BackupResultat m_resultat;
    std::function<bool(const QString&)> m_lukAabent;

    QLineEdit* txtSti = nullptr;
    QPushButton* btnSti = nullptr;
    QLabel* imgInfo = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblDiskNr = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;
};

} // namespace kvist
