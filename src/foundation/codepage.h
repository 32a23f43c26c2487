#pragma once

#include <QByteArray>
#include <QString>

namespace kvist {

// The program's own files are Windows-1252 ("ANSI"). These two routines are the only way set-file
// bytes become text and back. Characters outside the code page are written as '?'.
QString fromAnsi(const QByteArray& bytes);
QByteArray toAnsi(const QString& text);

} // namespace kvist
