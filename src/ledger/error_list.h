#pragma once

#include <QStringList>

namespace kvist {

// The messages of the journal check name lines as "Linje 12: ..." (or "linje 12" inside a text).
// When lines are deleted or inserted the list keeps pointing at the same lines.

// Line n was deleted: its own references go, a message left without any line reference goes (also
// one that never named a line: the journal's balance has changed with the line), and references to
// later lines move up by one. Numbers are matched whole.
void RetFejllisteEfterSletning(QStringList& fejl, int n);
// A line was inserted at n: references to line n and later move down by one.
void RetFejllisteEfterIndsaettelse(QStringList& fejl, int n);

} // namespace kvist
