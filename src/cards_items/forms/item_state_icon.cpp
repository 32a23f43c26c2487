/*
 * Draws a stock state's dot on first request and hands out the kept icon afterwards.
 */
#include "cards_items/forms/item_state_icon.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

namespace kvist {

QIcon VareTilstandsbillede(int tilstand) {
    static QIcon billeder[3];
    if (tilstand < 1 || tilstand > 3) return {};
    QIcon& b = billeder[tilstand - 1];
    if (b.isNull()) {
        QPixmap p(12, 12);
        // A new pixmap's content is undefined, so the corners outside the circle must be cleared.
        p.fill(Qt::transparent);
        QPainter maler(&p);
        maler.setRenderHint(QPainter::Antialiasing);
        maler.setBrush(tilstand == 1 ? QColor(0x2e, 0x9d, 0x3a) : tilstand == 2 ? QColor(0xe0, 0xb0, 0x00)
                                                                              : QColor(0xc8, 0x28, 0x28));
        maler.setPen(Qt::NoPen);
        maler.drawEllipse(1, 1, 10, 10);
        // Painting must end before the icon copies the pixmap.
        maler.end();
        b = QIcon(p);
    }
    return b;
}

} // namespace kvist
