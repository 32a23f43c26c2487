#pragma once

#include <QScrollArea>
#include <QSize>

class QWidget;

namespace kvist {

// A scroll area that asks for room to show its content whole, and scrolls it up and down where the
// window is given less (a dialog on a small screen, GivSkaermstoerrelse). It is never narrower
// than its content (nothing scrolls sideways) and never lower than a dozen lines, or its content.
class THelRulleflade : public QScrollArea {
public:
    explicit THelRulleflade(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// Gives a window that is not yet shown the size its layout asks for, cut to the available room of
// the screen it shows on, its frame included, and never below its minimum size.
void GivSkaermstoerrelse(QWidget& vindue);

} // namespace kvist
