/*
 * Turns the call of an unset hook into one message, then ends a debug build or logs and returns.
 */
#include "foundation/krog.h"

#include "foundation/log.h"

#include <cstdio>
#include <cstdlib>

namespace kvist {

void KrogIkkeSat(const char* signatur) {
    const QString besked = QStringLiteral("Intern fejl: en krog blev kaldt uden at være sat (%1)")
                               .arg(QString::fromLatin1(signatur));
#ifndef NDEBUG
    std::fprintf(stderr, "%s\n", besked.toLocal8Bit().constData());
    // abort need not flush open streams.
    std::fflush(stderr);
    std::abort();
#else
    LogFejl(besked);
#endif
}

} // namespace kvist
