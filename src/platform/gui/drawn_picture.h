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

} // namespace kvist
