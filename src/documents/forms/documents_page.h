#pragma once

#include <QTimer>
#include <functional>
#include <vector>

#include "documents/document_view.h"
#include "foundation/krog.h"
#include "platform/gui/list_page.h"

class QAction;
class QLabel;
class QMenu;
class QPoint;
class QSplitter;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace kvist {

class BeskedSvarer;
struct KortLister;
struct TOrdreKontekst;
class RegnskabsEgenskaber;
struct RegnskabsTilstand;
class TBilagsModel;

// What the info line of the page is made of.
struct TBilagsInfo {
    bool ListeFokus = false;
    std::vector<TFakturaRec> Valgte; // the selected rows' documents
    int Antal = 0;                   // rows listed
    TBilagsTotaler Totaler;
    bool Soegeresultat = false;
    QString SoegeBeskrivelse;
    QString ValgtKort; // "<card number> <name>" of the selected document's card, or empty
};

enum class TBilagsFokus { Andet, Trae, Findboks };

// What the main window gives the page: its texts and rules, and the sort the settings keep.
struct TBilagsKroge {
    Krog<QString(const TBilagsInfo&)> Infolinje;
    Krog<QString(TBilagsFokus)> FeltHjaelp;
    Krog<void(const TProgramTilstand&, bool, const TBilagsValg&, TRegler&)> Regler;
    // The setting "keep sorting" and the document sort the settings keep: read into, and written
    // from, the program-wide sort column and direction.
    Krog<bool()> BevarSortering;
    Krog<void()> HentGemtSortering;
    Krog<void()> GemSortering;
    // Writes exported lines to the file (text, or a workbook for an Excel name); throws FileError.
    Krog<void(const QStringList& linjer, const QString& filnavn)> GemLinjer;
    // The fields the find box searches: the masks of the ticked document text fields and line
    // fields of the search-field dialog.
    Krog<std::pair<qint64, qint64>()> Soegemasker;
    // "Indsæt faktura i kladde...": the selected posted document into the journal.
    Krog<void(const TFakturaRec&)> IndsaetIKladde;
    // "Bogfør": posts the marked documents (given in list order); the page is filled again after.
    Krog<bool(const std::vector<TFakturaRec>&)> BogfoerMarkerede; // true when a document was posted
    // The document editor: a new document of the kind; an existing one, or with kopi a copy of it
    // as a new document; a credit note for a posted invoice. True when the editor stored one.
    Krog<bool(int art)> NytBilag;
    Krog<bool(const TFakturaRec&, bool kopi)> RedigerBilag;
    // The same on a document of another year's set in that folder (the account view's).
    Krog<bool(const TFakturaRec&, const QString& mappe, bool kopi)> RedigerBilagIMappe;
    Krog<bool(const TFakturaRec&)> KrediterFaktura;
    // "Kontokort": the account view of the document's debtor (creditor for kinds 2 and 3).
    Krog<void(const TFakturaRec&)> VisDebKredKonto;
    // "Slet": asks and deletes the marked documents (given in list order); the number deleted.
    Krog<int(const std::vector<TFakturaRec>&)> SletBilag;
    // The card item of the pop-up ("Debitor..."/"Kreditor..."): the card editor on the card.
    Krog<void(qint64 kortnr)> RedigerKort;
    // "Flyt til nyt regnskab": the marked documents' one document into the linked next year; true
    // when it was moved.
    Krog<bool(const std::vector<TFakturaRec>&)> FlytTilNytAar;
    // Runs f with the order context the editor works with (making orders from rows).
    Krog<void(BeskedSvarer&, const std::function<void(TOrdreKontekst&)>& f)> MedOrdreKontekst;
    // The file chosen in the save dialog for a suggested name; empty when cancelled.
    Krog<QString(const QString& forslag)> VaelgEksportfil;
};

// The picture number of a node of the selections tree (its absolute position); -1 for none.
int BilagsknudeBillede(int knude);

// The documents page ("panFaktura"): the tree of selections "trwFaktura" under "Bilagstyper", the
// list "lwFaktura" of the chosen documents with the totals the info line shows, sorting by a
// column, typing a number to find a row, and F5, which puts both header files in number order.
class TBilagsside : public TListeside {
    Q_OBJECT
public:
    TBilagsside(TFakturaListe& salg, TFakturaListe& koeb, BilagTekster& tekster,
                const RegnskabsEgenskaber& egenskaber, const RegnskabsTilstand& tilstand,
                const KortLister& kort, std::function<bool()> regnskabAabent, TBilagsKroge kroge,
                QWidget* parent = nullptr);
    ~TBilagsside() override;

    // Fills the list for the selected node (VisBilagsliste): the filter over the node's side, its
    // columns, the sort kept when bevarSortering, and with nulstil no row selected.
    void VisBilagsliste(bool bevarSortering, bool nulstil);
    // Shows, hides and captions the columns for the selected node (OpsaetBilagsKolonner).
    void OpsaetBilagsKolonner();
    // A click on a column header (SorterBilagsliste): the same column turns the direction.
    void SorterBilagsliste(int kolonne);
    // F5: both header files rewritten in number order from the lists, and the list filled again.
    void OpdaterBilag();
    // The selected node's absolute position; -1 none.
    int ValgtKnude() const;
    // Selects the node at once (no delay) and fills the list for it.
    void VaelgKnude(int knude);
    const TFakturaListe& VisteBilag() const { return m_vist; }
    const TBilagsTotaler& Totaler() const { return m_totaler; }
    // The card of the selected document as "<number> <name>" (OpdaterValgtBilagDebKred).
    QString ValgtBilagKort() const;
    TBilagsValg Valg() const;
    // Who answers the page's messages; the real boxes unless set.
    void SaetSvarer(BeskedSvarer& svarer) { m_svarer = &svarer; }
    // "Gem i fil...": the selected rows (all when none is selected) as shown, one comma-text line
    // each, to the file the user chooses (GemBilagslisteIFil).
    void GemBilagslisteIFil();
    // The list's pop-up menu at pos (list viewport coordinates): "popLwFakMark" when rows are
    // marked, else "popLwFakUmark"; their entries are the window's actions that exist.
    QMenu* AabnMenu(const QPoint& pos);
    // Puts the text in the first panel of the window's status bar and gives what stood there.
    std::function<QString(const QString& tekst)> Statustekst;
    // The window's hooks; some are set after the page is made.
    TBilagsKroge& Kroge() { return m_kroge; }
    // The list of the chosen documents ("lwFaktura").
    QTreeView* Liste() const { return lwFaktura; }

    QString Navn() const override;
    QString Titel() const override;
    QString Infolinje() override;
    QString FeltHjaelp() const override;
    void Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const override;
    QList<QAction*> Handlinger() const override {
        return {m_actIndsaetFakIKladde, m_actBogfoer, m_actKrediter, m_actDebKred, m_actFlytNytAar};
    }
    // The card number of the selected document's card (ValgtBilagDebKredNr); 0 when none.
    qint64 ValgtBilagDebKredNr() const;
    // The page's editing (NytBilag, RedigerBilag, the copy, the credit note): the list is filled
    // again after the editor stored a document.
    void NytBilag();
    void RedigerBilag(bool kopi);
    void KrediterFaktura();
    // The marked documents in list order.
    std::vector<TFakturaRec> MarkeredeBilag() const;
    // The selected (focused and marked) document; none when no row is.
    std::optional<TFakturaRec> ValgtBilag() const;
    std::optional<QString> NyTip() const override;
    std::vector<TSideGenvej> Genveje() const override;
    void Vis() override;
    void StartFokus() override;
    void RegnskabSkiftet() override;
    std::optional<bool> Detaljevisning() const override;
    void GemDetaljevisning(bool detaljer) override;
    bool KanSoege() const override;
    // The find box's search (SoegBilag): the shown documents whose chosen texts or lines hold the
    // text become the result under "Søgeresultat", which is selected.
    void Soeg(const QString& tekst) override;
    void ForladSoegeresultat() override;
    // The list's column widths ("Faktura"/"Kol"+n), the node last chosen ("Faktura"/"FaktUdvIndex")
    // and the expanded nodes ("Start"/"FakturaTrae": bit i mod 32 for node i in tree order).
    void IndlaesSidelayout() override;
    void GemSidelayout() override;

protected:
    bool SoegeresultatValgt() const override;
    int standardBredde(int kolonne) const;
    bool eventFilter(QObject* o, QEvent* e) override;
    // The shared commands while a set is open: F5 is OpdaterBilag, "Gem i fil..." the page's own,
    // "Udskriv" (the main window's) prints the marked documents, each in its layout.
    bool ListeAaben() const override;
    void OpdaterListe() override { OpdaterBilag(); }
    bool KanGemmeIFil() const override { return HarRaekker(); }
    void GemListeIFil() override { GemBilagslisteIFil(); }
    bool KanUdskrive() const override;
    bool KanEgen(TFaellesHandling h) const override;
    void UdfoerEgen(TFaellesHandling h) override;

private:
    void knudeSkiftet();
    void vaelgKnudeUdenForsinkelse(int knude);
    void anvendVisning();
    void fornySoegeresultat();
    int aktuelRaekke() const;
    std::vector<TFakturaRec> valgte() const;
    void tilstandSkiftet();

    TFakturaListe& m_salg;
    TFakturaListe& m_koeb;
    BilagTekster& m_tekster;
    const RegnskabsEgenskaber& m_egenskaber;
    const RegnskabsTilstand& m_tilstand;
    const KortLister& m_kort;
    std::function<bool()> m_regnskabAabent;
    TBilagsKroge m_kroge;
    BeskedSvarer* m_svarer = nullptr;

    TFakturaListe m_vist;
    TFakturaListe m_soegeresultat;
    QString m_soegetitel;
    QString m_soegemappe; // the folder of the set the search result belongs to
    bool m_soegningNy = false;
    bool m_soegningKoeb = false;
    // Until the user chose otherwise: node 5 (the sales invoices) chosen, nodes 0 and 11 open
    // (bits 0 and 11 of "FakturaTrae").
    static constexpr int kStandardKnude = 5;
    static constexpr qint64 kStandardTrae = 2049;
    int m_sidsteKnude = kStandardKnude;
    TBilagsTotaler m_totaler;
    std::array<int, AntalBilagskolonner> m_bredde{};
    std::array<int, AntalBilagskolonner> m_kendtBredde{}; // each column's width where a node shows it
    bool m_anvenderBredder = false;
    bool m_detaljer = true;

    QTreeWidget* trwFaktura = nullptr;
    QTreeView* lwFaktura = nullptr;
    QSplitter* m_splitter = nullptr;
    TBilagsModel* m_model = nullptr;
    QTimer m_traeTimer;
    QAction* m_actBogfoer = nullptr;
    QAction* m_actIndsaetFakIKladde = nullptr;
    QAction* m_actKrediter = nullptr;
    QAction* m_actDebKred = nullptr;
    QAction* m_actFlytNytAar = nullptr;
    QAction* m_popSlet = nullptr; // the pop-up's "Slet": the main window's deletion by its short name
    QMenu* m_popMark = nullptr;
    QMenu* m_popUmark = nullptr;
};

} // namespace kvist
