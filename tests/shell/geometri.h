#pragma once

// A window's fit read from its geometry: no two widgets side by side drawn over each other, none
// reaching outside the widget it lies in (what lies in a scroll area reaches as far as its scroll
// bars do), no text cut without "…", and the window with its frame whole on the screen.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitterHandle>
#include <QStringList>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace kvist::test {

namespace geometri_detalje {

inline QString navn(const QWidget* w) {
    const QString n = w->objectName();
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()),
                                       n.isEmpty() ? QStringLiteral("(unavngivet)") : n);
}

inline QString rektangel(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

inline QString udenAccel(QString t) {
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

// Widgets that draw their own parts inside (lists, spin boxes, combo boxes, tab bars, scroll bars):
// their children are theirs to place, not the window's.
inline bool sammensat(const QWidget* w) {
    return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QScrollBar*>(w) || qobject_cast<const QMenu*>(w) ||
           qobject_cast<const QLineEdit*>(w);
}

// A text the widget shows cut: a label wider than its room (a label that elides is whole by its
// "…"), a wrapped label lower than its lines, a button or box narrower than its caption, a field
// lower than its text.
inline void tjekTekst(const QWidget* w, QStringList& fund) {
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull() || l->inherits("kvist::TEliderendeEtiket")) return;
        const QRect plads = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->wordWrap()) {
            if (l->heightForWidth(l->width()) > l->height())
                fund << QStringLiteral("%1: den ombrudte tekst er skåret (%2 af %3 px høj)")
                            .arg(navn(l))
                            .arg(l->height())
                            .arg(l->heightForWidth(l->width()));
            return;
        }
        const QSize behov = l->sizeHint();
        if (behov.width() > l->width() || l->fontMetrics().height() > plads.height())
            fund << QStringLiteral("%1: \"%2\" er skåret (%3 af %4 px)")
                        .arg(navn(l), l->text().left(40), rektangel(l->geometry()))
                        .arg(behov.width());
        return;
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        if (b->text().isEmpty()) return;
        if (auto* tb = qobject_cast<const QToolButton*>(b);
            tb && tb->toolButtonStyle() == Qt::ToolButtonIconOnly && !tb->icon().isNull())
            return;
        int behov = b->fontMetrics().horizontalAdvance(udenAccel(b->text())) +
                    (b->icon().isNull() ? 0 : b->iconSize().width() + 4) + 4;
        if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b))
            behov = b->sizeHint().width();
        if (b->width() < behov || b->height() < b->fontMetrics().height())
            fund << QStringLiteral("%1: \"%2\" er skåret (%3, behøver %4 px)")
                        .arg(navn(b), udenAccel(b->text()), rektangel(b->geometry()))
                        .arg(behov);
        return;
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (!g->title().isEmpty() && g->fontMetrics().horizontalAdvance(udenAccel(g->title())) + 16 > g->width())
            fund << QStringLiteral("%1: titlen \"%2\" er skåret").arg(navn(g), g->title());
        return;
    }
    if (qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QLineEdit*>(w)) {
        if (w->height() < w->fontMetrics().height() + 4)
            fund << QStringLiteral("%1: feltet er skåret igennem (%2)").arg(navn(w), rektangel(w->geometry()));
        if (auto* s = qobject_cast<const QAbstractSpinBox*>(w);
            s && s->width() < s->minimumSizeHint().width())
            fund << QStringLiteral("%1: feltets tekst er skåret (%2 af %3 px)")
                        .arg(navn(w), rektangel(w->geometry()))
                        .arg(s->minimumSizeHint().width());
    }
}

// Widgets laid over one another on purpose: a text's shadow copy one pixel off.
inline bool skygge(const QWidget* a, const QWidget* b) {
    const auto par = [](const QWidget* x, const QWidget* y) {
        return !x->objectName().isEmpty() && y->objectName() == x->objectName() + QStringLiteral("Skygge");
    };
    return par(a, b) || par(b, a);
}

inline void gennem(const QWidget* foraeldre, QStringList& fund) {
    // What lies in a scroll area's viewport reaches as far as the scroll bars let it.
    const bool ruller = foraeldre->objectName() == QStringLiteral("qt_scrollarea_viewport");
    QList<const QWidget*> synlige;
    for (const QObject* o : foraeldre->children()) {
        auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisible()) continue;
        synlige << w;
    }
    for (int i = 0; i < synlige.size(); ++i) {
        const QWidget* w = synlige[i];
        if (!ruller && !foraeldre->rect().contains(w->geometry()))
            fund << QStringLiteral("%1 ligger uden for %2 (%3 i %4)")
                        .arg(navn(w), navn(foraeldre), rektangel(w->geometry()), rektangel(foraeldre->rect()));
        for (int j = i + 1; j < synlige.size(); ++j) {
            const QWidget* v = synlige[j];
            if (skygge(w, v)) continue;
            const QRect faelles = w->geometry().intersected(v->geometry());
            if (faelles.width() > 0 && faelles.height() > 0)
                fund << QStringLiteral("%1 (%2) og %3 (%4) ligger over hinanden")
                            .arg(navn(w), rektangel(w->geometry()), navn(v), rektangel(v->geometry()));
        }
        tjekTekst(w, fund);
        if (!sammensat(w)) gennem(w, fund);
    }
}

} // namespace geometri_detalje

// Every finding of the window's geometry, one a line; empty when it fits. The window's frame
// (the desktop's, as it has drawn it or a usual one before) is counted on the screen given.
inline QStringList GeometriFund(const QWidget* vindue, const QRect& skaerm, const QMargins& ramme) {
    QStringList fund;
    const QRect ude = vindue->geometry().marginsAdded(ramme);
    if (!skaerm.contains(ude))
        fund << QStringLiteral("vinduet (%1 med ramme) ligger uden for skærmen (%2)")
                    .arg(geometri_detalje::rektangel(ude), geometri_detalje::rektangel(skaerm));
    geometri_detalje::gennem(vindue, fund);
    return fund;
}

} // namespace kvist::test
