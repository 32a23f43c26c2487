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
#include <QWindow>
#include <algorithm>
#include <optional>

namespace kvist {

namespace {

// The whole window on the given screen, else the one its place lies on; one larger than the screen
// keeps its top left corner on it. The frame counted is the window's own (Vinduesramme) unless
// one is given.
QRect paaSkaermen(const QWidget& vindue, QRect g, const QScreen* skaerm = nullptr,
                  const QMargins* ramme = nullptr) {
    if (!skaerm) skaerm = QGuiApplication::screenAt(g.topLeft());
    if (!skaerm) skaerm = QGuiApplication::primaryScreen();
    const QRect omraade = skaerm ? skaerm->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect inde = omraade.marginsRemoved(ramme ? *ramme : Vinduesramme(vindue));
    g.moveLeft(std::clamp(g.left(), inde.left(), std::max(inde.left(), inde.left() + inde.width() - g.width())));
    g.moveTop(std::clamp(g.top(), inde.top(), std::max(inde.top(), inde.top() + inde.height() - g.height())));
    return g;
}

// Content a window gets only as it is shown can make it wider or higher than it was placed for:
// at its first showing it is moved back whole onto the screen.
class TFoersteVisning : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o == parent()) {
            auto* vindue = static_cast<QWidget*>(o);
            const auto flyt = [vindue] {
                if (vindue->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
                const QRect g = paaSkaermen(*vindue, vindue->geometry());
                if (g != vindue->geometry()) vindue->setGeometry(g);
            };
            flyt();
            // Once more when the content laid out at the showing has taken its room.
            QTimer::singleShot(0, vindue, flyt);
            o->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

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

// At its first showing a dialog is placed again as laid out then, and once more when the desktop
// has given it its frame, so that the frame drawn is the one that is centred and kept on the screen.
class TCentrerVedVisning : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o == parent()) {
            auto* vindue = static_cast<QWidget*>(o);
            const auto placer = [vindue] {
                if (vindue->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
                const QRect g = overEjer(*vindue, vindue->size());
                if (g != vindue->geometry()) vindue->setGeometry(g);
            };
            placer();
            QTimer::singleShot(0, vindue, placer);
            o->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

// The least distance that brings the window's place (given by its top left corner, at the window's
// size) whole onto its screen, its frame counted (without ramme the desktop's, with it the one
// given); a place already whole on the screen stays as it is.
QRect helPaaSkaermen(const QWidget& vindue, QPoint sted, const QMargins* ramme = nullptr) {
    return paaSkaermen(vindue, QRect(sted, vindue.size()), vindue.screen(), ramme);
}

bool ladesVaere(const QWidget& vindue) {
    return vindue.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
}

// The desktop frames a window only after it is shown, about the place it was given then (over its
// owner's middle for a dialog), which may put the title bar above the screen; a place that leaves
// it no room may also be refused and the window put elsewhere. So the window is shown at a place
// with room for a usual frame, and once its own frame is known it is moved the least distance from
// the place it was given that brings that frame whole onto the screen: a window that was whole
// goes back to its place. A window moved meanwhile by others is only kept whole where it is.
class TRammeVagt : public QObject {
public:
    // givet: the place the window was given, vist: the place it was shown at (none when the same).
    TRammeVagt(QWidget* vindue, std::optional<QPoint> givet, std::optional<QPoint> vist)
        : QObject(vindue), m_givet(givet), m_vist(vist) {
        m_ur.setInterval(10);
        connect(&m_ur, &QTimer::timeout, this, [this] { kig(); });
        m_ur.start();
    }

private:
    void kig() {
        auto* vindue = static_cast<QWidget*>(parent());
        const QWindow* w = vindue->windowHandle();
        const bool kendt = w && w->frameMargins().top() > 0;
        if (kendt && vindue->isVisible() && !ladesVaere(*vindue)) {
            const QPoint nu = vindue->geometry().topLeft();
            const QRect g = helPaaSkaermen(*vindue, m_givet && m_vist == nu ? *m_givet : nu);
            if (g != vindue->geometry()) vindue->setGeometry(g);
        }
        // About three seconds for the desktop to frame the window.
        if (kendt || !vindue->isVisible() || ++m_gange >= 300) {
            m_ur.stop();
            deleteLater();
        }
    }
    QTimer m_ur;
    std::optional<QPoint> m_givet, m_vist;
    int m_gange = 0;
};

// Watches every top-level window of the program for its first showing.
class THelPaaSkaermen : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        auto* vindue = static_cast<QWidget*>(o);
        if (!vindue->isWindow()) return false;
        switch (vindue->windowType()) {
        case Qt::Window:
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Tool:
        case Qt::SplashScreen:
            break;
        default:
            return false; // menus, pop-ups and tips are placed by Qt
        }
        static const char* const kVagtet = "kvistHelPaaSkaermen";
        if (vindue->property(kVagtet).toBool()) return false;
        vindue->setProperty(kVagtet, true);
        if (ladesVaere(*vindue)) return false;
        // A dialog Qt places itself (over its owner, its frame guessed from the other windows') is
        // placed only after this, as it is shown: it is looked at once its frame is known.
        if (!vindue->testAttribute(Qt::WA_Moved)) {
            new TRammeVagt(vindue, {}, {});
            return false;
        }
        const bool udenRamme = vindue->windowFlags() & Qt::FramelessWindowHint;
        const QMargins ingen;
        const QPoint givet = vindue->geometry().topLeft();
        const QRect vist = helPaaSkaermen(*vindue, givet, udenRamme ? &ingen : nullptr);
        if (vist != vindue->geometry()) vindue->setGeometry(vist);
        if (!udenRamme) new TRammeVagt(vindue, givet, vist.topLeft());
        return false;
    }
};

} // namespace

void InstallerHelPaaSkaermen(QApplication& app) {
    app.installEventFilter(new THelPaaSkaermen(&app));
}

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
    if (const QWindow* w = vindue.windowHandle(); w && vindue.isVisible() && w->frameMargins().top() > 0)
        return w->frameMargins();
    if (vindue.windowFlags() & Qt::FramelessWindowHint) return {};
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
    if (!vindue.isVisible()) vindue.installEventFilter(new TFoersteVisning(&vindue));
    if (!p.Tilstand.isEmpty() && reg.readInteger(p.Sektion, p.Tilstand, 0) == 2)
        vindue.setWindowState(vindue.windowState() | Qt::WindowMaximized);
}

void PlacerOverEjer(QWidget& vindue) {
    // The size the dialog shows with: its layout may ask for more than it was given.
    vindue.ensurePolished();
    if (QLayout* l = vindue.layout()) l->activate();
    const QSize stoerrelse = vindue.size().expandedTo(vindue.minimumSizeHint()).expandedTo(vindue.minimumSize());
    vindue.setGeometry(overEjer(vindue, stoerrelse));
    if (!vindue.isVisible()) vindue.installEventFilter(new TCentrerVedVisning(&vindue));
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
