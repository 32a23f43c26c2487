/*
 * Carries settings between a map of texts and the controls of a dialog tab. A derived tab
 * registers pairs of key and control with bind; Indlaes and Gem then walk that list in the order
 * of the calls and pick the conversion by the control's runtime type, so a control of another kind
 * is passed over both ways. The helpers in indstil build the named controls and rows a tab is laid
 * out from.
 */
#include "shell/forms/frm_indstil_fane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>

#include "platform/gui/naming.h"

namespace kvist {

namespace indstil {

QCheckBox* afkryds(const char* navn, const QString& tekst) {
    return navngiv(new QCheckBox(tekst), navn);
}

QSpinBox* opNed(const char* navn) {
    auto* s = navngiv(new QSpinBox, navn);
    s->setRange(0, 100);
    return s;
}

// Read-only stops typing, not setText, so a value set by code still emits textChanged and renews
// the hint.
QLineEdit* mappeFelt(const char* navn) {
    auto* e = navngiv(new QLineEdit, navn);
    e->setReadOnly(true);
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString& t) { e->setToolTip(t); });
    return e;
}

QWidget* raekke(std::initializer_list<QWidget*> ws) {
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : ws)
        l->addWidget(x);
    // A form label's access key names the row: the row takes the focus (a label's key passes over a
    // widget that takes none) and hands it on to its first field.
    for (QWidget* x : ws)
        if (x->focusPolicy() != Qt::NoFocus) {
            w->setFocusPolicy(x->focusPolicy());
            w->setFocusProxy(x);
            break;
        }
    return w;
}

// The range is checked in 64 bits before the cast to int. In a list of 2 items, 1 selects the
// second, while 2 or -1 clears the selection.
void saetCombo(QComboBox* c, qint64 indeks) {
    c->setCurrentIndex(indeks >= 0 && indeks < c->count() ? static_cast<int>(indeks) : -1);
}

} // namespace indstil

TfrmIndstilFane::TfrmIndstilFane(const char* navn) {
    setObjectName(QString::fromLatin1(navn));
}

void TfrmIndstilFane::bind(const char* noegle, QWidget* kontrol, bool tekstVaerdi, bool selvIndlaest) {
    m_bindinger.push_back({QString::fromLatin1(noegle), kontrol, tekstVaerdi, selvIndlaest});
}

void TfrmIndstilFane::Indlaes(const IndstillingsVaerdier& v) {
    for (const Binding& b : m_bindinger) {
        // A key that v lacks leaves its control as it stands. A selvIndlaest binding is skipped
        // here, yet Gem still writes it.
        if (b.selvIndlaest || !v.contains(b.noegle)) continue;
        const QString t = v.value(b.noegle);
        // Any text but "0" ticks a check box, the empty text included. A spin box gets its number
        // clamped first: "250" in a box of 0 to 100 shows 100, and text that is no number reads as
        // 0.
        if (auto* c = qobject_cast<QCheckBox*>(b.kontrol))
            c->setChecked(t != QLatin1String("0"));
        else if (auto* s = qobject_cast<QSpinBox*>(b.kontrol))
            s->setValue(static_cast<int>(std::clamp<qint64>(t.toLongLong(), s->minimum(), s->maximum())));
        else if (auto* cb = qobject_cast<QComboBox*>(b.kontrol))
            indstil::saetCombo(cb, t.toLongLong());
        else if (auto* e = qobject_cast<QLineEdit*>(b.kontrol))
            e->setText(t);
    }
}

// Keys without a binding are left untouched in v. A list with nothing selected is stored as "-1",
// or as its current text when tekstVaerdi is set.
void TfrmIndstilFane::Gem(IndstillingsVaerdier& v) const {
    for (const Binding& b : m_bindinger) {
        if (auto* c = qobject_cast<QCheckBox*>(b.kontrol))
            v[b.noegle] = c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        else if (auto* s = qobject_cast<QSpinBox*>(b.kontrol))
            v[b.noegle] = QString::number(s->value());
        else if (auto* cb = qobject_cast<QComboBox*>(b.kontrol))
            v[b.noegle] = b.tekstVaerdi ? cb->currentText() : QString::number(cb->currentIndex());
        else if (auto* e = qobject_cast<QLineEdit*>(b.kontrol))
            v[b.noegle] = e->text();
    }
}

} // namespace kvist
