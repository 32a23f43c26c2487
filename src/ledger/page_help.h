#pragma once

// The key hints in the first panel of the status bar on the ledger's pages: which keys apply to the
// focused control or journal column.

#include <QString>

#include "ledger/journal.h"

namespace kvist {

struct KladdeHjaelpData {
    int Kolonne = -1;          // the journal grid's current column; -1 for none
    bool Afstemliste = false;  // the reconciliation list lwAfstem has the focus
    bool KalenderVist = false; // the journal calendar is open
    int TekstHaandtering = 0;  // the set's standard-text handling: 0 automatic, 1 by the user, 2 none
    bool TekstListe = false;   // the text column offers its list on F9
    bool IngenMoms = false;    // the set keeps no VAT: no VAT to add
    // The journal columns of reconciliation account, amount or debit, credit, account and VAT code.
    KladdeKolonner Kol{-1, -1, -1, -1, -1}; // the journal's columns; -1: none
};

// The journal page's hints for its focused column.
QString KladdeFeltHjaelp(const KladdeHjaelpData& d);
// The chart page's hints.
QString KontoplanFeltHjaelp();

} // namespace kvist
