#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "ledger/vat_code_changes.h"
#include "lifecycle/forms/frm_e_fane.h"
#include "lifecycle/properties_check.h"

class QPushButton;
class QTabWidget;

namespace kvist {

class Kontoplan;
class TRegnskab;
class TfrmEBrugerfelter;
class TfrmEFasteKonti;
class TfrmEFirma;
class TfrmEGenerelt;
class TfrmELikviditet;
class TfrmEMoms;
class TfrmEOnline;
class TfrmEPostering;
class TfrmETekster;
class TfrmEUdskriv;

// The properties dialog of the open set ("Egenskaber for <name>"): ten tabs of names, period,
// accounts, VAT codes, standard texts, posting options, company details, liquidity accounts, online
// shop, designs and user fields, each its own class. It edits the open set's properties
// (egenskaber()); nothing reaches the set's files until OK, and OK writes nothing while a check
// fails (the message is shown, the field gets the focus and the dialog stays open). Cancel drops
// every change.
class TfrmE : public QDialog {
    Q_OBJECT
public:
    TfrmE(TRegnskab& regnskab, QWidget* parent = nullptr);
    ~TfrmE() override;

    // Replaces a VAT code in the open journal (the journal page installs it); without one only the
    // chart is changed.
    ErstatIKladdeFn ErstatIKladde;
    // Picks a sales item for the webshop's booking grid (the main window installs it).
    void SaetVaelgVare(std::function<QStringList(QWidget*, const QString&)> vaelgVare) {
        m_faelles.vaelgVare = std::move(vaelgVare);
    }
    // Opens the account card of an account double-clicked in one of the account lists (the main
    // window installs it); without one the double click does nothing.
    void SaetVisKontokort(std::function<void(qint64)> visKontokort) {
        m_faelles.visKontokort = std::move(visKontokort);
    }
    // Shows the voucher-number series of the open set (the main window installs it); without one
    // the button "Bilagsnummerserier" is hidden.
    std::function<void()> VisBilagsnummerserier;

    // Fills the controls from the open set's properties, status and control file (FormShow).
    void IndlaesKontroller();
    // The checks and saving of OK (FormCloseQuery); true when the dialog may close.
    bool FormCloseQuery();
    // Shows tab side (0 "Generelt", 1 "Faste konti", ...).
    void VisSide(int side);

signals:
    // After a confirmed close, for the main window's views.
    void momsSlaaetTilFra(bool ingenMoms);
    void afstemningskontiAendret();
    void likviditetskontiAendret();
    void standardteksterIBrug(bool iBrug);

private:
    // The fault's message; a field it puts back gets its value.
    void visFejl(const EgenskabsFejl& f);
    // The tab of the fault's field is shown and the field gets the focus.
    void fokuser(const EgenskabsFejl& f);

    TRegnskab& m_regnskab;
    Kontoplan& m_kontoplan; // the set's chart
    TfrmEFaelles m_faelles;
    QTabWidget* pagE = nullptr;
    TfrmEGenerelt* m_generelt = nullptr;
    TfrmEFasteKonti* m_fasteKonti = nullptr;
    TfrmEMoms* m_moms = nullptr;
    TfrmETekster* m_tekster = nullptr;
    TfrmEPostering* m_postering = nullptr;
    TfrmEFirma* m_firma = nullptr;
    TfrmELikviditet* m_likviditet = nullptr;
    TfrmEOnline* m_online = nullptr;
    TfrmEUdskriv* m_udskriv = nullptr;
    TfrmEBrugerfelter* m_brugerfelter = nullptr;
    std::vector<TfrmEFane*> m_faner; // in tab order
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;
};

// Shows the properties of the open set modally, on page side (0 "Generelt", 1 "Faste konti", ...);
// true when confirmed. The main window's "Egenskaber" command calls this.
// bilagsnummerserier shows the voucher-number series (the button on the page "Postering");
// vaelgVare picks a sales item for the webshop's booking grid (TfrmEFaelles::vaelgVare);
// visKontokort opens an account's card (TfrmEFaelles::visKontokort).
bool VisEgenskaber(QWidget* parent, TRegnskab& regnskab, int side = 0, ErstatIKladdeFn erstatIKladde = {},
                   std::function<void()> bilagsnummerserier = {},
                   std::function<QStringList(QWidget*, const QString&)> vaelgVare = {},
                   std::function<void(qint64)> visKontokort = {});

} // namespace kvist
