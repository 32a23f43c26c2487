#pragma once

class QAbstractItemView;
class QKeyEvent;
class QTabWidget;
class QWidget;

namespace kvist {

// Tab and Shift+Tab in a grid move between its cells; from its last cell (Shift+Tab: its first) they
// go on to the window's next (previous) control, and Ctrl+Tab leaves the grid from any cell, so no
// grid keeps the keyboard from the rest of its window. A grid whose window gives Tab a meaning of
// its own (the journal, a document's lines) handles the key before these rules.

// The direction Tab, Shift+Tab or Ctrl+Tab (with Shift or not) goes: 1 forward, -1 back; 0 for any
// other key. Alt+Tab belongs to the desktop.
int Tabretning(const QKeyEvent& k);

// The tabbed widget of two pages or more around the control, inside its window: there Ctrl+Tab
// turns the page, from a grid as from any other control. Null when there is none.
QTabWidget* Fanebladet(const QWidget* kontrol);

// Tab and Shift+Tab in the grid: its current cell moves to the next (previous) cell Tab stops at, an
// open cell editor keeping what was typed and a new one opening there as after the grid's own Tab.
// Tab stops at the cells that can be edited (in a grid that edits nothing, at every cell); hidden
// rows and columns and cells switched off do not count. False when there is no such cell that
// direction: the step leaves the grid.
bool TabICelle(QAbstractItemView& gitter, int retning);

// Gives the keyboard to the control after (retning 1) or before (-1) the grid in its window's Tab
// order, as Tab does between other controls; an open cell editor closes and keeps what was typed,
// as on a click elsewhere. False when the window has no other control to go to.
bool ForladGitter(QAbstractItemView& gitter, int retning);

} // namespace kvist
