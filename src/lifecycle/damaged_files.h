#pragma once

#include <QString>
#include <functional>
#include <vector>

// A damaged file found when a set is opened, whatever its kind: it is named with what is wrong in
// one question, and nothing of the set is written until the user has chosen. Yes keeps each named
// file's bytes beside it before anything mends it; No leaves the set closed and every byte as it is.

namespace kvist {

class BeskedSvarer;

struct TSkadetSaetfil {
    QString fil;  // the file's path, inside the set folder
    QString hvad; // what is wrong, in Danish
};

// Asks about the damaged files of the set folder (default No); true at once when there are none.
// hvadJaGoer says, after the copies, what Yes does to the files. Yes: each named file that exists
// is copied whole beside it as "beskadiget_<name>_<yymmddhhmmss>.dat" (a number added when that is
// taken), then reparer runs; true. No: false. A copy or repair that cannot be written is told, and
// gives false.
bool SpoergOmSkadedeFiler(const QString& mappe, const std::vector<TSkadetSaetfil>& skader, const QString& hvadJaGoer,
                          const std::function<void()>& reparer, BeskedSvarer& svarer);

// Copies the file whole beside it in the set folder as above and gives the copy's path. Throws
// FileError when it cannot be read or the copy cannot be written.
QString GemKopiAfSkadetFil(const QString& mappe, const QString& fil, const QString& tidspunkt);

} // namespace kvist
