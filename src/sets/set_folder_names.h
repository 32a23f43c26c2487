#pragma once

#include <QString>

// Every accounting set lives in a numbered folder directly under the data folder: "<data>/<n>/".
// Folders 0, -1, -2 and -3 hold the read-only sample sets; user sets get numbers from 1 upward.
// Every folder path ends in the separator. What a set folder is called, below both the folder
// steps that make and remove set folders (sets/folder_steps.h) and the list of the data folder's
// sets (sets/data_folder.h).

namespace kvist {

// The folder of set number nr in the data folder, ending in the separator.
QString RegnskabsMappe(const QString& dataMappe, int nr);

// The number of a set folder (its last component), or false when that is no integer.
bool RegnskabsMappeNr(const QString& mappe, int& nr);

// True when the text names a set folder: an integer written plainly ("12", "-1"), nothing else.
bool ErRegnskabsmappeNavn(const QString& navn);

// A set opens read-only when the last component of its folder is an integer below 1.
bool ErSkrivebeskyttetMappe(const QString& mappe);

} // namespace kvist
