#pragma once

#include <QDialog>
#include <QFont>
#include <QStringList>

#include <functional>
#include <optional>

#include "reports/print_dialog.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kvist {

class BeskedSvarer;

// The printers as the print dialog works with them: the program's current printer, chosen and set
// up for a job. The program fills the one set (Printervalg) over the desktop's printers; tests put
// their own in its place.
struct TPrintervalg {
    std::function<QStringList()> Printere; // the installed printers
    std::function<QString()> Aktuel;       // the current printer's name; empty: none
    // Makes a printer current; false when it is not installed.
    std::function<bool(const QString&)> Vaelg;
    std::function<void(int tray)> SaetTray;
    // Back to the printer (and tray) in use before the job began.
    std::function<void()> Gendan;
    // Prepares the current printer: orientation, paper code, copies, job title, font.
    std::function<void(int retning, int papirkode, int kopier, const QString& titel, const QFont&)> Opsaet;
    // The printer's own settings over the dialog; unset: the pop-up item is not offered.
    std::function<void(const QString& printer, QWidget* parent)> Indstil;
};
TPrintervalg& Printervalg();

// What the print dialog reads of the program around it.
struct TUdDlgMiljoe {
    QString formularMappe;   // the layout folder, ending in the separator
    QString saetMappe;       // the open set's folder ("etiketliste.dat"), ending in the separator
    QString pdfStandard;     // the PDF folder when "PDFMappe" holds none
    QStringList sprogliste;  // the document languages (account statements)
    QStringList valutaer;    // the currencies of the open customer view's documents (statements)
    QString basisvaluta;
    QFont font;              // the print font given to the printer
    // The name of a card for the label list.
    std::function<QString(qint64 kortnr)> Kortnavn;
    // The card picker in its label mode: the chosen cards' numbers (empty: cancelled).
    std::function<QList<qint64>(QWidget* parent)> VaelgKort;
    BeskedSvarer* svarer = nullptr; // the real message boxes when null
};

// The print dialog (TfrmUdDlg): the layout, printer and copies, the amount, date, fee and
// interest of payment documents, the language and currency of statements, the label list, and the
// output form and folder of PDF and e-mail. The caller sets Design, Art and Maal before showing it
// and reads the choices after OK; the settings ("Start", "Faktura", "Udskriv") keep what it stores.
class TfrmUdDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUdDlg(const TUdDlgMiljoe& miljoe, QWidget* parent = nullptr);
    ~TfrmUdDlg() override;

    QString Design;  // in: the layout to select; out: the layout chosen
    int Art = 0;     // print kind 0-17
    int Maal = 0;    // 0 printer, 2 or 4 e-mail, 3 PDF file
    int Retning = 0; // out: the chosen layout's orientation
    int Papir = 0;   // out: the chosen layout's paper index (A4 when the paper is unknown)

    // The showing steps (run once when the dialog is first shown).
    void Forbered();
    // The visibility the dialog applies now.
    TUdDlgVisning Visning() const { return m_visning; }

    QComboBox* cmbDesign = nullptr;
    QLabel* lblPapirL = nullptr;
    QLabel* lblPapir = nullptr;
    QLabel* lblRetningL = nullptr;
    QLabel* lblRetning = nullptr;
    QGroupBox* grpAntal = nullptr;
    QSpinBox* updKopier = nullptr;
    QGroupBox* grpPrinter = nullptr;
    QListWidget* lwPrinter = nullptr;
    QCheckBox* chkEmail = nullptr;
    QGroupBox* grpEtiketter = nullptr;
    QListWidget* lbEtiketter = nullptr;
    QPushButton* btnTilfoej = nullptr;
    QPushButton* btnSlet = nullptr;
    QLabel* lblAntal = nullptr;
    QCheckBox* chkTomme = nullptr;
    QSpinBox* updAntalTomme = nullptr;
    QGroupBox* grpSprog = nullptr;
    QComboBox* cmbSprog = nullptr;
    QComboBox* cmbCustomerCurrencies = nullptr;
    QGroupBox* grpBetaling = nullptr;
    QLineEdit* txtBeloeb = nullptr;
    QCheckBox* chkBilagsSaldo = nullptr;
    QDateEdit* dtpBetDato = nullptr;
    QCheckBox* chkBilagsForfDato = nullptr;
    QWidget* panGebyr = nullptr;
    QLineEdit* txtGebyr = nullptr;
    QLineEdit* txtMorarente = nullptr;
    QWidget* panEmailFormat = nullptr;
    QRadioButton* optPDF = nullptr;
    QRadioButton* optRenTekst = nullptr;
    QGroupBox* grpPDF = nullptr;
    QLineEdit* txtPDFMappe = nullptr;
    QPushButton* btnPDFMappe = nullptr;
    QCheckBox* chkAabnPDF = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;
    QAction* popIndstilPrinter = nullptr;
    // The folder chooser of "V&ælg..."; tests put their own. Empty answer: unchanged.
    std::function<QString(QWidget* parent, const QString& start)> VaelgMappe;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cmbDesignChange();
    void anvendVisning();
    void indsaetBoksene();
    void lwPrinterChange();
    void opdaterEtiketter();
    void btnTilfoejClick();
    void btnSletClick();
    void btnPDFMappeClick();
    void btnOKClick();
    BeskedSvarer& svarer() const;

    TUdDlgMiljoe m_miljoe;
    std::optional<TDesignInfo> m_design;
    bool m_ubrugelig = false;
    QString m_ubrugeligTekst;
    bool m_forberedt = false;
    TUdDlgVisning m_visning;
};

} // namespace kvist
