#pragma once

// What a right click on a widget pops up: a context-menu event as the window system brings one,
// with any pop-up menu it opens read and closed, so a test can tell what was offered.

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace kvist::test {

// The entries of the pop-up menu a right click at pos on w opens (the menu is closed again); empty
// when nothing pops up.
inline QStringList PopupVedHoejreklik(QWidget* w, const QPoint& pos) {
    QStringList vist;
    QTimer vagt;
    vagt.setInterval(10);
    QObject::connect(&vagt, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator()) vist << QString(a->text()).remove(u'&');
        menu->close();
    });
    vagt.start();
    QContextMenuEvent e(QContextMenuEvent::Mouse, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &e);
    // A menu is run in its own event loop before the event returns; one shown without it closes now.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator()) vist << QString(a->text()).remove(u'&');
        menu->close();
    }
    return vist;
}

} // namespace kvist::test
