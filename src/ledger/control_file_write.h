#pragma once

#include <QString>

#include "sets/control_file.h"

// Writing the control file from the set's chart and posting files.

namespace kvist {

// Writes "konti.dat" of the set folder for the password (SkrivKontrolfil): the password record, the
// version record and one record per Drift or Status account of the folder's chart whose posting
// file exists. Written whole through a temporary file. Throws FileError when it cannot be written,
// KvistError for a password of more than nine characters (nothing is then written).
void SkrivKontrolfil(const QString& mappe, const QString& adgangskode);
// The bytes SkrivKontrolfil writes.
QByteArray KontrolfilBytes(const QString& mappe, const QString& adgangskode);

// Writes the control file anew in version 5 with the set's password when the version found by the
// check is 2 to 4; gives whether it did.
bool OpgraderKontrolfil(const QString& mappe, int version, const QString& adgangskode);

} // namespace kvist
