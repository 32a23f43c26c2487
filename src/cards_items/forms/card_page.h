#pragma once

#include <QFrame>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

#include "cards_items/card_file.h"
#include "cards_items/forms/frm_gruppe.h"
#include "foundation/krog.h"
#include "platform/gui/comma_text_model.h"
#include "platform/gui/list_page.h"
#include "sets/set_state.h"

class QLabel;
class QMenu;
class QMimeData;
class QScrollArea;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace kvist {

class BeskedSvarer;
class TIniStrList;

// The drag format of cards: their card numbers, one per line.
inline constexpr const char* KortnumreMime = "application/x-kvist-kortnumre";

// The role of the card list's first column that gives a row's state mark (TKortTilstand).
inline constexpr int KortTilstandRolle = Qt::UserRole + 2;

// The rows of the card list, drawn on demand from the shown cards (VisteKort); the state mark in
// column 0 (KortTilstandRolle and a picture); rows are dragged as their card numbers.
class TKortlisteModel : public TKommatekstModel {
    Q_OBJECT
public:
    explicit TKortlisteModel(const QStringList& vist, QObject* parent = nullptr);
    // Whether the webshop column is shown.
    bool VisWebshop = true;
};

// Gives a panel beside the card list its width: the width stored, which the panel is shown at
// where the page has room.
void GivPanelbredde(QWidget* panel, int bredde);
int GivetPanelbredde(const QWidget* panel);

// A thin bar between two panels that the user drags to widen the panel before it.
class TDelelinje : public QFrame {
    Q_OBJECT
public:
    TDelelinje(QWidget* panel, QWidget* parent);
signals:
    void flyttet();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QWidget* m_panel;
    int m_start = 0, m_startBredde = 0;
};

// What the page's action rules and info line read of it.
struct TKortsideStatus {
    int ValgteKort = 0;
    bool KortlisteFokus = false;
    bool KorttraeFokus = false;
    bool KorttraeValgt = false;
    bool VistKortDebitor = false;
    bool DatabladDebitornr = false;
    bool DatabladKreditornr = false;
    bool Soegeresultat = false; // the search-result node is selected
    int AntalViste = 0;
    QString Navn;                // the data sheet's name
    QString Debitornr, Kreditornr; // the data sheet's debtor and creditor numbers (empty: none)
    qint64 DebitorSaldo = 0, KreditorSaldo = 0, Salg = 0, Koeb = 0; // totals of the selected cards
};

// What the page needs of the window.
struct TKortsideKroge {
    Krog<void(const TProgramTilstand&, bool, const TKortsideStatus&, TRegler&)> Regler;
    Krog<QString(const TKortsideStatus&, const QString& soegetitel)> Infolinje;
    Krog<QString(const TKortsideStatus&)> FeltHjaelp;
    // The cards or the general groups' members changed and wait for the next idle moment.
    Krog<void()> KortAendret, GrupperAendret;
    // Writes the cards now (the refresh command); false when it failed and was told.
    Krog<bool()> GemNu;
    // Whether the set's posting file holds postings on a debtor or creditor number.
    Krog<bool(qint64)> HarPosteringer;
    // The fields the find box searches (a bit per card field).
    Krog<qint64()> SoegeMaske;
    // Whether the set has the webshop integration on.
    Krog<bool()> Webshop;
    // "Opdater saldi i kartotek": recounts every card's balances and turnover and writes the cards.
    Krog<void()> OpdaterSaldi;
    // The open set's linked years (what creating or changing a card must heed).
    Krog<RegnskabsTilstand()> Tilstand;
    // "ini.dat" changed (a group was made or changed): written at the next idle moment.
    Krog<void()> IniAendret;
    // Where the card user fields are named (true when confirmed); the card editor's labels open it.
    Krog<bool(QWidget*)> RedigerFeltnavne;
    // The name of card user field nr (1 to 4): the settings', or the open set's own when it names
    // its own; may stay unset, and then the settings' names are read.
    Krog<QString(int nr)> Feltnavn;
    // What the group editor reads of the set and the program (folder, chart, currencies, languages).
    Krog<void(TGruppeKontekst&)> Gruppemiljoe;
    // "Kontokort": the customer/supplier account view of a card (the window's, set once the
    // account view exists); unset: not offered.
    Krog<void(qint64 kortnr)> VisKonto;
};

// The card-index page ("panKartotek"): the group tree on the left, the data sheet of the selected
// card in the middle and the list of the node's cards on the right. Cards are searched, sorted by
// a column, deleted (when no balance or posting holds them) and their address copied; the cards
// and the general groups' members are written at the next idle moment.
class TKartoteksside : public TListeside {
    Q_OBJECT
public:
    TKartoteksside(KortLister& kort, TIniStrList& ini, const bool& aaben, TKortsideKroge kroge,
                   QWidget* parent = nullptr);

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
    // The data sheet's captions of the card user fields follow their names (the settings' or the
    // set's own); the main window calls it when the settings or the set's properties were confirmed.
    void OpdaterFeltnavne();
    std::optional<bool> Detaljevisning() const override;
    void GemDetaljevisning(bool detaljer) override;
    bool KanSoege() const override;
    void IndlaesSidelayout() override;
    void GemSidelayout() override;

    // Whether deleting card groups is offered (it is, now that groups can be made again: a deleted
    // debtor group would otherwise leave its customers unpostable). Cards are always offered.
    void TilbydSletning(bool tilbud) { m_sletningTilbudt = tilbud; }
    bool SletningTilbudt() const { return m_sletningTilbudt; }

    // Runs the card editor for the card of that number (-1: a new card; kopi: a new card filled
    // from that card) requiring the kind art (TKraevetArt) and stores the card. linje: the chosen
    // row's record, whose own card is edited when it has the number (else the first card of the
    // number). True and the stored line in ud when a card was stored; ud is emptied when the user
    // stopped at a notice of the linked years, and left as it was otherwise.
    bool RedigerKartotekskort(qint64 nr, int art, QString& ud, bool kopi = false, const QString& linje = {});
    // The card number of the list's focused row; -1 when none.
    qint64 ValgtKortnr() const;
    // The record line of the list's focused row; empty when none.
    QString ValgtKortlinje() const;
    // The card numbers of the marked rows, in list order.
    QList<quint32> MarkeredeKortnumre() const;
    // The record lines of the marked cards, in list order.
    QStringList MarkeredeKortlinjer() const;

    // Fills the shown cards for the selected node and refreshes list, data sheet and title.
    void IndlaesKortliste();
    // Selects the search-result node, which shows KortSoegeresultat under that title.
    void VisSoegeresultat(const QString& titel);
    // Chooses the node chosen before the search again.
    void ForladSoegeresultat() override;
    // The list's item count from the shown cards.
    void OpdaterKortlisteAntal();
    // Builds the tree from the groups and selects the node of that text (the first when none has it).
    void OpbygKortTrae(const QString& valgt);
    // Deletes the selected cards after confirmation; the refusals are told card by card.
    void SletValgteKort();
    // Deletes the group of the selected tree node after confirmation; the fixed nodes are refused.
    void SletKortgruppe();
    // Adds the card numbers to the general group once each; true when one was added.
    bool TilfoejKortTilGruppe(const QString& gruppe, const QList<quint32>& numre);
    // Takes the card numbers out of the general group; true when one was a member.
    bool FjernKortFraGruppe(const QString& gruppe, const QList<quint32>& numre);
    // "Tilføj til gruppe..." and "Slet fra gruppe...": the selected cards into or out of a general
    // group chosen in the group chooser.
    void TilfoejValgteTilGruppe();
    void FjernValgteFraGruppe();
    // Runs the group editor for the group navn of that kind (0 debtor, 1 creditor, 2 general, 3 a
    // fixed node shown read-only; an empty name makes a new group), after the notices of the linked
    // years. True when the user confirmed; the tree and the list follow.
    bool RedigerGruppe(const QString& navn, int art, bool redigerer);
    // The kind of the selected tree node (GruppetypeForNode): 0, 1, 2, or 3 for a fixed node.
    int ValgtKnudesGruppetype() const;
    // The selected node's text unless it is the search result (what closing keeps).
    QString ValgtGruppe() const;
    // The status the rules and info line read.
    TKortsideStatus Status() const;
    // Who answers the page's questions; the real boxes unless set.
    void SaetSvarer(BeskedSvarer& svarer) { m_svarer = &svarer; }

    QTreeWidget* Trae() const { return m_trae; }
    QTreeView* Liste() const { return m_liste; }

    // The window's hooks; some are set after the page is made.
    TKortsideKroge& Kroge() { return m_kroge; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool SoegeresultatValgt() const override;
    bool ListeAaben() const override { return m_aaben; }
    void OpdaterListe() override;
    bool KanEgen(TFaellesHandling h) const override;
    void UdfoerEgen(TFaellesHandling h) override;
    QStringList Soegefund(const QString& tekst) const override;
    void VisSoegefund(const QStringList& fundet, const QString& titel) override;
    BeskedSvarer& Svarer() const override { return svarer(); }

private:
    BeskedSvarer& svarer() const;
    // Enter and a double click in the list: the selected card's account ("Kontokort").
    void visKontokort();
    TKortknude valgtKnude() const;
    QList<int> valgteRaekker() const;
    void opdaterDatabladStatus();
    // The name of card user field nr (1 to 4), by the hook Feltnavn or else the settings.
    QString feltnavn(int nr) const;
    void visDatablad(const QStringList& f);
    void visListeform(bool detaljer);
    void anvendBredder();
    int standardBredde(int kolonne) const;
    int standardDatabladBredde() const;
    // The least width that shows the sheet's captions whole and its values at least begun.
    int mindsteDatabladBredde() const;
    // The widths of the groups and the data sheet on the page as it is now wide.
    void fordelBredder();
    // The width the group panel needs to show the name of every group the tree shows whole.
    int traeetsBredde() const;
    void bygGruppepanel();
    void bygDatablad();
    void bygListe();
    void opretHandlinger();
    void forbind();
    void sorter(int kolonne);
    void kopierAdresse();
    void placerLukGrupperKnap();
    void tilpasDatabladLinje();
    // Draws a link of the sheet as wide as its label: too long, it ends in "…", whole in its tool tip.
    void visDatabladLink(QLabel* l);
    void signalerTilstand();

    KortLister& m_kort;
    TIniStrList& m_ini;
    const bool& m_aaben;
    TKortsideKroge m_kroge;
    BeskedSvarer* m_svarer = nullptr;

    QWidget* m_panGrupper = nullptr;
    QWidget* m_panGrpTop = nullptr;
    QToolButton* m_btnLukGrupper = nullptr;
    QTreeWidget* m_trae = nullptr;
    QScrollArea* m_datablad = nullptr;
    QWidget* m_ark = nullptr;
    QWidget* m_panIngenData = nullptr;
    QLabel* m_txbIngenData = nullptr;
    QFrame* m_dataLinie = nullptr;
    QTreeView* m_liste = nullptr;
    TKortlisteModel* m_model = nullptr;
    QHash<QString, QLabel*> m_vaerdier; // the data sheet's value labels by object name
    QLabel* m_lblWebshopCustomer = nullptr;
    TDelelinje* m_splGrupper = nullptr;
    TDelelinje* m_splDatablad = nullptr;
    QAction* m_actKopierAdresse = nullptr;
    QAction* m_actNytKort = nullptr; // "Nyt kartotekskort...", first in the list's pop-up menu
    QAction *m_actNyDebGrp = nullptr, *m_actNyKredGrp = nullptr, *m_actNyGenGrp = nullptr;
    QAction *m_actTilGruppe = nullptr, *m_actSletFraGruppe = nullptr;
    QMenu *m_popGrupper = nullptr, *m_popKort = nullptr;
    QList<quint32> valgteKortnumre() const;
    TGruppeKontekst gruppekontekst() const;
    QAction* m_actOpdaterSaldi = nullptr;
    QMenu* m_popKopier = nullptr;  // "&Kopier" on the data sheet's values
    QLabel* m_husketEtiket = nullptr; // the value label last right-clicked
    QTimer m_opdater; // the tree's selection fills the list once the user pauses
    QString m_sidsteKnude; // the last node other than the search result
    QString m_soegetitel;
    // The list was sorted by the user: its order (the program-wide list sort state, shared with
    // the card picker and the other lists) holds across refills.
    bool m_sorteret = false;
    bool m_indlaeser = false; // the list is being filled: the info line says so
    bool m_sletningTilbudt = true;
};

} // namespace kvist
