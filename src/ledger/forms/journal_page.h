#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "foundation/document_lists.h"
#include "foundation/krog.h"
#include "ledger/forms/frm_fakturaer.h"
#include "ledger/page_info_line.h"
#include "ledger/vat_periods.h"
#include "sets/set_properties.h"
#include "sets/set_state.h"
#include "platform/gui/page.h"

class QAction;
class QTimer;
class QListWidget;
class QToolBar;

namespace kvist {

struct TSimulering;

struct BilagTekster;
class Kontoplan;
class TAfstemPanel;
class TfrmKladde;
class TKladde;
struct TBogfoeringsKontekst;

// The journal page ("panKladde"): the journal form over the open set's journal, the check and
// posting commands and the voucher-number commands, the title with the journal's name, the info
// line of the current line and the key hints of the current column.
class TKassekladdeside : public TSide {
    Q_OBJECT
public:
    // The journal, chart, properties and state are the open set's; kortNavn names a debtor's or
    // creditor's card. regnskabAabent tells whether a set is open; bogfoeringsKontekst gives what
    // posting needs of the open set besides the journal (the main window fills it). The page's
    // actions and the voucher series dialog belong to the main window, vindue.
    TKassekladdeside(TKladde& kladde, Kontoplan& kontoplan, RegnskabsEgenskaber& egenskaber,
                     const RegnskabsTilstand& tilstand, std::function<QString(qint64)> kortNavn,
                     std::function<bool()> regnskabAabent,
                     std::function<TBogfoeringsKontekst()> bogfoeringsKontekst, QWidget* vindue,
                     QWidget* parent = nullptr);

    TfrmKladde* Form() const { return m_frmKladde; }

    // The journal balance up to the current line and over every line, as the info line last
    // showed them.
    qint64 BalanceTilLinje() const { return m_kladdeBalanceTilLinje; }
    qint64 BalanceIAlt() const { return m_kladdeBalanceIAlt; }
    // The reconciliation accounts of the open set with their balances before the journal.
    const std::vector<AfstemningsPost>& Afstemningskonti() const { return m_afstemPoster; }
    void IndlaesAfstemningskonti();

    QString Navn() const override;
    QString Titel() const override;
    QString Infolinje() override;
    QString FeltHjaelp() const override;
    void Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const override;
    QList<QAction*> Handlinger() const override { return m_handlinger; }
    void OpdaterEgneHandlinger(const TProgramTilstand& p, bool vist) override;
    std::optional<QString> NyTip() const override;
    std::vector<TSideGenvej> Genveje() const override;
    bool Kan(TFaellesHandling h) const override;
    void Udfoer(TFaellesHandling h) override;
    void Vis() override;
    void Forlad() override;
    void StartFokus() override;
    void RegnskabSkiftet() override {
        IndlaesAfstemningskonti();
        OpdaterMomsstatus();
    }

    // The VAT state of the open set as "Opdater momskonti..." reads it: on when the accounts of the
    // period before today's were not emptied. Read again when a set is opened, after posting and
    // after the command.
    const TMomsstatus& Momsstatus() const { return m_momsstatus; }
    void OpdaterMomsstatus();
    // "Opdater momskonti...": the settlement lines of the period before today's into the journal.
    void OpdaterMomskonti();

    // The reconciliation panel above the grid and its figures for the journal as it stands.
    TAfstemPanel* AfstemPanel() const { return m_afstemPanel; }
    void OpdaterAfstemningstotaler();
    // A run of the page's "Bogfør" has posted the journal: the accounts' changes just before it
    // become their balances, once.
    void AfstemningskontiBogfoert();

    // ---- Line actions ----------------------------------------------------------------------------
    // Each finishes the current cell first; one that fails half-way leaves the journal as it was
    // and says why.
    void TilfoejLinje();
    void IndsaetLinje();
    void SletAlleLinjer();

    // ---- Documents into the journal ------------------------------------------------------------
    // The open set's document lists and the collective account of a debtor's or creditor's group;
    // the main window fills it. Lists that are empty are read from the set's document files first.
    struct TBilagOpslag {
        TFakturaListe* Salgsbilag = nullptr;
        TFakturaListe* Koebsbilag = nullptr;
        std::function<qint64(quint32 debKredNr)> Samlekonto;
        // The documents' texts, for the free-text search; null: none.
        const BilagTekster* Tekster = nullptr;
        // Opens a document in the document editor (the picker's "&Egenskaber"); unset: none.
        std::function<void(const TFakturaRec&)> RedigerBilag;
        // The picture of a document's row in the picker (its kind and state); unset: none.
        std::function<QIcon(const TFakturaRec&)> Billede;
        QSize BilledeStoerrelse;
        // The picker's sort columns kept by the window for the program's run; null: the page's.
        TFakturavalgSortering* Sortering = nullptr;
    };

    // What the page asks of the main window. A command whose hook is unset is off; a call of an
    // unset hook is a wiring fault and fails loudly (Krog).
    struct TKroge {
        Krog<TBilagOpslag()> BilagOpslag;
        // The open set's card lines (the customer and supplier lists); null: none.
        Krog<const QStringList*()> KortListe;
        // The card picker of the customers or suppliers (filled by the window): the chosen card's
        // line, nothing when the user cancelled.
        Krog<std::optional<QString>(QWidget* parent, bool kreditorer)> VaelgDebKred;
        // "Rediger standardtekster...": the set's properties on their standard texts.
        Krog<void()> RedigerStandardtekster;
        // "Gem i fil...": the journal saved as a file (unset: the command is off).
        Krog<void()> GemIFil;
        // "Udskriv": the journal's printout (unset: the command is off).
        Krog<void()> Udskriv;
        // The VAT return of the period just settled, printed at once (unset: the VAT settlement
        // does not offer it).
        Krog<void()> VisMomsangivelse;
        // Shows the account card of a finance account (0: none chosen).
        Krog<void(qint64 konto)> AabnKontokort;
        // The customer/supplier account view of a debtor or creditor number typed in the journal.
        Krog<void(qint64 nummer)> AabnDebKredKonto;
        // "Simuler bogføring": shows the journal posted in memory (the postings window; unset: the
        // command is off).
        Krog<void(const TSimulering& simulering)> VisSimulering;
    };
    TKroge Kroge;
    // "Debitorkonti..." (Shift+F9) and "Kreditorkonti..." (Ctrl+Shift+F9) in the account column: the
    // chosen customer's or supplier's number goes into the account cell, the VAT code goes.
    void VaelgDebKredTilKladde(bool kreditorer);
    // "Vælg faktura..." and the invoice cell's button: the unpaid documents; the chosen one goes
    // into the line (with a line for an exchange-rate difference when the user wants one).
    // With a filter or search the picker shows only those documents.
    void VaelgFakturaTilLinje(int row, const TFakturaValg& valg = {});
    // "Find faktura på deb./kred.nr. ..." and "Find faktura på fritekst...": the picker narrowed to
    // the documents of the card whose number the user gives, or to those whose texts or lines hold
    // the text the user gives.
    void FindFakturaPaaKortnr();
    void FindFakturaPaaFritekst();
    // The account "Kontokort" shows: the one selected row of the focused reconciliation list, else
    // the current line's account when it is a Drift or Status account or a debtor or creditor
    // number (100000 and above); 0 for none.
    qint64 KontokortKonto() const;

signals:
    // A run of "Bogfør" posted the journal (a run stopped or refused posts nothing and says nothing).
    void kladdeBogfoert();

private:
    void opretLinjehandlinger();
    void opretKontekstmenuOgSignaler();
    void nyKladde();
    // The menu of "Finanskonti...", "Debitorkonti..." and "Kreditorkonti..." at the account cell.
    void visKontoMenu();
    // "Simuler bogføring": after the check, the records and the accounts' movements in a window.
    void simulerBogfoering();
    void sletKladde();
    void gemKladdeSom();
    // Runs a change of the journal: on a fault the journal is put back and the user told.
    // The standard texts in a list under the text cell (F9): the chosen one fills the text and,
    // when it carries a Drift or Status account, the account and VAT code.
    void visTekstliste();
    void tagTekstFraListe();
    void foelgTekst();
    bool tekstlisteTast(int key);
    bool udfoerSikkert(const std::function<void()>& handling);
    // After an action changed the current line: the panel, info line and actions follow.
    void linjeAendret();
    QAction* nyLinjeHandling(const char* navn, const QString& caption, const QKeySequence& tast,
                             std::function<void()> udfoer);

    TKladde& m_kladde;
    Kontoplan& m_kontoplan;
    RegnskabsEgenskaber& m_egenskaber;
    const RegnskabsTilstand& m_tilstand;
    std::function<QString(qint64)> m_kortNavn;
    // The picker's last clicked columns, kept while the program runs.
    TFakturavalgSortering m_fakturavalgSortering;
    std::function<bool()> m_regnskabAabent;
    std::function<TBogfoeringsKontekst()> m_bogfoeringsKontekst;
    QWidget* m_vindue;
    TfrmKladde* m_frmKladde = nullptr;
    QList<QAction*> m_handlinger;
    QTimer* m_infoTimer = nullptr;
    int m_kladdeTopRaekke = 1;
    qint64 m_kladdeBalanceTilLinje = 0;
    qint64 m_kladdeBalanceIAlt = 0;
    std::vector<AfstemningsPost> m_afstemPoster;
    std::vector<qint64> m_afstemBevaegelser;
    std::vector<qint64> m_bevaegelserFoerBogfoering;
    TAfstemPanel* m_afstemPanel = nullptr;
    QToolBar* m_tbKladde = nullptr;
    QListWidget* m_lbGrid = nullptr;
    QString m_tekstFoerListe;
    TMomsstatus m_momsstatus;
    bool m_kontoDirekte = false; // the account picker itself, not the menu of lists
};

} // namespace kvist
