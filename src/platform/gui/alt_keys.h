#pragma once

class QApplication;
class QObject;

namespace kvist {

// Alt with a letter (or any other printable key) never types: once the window's shortcuts and
// access keys have had their turn, what is left of the key press is dropped before a field, a grid
// or a list sees it, so the control that owns the letter is pressed or nothing happens. An open
// menu and the menu bar keep their letters, and AltGr (Ctrl+Alt, or the group switch of an X
// keyboard) still types its characters (@, $, €, {, ...).
// Gives the filter; deleting it takes it away again.
QObject* InstallerAltUdenTastning(QApplication& app);

} // namespace kvist
