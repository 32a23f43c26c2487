/*
 * Turns Windows colour numbers into QColor values and fills one of two fixed colour sets from
 * them, chosen by number.
 */
#include "shell/colour_scheme.h"

#include <algorithm>

namespace kvist {

// Red is the lowest byte: 0x000370DC gives red 0xDC, green 0x70, blue 0x03.
QColor FarveFraBgr(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

Farveskema HentFarveskema(int nummer) {
    if (nummer == 0)
        return {FarveFraBgr(0x000370DC),
                FarveFraBgr(0x000000A6),
                FarveFraBgr(0x00427418),
                FarveFraBgr(0x00F0FBFF),
                true,
                false,
                2,
                QColor(Qt::white),
                true};
    // Every number but 0 ends here.
    return {FarveFraBgr(0x0018100D),
            FarveFraBgr(0x00F1E4DC),
            FarveFraBgr(0x00F1E4DC),
            QColor(Qt::black),
            false,
            true,
            240,
            QColor(Qt::black),
            false};
}

} // namespace kvist
