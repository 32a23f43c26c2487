#pragma once

#include "foundation/krog.h"

#include <QString>
#include <QHash>
#include <functional>
#include <utility>
#include <vector>

#include "foundation/document_lists.h"
#include "ledger/overview.h"
#include "platform/gui/page.h"

class QAbstractItemView;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPoint;
class QRadioButton;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace kvist {

class BeskedSvarer;
class Kontoplan;
class TSChart;
class TMomsPanel;
class TPanelraekke;
class TTextBar;
class RegnskabsEgenskaber;
struct RegnskabsTilstand;

// What has the focus on the overview page, as far as the key hints care.
enum class TOverbliksFokus { Andet, StartSlutKonto, TalEllerMoms, Liste };

// What the info line reads of the page: the rows of the overview list (caption, name, balance
// text), which one is selected when exactly one is, and the period choice.
struct TOverbliksInfo {
    std::vector<std::pair<QString, QString>> raekker; // caption and balance text of every row
    int valgt = -1;                                   // the one selected row, else -1
    QString valgtCaption, valgtNavn, valgtSaldo;
    int periode = 0;
    // A top-5 list with the focus and a selected row: its caption and the card's debtor number
    // (sales and receivables) or creditor number (purchases and debt), 0 when it has none.
    bool top5 = false;
    QString top5Caption;
    qint64 debKredNr = 0;
    bool kreditor = false;
};

// The window's part of the page: its info line, key hints and share of the action rules. Every
// hook is set by the window; a call of an unset one fails loudly (Krog).
struct TOverbliksKroge {
    Krog<QString(const TOverbliksInfo&)> Infolinje;
    Krog<QString(TOverbliksFokus)> FeltHjaelp;
    Krog<void(const TProgramTilstand&, bool vist, bool top5FokusMedValg, TRegler&)> Regler;
    // The account card of a ledger account (0: the card with no account).
    Krog<void(qint64)> VisKontokort;
    // The customer (or, kreditor, supplier) account view of a top-5 list's card.
    Krog<void(quint32 kortnr, const QString& navn, bool kreditor)> VisTop5Konto;
    // "Gem i fil...": the overview list saved to a file, suggested under the name given.
    Krog<void(const QAbstractItemView* liste, const QString& navn)> GemListeIFil;
};

// Page 3, "Overblik": the overview list of the accounts' movements by month, ISO week or day with
// its bar chart, the saved overviews, the VAT panel, the four top-5 lists and today's figures.
class TOverbliksside : public TSide {
    Q_OBJECT
public:
    // The hooks the main window filled.
    const TOverbliksKroge& Kroge() const { return m_kroge; }
    TOverbliksside(const Kontoplan& kontoplan, RegnskabsEgenskaber& egenskaber, const RegnskabsTilstand& tilstand,
                   const QStringList& kortListe, const TFakturaListe& salg, const TFakturaListe& koeb,
                   std::function<bool()> aaben, TOverbliksKroge kroge, QWidget* parent = nullptr);

    // The page's column widths and the chart's height, from the settings at start and back at
    // close ("Start"/"MdKol<n>", "KolTopSalg<n>", ..., "DiagramHoejde").
    void IndlaesLayout();
    void GemLayout();

    // The posting files' sums by day gathered when the set was opened (TRegnskab::Dagssummer).
    void BrugDagssummer(const TDagssummer* summer) { m_dagssummer = summer; }

    // The window's view actions of the page: the chart, VAT and today's figures, the top-5 lists,
    // and "Vis tomme konti".
    void BrugVisninger(QAction* diagram, QAction* tal, QAction* top5, QAction* tomme);
    // Who answers the page's questions; the real boxes unless set.
    void SaetSvarer(BeskedSvarer& svarer) { m_svarer = &svarer; }

    // The overview list and the panels (OpdaterOverblik), the list alone (OpdaterOversigt). Asked
    // for by the user (meld), a range that is no range is reported; the refreshes that follow
    // opening and posting leave such a list empty without a word.
    void OpdaterOverblik(bool meld = false);
    void OpdaterOversigt(bool meld = true);
    void OpdaterOverbliksPaneler();
    // A set was closed or another opened: nothing chosen, nothing shown.
    void RydOversigt();
    // The saved overviews of the set into the combo, the empty entry selected.
    void IndlaesGemteOversigter();
    // Stores the present overview under a name asked for; applies and deletes saved ones.
    void GemOversigtSom();
    void SletValgtOversigt();
    void VaelgGemtOversigt();
    // The chart for the debit (true) or credit side.
    void TegnSoejlediagram(bool debet);
    // A click on a column header of the overview list.
    void SorterEfterKolonne(int kolonne);
    // The multi-select account picker into the chosen accounts.
    void VaelgFlereKonti();
    // The account card of the overview list's one selected row; nothing without exactly one.
    void VisOversigtKontokort();
    // The overview list's pop-up menu at a point of its viewport.
    void AabnMenu(const QPoint& pos);
    QMenu* Menu() const { return popOversigt; }

    const TOversigt& Oversigt() const { return m_oversigt; }
    // The VAT panel beside today's figures.
    TMomsPanel* MomsPanel() const { return panMoms; }
    const QString& ValgteKonti() const { return m_valgteKonti; }
    int OversigtPeriode() const { return m_oversigtPeriode; }

    QString Navn() const override;
    QString Titel() const override;
    QString Infolinje() override;
    QString FeltHjaelp() const override;
    void Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const override;
    QList<QAction*> Handlinger() const override;
    std::optional<QString> NyTip() const override;
    std::vector<TSideGenvej> Genveje() const override;
    bool Kan(TFaellesHandling h) const override;
    void Udfoer(TFaellesHandling h) override;
    void StartFokus() override;
    void Vis() override;
    void RegnskabSkiftet() override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    // The page's four bands from the top: the range and period row, the list over the chart,
    // the top-5 lists, and today's figures beside the VAT panel.
    void opretTopraekke(QVBoxLayout* layout);
    void opretListeOgDiagram(QVBoxLayout* layout);
    void opretTop5(QVBoxLayout* layout);
    void opretTal(QVBoxLayout* layout);
    void opretMenu();
    qint64 valgtOversigtKonto() const;
    void opsaetKolonner(int valg);
    void gemKolonner();
    void udfyldListe(qint64 foerste, qint64 sidste, int valg);
    void udfyldTop5();
    // The top-5 lists are as high as their places: the room below them goes to the month list.
    void tilpasTop5Hoejde();
    // The account view of the selected row of a top-5 list (VisTop5Konto).
    void visTop5Konto(QTreeWidget* liste);
    void udfyldDagensTal();
    // A top-5 list or today's figures: the figure columns as wide as their figures, the name
    // column as wide as the user had it where they leave room, else narrower.
    void tilpasSmaaListe(QTreeWidget* liste);
    // Gives the chart its height where the list above leaves room for it.
    void anvendDiagramHoejde();
    // The chart's panel at the least height at which the chart keeps its title.
    int diagrampanelMedTitel() const;
    // The top-5 lists' share of a low page, after the month list's row and the chart with its title.
    void tilpasTop5Plads();
    void opdaterGemOversigt();
    void standardInterval();
    void vaelgKontoTilFelt(QLineEdit* felt);
    BeskedSvarer& svarer() const;
    QString mappe() const;

    const Kontoplan& m_kontoplan;
    const TDagssummer* m_dagssummer = nullptr;
    RegnskabsEgenskaber& m_egenskaber;
    const RegnskabsTilstand& m_tilstand;
    const QStringList& m_kortListe;
    const TFakturaListe& m_salg;
    const TFakturaListe& m_koeb;
    std::function<bool()> m_aaben;
    TOverbliksKroge m_kroge;
    BeskedSvarer* m_svarer = nullptr;

    QLineEdit* txtStartKonto = nullptr;
    QLineEdit* txtSlutKonto = nullptr;
    QToolButton* btnStartKonto = nullptr;
    QToolButton* btnSlutKonto = nullptr;
    QComboBox* cmbPeriode = nullptr;
    QComboBox* cmbMdOversigt = nullptr;
    QTreeWidget* lwMdOversigt = nullptr;
    QWidget* panDiagram = nullptr;
    QSplitter* splOverblik = nullptr;
    TTextBar* txbSoejle = nullptr;
    QRadioButton* optDebet = nullptr;
    QRadioButton* optKredit = nullptr;
    TSChart* schMdOversigt = nullptr;
    QWidget* panTop5 = nullptr;
    TPanelraekke* m_top5Linjer = nullptr; // the four lists, on one line or on two
    QTreeWidget* lwTopSalg = nullptr;
    QTreeWidget* lwTopKoeb = nullptr;
    QTreeWidget* lwTopTilgode = nullptr;
    QTreeWidget* lwTopGaeld = nullptr;
    QWidget* panTal = nullptr;
    TMomsPanel* panMoms = nullptr;
    QTreeWidget* lwDagensTal = nullptr;
    QToolButton* btnLukDiagram = nullptr;
    QToolButton* btnLukTop5 = nullptr;
    QToolButton* btnLukTal = nullptr;
    QMenu* popOversigt = nullptr;
    QAction* popVisMdKonto = nullptr;

    QAction* actGemOS = nullptr;
    QAction* actSletOS = nullptr;
    QAction* actOSMultiSelect = nullptr;
    QObject* m_altK = nullptr; // takes Alt+K in the whole window while the page is shown
    QAction* actDebet = nullptr;
    QAction* actKredit = nullptr;
    QAction* m_actDiagram = nullptr;
    QAction* m_actTal = nullptr;
    QAction* m_actTop5 = nullptr;
    QAction* m_actTomme = nullptr;

    TOversigt m_oversigt;
    QString m_valgteKonti;
    int m_oversigtPeriode = -1;
    int m_diagramHoejde = 0; // the chart's height: from the settings, or as the user dragged it
    bool m_saetterDiagram = false;
    QHash<const QTreeWidget*, int> m_navnebredde; // the name column's width as the user had it
    bool m_tilpasser = false;
    int m_sortRetning = -1;
    int m_sortKolonne = -1;
    bool m_udfylder = false;
};

} // namespace kvist
