#include "shell/forms/help_key.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QUrl>
#include <QWidget>

#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "platform/gui/message_boxes.h"
#include "shell/launchers.h"
#include "shell/shell_texts.h"

namespace kvist {

namespace {

HjaelpeAabnerFn& hjaelpeAabner() {
    static HjaelpeAabnerFn fn;
    return fn;
}

bool erF1(const QKeySequence& k) {
    return k.count() == 1 && k[0].key() == Qt::Key_F1 && k[0].keyboardModifiers() == Qt::NoModifier;
}

// A window whose own command answers F1 (a menu entry or a shortcut of its own, enabled or not).
bool harEgenF1(QWidget* vindue) {
    QList<QAction*> handlinger = vindue->findChildren<QAction*>();
    handlinger += vindue->actions();
    for (const QAction* a : std::as_const(handlinger))
        for (const QKeySequence& k : a->shortcuts())
            if (erF1(k)) return true;
    for (const QShortcut* s : vindue->findChildren<QShortcut*>())
        if (erF1(s->key())) return true;
    return false;
}

class THjaelpetast : public QObject {
public:
    explicit THjaelpetast(QObject* eier) : QObject(eier) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        if (k->key() != Qt::Key_F1 || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || m_viser) return false;
        QWidget* vindue = w->window();
        // An open menu belongs to the window it came from, whose own F1 is not reached from it.
        if (qobject_cast<QMenu*>(vindue) || harEgenF1(vindue)) return false;
        m_viser = true;
        VisHjaelpeemne(-1);
        m_viser = false;
        return true;
    }

private:
    bool m_viser = false; // F1 in the message about a page that cannot be shown asks no more
};

} // namespace

HjaelpeAabnerFn SaetHjaelpeAabner(HjaelpeAabnerFn fn) {
    HjaelpeAabnerFn foer = std::move(hjaelpeAabner());
    hjaelpeAabner() = std::move(fn);
    return foer;
}

void VisHjaelpeemne(int emne) {
    const QString side = HjaelpeSide(globals().ProgramMappe, emne);
    if (side.isEmpty()) {
        VisBesked(txt::Udfyld(txt::HjaelpMangler(),
                              {txt::Produktnavn(), QDir::toNativeSeparators(globals().ProgramMappe)}),
                  txt::ActHjaelp(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // A desktop with no program for HTML files is told, as a missing calculator is.
    const bool aabnet =
        hjaelpeAabner() ? hjaelpeAabner()(side) : QDesktopServices::openUrl(QUrl::fromLocalFile(side));
    if (!aabnet)
        VisBesked(txt::Udfyld(txt::HjaelpKanIkkeAabnes(), {txt::Produktnavn(), QDir::toNativeSeparators(side)}),
                  txt::ActHjaelp(), MB_OK | MB_ICONINFORMATION);
}

void InstallerHjaelpetast(QObject* eier) {
    static QPointer<THjaelpetast> filter;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || filter) return;
    filter = new THjaelpetast(eier);
    app->installEventFilter(filter);
}

} // namespace kvist
