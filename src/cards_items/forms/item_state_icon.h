#pragma once

#include <QIcon>

namespace kvist {

// The small round picture of an item's stock state in the item lists: 1 green (above the minimum),
// 2 yellow (reached with the reserved), 3 red (below); any other state has none.
QIcon VareTilstandsbillede(int tilstand);

} // namespace kvist
