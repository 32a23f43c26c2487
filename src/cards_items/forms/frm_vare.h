#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

#include "cards_items/forms/item_dialogs_env.h"
#include "cards_items/item_edit.h"
#include "platform/page_actions.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTreeWidget;
class QVBoxLayout;

namespace kvist {

class BeskedSvarer;
class Kontoplan;
struct VareLister;

// The item editor "TfrmVare": one item created, changed or copied, or several changed at once.
class TfrmVare : public QDialog {
    Q_OBJECT
public:
    enum class Art { Ny, Aendr, Kopi, Bulk };
    TfrmVare(TVareMiljoe& miljoe, Art art, int antalValgte, QWidget* parent = nullptr);

    // Fills the dialog from a record line (change or copy).
    void Indlaes(const QString& linje);
    // The change the dialog's controls make (in bulk mode only what was entered).
    TVareAendring Aendring() const;
    // The number as it will be stored (its quotes protected).
    QString Varenr() const;

    // Places an item in a row of the bill of materials, with its checks; false when refused.
    bool PlacerStyklistevare(int raekke, const QString& linje);

    void accept() override;

private:
    // An amount typed with more decimals: two, halves away from zero; "" stays "".
    static QString vareSomBeloeb(const QString& tekst);
    static bool erEnter(const QKeyEvent& k);
    // A line grid's rows numbered in its first column.
    static void nummerer(QTableWidget* g);
    bool eventFilter(QObject* o, QEvent* e) override;
    // Building the tabs, the grids, the buttons and the field rules (frm_vare_faner.cpp).
    void byg();
    void bygVarefane();
    void bygPrisgrupper(QWidget* tabVare, QGridLayout* gv, int r);
    void bygStyklistefane();
    void indretLinjegitter(QTableWidget* g);
    // Enter in one of the line grids: on to the next cell or row.
    void enterIGitter(QTableWidget* g);
    void bygLagerfane();
    void bygKnapperOgFeltregler(QVBoxLayout* hoved);
    void opdaterMargin();
    void nyPris();
    void redigerPris();
    void sletPris();
    void valutaKnap();
    void fratraekMoms(QLineEdit* pris, QLabel* konto);
    void vaelgKonto(QLabel* nr, QLabel* navn);
    void opslagLeverandoer();
    void vaelgLeverandoer();
    void visLeverandoer(const QString& kortlinje);
    // F9 in the bill of materials: sales items picked in the item list, placed from the current row.
    void vaelgStyklistevarer();
    void styklisteOpslag(int raekke);
    void prisValgAendret();
    int basisraekke() const;
    void saetBasisraekke();
    QString basis() const;

    TVareMiljoe& m;
    Art m_art;
    QString m_origVarenr;
    bool m_indlaeser = false;
    QTabWidget* pagVare = nullptr;
    QLineEdit *txtNr = nullptr, *txtNavn = nullptr, *txtWeight = nullptr, *txtVolume = nullptr;
    QComboBox *cmbGruppe = nullptr, *cmbEnhed = nullptr, *cmbKoebsValuta = nullptr, *cmbStyklisteBrug = nullptr;
    QCheckBox *chkKoeb = nullptr, *chkSalg = nullptr, *chkNoRabat = nullptr, *chkWebshopItem = nullptr,
              *chkLagerstyring = nullptr;
    QLineEdit *txtPrisS = nullptr, *txtPrisK = nullptr;
    QLabel *lblKontoNrS = nullptr, *lblKontonavnS = nullptr, *lblKontonrK = nullptr, *lblKontonavnK = nullptr;
    QPushButton *btnValuta = nullptr, *btnNy = nullptr, *btnSlet = nullptr, *btnEgenskaber = nullptr;
    QWidget *grpSalgPro = nullptr, *grpSalgValuta = nullptr;
    QTreeWidget* lwSalgspriser = nullptr;
    QTableWidget *isgStykliste = nullptr, *isgTekst = nullptr;
    QLabel* lblDaekBidrag = nullptr;
    QLineEdit *txtPlacering = nullptr, *txtMinimumsbeholdning = nullptr, *txtLeveringstid = nullptr,
              *txtKreditorNr = nullptr, *txtStregkode = nullptr;
    QLabel *txbLeverandoer = nullptr, *lblEnhed = nullptr;
    QPushButton* btnLeverandoer = nullptr;
    QPlainTextEdit* memNoter = nullptr;
    QLabel *lblBeholdning = nullptr, *lblReserveret = nullptr, *lblDisponible = nullptr, *lblBestilt = nullptr,
           *lblRestordre = nullptr, *lblSidsteKoeb = nullptr, *lblSidsteSalg = nullptr, *lblSolgteEnheder = nullptr,
           *lblSolgteKroner = nullptr;
    QPushButton* btnOK = nullptr;
    QString m_linje; // the record the dialog was filled from
};

// Runs the item editor (RedigerVare): indeks into VareListe, -1 for a new item; kopi makes a new
// item from it; bulk changes every line m.ValgteLinjer() gives. With a linked next year a new item
// goes there too. True when OK was pressed and the items changed.
bool RedigerVare(QWidget* parent, TVareMiljoe& m, int indeks, bool kopi, bool bulk);

} // namespace kvist

namespace kvist {
// The account picker as the item dialogs use it: operating and balance accounts, from konto; on OK
// the chosen number and name.
bool VaelgVarekonto(QWidget* parent, const Kontoplan& kontoplan, bool ingenMoms, QString& konto, QString& navn);
} // namespace kvist
