/*
 * Fixes the width the box asks for by a character count and shortens the chosen text only when
 * painting, so the entry itself stays whole. paintEvent draws the frame first and then the label
 * with the text from VistTekst.
 */
#include "platform/gui/eliding_combo.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace kvist {

TForkortendeValg::TForkortendeValg(QWidget* parent) : QComboBox(parent) {
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(16);
    view()->setTextElideMode(Qt::ElideNone);
    connect(this, &QComboBox::currentTextChanged, this, [this](const QString& t) { setToolTip(t); });
}

QString TForkortendeValg::VistTekst() const {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QRect felt = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    return fontMetrics().elidedText(opt.currentText, Qt::ElideRight, felt.width() - 2);
}

void TForkortendeValg::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    p.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    // An editable box shows its text in its own line edit, so a label here would be drawn beneath
    // it.
    if (isEditable()) return;
    opt.currentText = VistTekst();
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

} // namespace kvist
