#pragma once

#include <QString>

#include "foundation/errors.h"

namespace kvist {

// The one wording of a file fault: "Filen <file> kan ikke læses: <why>." and the same for writing.
// An empty reason gives the short form without it.
FileError LaesFejl(const QString& fil, const QString& aarsag = QString());
FileError SkrivFejl(const QString& fil, const QString& aarsag = QString());
// "Filen <file> findes ikke."
FileError FindesIkkeFejl(const QString& fil);

// What is wrong, in Danish, for a system error number (errno); empty for 0.
QString FilfejlAarsag(int errnum);

} // namespace kvist
