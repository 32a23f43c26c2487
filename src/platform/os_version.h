#pragma once

namespace kvist {

// The program was written for a family of desktop versions where version 6 brought the modern look
// (its font, themed trees, folder rules). This desktop counts as such a modern one: every check of
// "version 6 or later" takes the modern path here.
inline constexpr int ModerneHovedversion = 10;

// True when the desktop is of the modern kind (major version above 5).
bool IsVistaOrLater();

// The major version, or with minor set the minor version.
int GetWinVersion(bool minor = false);

} // namespace kvist
