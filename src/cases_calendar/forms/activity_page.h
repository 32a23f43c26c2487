#pragma once

#include <functional>

#include "cases_calendar/activity_list.h"
#include "cases_calendar/forms/frm_aktivitet.h"
#include "foundation/krog.h"
#include "platform/gui/column_widths.h"
#include "platform/gui/comma_text_model.h"
#include "platform/gui/list_page.h"

class QMenu;
class QSplitter;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace kvist {

// The shown activities as the list's rows: caption the number, then name, type, start, end (date
// and time) and state; the state image index in Qt::UserRole.
class TAktivitetModel : public TKommatekstModel {
    Q_OBJECT
public:
    TAktivitetModel(const QStringList& linjer, QObject* parent = nullptr);
};

// What the page's rules read: focus, the tree's selected node and the list's selection.
struct TAktivitetssideValg {
    bool TraeFokus = false, ListeFokus = false;
    int TraePosition = -1, TraeAntal = 0;
    int Valgte = 0;
    int ValgtTilstand = 0; // the state image of the one selected activity
};

// What the info line is made of.
struct TAktivitetInfo {
    bool ListeFokus = false;
    QStringList ValgteLinjer; // the selected lines of the shown list
    // The one selected row: caption, first sub-item, start and end as shown.
    QString Caption, Underpunkt1, Start, Slut;
    int Antal = 0; // rows shown
    bool Soegeresultat = false;
    QString SoegeBeskrivelse;
};

// What the window gives the page.
struct TAktivitetssideKroge {
    Krog<bool()> Aaben;    // a set is open
    Krog<QString()> Mappe; // its folder
    Krog<double()> PeriodeStart, PeriodeSlut;
    Krog<void(const TProgramTilstand&, bool, const TAktivitetssideValg&, TRegler&)> Regler;
    Krog<QString(const TAktivitetInfo&)> Infolinje;
    // valgt: a row of the list is selected (its properties can be opened).
    Krog<QString(bool findboks, bool trae, bool valgt)> FeltHjaelp;
    Krog<qint64()> Soegemaske;       // the fields the search-field dialog has ticked
    Krog<void()> AktiviteterAendret; // flag the list for the next idle moment
    Krog<void()> AktivitetstyperAendret;
    // "Bevar sortering": the activities list's kept sort column and direction, none when the
    // option is off; and keeping a new one after a column click.
    Krog<std::optional<std::pair<int, bool>>()> GemtSortering;
    Krog<void(int kolonne, bool faldende)> GemSortering;
    // What the activity editor works with (lists, folder, names and pickers); unset: no editor.
    Krog<TAktivitetsKontekst()> Kontekst;
    // "Ny aktivitet..." wherever it is given (the window presets the card or case of its page);
    // unset: a new activity from this page.
    Krog<void()> NyAktivitet;
    // "Overfør til ordre/salgsfaktura...": the selected lines in list order, how many of them have
    // no customer, and whether their customers differ; unset: the command is greyed.
    Krog<void(const QStringList& linjer, int udenDebitor, bool forskellige)> OverfoerTilOrdre;
};

// Page 8, the activities: the tree of types and invoicing states beside the list of activities.
class TAktivitetsside : public TListeside {
    Q_OBJECT
public:
    // The hooks the main window filled.
    const TAktivitetssideKroge& Kroge() const { return m_kroge; }
    TAktivitetsside(AktivitetLister& aktiviteter, TAktivitetssideKroge kroge, QWidget* parent = nullptr);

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
    // Escape: the node chosen before the search is chosen again.
    void ForladSoegeresultat() override;
    // The type tree's width ("Aktiviteter"/"GrpAktivitetWidth") and the list's column widths
    // ("Aktiviteter"/"Kol"+n).
    void IndlaesSidelayout() override;
    void GemSidelayout() override;

    // The page's state as its rules read it.
    TAktivitetssideValg Valg() const;
    // The last node chosen that is not "Søgeresultat" (status.dat "AktivitetType" at closing).
    QString SidsteKnude() const { return m_sidsteKnude; }

    // Fills the shown list for the selected node (VisAktiviteter).
    void VisAktiviteter();
    // Builds the tree from the set's types (IndlaesAktivitetstyper) and stores nothing.
    void IndlaesAktivitetstyper();
    // Writes the types of the tree to the set (GemAktivitetstyper). Throws FileError.
    void GemAktivitetstyper();
    // A new child of the root (NyAktivitetstype): with a name it is stored at once, else editing starts.
    void NyAktivitetstype(const QString& navn = QString());
    // Deletes the selected type node after asking (SletAktivitetstype).
    void SletAktivitetstype();
    // Deletes the selected activities after asking (SletMarkeredeAktiviteter).
    void SletMarkeredeAktiviteter();
    // Opens the activity editor for the shown row (-1: a new activity; kopi: a new one from a copy
    // of the row) and shows the stored activity selected (RedigerAktivitet). True on OK.
    bool RedigerAktivitet(int raekke, bool kopi);
    // Transfers the selected activities to sales orders (the window's transfer).
    void OverfoerTilOrdre();
    // Rebuilds the set's calendar entries and reminders ("Opdater kalender og påmindelser med aktiviteter").
    void OpdaterKalenderMedAktiviteter();

    QTreeWidget* Trae() const { return trwAktivitet; }
    bool eventFilter(QObject* o, QEvent* e) override;
    QTreeView* Liste() const { return lwAktivitet; }
protected:
    bool SoegeresultatValgt() const override;
    // "Opdater" fills the list again; "Gem i fil..." is the page's own.
    void OpdaterListe() override { VisAktiviteter(); }
    void GemListeIFil() override { gemIFil(); }
    bool KanGemmeIFil() const override { return true; }
    bool KanEgen(TFaellesHandling h) const override;
    void UdfoerEgen(TFaellesHandling h) override;
    QStringList Soegefund(const QString& tekst) const override;
    void VisSoegefund(const QStringList& fundet, const QString& titel) override;

private:
    void byg();
    void opretHandlinger();
    int knudePosition(const QTreeWidgetItem* item) const;
    int antalKnuder() const;
    QTreeWidgetItem* valgtKnude() const;
    QStringList knudetekster() const;
    QList<int> valgteRaekker() const;
    void traeSkiftet();
    void knudeOmdoebt(QTreeWidgetItem* item);
    void kolonneKlik(int kolonne);
    void anvendVisning(bool detaljer);
    void gemIFil();
    void popupListe(const QPoint& pos);
    void popupTrae(const QPoint& pos);

    AktivitetLister& m_akt;
    TAktivitetssideKroge m_kroge;
    TAktivitetModel* m_model = nullptr;
    QSplitter* splAktivitet = nullptr;
    QTreeWidget* trwAktivitet = nullptr;
    QTreeView* lwAktivitet = nullptr;
    TListekolonner* m_bredder = nullptr;
    int m_traeBredde = 180; // the type tree's width, kept while it is hidden
    bool m_traeBreddeValgt = false; // the tree's width is the user's (dragged, stored) or was fitted
    bool m_traeVist = false;        // the page has been shown (and its tree laid out) since the start
    QMenu* popAktivitet = nullptr;
    QMenu* popAktTyper = nullptr;
    QAction* actNyAktType = nullptr;
    QAction* actOmdoeb = nullptr;
    QAction* actOpdaterAktIKalenderOgAlarm = nullptr;
    QAction* actNyAktivitet = nullptr;
    QAction* actOverfoerAktTilOrdre = nullptr;
    QString m_sidsteKnude;
    QString m_soegeBeskrivelse;
    QString m_gammelTekst; // a type node's text as editing began
    bool m_fylder = false;
    bool m_bygger = false;
};

} // namespace kvist
