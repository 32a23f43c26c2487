#pragma once

#include "ledger/posting_engine.h"

#include <QString>
#include <optional>

namespace kvist {

class BeskedSvarer;
class Kontoplan;
class TKladde;

// Posting the open journal: the command's workflow over the run of ledger/posting_engine.h. It
// checks that the journal may be posted, gathers the warnings the user must accept and asks them
// through the context's answerer, which the page gives (the page owns the boxes; tests script the
// answers), and then starts the run.

// The may-post check (TfrmKvist.KanBogfoere): not read-only, the set's own files are ours (the set
// lock held since the opening, or else every file of the folder can be had alone), every file of a
// linked next-year set can be had alone and that set is not open elsewhere, and no cut-short run is
// left unrepaired. The run itself looks at each file it appends to before its first record.
bool KanBogfoere(const TBogfoeringsKontekst& k);

// True when the open journal has a file name; a journal without one is offered "save as" first,
// through svarer.
bool KladdeHarFil(TKladde& kladde, BeskedSvarer& svarer);
// The grid's last row has no amount in either amount cell.
bool SidsteKladdelinjeTom(const TKladde& kladde);

// The sign warnings of the open journal (TfrmKvist.Fortegnsadvarsler): "Advarsel:" and one line per
// expense on an income account or income on an expense account; empty when none.
QString Fortegnsadvarsler(const TKladde& kladde, const Kontoplan& kontoplan);

// One warning question before a run: the question's text (ending with "Ønsker du at fortsætte?")
// and what the page marks under the grid when the user declines.
struct TBogfoeringsadvarsel {
    QString Spoergsmaal;
    QString Fejllinjer;
};

// The warnings of the open journal, in the order they are asked; each is made only when the one
// before it was accepted, since the later ones read the set's files:
// 0: lines dated after today (from the last journal check, k.FremtidigeDatoer);
// 1: the sign warnings (when the set asks for them) and vouchers already in the register;
// 2: the warnings the journal check collected (k.KladdeAdvarsler).
// Nothing for a number without such a warning or past the last.
inline constexpr int kAntalBogfoeringsadvarsler = 3;
std::optional<TBogfoeringsadvarsel> Bogfoeringsadvarsel(const TBogfoeringsKontekst& k, int nr);

// The command "Bogfør" on the journal page (the journal branch of actBogfoerExecute): saved, may
// post, the journal check, the question, then the run. True when the journal was posted.
bool BogfoerKassekladde(TBogfoeringsKontekst& k);

// Posts the open journal (TfrmKvist.BogfoerKladde): something to post, saved, converted and
// checked (they balance; no account balance, no VAT sum and no sum of balances leaves the amount
// range, else the line is named and nothing is posted), the warnings asked, then the run writes
// the same records. True when the journal was posted and emptied.
bool BogfoerKladde(TBogfoeringsKontekst& k);

} // namespace kvist
