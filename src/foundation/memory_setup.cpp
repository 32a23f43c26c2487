/*
 * Sets glibc's fastbin limit to zero; elsewhere the call does nothing.
 */
#include "foundation/memory_setup.h"

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kvist {

void IndstilHukommelse() {
#if defined(__GLIBC__)
    mallopt(M_MXFAST, 0);
#endif
}

} // namespace kvist
