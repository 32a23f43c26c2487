#pragma once

#include <QMargins>
#include <QSize>
#include <QString>

class QWidget;

namespace kvist {

class TRegIni;

// A window's place kept in the settings under a section of its own. The keys are the window's own
// (by default "Venstre", "Top", "Bredde", "Hoejde" and "WindowState": 2 maximised, 1 minimised);
// an empty state key keeps no state. The place kept is that of the window's inside (without the
// frame the desktop draws), and it is given back as such, so a window opens where it was left
// however wide the desktop's frame is, whether or not the window had been shown before.
struct TVinduesplads {
    QString Sektion;
    QSize Standard;       // the size before one was stored (never below the window's own sizeHint)
    int StandardVenstre = 0;
    int StandardTop = 0;
    QSize Mindst;         // a stored size is never taken below this
    QString Venstre = QStringLiteral("Venstre");
    QString Top = QStringLiteral("Top");
    QString Bredde = QStringLiteral("Bredde");
    QString Hoejde = QStringLiteral("Hoejde");
    QString Tilstand = QStringLiteral("WindowState");
    bool StandardMidt = false; // before a place was stored: in the middle of the screen
};

// Keys of the window's own, each with the prefix f: "<f>Venstre", "<f>Top", "<f>Bredde", "<f>Hoejde"
// ("<f>Left", "<f>Top", "<f>Width", "<f>Height" when engelsk), and the state "<f>WindowState" or,
// without tilstand, none.
void SaetPladsNoegler(TVinduesplads& p, const QString& f, bool engelsk, bool tilstand);

// The same keys in English ("Left", "Top", "Width", "Height"), as several windows keep them.
TVinduesplads EngelskVinduesplads(const QString& sektion, QSize standard, int venstre, int top, QSize mindst = {});

// Gives the window the stored size and place, and maximises it when it was left so. The window,
// its frame included, is kept whole on the screen the stored place lies on (the primary screen
// when none): a place off the screen is moved onto it, a size larger than the screen is cut to it.
// Before the window has been shown the frame is taken as a usual title bar and border.
void IndlaesVinduesplads(QWidget& vindue, const TRegIni& reg, const TVinduesplads& plads);
// Places a dialog that keeps no place of its own centred over the window it belongs to (over the
// screen without one), its frame, title bar included, whole on the screen: a dialog higher or
// wider than the room about its owner is moved in from the edge. Called before the dialog is shown;
// at its first showing it is kept whole on the screen once more, as laid out.
void PlacerOverEjer(QWidget& vindue);
// Moves a window whose frame, title bar included, leaves the available room of its screen back onto
// it; one larger than the screen keeps its top left corner on it. A window whole on the screen is
// left where it is.
void HoldPaaSkaermen(QWidget& vindue);
// Stores the state (when the window keeps one), and the place and size of a window in its normal
// state only.
void GemVinduesplads(const QWidget& vindue, TRegIni& reg, const TVinduesplads& plads);
void GemVinduesplads(const QWidget& vindue, TRegIni& reg, const QString& sektion);

// The width a desktop's title bar needs to show a window's title whole: the title in the bar's bold
// font, the window's icon on its left and its three buttons on its right.
int TitellinjensBredde(const QString& titel);
// Makes the window at least as wide as its title needs (its minimum width), so that a desktop
// never cuts the title. Called after the title is set.
void GivTitlenPlads(QWidget& vindue);

// The room the desktop's frame takes around the window's inside: the frame's own once the window
// has been shown with one, else a usual title bar and border; none about a pop-up, a tool tip or a
// splash.
QMargins Vinduesramme(const QWidget& vindue);

} // namespace kvist
