/*
 * Gives KVIST_VERSION as a QString; the macro must be a string literal.
 */
#include "foundation/app_info.h"

namespace kvist {

QString programVersion() {
    return QStringLiteral(KVIST_VERSION);
}

} // namespace kvist
