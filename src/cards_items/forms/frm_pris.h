#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;

namespace kvist {

struct TVareMiljoe;

// What the currency price dialog reads of the item editor.
struct TPrisKilde {
    QString Basisvaluta;
    QString Basispris; // the editor's sales price, an amount text with two decimals
    QString Navn, Enhed;
    QStringList Valutaer; // the captions of the editor's price rows, in order
    int ValgtRaekke = -1; // the row being changed; -1 for a new one
};

// "TfrmPris": one row of an item's sales prices per currency (currency, price excluding VAT,
// account, and in another currency than the base its own designation and unit).
class TfrmPris : public QDialog {
    Q_OBJECT
public:
    TfrmPris(TVareMiljoe& miljoe, TPrisKilde kilde, bool redigerer, QWidget* parent = nullptr);

    void SaetValuta(const QString& valuta);
    // Fills the dialog from a row: currency, price, designation, account, VAT code, unit.
    void Indlaes(const QStringList& raekke);
    // The price from the base sales price at the rate of the chosen currency ("Beregn pris i valuta").
    void BeregnPris();
    // The row after OK: currency, price (two decimals or empty), designation, account, VAT code, unit.
    QStringList Raekke() const;

    void accept() override;

private:
    void valutaAendret();
    void fratraekMoms();

    TVareMiljoe& m;
    TPrisKilde m_kilde;
    bool m_redigerer;
    QComboBox* cmbSalgsValuta = nullptr;
    QLineEdit *txtPris = nullptr, *txtBetegnelse = nullptr, *txtEnhed = nullptr;
    QLabel *lblKontonr = nullptr, *lblKontonavn = nullptr;
};

} // namespace kvist
