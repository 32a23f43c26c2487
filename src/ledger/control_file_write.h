#pragma once

#include <QString>

#include "ledger/balances.h"
#include "sets/control_file.h"

// Writing the control file from the set's chart and posting files.

namespace kvist {

// Writes "konti.dat" of the set folder for the password (SkrivKontrolfil): the password record, the
// version record and one record per Drift or Status account of the folder's chart whose posting
// file exists. Written whole through a temporary file. Throws FileError when it cannot be written,
// KvistError for a password of more than nine characters (nothing is then written).
void SkrivKontrolfil(const QString& mappe, const QString& adgangskode);
// The bytes SkrivKontrolfil writes.
// With tabel, the chart's accounts as already read (KontoArrayFraLinjer) instead of the chart file;
// the posting files in nye (a step's, not yet written) are recorded with their sizes there.
QByteArray KontrolfilBytes(const QString& mappe, const QString& adgangskode,
                           const TKontoArray* tabel = nullptr, const TNyePosteringsfiler& nye = {});

// Writes the control file anew in version 5 with the set's password when the version found by the
// check is 2 to 4; gives whether it did.
bool OpgraderKontrolfil(const QString& mappe, int version, const QString& adgangskode);

} // namespace kvist
