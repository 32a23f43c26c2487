#include "platform/gui/eliding_value.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace kvist {

TForkortendeVaerdi::TForkortendeVaerdi(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // It draws its lines itself, whole or ending in "…": a check of cut labels leaves it to that.
    setProperty("kvistTegnerSelv", true);
}

void TForkortendeVaerdi::SaetVaerdi(const QString& tekst) {
    setText(tekst);
    opdaterTip();
}

QString TForkortendeVaerdi::VistTekst() const {
    const QFontMetrics fm = fontMetrics();
    const int plads = std::max(0, contentsRect().width() - 2 * margin());
    QStringList linjer = text().split(u'\n');
    for (QString& l : linjer)
        if (fm.horizontalAdvance(l) > plads) l = fm.elidedText(l, Qt::ElideRight, plads);
    return linjer.join(u'\n');
}

QSize TForkortendeVaerdi::minimumSizeHint() const {
    const QSize hel = QLabel::minimumSizeHint();
    const int kort = fontMetrics().horizontalAdvance(QStringLiteral("Xx…")) + 2 * margin() +
                     contentsMargins().left() + contentsMargins().right();
    return QSize(std::min(hel.width(), kort), hel.height());
}

void TForkortendeVaerdi::paintEvent(QPaintEvent* event) {
    // Whole, it is drawn as a label is (a selection shows); cut, its lines are drawn as cut.
    const QString vist = VistTekst();
    if (vist == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&p, r, int(alignment()), palette(), isEnabled(), vist, foregroundRole());
}

void TForkortendeVaerdi::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    opdaterTip();
}

void TForkortendeVaerdi::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) opdaterTip();
}

void TForkortendeVaerdi::opdaterTip() {
    const QString vist = VistTekst();
    setToolTip(vist == text() ? QString() : text());
}

} // namespace kvist
