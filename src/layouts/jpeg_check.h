#pragma once

// The check every layout picture passes before it is loaded: a JPEG must carry one of the JFIF,
// EXIF or SPIFF markers in its first 50 bytes. A CMYK JPEG (an Adobe marker alone) lacks them and is
// refused with JpegIkkeUnderstoettetTekst().

#include <QString>

namespace kvist {

// True when fil exists, its path in upper case contains "JPG" and its first 50 bytes hold none of
// "JFIF", "EXIF", "SPIFF" (each followed by a zero byte, exact case): such a picture is refused.
bool JpegIkkeUnderstoettet(const QString& fil);
// The warning shown for it (caption "Fejl").
QString JpegIkkeUnderstoettetTekst();

} // namespace kvist
