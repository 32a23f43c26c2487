#pragma once

#include <QString>

class QFontMetrics;
class QLabel;

namespace kvist {

// A folder too long for one line, shown on two labels one above the other: the first shows the
// longest beginning that fits its width whole, its text staying the whole folder; the second
// holds the rest, from the first character that did not fit, and where the rest is longer than
// its line it shows the rest's end (the folder's own name) after a "…". No character is drawn
// cut. A folder that fits leaves the second label empty.

// The number of characters of tekst that fit bredde whole in that font.
int MappebegyndelsesLaengde(const QString& tekst, const QFontMetrics& fm, int bredde);

// Splits the first label's text at its width into the second label (its tooltip too) and has both
// labels draw as above from now on; call again when the first label's width or text changes.
void DelMappePaaToLinjer(QLabel* foerste, QLabel* anden);

} // namespace kvist
