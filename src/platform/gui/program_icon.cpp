/*
 * Reads kvist.png from the program folder at each call and wraps it in an icon; nothing is cached
 * here.
 */
#include "platform/gui/program_icon.h"

#include <QFileInfo>
#include <QPixmap>

#include "foundation/paths.h"
#include "foundation/tables.h"

namespace kvist {

QIcon ProgramIkon() {
    const QString fil = AddBackslash(globals().ProgramMappe) + QStringLiteral("kvist.png");
    QPixmap billede;
    if (!QFileInfo(fil).isFile() || !billede.load(fil)) return {};
    return QIcon(billede);
}

} // namespace kvist
