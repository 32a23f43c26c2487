#include "platform/gui/date_key.h"

#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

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

TDatoFelt::TDatoFelt(QWidget* parent) : QDateEdit(parent) {
    InstallerDatoGenvej(this);
}

bool TDatoFelt::focusNextPrevChild(bool next) {
    // The picker's own Tab walks its sections; here Tab leaves the field.
    return QWidget::focusNextPrevChild(next);
}

} // namespace kvist
