#include "foundation/colours.h"

#include <algorithm>

namespace kvist {

// A colour given by a role or name is taken by its RGB value.

QColor DarkenColor(const QColor& farve, int n) {
    const QColor c = farve.toRgb();
    return QColor(std::clamp(c.red() - n, 0, 255), std::clamp(c.green() - n, 0, 255), std::clamp(c.blue() - n, 0, 255));
}

QColor LightenColor(const QColor& farve, int n) {
    const QColor c = farve.toRgb();
    return QColor(std::clamp(c.red() + n, 0, 255), std::clamp(c.green() + n, 0, 255), std::clamp(c.blue() + n, 0, 255));
}

QColor BlendColors(const QColor& c1, const QColor& c2, int w) {
    const QColor a = c1.toRgb(), b = c2.toRgb();
    auto kanal = [w](int x, int y) { return std::clamp((w * x + (255 - w) * y) >> 8, 0, 255); };
    return QColor(kanal(a.red(), b.red()), kanal(a.green(), b.green()), kanal(a.blue(), b.blue()));
}

} // namespace kvist
