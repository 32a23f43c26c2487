#include "foundation/log.h"

#include <QFile>
#include <QFileInfo>

#include "foundation/codepage.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/userdata.h"

namespace kvist {

QString LogFil() {
    return BrugerdataFil(QStringLiteral("Kvist.log"));
}

QString LogLinje(double when, const QString& message) {
    return DateTimeToStr(when) + QLatin1Char(' ') + message;
}

void SkrivLog(const QString& message, const QString& logFile) {
    QByteArray bytes;
    if (QFileInfo::exists(logFile)) {
        QFile f(logFile);
        if (!f.open(QIODevice::ReadOnly))
            throw FileError(QStringLiteral("Filen %1 kan ikke læses: %2").arg(logFile, f.errorString()));
        bytes = f.readAll();
        // A last line without its line end gets one, so the new line starts on its own.
        if (!bytes.isEmpty() && !bytes.endsWith('\n')) bytes += "\r\n";
    }
    bytes += toAnsi(LogLinje(Now(), message)) + "\r\n";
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
