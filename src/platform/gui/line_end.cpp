/*
 * Moves a line edit's cursor to the end at setup and when focus leaves, through an event filter
 * the field owns.
 */
#include "platform/gui/line_end.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace kvist {

namespace {

class TEndeUdenFokus : public QObject {
public:
    explicit TEndeUdenFokus(QLineEdit* felt) : QObject(felt), m_felt(felt) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_felt && e->type() == QEvent::FocusOut) {
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
            // Moving the cursor drops the selection, which a context menu's Copy still needs.
            if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason) m_felt->end(false);
        }
        // The field still handles the event itself.
        return false;
    }

private:
    QLineEdit* m_felt;
};

} // namespace

void VisEndenUdenFokus(QLineEdit* felt) {
    if (!felt) return;
    felt->installEventFilter(new TEndeUdenFokus(felt));
    felt->end(false);
}

} // namespace kvist
