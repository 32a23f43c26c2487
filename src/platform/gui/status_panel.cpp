#include "platform/gui/status_panel.h"

#include <algorithm>

namespace kvist {

TStatuspanel::TStatuspanel(int bredde, QWidget* parent) : QLabel(parent), m_bredde(bredde) {}

QSize TStatuspanel::sizeHint() const {
    QSize s = QLabel::sizeHint();
    s.setWidth(std::max(s.width(), m_bredde));
    return s;
}

QSize TStatuspanel::minimumSizeHint() const {
    // The text's own width: a label without word wrap needs all of it.
    return sizeHint();
}

} // namespace kvist
