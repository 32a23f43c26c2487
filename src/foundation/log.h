#pragma once

#include <QString>

namespace kvist {

// The program's log "Kvist.log" in the user-data folder. Each line is the date and time (short
// date, a blank, the long time; the time left out at midnight exactly), a blank and the message.

// The log file's name, as the log writes it and a restore gives it back.
inline const QString kLogfilnavn = QStringLiteral("Kvist.log");
// The log file's path: the user-data folder's "Kvist.log"; empty while no data folder is set.
QString LogFil();
// One log line (without line end) for the given moment (a day count with the time as fraction).
QString LogLinje(double when, const QString& message);
// Loads the log file when it exists, appends one line stamped now and writes the whole file
// again. Throws FileError when the file cannot be read or written. An empty path (no data folder)
// writes nothing: the log never lands in the working folder.
void SkrivLog(const QString& message, const QString& logFile);
// Writes "Failed: " + step to the program's log; a log that cannot be written loses the line.
void LogFejl(const QString& step);

} // namespace kvist
