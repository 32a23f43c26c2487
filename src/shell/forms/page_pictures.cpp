/*
 * Draws the icons of the pages and of the search with painter commands, so no picture files are
 * needed. Sidebillede chooses a drawing function by page and hands it to TegnetBillede, which
 * makes the icon from it. The shapes keep to coordinates between 2.5 and 13.5. What is drawn later
 * covers what is already there, so the order of the calls in each function matters.
 */
#include "shell/forms/page_pictures.h"

#include "platform/gui/drawn_picture.h"

#include <QPainter>

namespace kvist {

namespace {

// A sheet with lines of text, in the colour given.
void ark(QPainter& m, const QColor& farve, int linjer) {
    m.setPen(Billedkant(farve));
    m.setBrush(Qt::white);
    // The fifth corner comes from cutting the sheet at the top right, from (10, 2.5) to (12.5, 5).
    m.drawPolygon(QPolygonF({QPointF(3.5, 2.5), QPointF(10, 2.5), QPointF(12.5, 5), QPointF(12.5, 13.5), QPointF(3.5, 13.5)}));
    m.setPen(QPen(farve, 0.9));
    // The lines lie 2 apart from y = 6, so four of them end at y = 12. A fifth would fall at 14,
    // below the sheet's edge at 13.5.
    for (int i = 0; i < linjer; ++i)
        m.drawLine(QPointF(5, 6 + 2 * i), QPointF(11, 6 + 2 * i));
}

} // namespace

QIcon Sidebillede(TSidebillede billede) {
    switch (billede) {
    case TSidebillede::Nyheder:
        return TegnetBillede(true, [](QPainter& m) {
            const QColor blaa(0x20, 0x60, 0xb0);
            m.setPen(Billedkant(blaa));
            m.setBrush(QColor(0x9c, 0xc8, 0xf0));
            m.drawEllipse(QRectF(3, 3, 10, 10));
            // The fill is switched off so that the narrow ellipse adds only its outline to the
            // globe. It has the same height as the circle and reads as a meridian, with the line
            // at y = 8 as the equator.
            m.setBrush(Qt::NoBrush);
            m.drawEllipse(QRectF(5.5, 3, 5, 10));
            m.drawLine(QPointF(3, 8), QPointF(13, 8));
        });
    case TSidebillede::Kladde:
        return TegnetBillede(true, [](QPainter& m) {
            const QColor groen(0x2e, 0x7d, 0x32);
            m.setPen(Billedkant(groen));
            // The filled strip from x = 3 to 5 is the spine of the book; the white page begins
            // where it ends.
            m.setBrush(groen);
            m.drawRect(QRectF(3, 2.5, 2, 11));
            m.setBrush(Qt::white);
            m.drawRect(QRectF(5, 2.5, 8, 11));
            m.setPen(QPen(groen, 0.9));
            for (int i = 0; i < 4; ++i)
                m.drawLine(QPointF(6.5, 5 + 2 * i), QPointF(11.5, 5 + 2 * i));
        });
    case TSidebillede::Kontoplan:
        return TegnetBillede(true, [](QPainter& m) { ark(m, QColor(0x30, 0x50, 0x90), 4); });
    case TSidebillede::Overblik:
        return TegnetBillede(true, [](QPainter& m) {
            const QColor farver[] = {QColor(0x2e, 0x7d, 0x32), QColor(0x1e, 0x60, 0xc0), QColor(0xc6, 0x28, 0x28)};
            const double hoejder[] = {5, 9, 7};
            for (int i = 0; i < 3; ++i) {
                m.setPen(Billedkant(farver[i]));
                m.setBrush(farver[i]);
                // The bars stand on a common base at y = 13 and grow upwards: heights 5, 9 and 7
                // give tops at 8, 4 and 6. A step of 3.5 with a width of 2.5 leaves a gap of 1.
                m.drawRect(QRectF(3 + 3.5 * i, 13 - hoejder[i], 2.5, hoejder[i]));
            }
        });
    case TSidebillede::Kartotek:
        return TegnetBillede(true, [](QPainter& m) {
            const QColor brun(0x8d, 0x5a, 0x1c);
            m.setPen(Billedkant(brun));
            m.setBrush(QColor(0xf5, 0xe6, 0xc8));
            m.drawRect(QRectF(2.5, 5.5, 11, 7.5));
            // The tab of the card: its lower edge at 5.5 meets the card's upper edge.
            m.drawRect(QRectF(4, 3.5, 4, 2));
            m.setPen(QPen(brun, 0.9));
            m.drawLine(QPointF(4.5, 8.5), QPointF(11.5, 8.5));
            m.drawLine(QPointF(4.5, 10.5), QPointF(9.5, 10.5));
        });
    case TSidebillede::Bilag:
        return TegnetBillede(true, [](QPainter& m) { ark(m, QColor(0x2e, 0x7d, 0x32), 3); });
    case TSidebillede::Varer:
        return TegnetBillede(true, [](QPainter& m) { TegnKasse(m); });
    case TSidebillede::Sager:
        return TegnetBillede(true, [](QPainter& m) {
            const QColor gul(0xe0, 0xa8, 0x20);
            m.setPen(Billedkant(gul));
            m.setBrush(gul.lighter(130));
            m.drawPolygon(QPolygonF({QPointF(2.5, 4), QPointF(6.5, 4), QPointF(7.5, 5.5), QPointF(13.5, 5.5),
                                     QPointF(13.5, 12.5), QPointF(2.5, 12.5)}));
            // The front of the folder is drawn last, in the darker colour, and leaves the lighter
            // back showing above y = 7.
            m.setBrush(gul);
            m.drawRect(QRectF(2.5, 7, 11, 5.5));
        });
    case TSidebillede::Aktiviteter:
        return TegnetBillede(true, [](QPainter& m) { TegnKalenderblad(m, QColor(0xc6, 0x28, 0x28), 0.9); });
    case TSidebillede::Budget:
        return TegnetBillede(true, [](QPainter& m) {
            const QColor guld(0xc0, 0x90, 0x00);
            m.setPen(Billedkant(guld));
            m.setBrush(QColor(0xf0, 0xd0, 0x40));
            // Stacked from the bottom up, with tops at 10, 7.5 and 5. Each coin is 3.5 high and so
            // covers 1 of the one below it.
            for (int i = 0; i < 3; ++i)
                m.drawEllipse(QRectF(3.5, 10 - 2.5 * i, 9, 3.5));
        });
    }
    // Reached only by a value that no case handles; it gives an empty icon.
    return {};
}

QIcon FindBillede() {
    return TegnetBillede(false, [](QPainter& m) { TegnLup(m, QRectF(2.5, 2.5, 8, 8), 1.6, 2.6, QPointF(13.5, 13.5)); });
}

} // namespace kvist
