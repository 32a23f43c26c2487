#pragma once

// The properties dialog of the layout designer: what kind of document a design is, paper,
// orientation, printer and paper bin, repeat on every page, right margin, the selected picture's
// size, the item-list columns and options and the payment code line. Its controls are bound to the
// design: a change shows in the designer at once (through the change hook), and Cancel puts every
// value back as it was when the dialog was shown.

#include <QDialog>
#include <QStringList>

#include <functional>

#include "layouts/layout_file.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace kvist {

// The printers the dialog offers and the paper bins of each; filled from the print system by
// default, by hand in tests.
struct TPrinterKilde {
    std::function<QStringList()> printere;                   // installed printer names
    std::function<QString()> aktuel;                         // the program's current printer
    std::function<QStringList(const QString&)> bakker;       // ListTrays form: "<name> : Code= <code>"
};
TPrinterKilde SystemetsPrintere();

// How the dialog is shown.
struct TEgenskabsVisning {
    int side = 0;    // 0 the page last shown, 1 "Generelt", 2 "Vareliste", 3 "Betaling"
    int grafik = -1; // the designer's selected picture (0-2); -1: no picture is selected
    // Called after every change the dialog makes to the design while it is open, and after Cancel
    // put the design back: the designer redraws its samples.
    std::function<void()> aendret;
};

class TfrmDesignEgensk : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDesignEgensk(QWidget* parent = nullptr, TPrinterKilde printere = SystemetsPrintere());

    // Prepares the dialog for the design, shows it modally and applies it: true after OK (the
    // design kind is set from the kind list, the picture's size from its spin box; the designer
    // marks the design changed and refreshes its samples); false after Cancel, with the design as
    // it was.
    bool VisEgenskaber(TDesign& d, const TEgenskabsVisning& v = {});

    // The steps of VisEgenskaber, for a caller that shows the dialog itself.
    void Forbered(TDesign& d, const TEgenskabsVisning& v);
    void Afslut(bool ok);

    // Design kind of a kind-list item in the form designer and back (-1: none).
    static int KindFraPunkt(int punkt);
    static int PunktFraKind(int kind);

    // The printer and bin of a layout just opened, as the dialog takes them over: the layout's
    // printer when it is installed, else the one its old index names, else the program's current
    // printer; a bin that printer does not offer is dropped, so it is not saved again. A layout that
    // names no printer keeps following the current one.
    void TagPrinterOver(TDesign& d);

    // The paper-bin codes parallel to cmbTray's items.
    const QStringList& Bakkekoder() const { return m_bakkekoder; }

private:
    void byg();
    void fyldPrinter(const QString& navn);
    void vaelgDesignetsPrinter(const TDesign& d);
    void printerTilDesign(TDesign& d) const;
    void listBakker();
    void tilDesign();
    void fraDesign();

    TPrinterKilde m_printere;
    TDesign* m_d = nullptr;
    TDesign m_gemt;
    TEgenskabsVisning m_visning;
    QStringList m_bakkekoder;
    bool m_fylder = false;

    QTabWidget* pgcEgenskaber = nullptr;
    QWidget* tabGenerelt = nullptr;
    QWidget* tabVareliste = nullptr;
    QWidget* tabBetaling = nullptr;
    QComboBox* cmbFormType = nullptr;
    QComboBox* cmbPapir = nullptr;
    QComboBox* cmbRetning = nullptr;
    QComboBox* cmbPrinter = nullptr;
    QComboBox* cmbTray = nullptr;
    QCheckBox* chkGentagDesign = nullptr;
    QLabel* lblHM = nullptr;
    QSpinBox* txtHM = nullptr;
    QLabel* lblIP = nullptr;
    QSpinBox* txtIP = nullptr;
    QCheckBox* chkVarenr = nullptr;
    QCheckBox* chkPris = nullptr;
    QCheckBox* chkRabat = nullptr;
    QCheckBox* chkMoms = nullptr;
    QCheckBox* chkBeloeb = nullptr;
    QCheckBox* chkUnit = nullptr;
    QCheckBox* chkQuantity = nullptr;
    QCheckBox* chkLocation = nullptr;
    QComboBox* cmbSortList = nullptr;
    QCheckBox* chkHideTextRows = nullptr;
    QCheckBox* chkSammentaelling = nullptr;
    QCheckBox* chkKolonnetitler = nullptr;
    QCheckBox* chkLinjer = nullptr;
    QComboBox* cmbBetID = nullptr;
    QComboBox* cmbBetKonto = nullptr;
    QCheckBox* chkDecSep = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;
};

// Shows the properties dialog over parent for a design; true after OK. A designer that keeps one
// dialog for its window's life uses TfrmDesignEgensk itself.
bool RedigerDesignEgenskaber(QWidget* parent, TDesign& d, const TEgenskabsVisning& v = {});

} // namespace kvist
