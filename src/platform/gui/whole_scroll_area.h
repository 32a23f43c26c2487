#pragma once

#include <QScrollArea>
#include <QSize>

class QApplication;
class QObject;
class QWidget;

namespace kvist {

// A scroll area that asks for room to show its content whole, and scrolls it up and down where the
// window is given less (a dialog on a small screen, GivSkaermstoerrelse). It is never narrower
// than its content and never lower than a dozen lines, or its content, unless its window could
// not fit its screen so (PasTilSkaermen): it then gives way as far as its window needs, and its
// content scrolls both ways.
class THelRulleflade : public QScrollArea {
    Q_OBJECT
public:
    explicit THelRulleflade(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The least size the area asks for before it gives way: its content's width, a dozen lines.
    QSize helMindste() const;
    // Makes the area's least size no larger than hoejst; an empty size takes the limit away.
    void GivEfter(QSize hoejst);

private:
    QSize m_hoejst;
};

// Puts the fields of a window laid out without a scroll area of its own in a THelRulleflade: the
// window's layout goes whole into the area, its menu bar stays above it and a row of buttons at
// its end (OK and Annuller) below it; the focus and the order Tab takes are kept. Gives the area;
// null for a window without a layout.
THelRulleflade* RulFelterne(QWidget& vindue);

// Keeps a window's least size, its frame counted, within the available room of its screen: the
// THelRulleflade areas of the window give way (a dialog without one first gets its fields in one,
// RulFelterne), a minimum set on the window that its content does not need is lowered, and a size
// larger than the room is cut to it. A window that fits is left as it is. True when the window had
// to give way.
bool PasTilSkaermen(QWidget& vindue);

// Gives a window that is not yet shown the size its layout asks for, cut to the available room of
// the screen it shows on, its frame included, and never below its minimum size.
void GivSkaermstoerrelse(QWidget& vindue);

// Every window of the program, once shown, fits its screen (PasTilSkaermen): a window that had to
// give way is as large as its layout asks for as far as the screen goes, and every window's frame
// is kept whole on the screen (HoldPaaSkaermen, window_place.h), a pop-up too. The program
// installs it at start, the tests' main too. Gives the filter; deleting it takes it away again.
QObject* InstallerSkaermtilpasning(QApplication& app);

} // namespace kvist
