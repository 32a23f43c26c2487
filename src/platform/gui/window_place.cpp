#include "platform/gui/window_place.h"

#include "platform/reg_ini.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace kvist {

namespace {

// The whole window on the given screen, else the one its place lies on; one larger than the screen
// keeps its top left corner on it.
QRect paaSkaermen(const QWidget& vindue, QRect g, const QScreen* skaerm = nullptr) {
    if (!skaerm) skaerm = QGuiApplication::screenAt(g.topLeft());
    if (!skaerm) skaerm = QGuiApplication::primaryScreen();
    const QRect omraade = skaerm ? skaerm->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect inde = omraade.marginsRemoved(Vinduesramme(vindue));
    g.moveLeft(std::clamp(g.left(), inde.left(), std::max(inde.left(), inde.left() + inde.width() - g.width())));
    g.moveTop(std::clamp(g.top(), inde.top(), std::max(inde.top(), inde.top() + inde.height() - g.height())));
    return g;
}

// Centred over the frame of the window the dialog belongs to (the screen's middle without one),
// the dialog's own frame counted, and whole on the screen.
QRect overEjer(const QWidget& vindue, QSize stoerrelse) {
    const QWidget* ejer = vindue.parentWidget() ? vindue.parentWidget()->window() : nullptr;
    if (ejer && !ejer->isVisible()) ejer = nullptr;
    const QScreen* skaerm = ejer ? ejer->screen() : QGuiApplication::primaryScreen();
    const QRect omraade = skaerm ? skaerm->availableGeometry() : QRect(0, 0, 1024, 768);
    const QMargins m = Vinduesramme(vindue);
    QRect ramme(QPoint(0, 0), stoerrelse.grownBy(m));
    ramme.moveCenter(ejer ? ejer->frameGeometry().center() : omraade.center());
    return paaSkaermen(vindue, ramme.marginsRemoved(m), skaerm);
}

// At a window's first showing it is placed again as laid out then (content a window gets only as
// it is shown can make it wider or higher than it was placed for), and once more when that content
// has taken its room and the desktop has given it its frame.
class TVedFoersteVisning : public QObject {
public:
    using Placering = QRect (*)(const QWidget&);
    TVedFoersteVisning(QWidget* vindue, Placering placering) : QObject(vindue), m_placering(placering) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o == parent()) {
            auto* vindue = static_cast<QWidget*>(o);
            const Placering placering = m_placering;
            const auto placer = [vindue, placering] {
                if (vindue->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
                const QRect g = placering(*vindue);
                if (g != vindue->geometry()) vindue->setGeometry(g);
            };
            placer();
            QTimer::singleShot(0, vindue, placer);
            o->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    Placering m_placering;
};

} // namespace

TVinduesplads EngelskVinduesplads(const QString& sektion, QSize standard, int venstre, int top, QSize mindst) {
    TVinduesplads p;
    p.Sektion = sektion;
    p.Standard = standard;
    p.StandardVenstre = venstre;
    p.StandardTop = top;
    p.Mindst = mindst;
    SaetPladsNoegler(p, QString(), true, true);
    return p;
}

void SaetPladsNoegler(TVinduesplads& p, const QString& f, bool engelsk, bool tilstand) {
    p.Venstre = f + (engelsk ? QStringLiteral("Left") : QStringLiteral("Venstre"));
    p.Top = f + QStringLiteral("Top");
    p.Bredde = f + (engelsk ? QStringLiteral("Width") : QStringLiteral("Bredde"));
    p.Hoejde = f + (engelsk ? QStringLiteral("Height") : QStringLiteral("Hoejde"));
    p.Tilstand = tilstand ? f + QStringLiteral("WindowState") : QString();
}

QMargins Vinduesramme(const QWidget& vindue) {
    const QRect ramme = vindue.frameGeometry(), inde = vindue.geometry();
    const QMargins kendt(inde.left() - ramme.left(), inde.top() - ramme.top(), ramme.right() - inde.right(),
                         ramme.bottom() - inde.bottom());
    if (kendt.top() > 0) return kendt;
    // A pop-up (a drop-down calendar or list), a tool tip and a splash get no frame.
    const Qt::WindowType art = vindue.windowType();
    if ((vindue.windowFlags() & Qt::FramelessWindowHint) || art == Qt::Popup || art == Qt::ToolTip ||
        art == Qt::SplashScreen)
        return {};
    // Rather a few pixels too many than a frame edge off the screen.
    const int kant = 6;
    const int titel = std::max(26, vindue.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &vindue));
    return {kant, titel + kant, kant, kant};
}

void IndlaesVinduesplads(QWidget& vindue, const TRegIni& reg, const TVinduesplads& p) {
    const bool gemt = reg.valueExists(p.Sektion, p.Bredde) || reg.valueExists(p.Sektion, p.Hoejde);
    // The first size shows the window's content; a stored one is the user's own.
    QSize standard = p.Standard;
    if (!gemt) standard = standard.expandedTo(vindue.sizeHint());
    int bredde = std::max(p.Mindst.width(), int(reg.readInteger(p.Sektion, p.Bredde, standard.width())));
    int hoejde = std::max(p.Mindst.height(), int(reg.readInteger(p.Sektion, p.Hoejde, standard.height())));
    const bool stedGemt = reg.valueExists(p.Sektion, p.Venstre) || reg.valueExists(p.Sektion, p.Top);
    int venstre = int(reg.readInteger(p.Sektion, p.Venstre, p.StandardVenstre));
    int top = int(reg.readInteger(p.Sektion, p.Top, p.StandardTop));

    const QScreen* skaerm = QGuiApplication::screenAt(QPoint(venstre, top));
    if (!skaerm) skaerm = QGuiApplication::primaryScreen();
    const QRect omraade = skaerm ? skaerm->availableGeometry() : QRect(0, 0, 1024, 768);
    const QMargins m = Vinduesramme(vindue);
    const QRect inde = omraade.marginsRemoved(m);
    // Never below what the window's content needs, else never larger than the screen.
    vindue.ensurePolished();
    const QSize mindst = vindue.minimumSizeHint().expandedTo(vindue.minimumSize());
    bredde = std::max({1, mindst.width(), std::min(bredde, inde.width())});
    hoejde = std::max({1, mindst.height(), std::min(hoejde, inde.height())});
    if (p.StandardMidt && !stedGemt) {
        venstre = inde.left() + (inde.width() - bredde) / 2;
        top = inde.top() + (inde.height() - hoejde) / 2;
    }
    vindue.setGeometry(paaSkaermen(vindue, QRect(venstre, top, bredde, hoejde)));
    if (!vindue.isVisible()) vindue.installEventFilter(new TVedFoersteVisning(
            &vindue, [](const QWidget& v) { return paaSkaermen(v, v.geometry()); }));
    if (!p.Tilstand.isEmpty() && reg.readInteger(p.Sektion, p.Tilstand, 0) == 2)
        vindue.setWindowState(vindue.windowState() | Qt::WindowMaximized);
}

void PlacerOverEjer(QWidget& vindue) {
    // The size the dialog shows with: its layout may ask for more than it was given.
    vindue.ensurePolished();
    if (QLayout* l = vindue.layout()) l->activate();
    const QSize stoerrelse = vindue.size().expandedTo(vindue.minimumSizeHint()).expandedTo(vindue.minimumSize());
    vindue.setGeometry(overEjer(vindue, stoerrelse));
    if (!vindue.isVisible()) vindue.installEventFilter(
            new TVedFoersteVisning(&vindue, [](const QWidget& v) { return overEjer(v, v.size()); }));
}

void HoldPaaSkaermen(QWidget& vindue) {
    if (vindue.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QRect g = paaSkaermen(vindue, vindue.geometry(), vindue.screen());
    if (g != vindue.geometry()) vindue.setGeometry(g);
}

void GemVinduesplads(const QWidget& vindue, TRegIni& reg, const TVinduesplads& p) {
    const bool maks = vindue.isMaximized(), min = vindue.isMinimized();
    if (!p.Tilstand.isEmpty()) reg.writeInteger(p.Sektion, p.Tilstand, maks ? 2 : min ? 1 : 0);
    if (maks || min) return;
    const QRect g = vindue.geometry();
    reg.writeInteger(p.Sektion, p.Top, g.top());
    reg.writeInteger(p.Sektion, p.Venstre, g.left());
    reg.writeInteger(p.Sektion, p.Hoejde, g.height());
    reg.writeInteger(p.Sektion, p.Bredde, g.width());
}

void GemVinduesplads(const QWidget& vindue, TRegIni& reg, const QString& sektion) {
    TVinduesplads p;
    p.Sektion = sektion;
    GemVinduesplads(vindue, reg, p);
}

int TitellinjensBredde(const QString& titel) {
    QFont skrift = QApplication::font("QMdiSubWindowTitleBar");
    skrift.setBold(true);
    return QFontMetrics(skrift).horizontalAdvance(titel) + 130;
}

void GivTitlenPlads(QWidget& vindue) {
    const int bredde = TitellinjensBredde(vindue.windowTitle());
    if (vindue.minimumWidth() < bredde) vindue.setMinimumWidth(std::min(bredde, vindue.maximumWidth()));
}

} // namespace kvist
