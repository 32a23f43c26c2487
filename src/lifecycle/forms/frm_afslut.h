#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "lifecycle/year_end.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kvist {

class TRegnskab;

// What the main window lends the year-end dialog.
struct TAfslutOmgivelser {
    QString dataMappe;
    QString programMappe; // the templates
    QString basisValuta;
    // The set backup; false when no archive was made. Empty: the program has none to offer.
    std::function<bool()> sikkerhedskopi;
    // Closing a year that has a linked following year (mode 2): brings that year up to date and
    // closes this one, with "transfer VAT" and the settlement account of the dialog.
    std::function<void(bool overfoerMoms, const QString& momsafregningskonto)> afslutMedNytAar;
};

// The year-end dialog (TfrmAfslut): mode 0 creates the following year and keeps this one open,
// mode 1 closes this year and creates the following one, mode 2 closes a year whose following year
// exists. The proposals come from the open set; OK runs the year end and closes the dialog when it
// went through, and leaves it open with nothing changed when it stopped.
class TfrmAfslut : public QDialog {
    Q_OBJECT
public:
    TfrmAfslut(QWidget* parent, TRegnskab& regnskab, int tilstand, TAfslutOmgivelser omgivelser);

    int Tilstand() const { return m_tilstand; }
    // The outcome of the last OK.
    const TAarsafslutningResultat& Resultat() const { return m_resultat; }

    QLabel* lblInfo = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpSlut = nullptr;
    QLineEdit* txtNavn = nullptr;
    QLabel* lblResultat = nullptr;
    QPushButton* btnResultat = nullptr;
    QLabel* lblResultatKontonr = nullptr;
    QLabel* lblResultatKontonavn = nullptr;
    QWidget* panMoms = nullptr;
    QCheckBox* chkOverfoerMoms = nullptr;
    QPushButton* btnMoms = nullptr;
    QLabel* lblMomsKontonr = nullptr;
    QLabel* lblMomsKontonavn = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAnnuller = nullptr;

    void OpdaterOK();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormCreate();
    void FormShow();
    void vaelgKonto(QLabel* nr, QLabel* navn);
    void btnOkClick();

    TRegnskab& m_regnskab;
    int m_tilstand;
    TAfslutOmgivelser m_omgivelser;
    bool m_vist = false;
    bool m_sikkerhedskopiLavet = false;
    bool m_nytAarMangler = false;
    TAarsafslutningResultat m_resultat;
};

// Shows the dialog for the open set (created, shown modally and freed); true when the year end
// went through.
bool VisAfslut(QWidget* parent, TRegnskab& regnskab, int tilstand, const TAfslutOmgivelser& omgivelser);

// The two menu commands: "Opret nyt regnskabsår..." (afslut false, mode 0) and "Afslut regnskab..."
// (mode 1, or 2 when the set has a linked following year). Every file of the set folder must open
// exclusively first, else the message naming the folder and nothing more. The program's folders
// and base currency fill in the rest of omgivelser. True when the year end went through.
bool KoerAfslutHandling(QWidget* parent, TRegnskab& regnskab, bool afslut, TAfslutOmgivelser omgivelser = {});

} // namespace kvist
