#pragma once

#include <QPointer>
#include <QStringList>
#include <functional>

#include "foundation/krog.h"
#include "platform/gui/column_widths.h"
#include "platform/gui/page.h"

class QAbstractItemModel;
class QAbstractItemView;
class QTreeView;

namespace kvist {

class BeskedSvarer;
class TRegIni;

// Where a list page keeps its column widths in the settings: <Sektion>/<Praefiks><n>; with
// OgsaaNul a column the user drags to no width is hidden and written as 0, else only the columns
// wider than 0 are written.
struct TKolonnelager {
    QString Sektion;
    QString Praefiks;
    bool OgsaaNul = false;
};

// A page of the main window whose heart is a list (cards, items, cases and activities over their
// comma-text lines through a TKommatekstModel; the documents over their headers): the report view,
// its column widths kept in the settings,
// and the shared commands every list does the same way: mark all, save to file and print (done by
// the window through GemIFil and Udskriv), refresh, and the find box's search. A page gives its
// lines, its columns and what is its own; the other shared commands it does in KanEgen/UdfoerEgen.
// The keys of the list and of the page's tree (SaetTrae) are the same on every page: Escape leaves
// the search result (ForladSoegeresultat), Delete with a row or node chosen deletes as "Slet" does,
// Enter on a selection in the list opens it as "Egenskaber" does.
class TListeside : public TSide {
    Q_OBJECT
public:
    explicit TListeside(QWidget* parent = nullptr);
    ~TListeside() override;

    // "Gem i fil..." and "Udskriv" of the list, done by the window (the export and the printouts
    // live above the pages); unset: the page offers neither (Kan), and a call fails loudly.
    Krog<void()> GemIFil;
    Krog<void()> Udskriv;

    bool Kan(TFaellesHandling h) const override;
    void Udfoer(TFaellesHandling h) override;
    bool HarListevisning() const override { return true; }
    bool HarFindboks() const override { return true; }
    // Searches the page's lines (Soegefund); no hit is told and changes nothing, hits are shown
    // under "Søgning på ..." (VisSoegefund).
    void Soeg(const QString& tekst) override;

protected:
    // Makes the page's list over the model (a TKommatekstModel over the page's lines, or a model
    // of its own): a report view of whole rows, several marked at a time, nothing edited in place,
    // a click on a column's caption sorting by it. OpsaetListe sets up a view of the page's own
    // kind so.
    QTreeView* LavListe(const QString& navn, QAbstractItemModel* model, QWidget* foraelder);
    QTreeView* OpsaetListe(QTreeView* liste, const QString& navn, QAbstractItemModel* model);
    QTreeView* Listevisning() const { return m_liste; }
    bool HarRaekker() const;
    // The page's tree of groups beside the list, whose keys are the list's; sletter false: Delete
    // does nothing there (a tree that only chooses what the list shows).
    void SaetTrae(QAbstractItemView* trae, bool sletter = true);
    // Whether the tree's search-result node is chosen (Escape then goes back to the node before).
    virtual bool SoegeresultatValgt() const { return false; }
    // The widget with the focus; while the menu bar or a menu has taken it (Alt+R), the widget that
    // had it before, so the commands the menu shows are those of the list or tree the user was in.
    QWidget* SideFokus() const;
    bool eventFilter(QObject* o, QEvent* e) override;

    // The column widths of the report view: each column's default, kept in the settings at lager.
    void SaetKolonnebredder(int antal, std::function<int(int kolonne)> standard, TKolonnelager lager);
    TListekolonner* Kolonnebredder() const { return m_bredder; }
    void LaesKolonnebredder(const TRegIni& reg);
    void SkrivKolonnebredder(TRegIni& reg) const;

    // Whether there is a list to work on at all (the cards need an open set).
    virtual bool ListeAaben() const { return true; }
    // "Opdater": the page's lines read and shown again.
    virtual void OpdaterListe() = 0;
    // "Gem i fil...": by default the window's, offered while the list has rows.
    virtual bool KanGemmeIFil() const;
    virtual void GemListeIFil();
    // "Udskriv" (the window's Udskriv): by default offered while the list has rows.
    virtual bool KanUdskrive() const { return HarRaekker(); }
    // The shared commands the page does its own way (new, delete, properties, copy, account card).
    virtual bool KanEgen(TFaellesHandling /*h*/) const { return false; }
    virtual void UdfoerEgen(TFaellesHandling /*h*/) {}
    // The search: the lines holding the text, and showing them as the search result. A page whose
    // search result is no list of lines (the documents' headers) overrides Soeg instead.
    virtual QStringList Soegefund(const QString& /*tekst*/) const { return {}; }
    virtual void VisSoegefund(const QStringList& /*fundet*/, const QString& /*titel*/) {}
    // Who answers the page's messages.
    virtual BeskedSvarer& Svarer() const;

private:
    QTreeView* m_liste = nullptr;
    QAbstractItemView* m_trae = nullptr;
    bool m_traeSletter = true;
    QPointer<QWidget> m_sidsteFokus;
    TListekolonner* m_bredder = nullptr;
    TKolonnelager m_lager;
};

} // namespace kvist
