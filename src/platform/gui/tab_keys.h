#pragma once

class QApplication;
class QObject;

namespace kvist {

// Ctrl+Tab and Ctrl+Shift+Tab turn the page of the tabbed dialog they are pressed in, also while a
// drop-down list has the focus (which would otherwise take the Tab as a letter to look for), a date
// field (which would move between its parts) or a grid. A table whose Tab moves between its cells
// stops only at those that can be edited, lets Tab go on to the next control from its last cell
// (Shift+Tab: to the previous from its first) and Ctrl+Tab from any cell, outside a tabbed dialog
// (foundation/controls/grid_tab.h; the program's own grid keeps these rules itself).
// Gives the filter; deleting it takes it away again.
QObject* InstallerFanebladTaster(QApplication& app);

} // namespace kvist
