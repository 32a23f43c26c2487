/*
 * Builds icons from painter calls instead of image files. TegnetBillede runs the caller's tegn
 * once per size on a scaled painter, so tegn and the shape functions draw in grid units and must
 * give the same picture on each run. The shape functions leave their pen and brush set on the
 * painter.
 */
#include "platform/gui/drawn_picture.h"

#include <QPainter>
#include <QPixmap>

namespace kvist {

QIcon TegnetBillede(bool graaBund, const std::function<void(QPainter&)>& tegn) {
    QIcon ud;
    for (const int side : {16, 32}) {
        QPixmap p(side, side);
        p.fill(Qt::transparent);
        QPainter m(&p);
        m.setRenderHint(QPainter::Antialiasing);
        // At 32 pixels the scale is 2: the point (8, 2.5) lands on (16, 5), and a pen of 0.9 draws
        // 1.8 wide.
        m.scale(side / 16.0, side / 16.0);
        if (graaBund) {
            m.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.8));
            m.setBrush(QColor(0xd8, 0xd8, 0xd8));
            m.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2.5, 2.5);
        }
        tegn(m);
        // Drawing is ended before the icon takes the pixmap.
        m.end();
        ud.addPixmap(p);
    }
    return ud;
}

QPen Billedkant(const QColor& farve) {
    return QPen(farve.darker(150), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void TegnKasse(QPainter& m) {
    const QColor brun(0xb0, 0x78, 0x30);
    m.setPen(Billedkant(brun));
    m.setBrush(QColor(0xe8, 0xc0, 0x80));
    // The three faces meet at (8, 7.5), the top lightest and the right side darkest.
    m.drawPolygon(QPolygonF({QPointF(8, 2.5), QPointF(13.5, 5), QPointF(8, 7.5), QPointF(2.5, 5)}));
    m.setBrush(QColor(0xd0, 0xa0, 0x60));
    m.drawPolygon(QPolygonF({QPointF(2.5, 5), QPointF(8, 7.5), QPointF(8, 13.5), QPointF(2.5, 11)}));
    m.setBrush(QColor(0xc0, 0x90, 0x50));
    m.drawPolygon(QPolygonF({QPointF(13.5, 5), QPointF(8, 7.5), QPointF(8, 13.5), QPointF(13.5, 11)}));
}

void TegnKalenderblad(QPainter& m, const QColor& farve, double prikbredde) {
    m.setPen(Billedkant(farve));
    m.setBrush(Qt::white);
    m.drawRect(QRectF(2.5, 3.5, 11, 10));
    m.setBrush(farve);
    m.drawRect(QRectF(2.5, 3.5, 11, 3));
    m.setPen(QPen(QColor(0x50, 0x50, 0x50), prikbredde));
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 3; ++k)
            m.drawPoint(QPointF(5 + 3 * k, 9 + 2.5 * r));
}

void TegnLup(QPainter& m, const QRectF& glas, double kant, double skaft, const QPointF& skaftSlut) {
    const QColor graa(0x40, 0x40, 0x40);
    m.setPen(QPen(graa, kant));
    m.setBrush(QColor(0xd0, 0xe8, 0xff));
    m.drawEllipse(glas);
    m.setPen(QPen(graa, skaft, Qt::SolidLine, Qt::RoundCap));
    // The handle starts at a fixed point whatever glas is, so the rim's lower right should lie
    // near (9.8, 9.8).
    m.drawLine(QPointF(9.8, 9.8), skaftSlut);
}

} // namespace kvist
