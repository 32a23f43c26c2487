#pragma once

// The two sides of a set's documents: which kinds are the purchase side's, each side's files in a
// set folder and its status key of the last id given. Below the document files, their damage check
// and every routine that picks a side's file. A folder argument is a set folder ending in its
// separator.

#include <QString>

namespace kvist {

// Kinds 2, 3 and 11 belong to the purchase side.
bool ErKoebsside(int art);

// The side's files in the folder (found whatever their letter case on disk).
QString FakturafilNavn(const QString& mappe, int art);
QString FakturavarerFilnavn(const QString& mappe, int art);
QString FakturastrFilnavn(const QString& mappe, int art);

// The status key of the side's last id.
QString SidsteBilagIdNoegle(int art);

} // namespace kvist
