#pragma once

#include <QIcon>
#include <QSize>

namespace kvist {

struct TFakturaRec;

// The picture of a document by its picture number (BilagIkon), or of a selection of the documents
// page: a sheet in the colour of its side and kind, marked with a letter; a null icon for -1 and
// numbers of no picture.
// Picture 0 marks the chosen node of the documents page's tree.
QIcon BilagIkonBillede(int ikon);
// The state mark of a document (BilagStatusIkon); a null icon for -1.
QIcon BilagStatusBillede(int status);
// A row of the documents list: the state mark, then the kind's picture, side by side; one icon
// per pair, so equal pairs give the same icon.
QIcon BilagRaekkeBillede(int ikon, int status);
QSize BilagRaekkeBilledeStoerrelse();
// The row picture of a document as the documents page shows it today: its kind and its state.
QIcon BilagvalgBillede(const TFakturaRec& rec);

} // namespace kvist
