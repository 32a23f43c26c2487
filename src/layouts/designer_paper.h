#pragma once

// Drawing the designer's paper: white paper with its shadow, the grid dots, the pictures and every
// placed field through the output engine's own text drawing (layouts/render.h) at the zoom.

#include <QList>
#include <QRect>
#include <QSize>

#include <functional>
#include <utility>

#include "layouts/designer_model.h"

class QImage;
class QPainter;

namespace kvist {

inline constexpr int DesignerSkygge = 3; // the paper's shadow, pixels

struct TPapirTegning {
    bool gitter = false;
    // The picture of slot 0-2; null: none loaded (an empty frame is drawn).
    std::function<const QImage*(int nr)> billede;
    TDesignerModel::IndholdFn indhold;
};

// The paper's size on screen, shadow included.
QSize DesignerPapirStoerrelse(const TDesignerModel& m);
// Draws the paper from its top-left corner and gives each drawn field's rectangle (catalogue
// index, pixels), in drawing order.
QList<std::pair<int, QRect>> TegnDesignerPapir(QPainter& p, const TDesignerModel& m, const TPapirTegning& t);
// The steps of TegnDesignerPapir: the paper with its shadow, grid and pictures (their rectangles
// appended to rekter), then the text elements as framed boxes, the one whose Kode is valgt
// highlighted.
void TegnPapirGrund(QPainter& p, const TDesignerModel& m, const TPapirTegning& t, QList<std::pair<int, QRect>>& rekter);
void TegnDesignerElementer(QPainter& p, const QList<TDesignElement>& elementer, int valgt,
                           QList<std::pair<int, QRect>>& rekter);

} // namespace kvist
