#pragma once

#include <QColor>

// The colour routines of the program's own controls and colour schemes.

namespace kvist {

// Each of red, green and blue lowered by n, not below 0.
QColor DarkenColor(const QColor& farve, int n);
// Each raised by n, not above 255.
QColor LightenColor(const QColor& farve, int n);
// Per channel (w x c1 + (255 - w) x c2) shr 8.
QColor BlendColors(const QColor& c1, const QColor& c2, int w);

} // namespace kvist
