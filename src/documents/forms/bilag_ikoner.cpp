#include "documents/forms/bilag_ikoner.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace kvist {

QIcon BilagIkonBillede(int ikon) {
    struct Udseende {
        QColor farve;
        char bogstav;
    };
    // Sales in green and blue, purchase in brown and orange, credit notes in red, offers in teal;
    // an unposted document's sheet is lighter than a posted one's.
    static const QHash<int, Udseende> kendte = {
        {48, {QColor(0x2e, 0x7d, 0x32), 'F'}}, // posted sales invoice
        {57, {QColor(0x1e, 0x60, 0xc0), 'O'}}, // sales order
        {49, {QColor(0xc6, 0x28, 0x28), 'K'}}, // sales credit note
        {50, {QColor(0x8d, 0x5a, 0x1c), 'F'}}, // posted purchase invoice
        {63, {QColor(0xe0, 0x80, 0x10), 'O'}}, // purchase order
        {51, {QColor(0x8e, 0x24, 0x50), 'K'}}, // purchase credit note
        {65, {QColor(0x00, 0x80, 0x80), 'T'}}, // offer
    };
    static QHash<int, QIcon> cache;
    const auto u = kendte.constFind(ikon);
    if (u == kendte.constEnd()) return {};
    if (const auto c = cache.constFind(ikon); c != cache.constEnd()) return *c;
    QIcon ud;
    for (int side : {16, 32}) {
        QPixmap p(side, side);
        p.fill(Qt::transparent);
        QPainter m(&p);
        m.setRenderHint(QPainter::Antialiasing);
        const qreal e = side / 16.0;
        // The sheet with a folded corner, the kind's colour as a band across its top.
        QPolygonF ark({QPointF(2 * e, 1 * e), QPointF(10 * e, 1 * e), QPointF(14 * e, 5 * e), QPointF(14 * e, 15 * e),
                       QPointF(2 * e, 15 * e)});
        m.setPen(QPen(u->farve.darker(130), e));
        m.setBrush(Qt::white);
        m.drawPolygon(ark);
        m.fillRect(QRectF(2.5 * e, 1.5 * e, 7.5 * e, 3 * e), u->farve);
        QFont f = m.font();
        f.setPixelSize(int(9 * e));
        f.setBold(true);
        m.setFont(f);
        m.setPen(u->farve);
        m.drawText(QRectF(2 * e, 5 * e, 12 * e, 10 * e), Qt::AlignCenter, QString(QChar::fromLatin1(u->bogstav)));
        m.end();
        ud.addPixmap(p);
    }
    return *cache.insert(ikon, ud);
}

} // namespace kvist
