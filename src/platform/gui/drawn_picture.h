#pragma once

#include <QIcon>
#include <QPen>

#include <functional>

class QPainter;

namespace kvist {

// A picture the program draws itself, in a 16 by 16 grid scaled to 16 and 32 pixels; with graaBund
// on a rounded grey ground, as the pages' pictures in the title bar.
QIcon TegnetBillede(bool graaBund, const std::function<void(QPainter&)>& tegn);

// The outline of a drawn shape in the colour given: a darker shade, rounded.
QPen Billedkant(const QColor& farve);

// Shapes more than one set of pictures draws alike, in the 16 by 16 grid.
// A cardboard box seen from above one corner: an item.
void TegnKasse(QPainter& m);
// A calendar leaf with its coloured top band and six days as dots of the pen width given.
void TegnKalenderblad(QPainter& m, const QColor& farve, double prikbredde);
// A magnifying glass: its glass in the rectangle, rimmed with a pen of kant, and a handle of
// skaft from the glass's lower right towards skaftSlut.
void TegnLup(QPainter& m, const QRectF& glas, double kant, double skaft, const QPointF& skaftSlut);

} // namespace kvist
