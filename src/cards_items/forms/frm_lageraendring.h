#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

#include "cards_items/stock_adjustment.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kvist {

class BeskedSvarer;
class TImpStringgrid;
struct VareLister;

// What the stock and price dialog works with: the open set's items (the shown lines are adjusted,
// the full list takes the changed records), its folder for the logs, the node the items were
// chosen by, and the linked next year.
struct TLagerAendringKontekst {
    VareLister* Varer = nullptr;
    QString Mappe;
    QString Basisvaluta;
    QString Knude;          // the text of the items tree's chosen node
    bool AlleVarer = false; // the tree's first node (all items) is chosen
    bool NytAarTilknyttet = false;
    // Carries a stock block (its four head lines, titles and rows) into the linked next year.
    std::function<void()> OverfoerTilNytAar;
    std::function<double()> Nu; // the moment of the adjustment as a day count; unset: now
    BeskedSvarer* Svarer = nullptr; // the real message boxes when null
    // The price import (price mode): a file of item numbers and prices into the grid's new
    // purchase prices (koeb) or new sales prices of the currency. True when prices came in. Unset:
    // "Import..." is not shown.
    std::function<bool(QWidget* parent, TLagerGitter& g, bool koeb, const QString& valuta)> ImporterPriser;
};

// "Regulér lager" (mode 0) and "Justér priser" (mode 1): the shown items in a grid, adjusted by
// hand, by a percentage with rounding (prices), and committed by OK: the log block first, then the
// records in the item list. The window's size and the column widths are kept under "Varer".
class TfrmLagerAendring : public QDialog {
    Q_OBJECT
public:
    TfrmLagerAendring(const TLagerAendringKontekst& k, int tilstand, QWidget* parent = nullptr);
    ~TfrmLagerAendring() override;

    const TLagerGitter& Gitter() const { return m_g; }

    TImpStringgrid* isgVarer = nullptr;
    QRadioButton* optAendring = nullptr;
    QRadioButton* optBeholdning = nullptr;
    QGroupBox* grpPriser = nullptr;
    QLineEdit* txtProcent = nullptr;
    QRadioButton* optKoeb = nullptr;
    QRadioButton* optSalg = nullptr;
    QComboBox* cmbGrundlag = nullptr;
    QComboBox* cmbValuta = nullptr;
    QLineEdit* txtAfrund = nullptr;
    QPushButton* btnJusterPris = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;
    QAction* actGentagFelt = nullptr;

protected:
    void done(int resultat) override;

private:
    void visGitter();
    // The window's width before one is stored: every column of the grid whole beside the buttons.
    int standardbredde() const;
    // Widens the figure columns to row r's values.
    void visTalHele(int r);
    void laesRaekke(int r);
    void skrivRaekke(int r);
    void genberegnAktuel();
    void skiftIndtastning();
    void opdaterValutavalg();
    void styrMarkoer();
    void justerPris();
    void importerPriser();
    void ok();
    BeskedSvarer& svarer() const;

    TLagerAendringKontekst m_k;
    TLagerGitter m_g;
    bool m_fylder = false;
};

} // namespace kvist
