#include "platform/gui/tab_keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

#include "foundation/controls/grid_tab.h"
#include "foundation/controls/impstringgrid.h"

namespace kvist {

namespace {

// The grid the key goes to: a table whose Tab moves between its cells, itself or its cell editor.
// The program's own grid (`TImpStringgrid`) keeps the rule itself, after its window's keys.
QAbstractItemView* gitterMedTab(QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
        auto* gitter = qobject_cast<QAbstractItemView*>(p);
        if (!gitter) continue;
        if (!gitter->tabKeyNavigation() || qobject_cast<TImpStringgrid*>(gitter)) return nullptr;
        return p == w || gitter->viewport()->isAncestorOf(w) ? gitter : nullptr;
    }
    return nullptr;
}

// The control the key goes to when it would keep Ctrl+Tab to itself: a drop-down list (which takes
// the Tab as a letter to look for) and a date field (which moves between its parts), itself or its
// text. Null for any other.
QWidget* feltUdenCtrlTab(QObject* o) {
    if (auto* boks = qobject_cast<QComboBox*>(o)) return boks->isEditable() ? nullptr : boks;
    if (auto* dato = qobject_cast<QDateTimeEdit*>(o)) return dato;
    if (qobject_cast<QLineEdit*>(o)) return qobject_cast<QDateTimeEdit*>(o->parent());
    return nullptr;
}

// Turns the page as the tabbed widget does for its other children (round past the last page, over
// pages that are switched off).
void vendSide(QTabWidget* faner, const QKeyEvent& k) {
    QKeyEvent kopi(k.type(), k.key(), k.modifiers(), k.text(), k.isAutoRepeat(), ushort(k.count()));
    QCoreApplication::sendEvent(faner, &kopi);
}

class TFanebladTaster : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const int retning = Tabretning(*k);
        if (!retning) return false;
        const bool ctrl = k->modifiers() & Qt::ControlModifier;
        if (QAbstractItemView* gitter = gitterMedTab(o)) {
            if (ctrl) {
                if (QTabWidget* faner = Fanebladet(gitter)) {
                    vendSide(faner, *k);
                    return true;
                }
            } else if (TabICelle(*gitter, retning)) {
                return true;
            }
            // From the last cell, or with Ctrl: on to the next control (none: the key stays).
            ForladGitter(*gitter, retning);
            return true;
        }
        if (!ctrl) return false;
        QTabWidget* faner = Fanebladet(feltUdenCtrlTab(o));
        if (!faner) return false;
        vendSide(faner, *k);
        return true;
    }
};

} // namespace

QObject* InstallerFanebladTaster(QApplication& app) {
    auto* filter = new TFanebladTaster(&app);
    app.installEventFilter(filter);
    return filter;
}

} // namespace kvist
