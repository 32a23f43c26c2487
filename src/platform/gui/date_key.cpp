#include "platform/gui/date_key.h"

#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>

namespace kvist {

namespace {

class DatoGenvejFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        return DatoGenvej(qobject_cast<QDateEdit*>(watched), static_cast<QKeyEvent*>(event));
    }
};

} // namespace

bool DatoGenvej(QDateEdit* sender, const QKeyEvent* key) {
    if (!sender || !key) return false;
    const QString tekst = key->text();
    if (tekst == QLatin1String("d")) {
        sender->setDate(QDate::currentDate());
        return true;
    }
    if (tekst == QLatin1String("g")) {
        sender->setDate(QDate::currentDate().addDays(-1));
        return true;
    }
    return false;
}

void InstallerDatoGenvej(QDateEdit* picker) {
    if (picker) picker->installEventFilter(new DatoGenvejFilter(picker));
}

TDatoFelt::TDatoFelt(QWidget* parent) : QDateEdit(parent) {
    InstallerDatoGenvej(this);
}

bool TDatoFelt::focusNextPrevChild(bool next) {
    // The picker's own Tab walks its sections; here Tab leaves the field.
    return QWidget::focusNextPrevChild(next);
}

} // namespace kvist
