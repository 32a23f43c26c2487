#pragma once

#include <QIcon>

namespace kvist {

// The picture of a document by its picture number (BilagIkon): a sheet in the colour of its side
// and kind, marked with the kind's letter; a null icon for -1 and numbers of no document.
QIcon BilagIkonBillede(int ikon);

} // namespace kvist
