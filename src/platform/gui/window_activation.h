#pragma once

class QApplication;
class QObject;

namespace kvist {

// When a window that had the keyboard closes, the window below it gets the keyboard: the dialog
// still open in front, else the nearest of its owners still shown, else another window of the
// program. It also holds when a nested dialog ends its owner at once, before the desktop has
// handed the keyboard back, and when the program was not in front it takes nothing.
// Gives the filter; deleting it takes it away again.
QObject* InstallerAktiveringVedLukning(QApplication& app);

} // namespace kvist
