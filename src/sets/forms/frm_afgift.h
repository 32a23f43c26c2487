#pragma once

#include <QDialog>
#include <functional>

#include "sets/vat_codes.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace kvist {

// Picks an account of the chart for a VAT code's side: start is the current account number (may
// be empty); on OK gives the number and name and true.
using KontoVaelger =
    std::function<bool(QWidget* parent, const QString& start, QString& nummer, QString& navn)>;

// One VAT code: its name, type, rates, and the code and VAT account of each side. Confirmed, the
// code is written into the set's VAT codes (nothing reaches the files until the properties are
// confirmed).
class TfrmAfgift : public QDialog {
    Q_OBJECT
public:
    // redigeret: index of the VAT code to edit, -1 for a new one. regnskabStart: first day of the
    // set's period (the first rate's default date). vaelger picks from the set's own chart.
    TfrmAfgift(Momskoder& moms, int redigeret, double regnskabStart, KontoVaelger vaelger,
               QWidget* parent = nullptr);

    // The index of the written code after OK.
    int gemtIndeks() const { return m_gemt; }

    QLineEdit* txtNavn = nullptr;
    QComboBox* cmbMomsType = nullptr;
    QTreeWidget* lwSatser = nullptr;
    QPushButton* btnTilfoej = nullptr;
    QPushButton* btnRediger = nullptr;
    QPushButton* btnFjern = nullptr;
    QGroupBox* grpSalg = nullptr;
    QLineEdit* txtKodeSalg = nullptr;
    QLabel* lblKontonrS = nullptr;
    QLabel* lblKontonavnS = nullptr;
    QPushButton* btnSalgskonto = nullptr;
    QGroupBox* grpKoeb = nullptr;
    QLineEdit* txtKodeKoeb = nullptr;
    QLabel* lblKontonrK = nullptr;
    QLabel* lblKontonavnK = nullptr;
    QPushButton* btnKoebsKonto = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAnnuller = nullptr;

    void VisMomstype();
    // Adds a rate (tilfoej) or edits the selected one through the rate dialog.
    void RedigerSats(bool tilfoej);

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void FormShow();
    void lwSatserChange();
    void VaelgMomskonto(bool salg);
    void FormCloseQuery();
    MomsKodeRedigering redigering() const;

    Momskoder& m_moms;
    int m_redigeret;
    double m_start;
    KontoVaelger m_vaelger;
    int m_gemt = -1;
};

// Opens the VAT code dialog for a new code (indeks -1) or the code at indeks; true on OK.
bool VisAfgift(QWidget* parent, Momskoder& moms, int indeks, double regnskabStart, KontoVaelger vaelger);

} // namespace kvist
