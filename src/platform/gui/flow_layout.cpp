#include "platform/gui/flow_layout.h"

#include <QMetaObject>
#include <QWidget>
#include <algorithm>

namespace kvist {

TFlydendeRaekke::TFlydendeRaekke(QWidget* parent, int afstand) : QLayout(parent), m_afstand(afstand) {
    setContentsMargins(0, 0, 0, 0);
}

TFlydendeRaekke::~TFlydendeRaekke() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TFlydendeRaekke::addItem(QLayoutItem* item) {
    m_items.append(item);
}

int TFlydendeRaekke::count() const {
    return int(m_items.size());
}

QLayoutItem* TFlydendeRaekke::itemAt(int index) const {
    return m_items.value(index);
}

QLayoutItem* TFlydendeRaekke::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations TFlydendeRaekke::expandingDirections() const {
    return {};
}

int TFlydendeRaekke::enLinje() const {
    int hoejde = 0;
    for (const QLayoutItem* item : m_items)
        if (!item->isEmpty()) hoejde = std::max(hoejde, item->sizeHint().expandedTo(item->minimumSize()).height());
    const QMargins m = contentsMargins();
    return hoejde + m.top() + m.bottom();
}

QSize TFlydendeRaekke::minimumSize() const {
    // As wide as the widest item; as high as the lines at the width last given.
    int bredde = 0;
    for (const QLayoutItem* item : m_items)
        if (!item->isEmpty()) bredde = std::max(bredde, item->minimumSize().width());
    const QMargins m = contentsMargins();
    return {bredde + m.left() + m.right(), m_hoejde >= 0 ? m_hoejde : enLinje()};
}

QSize TFlydendeRaekke::sizeHint() const {
    // Everything on one line.
    int bredde = 0, hoejde = 0, antal = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        const QSize h = item->sizeHint().expandedTo(item->minimumSize());
        bredde += h.width();
        hoejde = std::max(hoejde, h.height());
        ++antal;
    }
    const QMargins m = contentsMargins();
    return {bredde + std::max(0, antal - 1) * m_afstand + m.left() + m.right(),
            m_hoejde >= 0 ? m_hoejde : hoejde + m.top() + m.bottom()};
}

void TFlydendeRaekke::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const int hoejde = laegUd(rect);
    if (hoejde == m_hoejde) return;
    // Another number of lines: the layouts about the row ask again, once this layout is done.
    m_hoejde = hoejde;
    QMetaObject::invokeMethod(this, [this] { invalidate(); }, Qt::QueuedConnection);
}

int TFlydendeRaekke::laegUd(const QRect& rect) {
    const QRect inde = rect.marginsRemoved(contentsMargins());
    int x = inde.x(), y = inde.y(), linjehoejde = 0;
    // The items of the current line, placed once the line's height is known (each centred in it).
    QList<std::pair<QLayoutItem*, QRect>> linje;
    const auto afslut = [&] {
        for (auto& [item, r] : linje)
            item->setGeometry(QRect(r.x(), y + (linjehoejde - r.height()) / 2, r.width(), r.height()));
        linje.clear();
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        QSize s = item->sizeHint().expandedTo(item->minimumSize());
        s.setWidth(std::min(s.width(), std::max(item->minimumSize().width(), inde.width())));
        if (x > inde.x() && x + s.width() > inde.right() + 1) {
            afslut();
            x = inde.x();
            y += linjehoejde + m_afstand;
            linjehoejde = 0;
        }
        linje.append({item, QRect(QPoint(x, 0), s)});
        x += s.width() + m_afstand;
        linjehoejde = std::max(linjehoejde, s.height());
    }
    afslut();
    const QMargins m = contentsMargins();
    return y + linjehoejde - rect.y() + m.bottom();
}

} // namespace kvist
