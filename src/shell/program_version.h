#pragma once

#include <QString>
#include <array>

namespace kvist {

// The program file's version as four numbers (major, minor, release, build); missing parts are 0.
std::array<int, 4> VersionsDele(const QString& version);

// "%d.%d": the short form the splash window sets at start.
QString KortProgramVersion(const QString& version);
// "%d.%d.%d.%d": the full form every later reader of the program version sees.
QString FuldProgramVersion(const QString& version);
// The about box's version label: "Version " + major + "." + minor and release run together + " "
// (4.3.1.299 gives "Version 4.31 ").
QString OmVersionTekst(const QString& version);

} // namespace kvist
