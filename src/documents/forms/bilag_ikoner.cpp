#include "documents/forms/bilag_ikoner.h"

#include <QHash>
#include <QPair>
#include <QPainter>
#include <QPixmap>

#include "documents/document_view.h"
#include "foundation/dates.h"
#include "foundation/faktura_rec.h"
#include "platform/gui/drawn_picture.h"

namespace kvist {

namespace {
constexpr int kStatusBredde = 12;
} // namespace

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
        // The selections of the documents page.
        {36, {QColor(0x1e, 0x40, 0x90), 'D'}}, // debtor documents
        {37, {QColor(0x6d, 0x4c, 0x2c), 'K'}}, // creditor documents
        {52, {QColor(0x2e, 0x9d, 0x3a), 'B'}}, // paid
        {53, {QColor(0xc0, 0x90, 0x00), 'I'}}, // not due
        {54, {QColor(0xd0, 0x30, 0x30), '!'}}, // overdue
        {55, {QColor(0xe0, 0x70, 0x10), 'U'}}, // unpaid
        {64, {QColor(0x70, 0x70, 0x70), '?'}}, // unposted
        {70, {QColor(0xa0, 0x20, 0x60), 'R'}}, // reminder and dunning
        {79, {QColor(0x50, 0x50, 0x90), 'F'}}, // delivery note, no dunning
        {99, {QColor(0x50, 0x80, 0x50), 'P'}}, // pick list
        {27, {QColor(0x30, 0x30, 0x30), 'S'}}, // search result
        {0, {QColor(0x20, 0x50, 0xa0), '>'}},  // the chosen selection
    };
    static QHash<int, QIcon> cache;
    const auto u = kendte.constFind(ikon);
    if (u == kendte.constEnd()) return {};
    if (const auto c = cache.constFind(ikon); c != cache.constEnd()) return *c;
    const QIcon ud = TegnetBillede(false, [&](QPainter& m) {
        // The sheet with a folded corner, the kind's colour as a band across its top.
        m.setPen(QPen(u->farve.darker(130), 1));
        m.setBrush(Qt::white);
        m.drawPolygon(QPolygonF({QPointF(2, 1), QPointF(10, 1), QPointF(14, 5), QPointF(14, 15), QPointF(2, 15)}));
        m.fillRect(QRectF(2.5, 1.5, 7.5, 3), u->farve);
        QFont f = m.font();
        f.setPixelSize(9);
        f.setBold(true);
        m.setFont(f);
        m.setPen(u->farve);
        m.drawText(QRectF(2, 5, 12, 10), Qt::AlignCenter, QString(QChar::fromLatin1(u->bogstav)));
    });
    return *cache.insert(ikon, ud);
}

QIcon BilagStatusBillede(int status) {
    static QHash<int, QIcon> cache;
    if (status < 0) return {};
    if (auto it = cache.constFind(status); it != cache.constEnd()) return *it;
    QColor farve;
    switch (status) {
    case 1: // paid
        farve = QColor(0x2e, 0x9d, 0x3a);
        break;
    case 2: // not due
        farve = QColor(0xe0, 0xb0, 0x10);
        break;
    case 3: // overdue
        farve = QColor(0xd0, 0x30, 0x30);
        break;
    case 4: // posted credit note with an open amount
    case 5: // unposted credit note
        farve = QColor(0x30, 0x60, 0xc0);
        break;
    default: // pick list or delivery note printed
        farve = QColor(0x80, 0x80, 0x80);
        break;
    }
    QIcon ud;
    for (int side : {12, 24}) {
        QPixmap p(side, side);
        p.fill(Qt::transparent);
        QPainter maler(&p);
        maler.setRenderHint(QPainter::Antialiasing);
        maler.setBrush(farve);
        maler.setPen(farve.darker());
        const qreal e = side / 12.0;
        maler.drawEllipse(QRectF(1 * e, 1 * e, 10 * e, 10 * e));
        maler.end();
        ud.addPixmap(p);
    }
    return *cache.insert(status, ud);
}

QSize BilagRaekkeBilledeStoerrelse() {
    return {kStatusBredde + 2 + 16, 16};
}

QIcon BilagRaekkeBillede(int ikon, int status) {
    static QHash<QPair<int, int>, QIcon> cache;
    const QPair<int, int> noegle(ikon, status);
    if (const auto c = cache.constFind(noegle); c != cache.constEnd()) return *c;
    const QIcon tilstand = BilagStatusBillede(status);
    const QIcon art = BilagIkonBillede(ikon);
    QIcon ud;
    // The state mark keeps its place on the left also when a row has none, so the kinds' pictures
    // stand in one column.
    for (int skala : {1, 2}) {
        const QSize s = BilagRaekkeBilledeStoerrelse() * skala;
        QPixmap p(s);
        p.fill(Qt::transparent);
        QPainter m(&p);
        if (!tilstand.isNull()) tilstand.paint(&m, QRect(0, 2 * skala, kStatusBredde * skala, kStatusBredde * skala));
        if (!art.isNull()) art.paint(&m, QRect((kStatusBredde + 2) * skala, 0, 16 * skala, 16 * skala));
        m.end();
        ud.addPixmap(p);
    }
    return *cache.insert(noegle, ud);
}

QIcon BilagvalgBillede(const TFakturaRec& rec) {
    return BilagRaekkeBillede(BilagIkon(rec), BilagStatusIkon(rec, Today()));
}

} // namespace kvist
