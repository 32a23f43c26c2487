#include "exchange/import_hooks.h"

#include <QFileInfo>
#include <QProcess>

#include "foundation/errors.h"
#include "foundation/paths.h"

namespace kvist {

bool KoerImportHook(const QString& mappe, const QString& navn) {
    if (mappe.isEmpty()) return false;
    QString fil;
    try {
        fil = FilIMappe(mappe, navn);
    } catch (const KvistError&) {
        return false; // a link, or a name that leads out of the folder
    }
    const QFileInfo info(fil);
    if (!info.exists() || info.isSymLink() || !info.isFile() || !info.isExecutable()) return false;
    return QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath());
}

} // namespace kvist
