#include "platform/gui/whole_scroll_area.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "platform/gui/window_place.h"

namespace kvist {

THelRulleflade::THelRulleflade(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
}

QSize THelRulleflade::sizeHint() const {
    const QWidget* w = widget();
    if (!w) return QScrollArea::sizeHint();
    const int ramme = 2 * frameWidth();
    // Room for a vertical scroll bar too, so that a content cut in height is not also cut in width.
    const int bjaelke = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize indhold = w->sizeHint().expandedTo(w->minimumSizeHint());
    return {indhold.width() + ramme + bjaelke, indhold.height() + ramme};
}

QSize THelRulleflade::helMindste() const {
    const QWidget* w = widget();
    if (!w) return QScrollArea::minimumSizeHint();
    const int ramme = 2 * frameWidth();
    const int bjaelke = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize indhold = w->minimumSizeHint().expandedTo(w->minimumSize());
    return {indhold.width() + ramme + bjaelke, std::min(indhold.height(), 12 * fontMetrics().height()) + ramme};
}

QSize THelRulleflade::minimumSizeHint() const {
    QSize m = helMindste();
    if (m_hoejst.isEmpty()) return m;
    // Narrower than its content, the area shows a scroll bar below it as well.
    if (m_hoejst.width() < m.width()) {
        m.setWidth(m_hoejst.width());
        m.rheight() += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    }
    m.setHeight(std::min(m.height(), m_hoejst.height()));
    return m;
}

void THelRulleflade::GivEfter(QSize hoejst) {
    if (hoejst == m_hoejst) return;
    m_hoejst = hoejst;
    updateGeometry();
}

namespace {

// A layout item that holds buttons (at least one push button or button box) and else only labels
// and blank room: a dialog's row of OK and Annuller.
bool kunKnapper(QLayoutItem* item, bool& knap) {
    if (QWidget* w = item->widget()) {
        if (qobject_cast<QDialogButtonBox*>(w) || qobject_cast<QPushButton*>(w)) {
            knap = true;
            return true;
        }
        if (qobject_cast<QLabel*>(w)) return true;
        if (w->metaObject() == &QWidget::staticMetaObject && w->layout()) return kunKnapper(w->layout(), knap);
        return false;
    }
    if (QLayout* l = item->layout()) {
        for (int i = 0; i < l->count(); ++i)
            if (!kunKnapper(l->itemAt(i), knap)) return false;
        return true;
    }
    return item->spacerItem() != nullptr;
}

bool erKnapraekke(QLayoutItem* item) {
    bool knap = false;
    return kunKnapper(item, knap) && knap;
}

// The window's scroll areas that lie in no other of them.
QList<THelRulleflade*> yderste(QWidget& vindue) {
    QList<THelRulleflade*> ud;
    for (THelRulleflade* a : vindue.findChildren<THelRulleflade*>()) {
        if (a->window() != &vindue || !a->isVisibleTo(&vindue)) continue;
        bool inde = false;
        for (QWidget* p = a->parentWidget(); p && p != &vindue && !inde; p = p->parentWidget())
            inde = qobject_cast<THelRulleflade*>(p) != nullptr;
        if (!inde) ud << a;
    }
    return ud;
}

// What the window's content needs, laid out as it stands.
QSize indholdetsBehov(QWidget& vindue) {
    QLayout* l = vindue.layout();
    if (!l) return vindue.minimumSize();
    l->invalidate();
    l->activate();
    return l->totalMinimumSize();
}

// The room of the window's screen inside the frame the desktop draws about it.
QSize skaermensPlads(const QWidget& vindue) {
    const QScreen* skaerm = vindue.screen() ? vindue.screen() : QGuiApplication::primaryScreen();
    const QRect omraade = skaerm ? skaerm->availableGeometry() : QRect(0, 0, 800, 600);
    return omraade.marginsRemoved(Vinduesramme(vindue)).size();
}

// A window that had to give way is as large as its layout asks for, as far as the screen goes (a
// window may have made itself smaller as it was shown).
void givPladsen(QWidget& vindue) {
    vindue.resize(vindue.sizeHint().boundedTo(skaermensPlads(vindue)).expandedTo(vindue.minimumSize()));
}

// Fits a window to its screen once it has been shown: by then the window has made its content
// ready (a dialog that fills itself as it is shown), the message boxes have taken their size and
// Qt has placed a dialog over its owner.
class TSkaermtilpasning : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow()) return false;
        // A pop-up places itself under its field (a drop-down calendar a pixel across the screen's
        // edge): it is kept whole on the screen wherever it is put, before it shows.
        if (w->windowType() == Qt::Popup) {
            if (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show)
                HoldPaaSkaermen(*w);
            return false;
        }
        if (e->type() != QEvent::Show) return false;
        if (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog) return false;
        QTimer::singleShot(0, w, [w] {
            if (!w->isVisible() || (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
            if (PasTilSkaermen(*w)) givPladsen(*w);
            HoldPaaSkaermen(*w);
        });
        return false;
    }
};

} // namespace

THelRulleflade* RulFelterne(QWidget& vindue) {
    QLayout* gammel = vindue.layout();
    if (!gammel) return nullptr;
    QWidget* fokus = vindue.focusWidget();
    // A widget moved into a window already shown is hidden until it is shown again.
    QList<QPointer<QWidget>> viste;
    for (QWidget* w : vindue.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && !w->isHidden()) viste << w;
    QLayoutItem* knapper = nullptr;
    if (auto* boks = qobject_cast<QBoxLayout*>(gammel); boks && boks->direction() == QBoxLayout::TopToBottom &&
                                                         boks->count() > 1 && erKnapraekke(boks->itemAt(boks->count() - 1)))
        knapper = boks->takeAt(boks->count() - 1);
    QWidget* menu = gammel->menuBar();
    gammel->setMenuBar(nullptr);
    const QMargins margen = gammel->contentsMargins();
    const int afstand = gammel->spacing();

    // Created inside the window, so every widget stays in the window's order of Tab.
    auto* indhold = new QWidget(&vindue);
    indhold->setObjectName(QStringLiteral("panFelter"));
    indhold->setLayout(gammel);
    gammel->setContentsMargins(0, 0, 0, 0);
    auto* rulle = new THelRulleflade(&vindue);
    rulle->setObjectName(QStringLiteral("srlFelter"));
    rulle->setWidget(indhold);
    auto* ny = new QVBoxLayout(&vindue);
    ny->setContentsMargins(margen);
    if (afstand >= 0) ny->setSpacing(afstand);
    if (menu) ny->setMenuBar(menu);
    ny->addWidget(rulle, 1);
    if (knapper) {
        if (QLayout* l = knapper->layout()) {
            ny->addLayout(l);
        } else {
            if (QWidget* w = knapper->widget()) ny->addWidget(w);
            delete knapper;
        }
    }
    indhold->show();
    rulle->show();
    for (const QPointer<QWidget>& w : viste)
        if (w && w->isHidden()) w->show();
    if (fokus && vindue.focusWidget() != fokus) fokus->setFocus(Qt::OtherFocusReason);
    return rulle;
}

bool PasTilSkaermen(QWidget& vindue) {
    if (!vindue.isWindow() || (vindue.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return false;
    // A window of a fixed size (a message box) makes its size itself.
    if (vindue.minimumSize() == vindue.maximumSize()) return false;
    vindue.ensurePolished();
    const QSize plads = skaermensPlads(vindue);
    bool gavEfter = false;
    const auto passer = [&plads](QSize s) { return s.width() <= plads.width() && s.height() <= plads.height(); };

    QList<THelRulleflade*> omraader = yderste(vindue);
    for (THelRulleflade* a : omraader)
        a->GivEfter({});
    QSize behov = indholdetsBehov(vindue);
    if (!passer(behov)) {
        gavEfter = true;
        if (omraader.isEmpty() && vindue.inherits("QDialog"))
            if (THelRulleflade* a = RulFelterne(vindue)) omraader << a;
        // Each area gives way as far as the window needs, down to a few lines of a few words.
        const QSize bund(8 * vindue.fontMetrics().averageCharWidth(), 3 * vindue.fontMetrics().height());
        for (THelRulleflade* a : omraader) {
            behov = indholdetsBehov(vindue);
            if (passer(behov)) break;
            const QSize hel = a->helMindste();
            const QSize over = (behov - plads).expandedTo(QSize(0, 0));
            a->GivEfter((hel - over).expandedTo(bund.boundedTo(hel)));
        }
        behov = indholdetsBehov(vindue);
    }
    // A minimum the window was given beyond what its content needs is kept only as far as the room
    // goes.
    const QSize mindst = vindue.minimumSize();
    if (mindst.width() > std::max(behov.width(), plads.width())) {
        vindue.setMinimumWidth(std::max(behov.width(), plads.width()));
        gavEfter = true;
    }
    if (mindst.height() > std::max(behov.height(), plads.height())) {
        vindue.setMinimumHeight(std::max(behov.height(), plads.height()));
        gavEfter = true;
    }
    if (!passer(vindue.size())) vindue.resize(vindue.size().boundedTo(plads).expandedTo(vindue.minimumSize()));
    return gavEfter;
}

void GivSkaermstoerrelse(QWidget& vindue) {
    vindue.ensurePolished();
    PasTilSkaermen(vindue);
    if (QLayout* l = vindue.layout()) l->activate();
    const QScreen* skaerm = vindue.screen() ? vindue.screen() : QGuiApplication::primaryScreen();
    const QRect omraade = skaerm ? skaerm->availableGeometry() : QRect(0, 0, 800, 600);
    const QSize plads = omraade.marginsRemoved(Vinduesramme(vindue)).size();
    const QSize mindst = vindue.minimumSize().expandedTo(vindue.minimumSizeHint());
    vindue.resize(vindue.sizeHint().boundedTo(plads).expandedTo(mindst));
}

QObject* InstallerSkaermtilpasning(QApplication& app) {
    auto* filter = new TSkaermtilpasning(&app);
    app.installEventFilter(filter);
    return filter;
}

} // namespace kvist
