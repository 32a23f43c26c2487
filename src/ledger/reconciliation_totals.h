#pragma once

// The reconciliation accounts' figures above the journal: for each account its balance before the
// journal, the change the open journal brings and the balance after posting.

#include <vector>

#include "ledger/page_info_line.h"

namespace kvist {

class TKladde;

// The change of each reconciliation account (in the order of poster) by the journal's digests:
// an account named as a line's account gets the line's amount without VAT; named as its
// reconciliation account it gets the amount with the opposite sign, without VAT when the chart
// gives the account a VAT code of its own (the rate of the line's day). Øre.
std::vector<qint64> AfstemningsBevaegelser(const std::vector<AfstemningsPost>& poster, const TKladde& kladde);

} // namespace kvist
