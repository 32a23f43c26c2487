#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace kvist {

class TRegnskab;

// Opens a set chosen in the start dialog: the main window runs the pre-open check, and only when
// it passed closes the set that is open (LukRegnskab) and opens the chosen one. True when the set
// was opened, and when the user stopped the closing of the open set (which stays open): either ends
// the dialog. A set just made in the dialog is opened by the same kind of function, without the
// check (the dialog has closed the open set before making it).
using AabnRegnskabFn = std::function<bool(const QString& navn, const QString& mappe)>;
// Closes the open set before it is deleted; false when the user stopped the closing.
using LukRegnskabFn = std::function<bool()>;
// Asks for the data folder when none holds a set; an empty text is a cancel.
using VaelgDatamappeFn = std::function<QString(const QString& tekst, const QString& start)>;

// Restores a set from a backup and opens it (the main window's GendanSikkerhedskopi), with the
// dialog as the parent of its windows; true when a set was opened.
using GendanBackupFn = std::function<bool(QWidget* dialog)>;

// Restores a system backup into the data folder (the system backup dialog in its restore mode), with
// the dialog as the parent of its windows; true when a restore was done. The sets it holds are not
// opened: the start dialog lists them anew and stays open.
using GendanSystemFn = std::function<bool(QWidget* dialog)>;

// The modes of the start dialog.
enum TAabnTilstand : int {
    AabnValg = 0, // at start-up: a choice of what to do; cancelling ends the program
    AabnNyt = 1,  // a new set
    AabnAabn = 2, // open another set
    AabnSlet = 3, // delete a set
};

// The start dialog (TfrmAabn): lists the sets of the data folder and creates, opens or deletes one.
class TfrmAabn : public QDialog {
    Q_OBJECT
public:
    // aabent is the set open in the main window (its name and folder are offered as the last set
    // used, and deleting it closes it first); nullptr when none is open.
    TfrmAabn(QWidget* parent, int tilstand, AabnRegnskabFn aabn, LukRegnskabFn luk = {},
             const TRegnskab* aabent = nullptr);

    // Reads the set list; when the data folder holds no set, asks for another folder first (through
    // the installed folder picker). False when that question was cancelled: the program ends.
    bool Forbered();

    int Tilstand() const { return m_tilstand; }
    // True when the dialog decided that the program must end (no data folder chosen, or the open set
    // was deleted only in part).
    bool AfslutProgram() const { return m_afslut; }
    // The lines "name=folder" of the sets of the data folder.
    const QStringList& Regnskabsliste() const { return m_liste; }

    // Opens a set the dialog has just made; without one the opener of chosen sets does it.
    void SaetAabnNyt(AabnRegnskabFn aabnNyt) { m_aabnNyt = std::move(aabnNyt); }

    // Replaces the folder picker (the platform's folder dialog); gives the one before.
    static VaelgDatamappeFn SaetMappeVaelger(VaelgDatamappeFn vaelger);
    // Installs what "Indlæs sikkerhedskopi" does; without one the button is disabled. Gives the
    // one before.
    static GendanBackupFn SaetGendanBackup(GendanBackupFn gendan);
    // Installs what "Indlæs systemsikkerhedskopi" does; without one the button is disabled. Gives
    // the one before.
    static GendanSystemFn SaetGendanSystem(GendanSystemFn gendan);

    // The version shown for a set last opened by version: "4.23" for 4.2.3, "3.1" for 3.1.0.
    static QString VersionsTekst(const QString& version);

    void VisTilstand(int tilstand);

protected:
    void showEvent(QShowEvent* e) override;

public slots:
    void done(int r) override;

private:
    void byg();
    void udfyldListe();
    void btnSBUClick();
    void saetStandardDatoer();
    void opdaterOKKnap();
    void vaelgKilde();
    void btnNytClick();
    void btnOKClick();
    void btnSidsteClick();
    void aabnValgtRegnskab();
    void sletRegnskab();
    QString mappeFor(const QString& navn) const;
    bool navnFindes(const QString& navn) const;

    int m_tilstand;
    AabnRegnskabFn m_aabn;
    AabnRegnskabFn m_aabnNyt;
    LukRegnskabFn m_luk;
    const TRegnskab* m_aabent = nullptr;
    QStringList m_liste;
    QString m_sidsteMappe;
    bool m_afslut = false;
    // The load failures reported before the dialog came up: a set chosen in it that failed to load
    // ends the program with its own message.
    const int m_indlaesningsfejlFoer;

    QWidget* panValg = nullptr;
    QWidget* panNyt = nullptr;
    QWidget* panRegnskaber = nullptr;
    QPushButton* btnValgNyt = nullptr;
    QPushButton* btnValgAabn = nullptr;
    QPushButton* btnSidste = nullptr;
    QPushButton* btnBU = nullptr;
    QPushButton* btnSBU = nullptr;
    QLabel* lblSidsteRegnskab = nullptr;
    QCheckBox* chkVisValg = nullptr;
    QLineEdit* txtNavn = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpSlut = nullptr;
    QLineEdit* txtFirma = nullptr;
    QRadioButton* optStandard = nullptr;
    QComboBox* cmbKontoplan = nullptr;
    QRadioButton* optKopier = nullptr;
    QComboBox* cmbRegnskaber = nullptr;
    QListWidget* clbKopier = nullptr;
    QLabel* lblMangler = nullptr;
    QPushButton* btnNyt = nullptr;
    QTreeWidget* lwRegnskaber = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;
};

// The folder of the shipped templates: the program folder itself when it holds them, else its
// "resources" folder (where the build puts them beside the binary).
QString SkabelonMappe(const QString& programMappe);

// Shows the start dialog in a mode (VisAabnDialog); true when a set was opened or deleted with OK.
// At start-up (AabnValg) a false result means the program ends; the caller ends it. Leaving the
// start-up choice with OK and "Vis denne dialog ved programstart" unchecked stores "Start"/"VisValg"
// as false.
// afslutProgram (when given) tells whether the program must end: the dialog was left other than with
// OK while in the start-up mode (also after the open set was deleted from a menu mode), or the folder
// question was cancelled, or the open set was deleted only in part. aabnNyt opens a set the dialog
// has just made (see TfrmAabn::SaetAabnNyt).
bool VisAabnDialog(QWidget* parent, int tilstand, AabnRegnskabFn aabn, LukRegnskabFn luk = {},
                   bool* afslutProgram = nullptr, const TRegnskab* aabent = nullptr,
                   AabnRegnskabFn aabnNyt = {});

} // namespace kvist
