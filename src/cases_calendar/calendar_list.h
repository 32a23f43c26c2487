#pragma once

namespace kvist {

// Loads the user's calendar file "kalender.dat" of the user-data folder into the shared calendar
// list (one appointment a line, Windows-1252) and clears its "changed" flag. A user without a
// calendar file has an empty calendar. Throws FileError when the file exists but cannot be read;
// the list is then left empty.
void IndlaesKalender();

} // namespace kvist
