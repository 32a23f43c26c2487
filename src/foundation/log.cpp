#include "foundation/log.h"

#include <QFileInfo>

#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/text_file.h"
#include "foundation/userdata.h"

namespace kvist {

QString LogFil() {
    return BrugerdataFil(kLogfilnavn);
}

QString LogLinje(double when, const QString& message) {
    return DateTimeToStr(when) + QLatin1Char(' ') + message;
}

void SkrivLog(const QString& message, const QString& logFile) {
    if (logFile.isEmpty()) return;
    QByteArray bytes;
    if (QFileInfo::exists(logFile)) {
        // The bytes as they are: older lines are kept exactly, whatever their line ends.
        bytes = LaesFilBytes(logFile);
        // A last line without its line end gets one, so the new line starts on its own.
        if (!bytes.isEmpty() && !bytes.endsWith('\n')) bytes += "\r\n";
    }
    bytes += TekstfilBytes({LogLinje(Now(), message)});
    writeFileAtomic(logFile, bytes);
}

void LogFejl(const QString& step) {
    try {
        SkrivLog(QStringLiteral("Failed: ") + step, LogFil());
    } catch (const KvistError&) {
        // The log is a help for support only; nothing depends on the line.
    }
}

} // namespace kvist
