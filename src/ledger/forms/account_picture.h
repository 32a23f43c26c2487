#pragma once

#include <QIcon>

namespace kvist {

// The picture of the buttons that pick an account of the chart: a ledger sheet with its number
// column, drawn by the program.
QIcon KontovalgBillede();

} // namespace kvist
