#pragma once

#include <QMap>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

#include "cards_items/forms/frm_vare.h"
#include "cards_items/item_records.h"
#include "cards_items/stock_recount.h"
#include "foundation/krog.h"
#include "platform/gui/list_page.h"

class QAction;
class QDropEvent;
class QMenu;
class QSplitter;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace kvist {

class BeskedSvarer;
class TVarelisteModel;
struct VareLister;
struct TLagerGitter;

// What the items page's rules read of it.
struct TVaresideStatus {
    bool TraeFokus = false, ListeFokus = false;
    int TraePosition = -1, TraeAntal = 0; // the chosen node's place in the tree, in tree order
    int AntalFaste = kAntalFasteVarenoder;
    int Valgte = 0;
    bool HarRaekker = false;
    bool SletVarer = false; // deleting items is offered
};

// The items page ("panVarer"): the item groups and the fixed selections in the tree "trwVarer" on
// the panel "panVaregrupper" (which the window shows and hides with its splitter handle
// "splVarer"), the chosen items in the list "lwVarer". From here the groups are made, renamed and
// deleted, items are deleted one by one or by group or supplier, searched and sorted by a column.
class TVareside : public TListeside {
    Q_OBJECT
public:
    // What the page asks of the window around it.
    struct TKroge {
        // The page's share of the rules, given its state.
        Krog<void(const TProgramTilstand&, bool vist, const TVaresideStatus&, TRegler&)> Regler;
        Krog<QString(const TVareside&)> Infolinje;
        Krog<QString(const TVareside&)> FeltHjaelp;
        Krog<TProgramTilstand()> Tilstand;
        Krog<QString()> Mappe;       // the open set's folder; empty when none is open
        Krog<QString()> NytAarMappe; // the linked next year's folder
        Krog<QString()> Basisvaluta;
        VareKurs Kurs;
        Krog<qint64()> SoegeMaske; // the fields the search looks in
        Krog<void(const QString&)> SoegeBeskrivelse;
        Krog<void()> VarerAendret;      // VareListe differs from the file
        Krog<void()> VaregrupperAendret; // the groups differ from the set file
        Krog<void()> GemVarer;           // writes the items now, clearing the flag
        Krog<void()> GemVaregrupper;     // stores the groups now, clearing the flag
        // The unposted orders whose lines the refresh recounts the reserved and ordered quantities
        // from; unset while the window has no documents loaded, and then the refresh does not ask.
        Krog<QList<TAabenOrdre>()> AabneOrdrer;
        // With "Bevar sortering" on: the sort field and direction kept for the list; none when off.
        Krog<std::optional<std::pair<int, bool>>()> BevaretSortering;
        // With "Bevar sortering" on: keeps the list's new sort field and direction.
        Krog<void(int felt, bool faldende)> BevarSortering;
        // Carries a stock regulation's block into the linked next year; unset: not offered.
        Krog<void()> OverfoerLagerTilNytAar;
        // The price import of "Justér priser..." (see TLagerAendringKontekst); unset: not offered.
        Krog<bool(QWidget* parent, TLagerGitter& g, bool koeb, const QString& valuta)> ImporterPriser;
        // Shows the account card of a finance account (0: none chosen); the main window's, set once
        // the card exists. "Kontokort" shows the one selected item's sales account, or its purchase
        // account when it has none; unset, the command is off.
        Krog<void(qint64 konto)> AabnKontokort;
    };

    TVareside(VareLister& varer, TKroge kroge, QWidget* parent = nullptr);
    ~TVareside() override;

    // Who answers the page's questions; the real boxes unless set.
    void SaetSvarer(BeskedSvarer& svarer) {
        m_svarer = &svarer;
        m_miljoe.Svarer = &svarer;
    }
    // What the item dialogs opened from here (and from the window's other pages) work with: the
    // page fills its own share (the items, the groups, the list), the window the rest (accounts,
    // rates, settings).
    TVareMiljoe& Miljoe() { return m_miljoe; }

    // ---- Making and changing items ---------------------------------------------------------------
    // The item editor for a new item, for the focused item (several selected: all of them at once),
    // or for a copy of it. True when the items changed.
    bool NyVare();
    bool RedigerValgteVarer();
    bool KopierValgtVare();
    // "Flyt til gruppe...": the selected items into a group chosen in a small dialog.
    void FlytTilGruppeDialog();
    // "Regulér lager..." (0) and "Justér priser..." (1) over the items shown. True after OK: the
    // items are then marked changed and the list is filled again.
    bool VisLagerAendring(int tilstand);

    // ---- The tree -----------------------------------------------------------------------------
    // Clears the tree and builds the fixed nodes.
    void OpbygVareTrae();
    // The tree with the groups stored in the set.
    void IndlaesVaregrupper();
    // The group names, the root's children in tree order.
    QStringList Varegrupper() const;
    // The text of the chosen node ("" with none).
    QString ValgtKnude() const;
    // The captions of the list's currency columns, in their order (kept with the set at closing).
    QStringList Valutakolonner() const;
    // Chooses the node with that text (the first node when none has it).
    void VaelgKnude(const QString& tekst);
    // A new group under the root: the name, or "Ny varegruppe" ("Ny varegruppe (1)", ...) edited
    // in place when no name is given. Gives the node's text.
    QString NyVaregruppe(const QString& navn = QString());
    // True when a node anywhere in the tree has exactly this text.
    bool HarKnude(const QString& tekst) const;
    // Renames a group node, with the checks of editing it in place; false when refused.
    bool OmdoebVaregruppe(QTreeWidgetItem* knude, const QString& gammel, QString ny);
    // Deletes the chosen group after the question and stores the groups.
    void SletVaregruppe();

    // ---- The list -----------------------------------------------------------------------------
    // Fills the shown items for the chosen node (IndlaesVareliste).
    void IndlaesVareliste();
    // Sorts the shown items by a list column; the same column twice turns the direction.
    void SorterEfterKolonne(int kolonne);
    // Moves the selected items into the group (dropping them on its node).
    void FlytVarerTilGruppe(const QString& gruppe);
    // Deletes the selected items (items with stock are kept) after the questions.
    void SletValgteVarer();
    // Deletes every item of the selected row's group (felt 8) or supplier (felt 10), after the warning.
    void SletVarerIGruppeEllerLeverandoer(int felt);
    // The lines of the selected rows, in list order.
    QStringList ValgteLinjer() const;
    bool SoegeresultatValgt() const override;
    bool ListeFokus() const;
    bool TraeFokus() const;
    TVaresideStatus Status() const;

    QTreeWidget* Trae() const { return m_trae; }
    QTreeView* Liste() const { return m_liste; }
    QMenu* VareMenu() const { return m_popVarer; }
    // The window's hooks; some are set after the page is made.
    TKroge& Kroge() { return m_kroge; }
    QMenu* GruppeMenu() const { return m_popVareGrp; }

    // Column widths from the settings ("Varer"/"Kol"+n from column 5), the webshop column hidden in
    // a set without a webshop.
    void OpsaetKolonner(bool webshop);

    QString Navn() const override;
    QString Titel() const override;
    QString Infolinje() override;
    QString FeltHjaelp() const override;
    void Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const override;
    QList<QAction*> Handlinger() const override;
    std::optional<QString> NyTip() const override;
    std::vector<TSideGenvej> Genveje() const override;
    void Vis() override;
    void StartFokus() override;
    void RegnskabSkiftet() override;
    std::optional<bool> Detaljevisning() const override;
    void GemDetaljevisning(bool detaljer) override;
    bool KanSoege() const override;
    void ForladSoegeresultat() override;
    // The groups panel's width ("Kartotek"/"VareGrupperWidth") and the list's column widths
    // ("Varer"/"Kol"+n).
    void IndlaesSidelayout() override;
    void GemSidelayout() override;

    // Deleting items (one by one, or all of a group or supplier) is offered where they can be made
    // again (on by default, now the item editor is here). The groups can always be deleted.
    void TilbydSletning(bool tilbud) { m_sletningTilbudt = tilbud; }
    bool SletningTilbudt() const { return m_sletningTilbudt; }

protected:
    void OpdaterListe() override;
    bool KanEgen(TFaellesHandling h) const override;
    void UdfoerEgen(TFaellesHandling h) override;
    // The find box searches the shown items in the chosen fields; the hits are shown under
    // "Søgeresultat".
    QStringList Soegefund(const QString& tekst) const override;
    void VisSoegefund(const QStringList& fundet, const QString& titel) override;
    BeskedSvarer& Svarer() const override { return svarer(); }

private:
    int standardBredde(int kolonne) const;
    BeskedSvarer& svarer() const;
    int knudeIndeks(const QTreeWidgetItem* knude) const;
    int knudeAntal() const;
    bool erGruppeknude(const QTreeWidgetItem* knude) const;
    QTreeWidgetItem* rod() const;
    QTreeWidgetItem* soegeknude() const;
    bool tilladNytAar();
    // The information about a linked next year that a group change does not reach; false on Cancel.
    bool nytAarInformation();
    // The group node a drop of items at the event's place goes to; none outside a group.
    QTreeWidgetItem* gruppeVedSlip(const QDropEvent* slip) const;
    void knudeValgt();
    void visDetaljer(bool detaljer);
    void byggGruppepanel();
    void placerLukknap();
    void aabnVareMenu(const QPoint& pos);
    void aabnGruppeMenu(const QPoint& pos);
    void aendret();
    int kolonnebredde(int kolonne) const;
    void nulstilListe();
    bool eventFilter(QObject* objekt, QEvent* haendelse) override;

    VareLister& m_varer;
    TKroge m_kroge;
    BeskedSvarer* m_svarer = nullptr;
    QSplitter* m_splitter = nullptr;
    QWidget* m_panGrupper = nullptr;
    QWidget* m_panGrupperTop = nullptr;
    QToolButton* m_btnLuk = nullptr;
    QTreeWidget* m_trae = nullptr;
    QTreeView* m_liste = nullptr;
    TVarelisteModel* m_model = nullptr;
    QAction* m_actNyVaregruppe = nullptr;
    QAction* m_actOmdoeb = nullptr;
    QAction* m_actSletGruppe = nullptr;
    QAction* m_actSletAlleIGruppe = nullptr;
    QAction* m_actSletAlleFraLeverandoer = nullptr;
    QMenu* m_popVarer = nullptr;
    QMenu* m_popVareGrp = nullptr;
    bool m_indlaeser = false;
    bool m_bygger = false;
    QString m_gemtKnude; // the node to return to from the search result
    int m_sidsteSorteringsFelt = -1;
    bool m_faldende = false;
    QString m_sorteringsValuta; // the currency of the last sort by a currency column
    bool m_nulstiller = false;  // the list's model is being reset
    int m_gruppeBredde = 180; // the groups panel's width, also while it is hidden
    bool m_gruppeBreddeValgt = false; // the user set the panel's width (dragged now or stored before)
    // Until the user sets it, the panel is as wide as the tree's longest name needs.
    void tilpasGruppebredde();
    QMap<int, int> m_bredder; // the list's column widths, kept across refills of its model
    bool m_sletningTilbudt = true;
    TVareMiljoe m_miljoe;
    QAction* m_actNyVare = nullptr;
    QAction* m_actFlytVareTilGrp = nullptr;
    QAction* m_actJusterPriser = nullptr;
    QAction* m_actRegulerLager = nullptr;
    QAction* m_popKopier = nullptr;
    QAction* m_popSlet = nullptr;
    QMenu* m_popSletAlle = nullptr;
    QAction* m_popEgenskaber = nullptr;
    // The window's commands over the list, in the pop-up: "Gem i fil...", "Udskriv", "Prisliste...".
    QList<QAction*> m_popVindue;
    int fokusRaekke() const; // the focused selected row (else the first selected); -1 none
    int fokusIndeks() const; // the focused item's index in VareListe (its exact line); -1 none
    // The focused row's line is no longer in VareListe: "Kvistborg kan ikke finde "<number>"."
    void vareMangler();
};

} // namespace kvist
