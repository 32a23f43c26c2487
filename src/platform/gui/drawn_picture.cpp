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
        m.scale(side / 16.0, side / 16.0);
        if (graaBund) {
            m.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.8));
            m.setBrush(QColor(0xd8, 0xd8, 0xd8));
            m.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2.5, 2.5);
        }
        tegn(m);
        m.end();
        ud.addPixmap(p);
    }
    return ud;
}

QPen Billedkant(const QColor& farve) {
    return QPen(farve.darker(150), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace kvist
