#pragma once

#include <QRect>
#include <QSize>

namespace kvist {

class TRegIni;

// Window size on first start: the screen width, at most 790.
int StandardVinduesBredde(QSize screen);
// 660 when the screen is higher than 660, 596 when higher than 596, else the screen height.
int StandardVinduesHoejde(QSize screen);
// The main window's one minimum size, whatever page it shows: whole with its frame on an 800 x 600
// screen, and never larger than the room given (a smaller screen's, inside the frame), so that a
// window on a 640 x 480 screen, maximised or not, keeps its status bar on the screen.
QSize MindsteVinduesstoerrelse(QSize plads = {});

// "Start"/"Top" (default 2), used only when it puts the window's top edge on the desktop and at
// least 20 pixels above its bottom; otherwise the default.
int HentVinduesTop(const TRegIni& regIni, const QRect& desktop);
// "Start"/"Left" (default 5), the same rule across the desktop's width.
int HentVinduesVenstre(const TRegIni& regIni, const QRect& desktop);

// The top-5 panel is on by default only on a screen higher than 660 with a window at least 660 high.
bool StandardVisTop5(QSize screen, int windowHeight);

} // namespace kvist
