#pragma once

// How a list cell's text stands on the screen: whole, ended in "…" within the view, or cut (part
// of it beyond the view's edge, or its column too narrow without a sign).

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QModelIndex>
#include <QStyle>

namespace kvist::test {

enum class Vist { Helt, Elideret, Skaaret };

inline Vist CelleVist(const QAbstractItemView* view, const QModelIndex& i) {
    const QString tekst = i.data().toString();
    const QRect celle = view->visualRect(i);
    const int margen = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const bool iVinduet = celle.left() >= 0 && celle.right() < view->viewport()->width();
    if (!iVinduet) return Vist::Skaaret;
    if (view->fontMetrics().horizontalAdvance(tekst) + 2 * margen <= celle.width()) return Vist::Helt;
    return view->textElideMode() == Qt::ElideNone ? Vist::Skaaret : Vist::Elideret;
}

} // namespace kvist::test
