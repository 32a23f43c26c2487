#pragma once

// What the grid's files (foundation/controls/impstringgrid*.cpp) share. Internal to those.

#include <QKeyEvent>
#include <Qt>

#include "foundation/controls/impstringgrid.h"

namespace kvist {

// A column's alignment as the cells and the in-place editor draw it.
inline Qt::Alignment toQt(TAlignment a) {
    switch (a) {
    case TAlignment::taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case TAlignment::taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case TAlignment::taLeftJustify:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Shift+F10 and the menu key open a pop-up menu from the keyboard.
inline bool erMenutast(const QKeyEvent* event) {
    return (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) ||
           (event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier);
}

} // namespace kvist
