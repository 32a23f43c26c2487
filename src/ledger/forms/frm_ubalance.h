#pragma once

#include <QDialog>
#include <QString>

class QCloseEvent;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kvist {

struct UbalanceFremdrift;

// The imbalance dialog: the user chooses to stop ("Afbryd"), to let the program post the
// differences on an account of their own ("Reparér"), or to go on ("Fortsæt/ignorér"). OK is
// enabled by choosing; until then the dialog does not close. The repair runs inside the dialog with
// its progress shown on the status panel, and its report follows in a message box.
class TfrmUbalance : public QDialog {
    Q_OBJECT
public:
    // mappe is the set folder, detalje the check's detail ("Difference: ..."), adgangskode the set's
    // password, for the control file the repair writes anew.
    TfrmUbalance(const QString& mappe, const QString& detalje, const QString& adgangskode,
                 QWidget* parent = nullptr);

    // True when the user chose "Afbryd" (or the repair failed): the caller stops.
    bool afbryd() const { return m_afbryd; }

    void done(int r) override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void valgt();
    void ok();
    void repareer();
    void visFremdrift(const UbalanceFremdrift& f);

    QString m_mappe;
    QString m_adgangskode;
    bool m_afbryd = false;
    bool m_kanLukke = false;

    QLabel* m_lblUbal = nullptr;
    QGroupBox* m_grpUbal = nullptr;
    QRadioButton* m_optAfbryd = nullptr;
    QRadioButton* m_optReparer = nullptr;
    QRadioButton* m_optFortsaet = nullptr;
    QPushButton* m_btnOK = nullptr;
    QWidget* m_panStatus = nullptr;
    QLabel* m_lbldato = nullptr;
    QLabel* m_lblAntal = nullptr;
    QProgressBar* m_progress = nullptr;
};

// Shows the dialog modally (VisUbalanceDialog); true when the caller stops.
bool VisUbalanceVindue(const QString& mappe, const QString& detalje, const QString& adgangskode);

// Makes the integrity check's VisUbalanceDialog show this dialog. The program calls it once at start.
void InstallerUbalanceDialog();

} // namespace kvist
