/*
 * Asks Linux for the process's affinity mask first; a failed call or an empty mask falls through
 * to hardware_concurrency.
 */
#include "foundation/side_by_side.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace kvist {

unsigned AntalProcessorer() {
#ifdef __linux__
    cpu_set_t saet;
    if (sched_getaffinity(0, sizeof saet, &saet) == 0 && CPU_COUNT(&saet) > 0) return unsigned(CPU_COUNT(&saet));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace kvist
