#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

#include "cases_calendar/case_lists.h"
#include "cases_calendar/cases.h"
#include "cases_calendar/forms/frm_sag.h"
#include "foundation/krog.h"
#include "platform/gui/column_widths.h"
#include "platform/gui/list_page.h"

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace kvist {

class TSagsModel;

// What the page's rules read of it: focus and selection of the tree and the list.
struct TSagssideValg {
    bool SagstraeFokus = false, SagslisteFokus = false;
    int SagstraePosition = -1, SagstraeAntal = 0; // the selected node's absolute position, -1 none
    int ValgteSager = 0;
};

// What the info line is made from.
struct TSagsInfo {
    bool ListeFokus = false;
    QStringList ValgteLinjer;    // the shown lines of the selected rows, in list order
    QString Caption, Underpunkt; // of the one selected row
    int Antal = 0;               // the rows shown
    bool Soegeresultat = false;  // the search-result node is selected
};

// What the window gives the page: the open set's folder and period, the rules and texts the frame
// keeps, the case editor's context, and where changes are flagged.
struct TSagssideKroge {
    Krog<bool()> Aaben;
    Krog<QString()> Mappe;
    // The set's first and last day.
    Krog<std::pair<double, double>()> Periode;
    Krog<void(const TProgramTilstand&, bool vist, const TSagssideValg&, TRegler&)> Regler;
    Krog<QString(const TSagsInfo&)> Infolinje;
    Krog<QString(bool traeFokus)> FeltHjaelp;
    Krog<TSagsKontekst()> Kontekst;
    // The case list or the group list has changes to be written at the next idle moment.
    Krog<void()> SagerAendret;
    Krog<void()> SagsgrupperAendret;
    // The group list is written at once (a new or deleted group).
    Krog<void()> GemSagsgrupper;
    // The fields the find box searches (a mask of field numbers).
    Krog<qint64()> SoegeMaske;
    // The description of the last search for the info line.
    Krog<void(const QString&)> SoegeBeskrivelse;
    // The kept sort column and direction of the list when sorting is to be kept; none otherwise. A
    // click on a column stores its choice through GemSortering.
    Krog<std::optional<std::pair<int, bool>>()> Sortering;
    Krog<void(int kolonne, bool faldende)> GemSortering;
    // Carries last year's case totals into this set; false when last year's set is not there.
    Krog<bool()> OverfoerGlSagssaldi;
    // "Resultat og balance, sag" and "Posteringsjournal, sag" for the one selected case (number and
    // name); unset: the commands are off.
    Krog<void(qint64 nr)> ResultatSag;
    Krog<void(qint64 nr, const QString& navn)> PosterSag;
    // The window's commands that the case list's menu offers for the selected cases as well
    // (printing, "Ny aktivitet...", "Aktiviteter...", "Overfør aktiviteter til ordre...").
    Krog<QList<QAction*>()> Menuhandlinger;
};

// The cases page ("panSager"): the case groups as a tree ("Sager", one node per group,
// "Søgeresultat") beside the list of the cases of the chosen node. New cases and properties go
// through the case editor; cases and groups are deleted, groups made and renamed here; F5 recomputes
// the totals from the posted records; the find box searches the shown cases.
class TSagsside : public TListeside {
    Q_OBJECT
public:
    // The hooks the main window filled.
    const TSagssideKroge& Kroge() const { return m_kroge; }
    TSagsside(SagLister& sager, TSagssideKroge kroge, QWidget* parent = nullptr);
    ~TSagsside() override;

    QString Navn() const override;
    QString Titel() const override;
    QString Infolinje() override;
    QString FeltHjaelp() const override;
    void Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const override;
    QList<QAction*> Handlinger() const override;
    std::optional<QString> NyTip() const override;
    std::vector<TSideGenvej> Genveje() const override { return {{"actNyLinje", "Ctrl+L"}}; }
    // Every shared command brings the page's rules up to date.
    void Udfoer(TFaellesHandling h) override;
    void Vis() override;
    void RegnskabSkiftet() override;
    std::optional<bool> Detaljevisning() const override;
    void GemDetaljevisning(bool detaljer) override;
    bool KanSoege() const override;
    // The group panel's width ("Sager"/"GrpSagerWidth") and the list's column widths ("SagsKol"+n).
    void IndlaesSidelayout() override;
    void GemSidelayout() override;

    // Fills the list for the selected node (VisSager); does nothing while a fill runs.
    void VisSager();
    // Builds the tree from the group list: "Sager", the groups, "Søgeresultat" (IndlaesSagsgrupper).
    void IndlaesSagsgrupper();
    // Selects the node of that text; the first node when none has it.
    void VaelgGruppe(const QString& tekst);
    // The number of the one selected case; empty unless exactly one is selected.
    QString ValgtSagsnr() const;
    // The customer (card number) of the one selected case; empty when it has none or unless exactly
    // one is selected.
    QString ValgtSagsdebitor() const;
    // The text of the node selected, unless it is "Søgeresultat" (kept in status.dat at closing).
    QString ValgtGruppenavn() const;
    // A new group: with a name it is made at once, without one it gets a free name and is edited in
    // place (NySagsgruppe). The groups are written.
    void NySagsgruppe(const QString& navn = {});
    // Edits the case of a shown row (-1 for a new case); true when stored.
    bool RedigerSag(int raekke);
    // Deletes the selected cases after asking (SletMarkeredeSager), or the selected group.
    void SletMarkeredeSager();
    void SletSagsgruppe();
    // Recomputes every case's totals after asking, tells of unknown case numbers, refills (F5).
    void OpdaterSagssaldi();
    // Sorts the shown cases by a column; the same column again turns the direction.
    void SorterEfterKolonne(int kolonne);
    // Puts the selected cases in a group (FlytSagerTilGruppe).
    void FlytValgteTilGruppe(const QString& navn);
    // "Flyt sag til gruppe...": the group chosen in the case-group chooser gets the selected cases.
    void FlytValgteTilValgtGruppe();

    // Tests answer the save dialog of "Gem i fil..." (the desktop's dialog unless set).
    // Esc in the list or the tree on the search result goes back to the group chosen before.
    void ForladSoegeresultat() override;

    QTreeWidget* Trae() const { return trwSager; }
    QTreeView* Liste() const { return lwSager; }
    QMenu* GruppeMenu() const { return popSagsGrp; }
    QMenu* SagMenu() const { return popSag; }

protected:
    bool SoegeresultatValgt() const override;
    // "Opdater" recomputes the totals (OpdaterSagssaldi); "Gem i fil..." is the page's own.
    void OpdaterListe() override { OpdaterSagssaldi(); }
    void GemListeIFil() override { gemIFil(); }
    bool KanGemmeIFil() const override { return HarRaekker(); }
    bool KanEgen(TFaellesHandling h) const override;
    void UdfoerEgen(TFaellesHandling h) override;
    QStringList Soegefund(const QString& tekst) const override;
    void VisSoegefund(const QStringList& fundet, const QString& titel) override;

private:
    void byg();
    void opretHandlinger();
    TSagssideValg valg() const;
    TSagsknude knude(QString* gruppe = nullptr) const;
    int position(const QTreeWidgetItem* item) const;
    QList<int> valgteRaekker() const;
    void trwSagerChange();
    void trwSagerEdited(QTreeWidgetItem* item);
    void anvendVisning(bool detaljer);
    void aabnSagMenu(const QPoint& pos);
    void aabnGruppeMenu(const QPoint& pos);
    void gemIFil();
    void overfoerGlSagssaldi();
    void aendret();

    SagLister& m_sager;
    TSagssideKroge m_kroge;
    QWidget* panGrpSager = nullptr;
    QWidget* panGrpSagerTop = nullptr;
    QLabel* txbSagsgrp = nullptr;
    QToolButton* btnLukGrpSager = nullptr;
    QSplitter* m_deler = nullptr;
    QTreeWidget* trwSager = nullptr;
    QTreeView* lwSager = nullptr;
    TSagsModel* m_model = nullptr;
    TListekolonner* m_bredder = nullptr;
    QMenu* popSag = nullptr;
    QMenu* popSagsGrp = nullptr;
    QAction* actNySag = nullptr;
    QAction* actNySagsgruppe = nullptr;
    QAction* actOmdoeb = nullptr;
    QAction* actOverfoerGlSagsSaldi = nullptr;
    QAction* actResultatSag = nullptr;
    QAction* actPosterSag = nullptr;
    QAction* actFlytSagTilGrp = nullptr;
    QAction* popSletSag = nullptr;
    QAction* popEgenskaber = nullptr;
    QAction* popGemIFil = nullptr;
    QAction* popSletGruppe = nullptr;
    bool m_fylder = false; // a fill of the list runs
    bool m_bygger = false; // the tree is being built
    bool m_detaljer = true;
    int m_panelBredde = 180; // the group panel's width, kept while it is hidden
    bool m_panelVist = false; // the panel has been shown (and laid out) since the start
    QString m_sidsteGruppe;  // the last node chosen that is not "Søgeresultat"
    QString m_aabenMappe;    // the folder of the set the tree was built for
    int m_sortKolonne = -1;
    bool m_sortFaldende = false;
};

} // namespace kvist
