#pragma once

// The action rules of the ledger's pages, the journal and the chart of accounts. Each page adds its
// share to the main window's action rules: vist is true while it is the page shown.

#include <QString>

#include "ledger/journal.h"
#include "platform/page_actions.h"

namespace kvist {

// What the journal page's rules read: the grid's current cell and the journal's state.
struct TKladdesideTilstand {
    int KladdeKolonne = -1; // the grid's current column
    KladdeKolonner Kol{-1, -1, -1, -1, -1}; // the journal's columns; -1: none
    int Bogfoeringsmaade = 2; // 0 reconciliation account, 1 Drift/Status account, 2 debit and credit
    QString DebetCelle;       // the current row's amount (debit) and credit cells
    QString KreditCelle;
    bool StandardKladde = false;     // the journal choice shows "Standard"
    bool FejlpanelVist = false;      // the error list under the grid
    bool SidsteKladdeFindes = false; // the backup of the last posted journal exists
};

// The journal's actions. The choices that follow the grid's column (the "..." choice, the account
// lists, the standard texts) and the journal's own state (deleting it, the last posted journal)
// hold whichever page is shown.
void KladdesideRegler(const TProgramTilstand& p, bool vist, const TKladdesideTilstand& t, TRegler& r);

// What the chart page's rules read: the selection in the chart list.
struct TKontoplansideTilstand {
    int ValgteKonti = 0;
    QString ValgtKontotype; // type column of the selected account ("Drift", "Status", "Sum", ...)
};

void KontoplansideRegler(const TProgramTilstand& p, bool vist, const TKontoplansideTilstand& t, TRegler& r);

} // namespace kvist
