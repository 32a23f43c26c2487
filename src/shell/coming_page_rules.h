#pragma once

// The action rules of the main window's pages whose parts of the program are still to come: the
// news page, the overview, cards, documents, items, cases, activities and the budget. Each adds its
// share to the window's rules (shell/action_rules.h), vist true while it is the page shown; each
// moves to its own page class in its subsystem when that page is built. Until then the window
// shows these pages with their state as it starts (nothing chosen, nothing focused).

#include <QtGlobal>

#include "documents/document_view.h"
#include "platform/page_actions.h"

namespace kvist {

void GlimtvissideRegler(const TProgramTilstand& p, bool vist, TRegler& r);

struct TOverbliksideTilstand {
    bool Top5FokusMedValg = false; // a top-5 list has the focus and a selected row
};
void OverbliksideRegler(const TProgramTilstand& p, bool vist, const TOverbliksideTilstand& t, TRegler& r);

struct TKartoteksideTilstand {
    int ValgteKort = 0;
    bool KortlisteFokus = false;
    bool KorttraeFokus = false;
    bool KorttraeValgt = false;     // the card tree has a selected node
    bool VistKortDebitor = false;   // the shown card is a debtor
    bool DatabladDebitornr = false; // the data sheet shows a debtor number
    bool DatabladKreditornr = false;
};
// The purchase invoice commands and the card properties by the focused card or group hold on
// every page.
void KartoteksideRegler(const TProgramTilstand& p, bool vist, const TKartoteksideTilstand& t, TRegler& r);

// The e-document command follows the documents tree on every page (the page's state TBilagsValg,
// documents/document_view.h).
void BilagssideRegler(const TProgramTilstand& p, bool vist, const TBilagsValg& t, TRegler& r);

// Per tree: focused, the selected node's absolute position (-1 none) and the node count.
struct TVaresideTilstand {
    bool VaretraeFokus = false, VarelisteFokus = false;
    int VaretraePosition = -1, VaretraeAntal = 0;
    int AntalFasteVarenoder = 1;
    int ValgteVarer = 0;
    bool VarelisteHarRaekker = false;
    bool SletVarer = false; // deleting items is offered (the item editor is there)
};
// Price and stock adjustments follow the item list on every page.
void VaresideRegler(const TProgramTilstand& p, bool vist, const TVaresideTilstand& t, TRegler& r);

struct TSagssideTilstand {
    bool SagstraeFokus = false, SagslisteFokus = false;
    int SagstraePosition = -1, SagstraeAntal = 0;
    int ValgteSager = 0;
};
// The case result and posting commands follow the case selection on every page.
void SagssideRegler(const TProgramTilstand& p, bool vist, const TSagssideTilstand& t, TRegler& r);

struct TAktivitetssideTilstand {
    bool AktivitetstraeFokus = false, AktivitetslisteFokus = false;
    int AktivitetstraePosition = -1, AktivitetstraeAntal = 0;
    int ValgteAktiviteter = 0;
    int ValgtAktivitetTilstand = 0; // state image index of the one selected activity
};
// Activities to an order follow the activity selection on every page.
void AktivitetssideRegler(const TProgramTilstand& p, bool vist, const TAktivitetssideTilstand& t, TRegler& r);

struct TBudgetsideTilstand {
    bool BudgetAendret = false; // something was typed in the budget grid since it was filled or saved
};
// The budget's commands need an open set; saving needs something typed.
void BudgetsideRegler(const TProgramTilstand& p, bool vist, const TBudgetsideTilstand& t, TRegler& r);
void BudgetsideRegler(const TProgramTilstand& p, bool vist, TRegler& r);

} // namespace kvist
