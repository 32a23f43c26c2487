#pragma once

#include <QString>
#include <QVector>
#include <array>

namespace kvist {

// Version information of a file. On this platform only the program's own file carries version
// information (compiled in from the build); every other file has none.

// The four 16-bit parts (major, minor, release, build); false when the file has none.
bool GetFileVersionWords(const QString& fileName, std::array<quint16, 4>& parts);
// "%d", "%d.%d", "%d.%d.%d" or "%d.%d.%d.%d" (any other count gives four parts); empty without
// version information.
QString GetFileVersionText(const QString& fileName, int count);
// "%d.%d%d": major, minor and release written directly after minor.
QString GetFileVersionShort(const QString& fileName);
// Number index (0 to 3) of the version; 0 without version information or for another index.
int GetFileVersionPart(const QString& fileName, int index);
// The numbers of a dotted text in order, stopping at the first part that is not a number.
QVector<quint16> ParseVersionText(const QString& text);

} // namespace kvist
