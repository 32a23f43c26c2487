#pragma once

#include <QIcon>

namespace kvist {

// The program's own icon, "kvist.png" of the program folder: the windows' icon, and what the
// layout designer shows for a picture it cannot load. Null when the file is missing or no picture.
QIcon ProgramIkon();

} // namespace kvist
