#pragma once

class QLineEdit;

namespace kvist {

// A field whose end matters most (a folder path, a list of e-mail addresses): while it has not the
// focus its end is in view, the folder itself or the last address; with the focus the cursor goes
// where the user puts it, so the whole text can be reached. Leaving the field puts the cursor at
// the end again (not when a pop-up menu or another window only borrows the focus).
void VisEndenUdenFokus(QLineEdit* felt);

} // namespace kvist
