#pragma once

#include <functional>

#include "ledger/posting_journal.h"

class QAction;

namespace kvist {

class TfrmKladde;

// The command "Bogfør" (action actBogfoer, Ctrl+B) of the journal page: finishes the cell being
// edited, posts the journal through BogfoerKassekladde with the hourglass while the run works, and
// refreshes the page. kontekst gives what the posting needs of the open set (the main window fills
// it: chart, properties, documents, cards, cases, the journal check and the refreshed views); the
// journal is the page's own. The action belongs to the page; the main window puts it in its menus
// and tool bar.
// efter, when given, hears whether the run posted.
QAction* OpretBogfoerHandling(TfrmKladde& side, std::function<TBogfoeringsKontekst()> kontekst,
                              std::function<void(bool bogfoert)> efter = {});

// The journal branch of actBogfoerExecute for a page and a context (what the action runs).
bool actBogfoerExecute(TfrmKladde& side, TBogfoeringsKontekst k);

} // namespace kvist
