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
    int y = inde.y();
    // The items of the current line with their widths, placed once the line is complete (each
    // centred in the line's height).
    QList<std::pair<QLayoutItem*, QSize>> linje;
    int brugt = 0; // the line's width at the widths the items take on it
    const auto bredde = [this, &inde](const QLayoutItem* item) {
        if (m_fyld) return item->minimumSize().width();
        const QSize s = item->sizeHint().expandedTo(item->minimumSize());
        return std::min(s.width(), std::max(item->minimumSize().width(), inde.width()));
    };
    const auto afslut = [&] {
        if (linje.isEmpty()) return;
        // Filled: what is left of the line goes to the items in proportion to what they lack of
        // the widths they ask for.
        if (m_fyld) {
            int mangler = 0;
            for (const auto& [item, s] : linje)
                mangler += std::max(0, item->sizeHint().width() - s.width());
            const int tilbage = std::max(0, inde.width() - brugt);
            for (auto& [item, s] : linje) {
                const int lidt = std::max(0, item->sizeHint().width() - s.width());
                if (mangler > 0) s.rwidth() += int(qint64(lidt) * std::min(tilbage, mangler) / mangler);
            }
        }
        int linjehoejde = 0;
        for (const auto& [item, s] : linje)
            linjehoejde = std::max(linjehoejde, s.height());
        int x = inde.x();
        for (const auto& [item, s] : linje) {
            item->setGeometry(QRect(x, y + (linjehoejde - s.height()) / 2, s.width(), s.height()));
            x += s.width() + m_afstand;
        }
        y += linjehoejde + m_afstand;
        linje.clear();
        brugt = 0;
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        const QSize s(bredde(item), item->sizeHint().expandedTo(item->minimumSize()).height());
        if (!linje.isEmpty() && inde.x() + brugt + m_afstand + s.width() > inde.right() + 1) afslut();
        brugt += (linje.isEmpty() ? 0 : m_afstand) + s.width();
        linje.append({item, s});
    }
    afslut();
    const QMargins m = contentsMargins();
    const int slut = y == inde.y() ? y : y - m_afstand;
    return slut - rect.y() + m.bottom();
}

} // namespace kvist
