#include "platform/gui/window_place.h"

#include "platform/reg_ini.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kvist {

void IndlaesVinduesplads(QWidget& vindue, const TRegIni& reg, const TVinduesplads& p) {
    vindue.resize(std::max(p.Mindst.width(), int(reg.readInteger(p.Sektion, QStringLiteral("Bredde"), p.Standard.width()))),
                  std::max(p.Mindst.height(), int(reg.readInteger(p.Sektion, QStringLiteral("Hoejde"), p.Standard.height()))));
    QRect skaerm(0, 0, 1024, 768);
    if (const QScreen* s = QGuiApplication::primaryScreen()) skaerm = s->availableGeometry();
    const int venstre = int(reg.readInteger(p.Sektion, QStringLiteral("Venstre"), p.StandardVenstre));
    const int top = int(reg.readInteger(p.Sektion, QStringLiteral("Top"), p.StandardTop));
    vindue.move(std::clamp(venstre, skaerm.left(), std::max(skaerm.left(), skaerm.right() - 100)),
                std::clamp(top, skaerm.top(), std::max(skaerm.top(), skaerm.bottom() - 100)));
    if (reg.readInteger(p.Sektion, QStringLiteral("WindowState"), 0) == 2) vindue.setWindowState(Qt::WindowMaximized);
}

void GemVinduesplads(const QWidget& vindue, TRegIni& reg, const QString& sektion) {
    const bool maks = vindue.isMaximized();
    reg.writeInteger(sektion, QStringLiteral("WindowState"), maks ? 2 : 0);
    if (maks || vindue.isMinimized()) return;
    const QRect g = vindue.geometry();
    reg.writeInteger(sektion, QStringLiteral("Top"), g.top());
    reg.writeInteger(sektion, QStringLiteral("Venstre"), g.left());
    reg.writeInteger(sektion, QStringLiteral("Hoejde"), g.height());
    reg.writeInteger(sektion, QStringLiteral("Bredde"), g.width());
}

} // namespace kvist
