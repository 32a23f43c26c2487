#include "platform/gui/tab_keys.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTabWidget>

namespace kvist {

namespace {

class TFanebladTaster : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (!(k->modifiers() & Qt::ControlModifier) || (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab))
            return false;
        auto* boks = qobject_cast<QComboBox*>(o);
        if (!boks || boks->isEditable()) return false;
        for (QWidget* w = boks->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
            auto* faner = qobject_cast<QTabWidget*>(w);
            if (!faner || faner->count() < 2) continue;
            // The tab widget turns its page as it does for its other children (round past the
            // last page, over pages that are switched off).
            QKeyEvent kopi(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), ushort(k->count()));
            QCoreApplication::sendEvent(faner, &kopi);
            return true;
        }
        return false;
    }
};

} // namespace

QObject* InstallerFanebladTaster(QApplication& app) {
    auto* filter = new TFanebladTaster(&app);
    app.installEventFilter(filter);
    return filter;
}

} // namespace kvist
