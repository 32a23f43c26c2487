#pragma once

#include <QString>

namespace kvist {

// Clears the totals of every case in a case file "sager.dat" copied into a new set
// (NulstilSagssaldi): each line is padded to 13 fields and fields 5, 6, 7, 8, 11 and 12 are
// emptied. A missing file is left alone. Throws FileError when it cannot be read or written.
void NulstilSagssaldi(const QString& fil);

} // namespace kvist
