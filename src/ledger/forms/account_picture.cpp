/*
 * Draws the account-picking icon with painter calls on a small grid: the sheet first, then title
 * row, column line and text lines, so later strokes lie on top.
 */
#include "ledger/forms/account_picture.h"

#include <QPainter>

#include "platform/gui/drawn_picture.h"

namespace kvist {

QIcon KontovalgBillede() {
    return TegnetBillede(false, [](QPainter& m) {
        const QColor blaa(0x30, 0x50, 0x90);
        m.setPen(Billedkant(blaa));
        m.setBrush(QColor(0xfc, 0xf8, 0xe8));
        m.drawRect(QRectF(1.5, 2.5, 13, 11));
        // The title row, the number column and the lines of the accounts.
        m.setBrush(QColor(0x9c, 0xb8, 0xe0));
        m.drawRect(QRectF(1.5, 2.5, 13, 2.5));
        m.setPen(QPen(blaa, 0.9));
        m.drawLine(QPointF(5.5, 5), QPointF(5.5, 13.5));
        // The rows fall at y 7, 9.2 and 11.4; the middle one ends at 11.5 instead of 13.2.
        for (int i = 0; i < 3; ++i) {
            m.drawLine(QPointF(2.8, 7 + 2.2 * i), QPointF(4.4, 7 + 2.2 * i));
            m.drawLine(QPointF(6.8, 7 + 2.2 * i), QPointF(i == 1 ? 11.5 : 13.2, 7 + 2.2 * i));
        }
    });
}

} // namespace kvist
