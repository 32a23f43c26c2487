#include "platform/gui/alt_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace kvist {

namespace {

// Alt (not AltGr) with a key that has a printable text.
bool altMedTekst(const QKeyEvent& k) {
    const Qt::KeyboardModifiers m = k.modifiers();
    if (!(m & Qt::AltModifier) || (m & (Qt::ControlModifier | Qt::GroupSwitchModifier))) return false;
    const QString t = k.text();
    return !t.isEmpty() && t.at(0).isPrint();
}

class TAltUdenTastning : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        if (!altMedTekst(*static_cast<const QKeyEvent*>(e))) return false;
        // A menu shown chooses its entry by the letter, with Alt or without; the menu bar, entered
        // with Alt, does the same.
        if (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o)) return false;
        // The key reaches the window first and then the control with the focus (or the open
        // menu), so only a control drops it.
        return o->isWidgetType();
    }
};

} // namespace

QObject* InstallerAltUdenTastning(QApplication& app) {
    auto* filter = new TAltUdenTastning(&app);
    app.installEventFilter(filter);
    return filter;
}

} // namespace kvist
