#pragma once

class QString;
class QWidget;

namespace kvist {

// The font rule every form applies when it is created. On a modern desktop a form whose font is not
// "Segoe UI" gets that face at one point more than its own size; a form already in it keeps its font,
// so applying the rule again changes nothing. On an older desktop "Tahoma" becomes "MS Sans Serif"
// and any other face "Tahoma" (or "MS Sans Serif" where Tahoma is missing); the size stays.
void SetFormFonts(QWidget* form);

// The width a desktop's title bar needs for the window's title: the title in the bar's bold font,
// the window's icon on the left and its three buttons on the right.
int TitellinjeBredde(const QString& titel);
// Widens a window whose title its title bar would cut (call it after the title is set).
void GivPladsTilTitlen(QWidget* vindue);

} // namespace kvist
