#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "platform/page_actions.h"

class QAction;

namespace kvist {

// The main window's shared commands that each page does its own way (or not at all).
enum class TFaellesHandling { Ny, Slet, Egenskaber, KopierTilNy, MarkerAlt, GemIFil, Opdater, Kontokort, Udskriv };

// A key a page gives one of the window's actions while it is shown ("Ctrl+I" imports into the
// page's own list); the action has no key on the other pages.
struct TSideGenvej {
    const char* handling;
    const char* tast;
};

// One page of the main window: the panel it shows, its title and info line, its key hints, its
// actions and their rules, and its version of the shared commands. The main window is the frame
// (menus, tool bar, page bar, status bar): it shows one page at a time and asks that page.
class TSide : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The caption of the page's button, tab and window command.
    virtual QString Navn() const = 0;
    // The text of the title bar over the page.
    virtual QString Titel() const = 0;
    // The info line under the title.
    virtual QString Infolinje() = 0;
    // The key hints in the status bar for what has the focus on the page.
    virtual QString FeltHjaelp() const { return {}; }

    // The page's share of the window's action rules; vist is true while it is the page shown.
    virtual void Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const = 0;
    // The page's own actions, with handlers of their own; the window puts them in its menus and
    // makes their keys work wherever the focus is.
    virtual QList<QAction*> Handlinger() const { return {}; }
    // Brings the page's own actions the rules do not name up to date.
    virtual void OpdaterEgneHandlinger(const TProgramTilstand& /*p*/, bool /*vist*/) {}
    // The hint of "Ny" on this page; none keeps the hint the page before gave it.
    virtual std::optional<QString> NyTip() const { return std::nullopt; }
    // The keys the page gives the window's actions while it is shown.
    virtual std::vector<TSideGenvej> Genveje() const { return {}; }

    // The shared commands: whether the page has its own version in its present state, and doing
    // it. The window asks only while a set is open, unless the page says the command needs none.
    virtual bool Kan(TFaellesHandling /*h*/) const { return false; }
    virtual void Udfoer(TFaellesHandling /*h*/) {}
    // Whether the page's version of a shared command needs an open set (the news page's refresh
    // does not).
    virtual bool KraeverRegnskab(TFaellesHandling /*h*/) const { return true; }

    // Entering and leaving the page (the focus, where a list stood).
    virtual void Vis() {}
    virtual void Forlad() {}
    // The window is up with a set open and this page shown: where the cursor starts.
    virtual void StartFokus() {}
    // A set was opened or closed, or its properties changed: what the page keeps of it is read again.
    virtual void RegnskabSkiftet() {}

    // The list pages' details view (true) or plain list view, remembered per page; none on the
    // other pages.
    virtual std::optional<bool> Detaljevisning() const { return std::nullopt; }
    virtual void GemDetaljevisning(bool /*detaljer*/) {}
    // Whether the page has the list the two views switch ("Detaljer" and "Oversigt" work only
    // there); the page switches it when the window hands it the choice (GemDetaljevisning).
    virtual bool HarListevisning() const { return false; }

    // The find box in the title bar: shown on the pages that search their list, enabled where the
    // page can search; Enter searches.
    virtual bool HarFindboks() const { return false; }
    virtual bool KanSoege() const { return false; }
    virtual void Soeg(const QString& /*tekst*/) {}
    // Escape in the find box, the page's list or its tree: the node chosen before the last search
    // is chosen again.
    virtual void ForladSoegeresultat() {}

    // The page's own share of the window layout (panel sizes, column widths) in the settings: read
    // when the window is made, written when it closes.
    virtual void IndlaesSidelayout() {}
    virtual void GemSidelayout() {}

signals:
    void titelAendret();
    void infolinjeAendret();
    void feltHjaelpAendret();
    // The state the page's rules read changed; the window recomputes its actions once.
    void handlingerAendret();
    // The page asks the window to show another page, by its place in the page bar, or the next one.
    void visSide(int side);
    void naesteSide();
};

} // namespace kvist
