#pragma once

class QWidget;

namespace kvist {

// The font rule every form applies when it is created: the desktop's user-interface font, one point
// larger than the desktop gives it. Applying it again leaves the font as it is.
void SetFormFonts(QWidget* form);

} // namespace kvist
