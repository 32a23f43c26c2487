/*
 * Works out the main window's default size, smallest size and start position from the screen,
 * replacing stored positions that fall outside the desktop.
 */
#include "shell/window_layout.h"

#include <algorithm>

#include "platform/reg_ini.h"

namespace kvist {

int StandardVinduesBredde(QSize screen) {
    return std::min(screen.width(), 790);
}

int StandardVinduesHoejde(QSize screen) {
    // The comparisons are strict: a height of 768 gives 660, 660 gives 596, and 480 stays 480.
    if (screen.height() > 660) return 660;
    if (screen.height() > 596) return 596;
    return screen.height();
}

QSize MindsteVinduesstoerrelse(QSize plads) {
    const QSize mindst(640, 480);
    return plads.isValid() ? mindst.boundedTo(plads) : mindst;
}

namespace {

int onDesktop(qint64 value, int start, int extent, int def) {
    // Keeps at least 20 pixels inside the far edge: with start 0 and extent 1080, 1060 is kept and
    // 1061 gives def. Comparing in 64 bits comes before the narrowing cast.
    if (value < start || value > qint64(start) + extent - 20) return def;
    return static_cast<int>(value);
}

} // namespace

int HentVinduesTop(const TRegIni& regIni, const QRect& desktop) {
    const qint64 top = regIni.readInteger(QStringLiteral("Start"), QStringLiteral("Top"), 2);
    return onDesktop(top, desktop.top(), desktop.height(), 2);
}

int HentVinduesVenstre(const TRegIni& regIni, const QRect& desktop) {
    const qint64 left = regIni.readInteger(QStringLiteral("Start"), QStringLiteral("Left"), 5);
    return onDesktop(left, desktop.left(), desktop.width(), 5);
}

bool StandardVisTop5(QSize screen, int windowHeight) {
    return screen.height() > 660 && windowHeight >= 660;
}

} // namespace kvist
