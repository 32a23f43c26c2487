#pragma once

#include <QString>

#include "sets/data_folder.h"

namespace kvist {

class BeskedSvarer;
class TRegIni;

// The program's three folders, each ending in a separator.
struct ProgramMapper {
    QString programMappe;  // the folder of the program file
    QString dataMappe;     // where the sets and the user's files live
    QString formularMappe; // the user's layouts: dataMappe + "Formularer"
};

// Decides the folders at start. "Start"/"Datamappe" names the data folder; when it is empty or no
// whole path the default under appDataFolder is taken and written back to the setting. A data folder that is the
// program folder itself is replaced by the default, and the sets and user folders found there are
// moved over with their whole trees (the user is told the outcome through svarer); the setting and
// the data folder change only when the move was complete. The data folder is created when it is
// missing; a folder that cannot be created throws FileError.
ProgramMapper BestemMapper(TRegIni& regIni, const QString& programFolder, const QString& appDataFolder,
                           BeskedSvarer& svarer);

} // namespace kvist
