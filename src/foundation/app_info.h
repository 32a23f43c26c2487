#pragma once

#include <QString>

namespace kvist {

// The program's version, compiled in from the build.
QString programVersion();

} // namespace kvist
