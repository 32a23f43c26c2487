#pragma once

#include <QColor>

#include "foundation/colours.h"

namespace kvist {

// A colour stored the Windows way, 0x00BBGGRR.
QColor FarveFraBgr(quint32 bgr);

// The two colour schemes of the main window ("Start"/"Farveskema", default 1).
struct Farveskema {
    QColor titelbar;      // the page title bar txbTop
    QColor farvePanel;    // the info line bar txbInfo
    QColor farveTekstbar; // the section header bars
    QColor infoFont;      // the text of the info line
    bool infoSkygge;      // the info line's shadow copy is shown
    bool infoVandret;     // the info bar is graded across (else top to bottom, like the header bars)
    int infoGrad;         // grading degree of the info bar
    QColor tekstbarFont;  // header bar text
    bool tekstbarFed;     // header bar text bold, with shadow
};

// The colours of scheme 0 or 1; the main window applies nothing scheme-specific for other numbers.
Farveskema HentFarveskema(int nummer);

} // namespace kvist
