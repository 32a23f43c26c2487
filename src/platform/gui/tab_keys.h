#pragma once

class QApplication;
class QObject;

namespace kvist {

// Ctrl+Tab and Ctrl+Shift+Tab turn the page of the tabbed dialog they are pressed in, also while a
// drop-down list has the focus (which would otherwise take the Tab as a letter to look for).
// Gives the filter; deleting it takes it away again.
QObject* InstallerFanebladTaster(QApplication& app);

} // namespace kvist
