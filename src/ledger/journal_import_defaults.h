#pragma once

#include <QString>

namespace kvist {

// Writes the three default journal import definitions into the set's "importer.dat" (section
// "KladdeImport"), replacing what those keys held; the file is created when missing. Run when a set
// last opened by a version below 4.2.3 is opened. Throws FileError when the file cannot be read or
// written.
void OpretStandardKladdeImport(const QString& mappe);

} // namespace kvist
