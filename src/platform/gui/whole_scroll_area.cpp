#include "platform/gui/whole_scroll_area.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "platform/gui/window_place.h"

namespace kvist {

THelRulleflade::THelRulleflade(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
}

QSize THelRulleflade::sizeHint() const {
    const QWidget* w = widget();
    if (!w) return QScrollArea::sizeHint();
    const int ramme = 2 * frameWidth();
    // Room for a vertical scroll bar too, so that a content cut in height is not also cut in width.
    const int bjaelke = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize indhold = w->sizeHint().expandedTo(w->minimumSizeHint());
    return {indhold.width() + ramme + bjaelke, indhold.height() + ramme};
}

QSize THelRulleflade::minimumSizeHint() const {
    const QWidget* w = widget();
    if (!w) return QScrollArea::minimumSizeHint();
    const int ramme = 2 * frameWidth();
    const int bjaelke = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize indhold = w->minimumSizeHint().expandedTo(w->minimumSize());
    return {indhold.width() + ramme + bjaelke, std::min(indhold.height(), 12 * fontMetrics().height()) + ramme};
}

void GivSkaermstoerrelse(QWidget& vindue) {
    vindue.ensurePolished();
    if (QLayout* l = vindue.layout()) l->activate();
    const QScreen* skaerm = vindue.screen() ? vindue.screen() : QGuiApplication::primaryScreen();
    const QRect omraade = skaerm ? skaerm->availableGeometry() : QRect(0, 0, 800, 600);
    const QSize plads = omraade.marginsRemoved(Vinduesramme(vindue)).size();
    const QSize mindst = vindue.minimumSize().expandedTo(vindue.minimumSizeHint());
    vindue.resize(vindue.sizeHint().boundedTo(plads).expandedTo(mindst));
}

} // namespace kvist
