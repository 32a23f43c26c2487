#pragma once

#include <QString>
#include <QStringList>

namespace kvist {

// The webshop's queue of deleted items: the numbers of webshop items that were deleted (or
// stopped being webshop items) and whose articles the next data send takes off the webshop. The
// queue is the comma text of "WebshopRemovedItems" in the set's "status.dat".

QString WebshopFjernedeVarerNoegle();

// The numbers waiting in the queue of the set in mappe, in queue order.
QStringList FjernedeWebshopVarer(const QString& mappe);
// Writes the queue whole (an empty list leaves the key empty). Throws FileError.
void GemFjernedeWebshopVarer(const QString& mappe, const QStringList& numre);
// Adds the numbers that are not yet in the queue (exact comparison), in the given order, with one
// write; nothing is written when all are there. Throws FileError.
void TilfoejFjernedeWebshopVarer(const QString& mappe, const QStringList& numre);

} // namespace kvist
