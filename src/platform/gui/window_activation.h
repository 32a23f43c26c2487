#pragma once

#include <functional>

class QApplication;
class QObject;

namespace kvist {

// When a modal window that had the keyboard closes, the window below it gets the keyboard: the
// dialog still open in front, else the nearest of its owners still shown, else another window of
// the program. It also holds when a nested dialog ends its owner at once, before the desktop has
// handed the keyboard back. It takes nothing from another program: only when the program was the
// active application at the moment the window closed (`programmetForan`; by default the
// application's state), and never for a window beside the others (non-modal).
// Gives the filter; deleting it takes it away again.
QObject* InstallerAktiveringVedLukning(QApplication& app, std::function<bool()> programmetForan = {});

} // namespace kvist
