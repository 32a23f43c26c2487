#pragma once

#include <QIcon>

namespace kvist {

// The picture of a document by its picture number (BilagIkon), or of a selection of the documents
// page: a sheet in the colour of its side and kind, marked with a letter; a null icon for -1 and
// numbers of no picture.
QIcon BilagIkonBillede(int ikon);

} // namespace kvist
