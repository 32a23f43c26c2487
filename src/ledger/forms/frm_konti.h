#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "ledger/posting_files.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kvist {

class Kontoplan;
struct TKontoplanRaekke;

// A picker's type mask: bits of KontotypeValg (ledger/posting_files.h).
inline constexpr quint8 ktDriftStatus = ktDrift | ktStatus;

// Makes a new account of the open chart (the account editor in create mode); true when one was
// made and the chart holds it. The main window installs it; without one the picker has no "Ny" button.
using OpretKontoFn = std::function<bool(QWidget* parent)>;
OpretKontoFn SaetOpretKonto(OpretKontoFn fn);

// The account picker "Finanskonti": the rows of the chart with a type filter, a find box and an
// optional multi-select mode. Rows are copies of the chart rows: caption = the chart caption, then
// the shown number, name, type word, VAT code (while the "Moms" column exists) and shortcut.
class TfrmKonti : public QDialog {
    Q_OBJECT
public:
    // ingenMoms: the chart's set keeps no VAT, so the list has no "Moms" column.
    TfrmKonti(const Kontoplan& kontoplan, bool ingenMoms, QWidget* parent = nullptr);
    ~TfrmKonti() override;

    // Allowed types (bits of KontotypeValg); set before the list is filled.
    quint8 Typemaske = ktDriftStatus;
    // Multi-select: the numbers to check when shown, a comma before each and after the last.
    QString Flervalgsliste;

    QTreeWidget* lwKonti = nullptr;
    QCheckBox* chkKunDriftStatus = nullptr;
    QLabel* lblKunDriftStatus = nullptr;
    QLineEdit* txtFind = nullptr;
    QPushButton* btnFind = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;
    QPushButton* btnNy = nullptr;

    // Fills the list from the chart: with alle every row the filter lets through, else only the
    // first row not yet listed (which is selected).
    void AccountListFill(bool alle);
    // Multi-selection with check boxes.
    void SaetFlervalg();
    bool flervalg() const { return m_flervalg; }
    // The row has a type word the mask allows.
    bool KontoTilladt(const QTreeWidgetItem* item) const;
    // At least one row selected, each with a shown number and an allowed type.
    bool ValgGyldigt() const;
    // Selects the row whose caption equals the number (nothing when none).
    void VaelgKonto(const QString& nummer);
    // The find button: the next Drift or Status row whose name holds the find text.
    void Soeg();
    // The selected rows' captions in list order, as ",n1,n2," (empty when none).
    QString ValgteKontiTekst() const;

    // The row's caption and texts: sub-item 0 shown number, 1 name, 2 type, 3 VAT code (while the
    // "Moms" column is there), last the shortcut.
    static QString caption(const QTreeWidgetItem* item);
    static QString subItem(const QTreeWidgetItem* item, int i);
    static int antalSubItems(const QTreeWidgetItem* item);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void opdaterOK();
    void tilfoejRaekke(const TKontoplanRaekke& r);
    void NyKonto();
    void gemIndstillinger();
    void gendanIndstillinger();

    const Kontoplan& m_kontoplan;
    bool m_flervalg = false;
    bool m_momsKolonne = true;
    bool m_soegFraToppen = true;
    bool m_vist = false;
};

// Shows the picker over the chart with the mask, preselecting the number. On OK: the chosen
// number, name and VAT code (empty when the set keeps no VAT) and true. Cancel leaves them as they were.
bool VaelgKonto(QWidget* parent, const Kontoplan& kontoplan, bool ingenMoms, QString& nummer, QString& navn,
                QString& momskode, quint8 maske);
// The picker starting at the edit box's number; on OK the chosen number goes into the box.
bool VaelgKontoTilFelt(QWidget* parent, const Kontoplan& kontoplan, bool ingenMoms, QLineEdit* felt,
                       quint8 maske);
// Multi-select: starts with the numbers of valgteKonti (",n1,n2,") checked; on OK valgteKonti is
// rebuilt in that form from the chosen rows in list order and true is given.
bool VaelgKonti(QWidget* parent, const Kontoplan& kontoplan, bool ingenMoms, QString& valgteKonti,
                quint8 maske);

} // namespace kvist
