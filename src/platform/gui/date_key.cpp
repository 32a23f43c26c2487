#include "platform/gui/date_key.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace kvist {

namespace {

// The date keys, and a typed date with its separators: "15-01-2027" lands as typed. The picker
// moves to the next section by itself once a section is full (the "15" of the day), and a separator
// typed right after that would take it one section further; a separator after a section that is
// not full ("1-1-2027") moves it on where the picker itself would not. So a separator ("-", "." or
// "/") never reaches the picker: it moves to the next section unless the digit before it just did.
class DatoGenvejFilter : public QObject {
public:
    // genveje: the letter keys too; else only the typing of a date.
    DatoGenvejFilter(QObject* parent, bool genveje) : QObject(parent), m_genveje(genveje) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A click in the text selects the part under it (day, month or year), so typing replaces
        // it as after Tab; the caret left inside a part would take no digit.
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* tekst = qobject_cast<QLineEdit*>(watched);
            auto* dato = tekst ? qobject_cast<QDateEdit*>(tekst->parent()) : nullptr;
            if (dato && !tekst->hasSelectedText() && dato->currentSection() != QDateTimeEdit::NoSection)
                dato->setSelectedSection(dato->currentSection());
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        auto* picker = qobject_cast<QDateEdit*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (m_genveje && DatoGenvej(picker, key)) return true;
        if (!picker) return false;
        const QString tekst = key->text();
        if (tekst.size() == 1 && tekst.at(0).isDigit()) {
            // The whole text selected (Ctrl+A) would take no digit: the date is typed from its
            // first part, as after Tab.
            const auto* felt = picker->findChild<QLineEdit*>();
            if (felt && felt->hasSelectedText() && felt->selectedText() == felt->text() && picker->sectionCount() > 1)
                picker->setSelectedSection(picker->sectionAt(0));
            m_sektionFoerCiffer = picker->currentSectionIndex();
            m_efterCiffer = true;
            return false;
        }
        if (tekst == QLatin1String("-") || tekst == QLatin1String(".") || tekst == QLatin1String("/")) {
            const bool flyttetAfCiffer = m_efterCiffer && picker->currentSectionIndex() != m_sektionFoerCiffer;
            m_efterCiffer = false;
            const int naeste = picker->currentSectionIndex() + 1;
            if (!flyttetAfCiffer && naeste < picker->sectionCount())
                picker->setSelectedSection(picker->sectionAt(naeste));
            return true;
        }
        m_efterCiffer = false;
        return false;
    }

private:
    bool m_genveje = true;
    int m_sektionFoerCiffer = -1;
    bool m_efterCiffer = false;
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

namespace {

void installerFilter(QDateEdit* picker, bool genveje) {
    if (!picker) return;
    auto* filter = new DatoGenvejFilter(picker, genveje);
    picker->installEventFilter(filter);
    if (auto* tekst = picker->findChild<QLineEdit*>()) tekst->installEventFilter(filter);
}

} // namespace

void InstallerDatoGenvej(QDateEdit* picker) {
    installerFilter(picker, true);
}

void InstallerDatoIndtastning(QDateEdit* picker) {
    installerFilter(picker, false);
}

namespace {

// Alt+Down, Alt+Up (not AltGr) or F4 alone.
bool erKalendertast(const QKeyEvent& k) {
    const Qt::KeyboardModifiers m = k.modifiers() & ~Qt::KeypadModifier;
    if (k.key() == Qt::Key_F4) return m == Qt::NoModifier;
    return (k.key() == Qt::Key_Down || k.key() == Qt::Key_Up) && m == Qt::AltModifier;
}

// The date field with a drop-down calendar the key goes to: the field itself or its text.
QDateTimeEdit* kalenderfelt(QObject* o) {
    auto* felt = qobject_cast<QDateTimeEdit*>(o);
    if (!felt && qobject_cast<QLineEdit*>(o)) felt = qobject_cast<QDateTimeEdit*>(o->parent());
    return felt && felt->calendarPopup() ? felt : nullptr;
}

// The open drop-down calendar of a date field the key goes to (a window of its own, owned by the
// field).
QWidget* aabenKalender(QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return nullptr;
    QWidget* vindue = w->window();
    if (vindue->windowType() != Qt::Popup || !qobject_cast<QDateTimeEdit*>(vindue->parentWidget())) return nullptr;
    return vindue->findChild<QCalendarWidget*>() ? vindue : nullptr;
}

// Drops the field's calendar down as a click on its button does (the field has no other way to
// open it): the field sets the calendar to its date, places it under itself and shows it.
void aabnKalender(QDateTimeEdit* felt) {
    if (!felt->isEnabled() || felt->isReadOnly()) return;
    // The button's place as the field finds it under the mouse.
    QStyleOptionComboBox knap;
    knap.initFrom(felt);
    knap.editable = true;
    knap.subControls = QStyle::SC_All;
    const QRect pil = felt->style()->subControlRect(QStyle::CC_ComboBox, &knap, QStyle::SC_ComboBoxArrow, felt);
    if (!pil.isValid()) return;
    const QPointF midt = QRectF(pil).center();
    QMouseEvent tryk(QEvent::MouseButtonPress, midt, felt->mapToGlobal(midt), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(felt, &tryk);
}

class TDatoKalenderTaster : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
        if (!erKalendertast(*static_cast<QKeyEvent*>(e))) return false;
        QDateTimeEdit* felt = kalenderfelt(o);
        QWidget* kalender = felt ? nullptr : aabenKalender(o);
        if (!felt && !kalender) return false;
        // The field's key, before any command of the window on it.
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        if (felt)
            aabnKalender(felt);
        else
            kalender->close();
        return true;
    }
};

} // namespace

QObject* InstallerDatoKalenderTaster(QApplication& app) {
    auto* filter = new TDatoKalenderTaster(&app);
    app.installEventFilter(filter);
    return filter;
}

TDatoFelt::TDatoFelt(QWidget* parent) : QDateEdit(parent) {
    InstallerDatoGenvej(this);
}

bool TDatoFelt::focusNextPrevChild(bool next) {
    // The picker's own Tab walks its sections; here Tab leaves the field.
    return QWidget::focusNextPrevChild(next);
}

} // namespace kvist
