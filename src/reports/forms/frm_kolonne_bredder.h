#pragma once

// The column-width dialog of the fixed-pitch printouts: the left margin and one width per column
// of a printout kind, stored in "Udskriv" under the kind's key; opened for printing it also
// chooses the printer, the print font, the copies and "Skriv til fil". VisKolonneBredder
// (printout_output_forms.h) runs it.

#include <QDialog>
#include <QFont>
#include <QStringList>

#include "reports/printout_columns.h"

class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QWidget;

namespace kvist {

class TfrmKolonneBredder : public QDialog {
    Q_OBJECT
public:
    // art must be a kind of the table (FindUdskriftsart). kortBrugerfelter names the card list's
    // four user-field rows as its printout names them; without it the settings' names are taken.
    TfrmKolonneBredder(int art, bool udskrivning, bool redigerbar, const QAbstractItemView* liste,
                       QWidget* parent = nullptr, const QStringList* kortBrugerfelter = nullptr);

    bool TilFil() const;
    // The margin and the widths summed, as lblIalt shows it.
    int Ialt() const;

    QLineEdit* txtVMargin = nullptr;
    QTableWidget* isgKolonner = nullptr;
    QLabel* lblIalt = nullptr;
    QWidget* panUdskriv = nullptr;
    QLabel* txbSkriftEks = nullptr;
    QLabel* txbSkrift = nullptr;
    QPushButton* btnSkrift = nullptr;
    QComboBox* cmbPrinter = nullptr;
    QPushButton* btnPrinter = nullptr;
    QCheckBox* chkTilFil = nullptr;
    QSpinBox* updKopier = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;

private:
    void opbyg();
    void udfyld(const QAbstractItemView* liste, const QStringList* kortBrugerfelter);
    void beregnIalt();
    void visSkrift();
    void btnOKClick();
    void btnSkriftClick();
    void btnPrinterClick();

    const TKolonneart& m_art;
    bool m_udskrivning;
    bool m_skriftAendret = false;
    QFont m_skrift;
    QColor m_farve;
    QString m_markering;
};

} // namespace kvist
