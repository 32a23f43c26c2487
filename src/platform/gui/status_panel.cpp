#include "platform/gui/status_panel.h"

#include <QLayout>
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

void VisStatustekst(QLabel* panel, const QString& tekst) {
    panel->setText(tekst);
    QWidget* vindue = panel->window();
    if (!vindue || vindue == panel || !vindue->layout()) return;
    int behov = vindue->layout()->totalMinimumSize().width();
    // A status bar lays its panels out when the event loop comes round: until then the window's
    // layout knows their old widths, so a shown window grows by what its panels lack now.
    if (vindue->isVisible() && panel->parentWidget()) {
        int mangler = 0;
        for (const QLabel* l : panel->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->isVisible()) mangler += std::max(0, l->minimumSizeHint().width() - l->width());
        behov = std::max(behov, vindue->width() + mangler);
    }
    if (vindue->minimumWidth() < behov) vindue->setMinimumWidth(std::min(behov, vindue->maximumWidth()));
}

} // namespace kvist
