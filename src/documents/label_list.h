#pragma once

#include <QList>
#include <QString>

#include <functional>

// The label list "etiketliste.dat" of the open set: the card numbers whose address labels are
// still to be printed, one per line in the order added (the same number may stand twice). The
// label sheets (layouts/label_sheets.h) print and remove them.

namespace kvist {

class BeskedSvarer;

// The file of the set folder.
QString EtiketlisteFil(const QString& mappe);

// Adds one card number at the end of the list, read and written whole. A number already queued is
// added only when the user answers Yes to the question naming the card (navn). Gives the answer:
// IDYES when it was added (also without a question), else IDNO or IDCANCEL. Throws FileError when
// the list cannot be read or written.
int TilfoejEtiket(const QString& mappe, quint32 kortnr, const QString& navn, BeskedSvarer& svarer);

// Adds the cards in order (the marked cards, or the cards of the marked documents); a card number
// 0 (a document whose account no card holds) adds nothing and asks nothing; the first Cancel ends
// the run. Gives the number of cards added. Throws FileError; those added before stay.
int TilfoejEtiketter(const QString& mappe, const QList<quint32>& kortnumre,
                     const std::function<QString(quint32)>& navn, BeskedSvarer& svarer);

} // namespace kvist
