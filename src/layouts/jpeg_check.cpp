/*
 * Tells an unusable JPEG by its opening bytes; a file that is missing or cannot be opened is not
 * refused here.
 */
#include "layouts/jpeg_check.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include "layouts/designer_texts.h"

namespace kvist {

bool JpegIkkeUnderstoettet(const QString& fil) {
    if (!fil.toUpper().contains(QLatin1String("JPG"))) return false;
    const QFileInfo info(fil);
    if (!info.isFile()) return false;
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray start = f.read(50);
    // Length + 1 takes in the literal's closing zero, so the marker's own zero byte must match
    // too.
    for (const char* maerke : {"SPIFF", "EXIF", "JFIF"})
        if (start.contains(QByteArray(maerke, qsizetype(qstrlen(maerke) + 1)))) return false;
    return true;
}

QString JpegIkkeUnderstoettetTekst() { return txt::JpgIkkeUnderstoettet(); }

} // namespace kvist
