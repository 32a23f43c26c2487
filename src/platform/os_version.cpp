/*
 * Answers version checks from one constant, never asking the system.
 */
#include "platform/os_version.h"

namespace kvist {

bool IsVistaOrLater() {
    return GetWinVersion() > 5;
}

int GetWinVersion(bool minor) {
    return minor ? 0 : ModerneHovedversion;
}

} // namespace kvist
