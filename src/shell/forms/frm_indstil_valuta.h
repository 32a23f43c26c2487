#pragma once

#include "sets/currency.h"
#include "shell/forms/frm_indstil_fane.h"

class QAction;
class QListWidget;
class QMenu;
class QPushButton;
class QTableWidget;

namespace kvist {

// "Valuta og sprog": the base currency (kept by the check of OK, not with the other keys), the
// currency table of "valuta.dat" and the names of the five document languages.
class TfrmIndstilValuta : public TfrmIndstilFane {
    Q_OBJECT
public:
    TfrmIndstilValuta();

    // The base currency as typed.
    QString Basisvaluta() const;
    void SaetBasisvaluta(const QString& kode);
    // Shows the stored base currency, adding it to the sorted list when it is not there.
    void IndlaesBasisvaluta(const QString& kode);
    // The base currency's list, for a fault about it.
    QWidget* Felt() const;

    // The table from the file into the grid and the base currency's list (at creation and after a
    // Cancel). A file that cannot be read gives the one row of the euro; the message is shown when
    // the tab is next shown (VisIndlaesFejl).
    void IndlaesValutaer();
    void VisIndlaesFejl();
    // Checks the rates and writes the table to the user's "valuta.dat"; false (told) on a bad
    // rate or a failed write, and nothing is written.
    bool GemValutaer();
    // The rates' check alone: a bad rate is told and the grid gets the focus; false then.
    bool TjekKurser();
    // Asks for a name and a code and adds the currency at the end (foran: above the current row)
    // with rate 100.
    void NyValuta(bool foran);
    // Deletes the current row after the question; a last row is only emptied.
    void SletValuta();
    // The table as the grid shows it.
    TValutatabel Tabel() const;

    // The language names from the label file; the first is selected. Changed names are kept only
    // by GemSprog (on OK).
    void IndlaesSprog();
    void UdskiftSprog();
    bool SprogAendret() const { return m_sprogAendret; }
    // The language names as the list shows them, by language number.
    QStringList Sprognavne() const;
    // Writes the names to the user's label file when they were changed; false (told) on failure.
    bool GemSprog();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void visTabel(const TValutatabel& t);
    void afslutRedigering();
    void fokuserKurs(int row);

    QComboBox* cmbBasisValuta;
    QTableWidget* isgValuta = nullptr;
    QPushButton *btnTilfoej = nullptr, *btnIndsaet = nullptr, *btnSlet = nullptr;
    QAction *actTilfoej = nullptr, *actIndsaet = nullptr, *actSlet = nullptr;
    QMenu* popValuta = nullptr;
    QListWidget* lbSprog = nullptr;
    QPushButton* btnUdskift = nullptr;
    QPushButton* btnOversaet = nullptr;
    QMenu* popOversaet = nullptr;
    bool m_sprogAendret = false;
    bool m_indlaesFejl = false;
};

} // namespace kvist
