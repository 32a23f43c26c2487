#include "shell/forms/eliding_label.h"

#include <QPainter>
#include <QStyle>

namespace kvist {

TEliderendeEtiket::TEliderendeEtiket(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setWordWrap(false);
}

QSize TEliderendeEtiket::sizeHint() const {
    return QSize(0, QLabel::sizeHint().height());
}

QSize TEliderendeEtiket::minimumSizeHint() const {
    return QSize(0, QLabel::minimumSizeHint().height());
}

QString TEliderendeEtiket::VistTekst() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, contentsRect().width()));
}

void TEliderendeEtiket::paintEvent(QPaintEvent*) {
    QPainter p(this);
    style()->drawItemText(&p, contentsRect(), int(alignment()), palette(), isEnabled(), VistTekst(),
                          foregroundRole());
}

} // namespace kvist
