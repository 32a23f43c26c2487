#pragma once

#include <QString>

namespace kvist {

// The program's version in four parts (major.minor.release.build), compiled in from the build.
QString programVersion();

} // namespace kvist
