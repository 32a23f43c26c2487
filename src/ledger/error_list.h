#pragma once

#include <QStringList>

namespace kvist {

// The messages of the journal check name lines as "Linje 12: ..." (or "linje 12" inside a text).
// When lines are deleted or inserted the list keeps pointing at the same lines.

// Line n was deleted: its own references go (a message that named it and is left without any line
// reference goes with them; a message that never named a line stays) and references to later lines
// move up by one. Numbers are matched whole.
void RetFejllisteEfterSletning(QStringList& fejl, int n);
// A line was inserted at n: references to line n and later move down by one.
void RetFejllisteEfterIndsaettelse(QStringList& fejl, int n);

} // namespace kvist
