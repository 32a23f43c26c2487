#include "platform/gui/window_activation.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace kvist {

namespace {

bool taengerTastatur(const QWidget* w) {
    if (!w || !w->isWindow() || !w->isVisible() || w->isMinimized()) return false;
    const Qt::WindowType t = w->windowType();
    return t != Qt::Popup && t != Qt::ToolTip && t != Qt::SplashScreen && t != Qt::Desktop;
}

class TAktiveringVedLukning : public QObject {
public:
    TAktiveringVedLukning(QObject* parent, std::function<bool()> programmetForan)
        : QObject(parent), m_programmetForan(std::move(programmetForan)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::WindowActivate && e->type() != QEvent::Hide) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isWindow()) return false;
        if (e->type() == QEvent::WindowActivate && w->isVisible()) {
            m_sidstAktive = w;
            return false;
        }
        // Minimised by the desktop, or a window that never takes the keyboard.
        if (e->type() == QEvent::Hide &&
            (e->spontaneous() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip))
            return false;
        // A window beside the others leaves the keyboard to the desktop, and a window that closes
        // itself (a progress or message window) while the user works in another program takes
        // nothing from that program: looked at as the window closes, not once the closing is over.
        if (e->type() == QEvent::Hide && (!w->isModal() || !m_programmetForan())) return false;
        // A window closed, or the desktop gave the keyboard to one already gone (it handed the
        // keyboard to a dialog's owner that the dialog ended meanwhile): looked at once the closing
        // is over.
        QList<QPointer<QWidget>> ejere;
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (p->isWindow()) ejere << p;
        QTimer::singleShot(0, this, [this, ejere] { giv(ejere); });
        return false;
    }

private:
    void giv(const QList<QPointer<QWidget>>& ejere) {
        QWidget* aktiv = QApplication::activeWindow();
        if (taengerTastatur(aktiv)) return;
        // No window of the program has the keyboard while the one that had it last is still
        // shown: the user is in another program.
        if (!aktiv && taengerTastatur(m_sidstAktive)) return;
        QWidget* naeste = QApplication::activeModalWidget();
        if (!taengerTastatur(naeste)) naeste = nullptr;
        for (const QPointer<QWidget>& p : ejere)
            if (!naeste && taengerTastatur(p)) naeste = p;
        if (!naeste) {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (taengerTastatur(t) && (!naeste || (qobject_cast<QMainWindow*>(t) && !qobject_cast<QMainWindow*>(naeste))))
                    naeste = t;
        }
        if (!naeste) return;
        naeste->activateWindow();
        m_sidstAktive = naeste;
    }

    std::function<bool()> m_programmetForan;
    QPointer<QWidget> m_sidstAktive;
};

} // namespace

QObject* InstallerAktiveringVedLukning(QApplication& app, std::function<bool()> programmetForan) {
    if (!programmetForan)
        programmetForan = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
    auto* filter = new TAktiveringVedLukning(&app, std::move(programmetForan));
    app.installEventFilter(filter);
    return filter;
}

} // namespace kvist
