#pragma once

// Drawing the designer's paper: white paper with its shadow, the grid dots, the pictures and every
// placed field through the output engine's own text drawing (layouts/render.h) at the zoom.

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <utility>

#include "layouts/designer_model.h"

class QImage;
class QPainter;
class QPaintDevice;

namespace kvist {

inline constexpr int DesignerSkygge = 3; // the paper's shadow, pixels

// The field boxes' texts laid out once and kept from frame to frame. A box's lines are shaped the
// first time its text is drawn in its font and drawn from the kept glyphs afterwards, pixel for
// pixel as TegnElementLinjer draws them. A layout is found again by the text, the font (name,
// zoomed size, bold, italic, underline) and the device's resolution: a change of any of them (a
// zoom changes the size) makes a new one. Position, box width and colour are applied when drawing,
// so a moved or recoloured field keeps its layout.
class TFeltTekstCache {
public:
    // Draws e's lines as TegnElementLinjer does and gives the rectangle they take.
    QRect Tegn(QPainter& p, const TDesignElement& e);
    // The rectangle e's lines take on the device, without drawing.
    QRect Rekt(QPaintDevice* enhed, const TDesignElement& e);
    // Ends a frame: when far more layouts are kept than the frame used, the unused ones are dropped.
    void AfslutBillede();
    int Antal() const { return int(m_layouts.size()); }
    // How many layouts have been made since the cache was created; a text found again makes none.
    int Opbygninger() const { return m_opbygninger; }

    struct Noegle {
        QString tekst, fontNavn;
        int fontStr = 0;
        int stil = 0; // bold 1, italic 2, underline 4
        int dpiX = 0, dpiY = 0;
        bool operator==(const Noegle&) const = default;
    };

private:
    struct Linje {
        QString tekst;
        QList<QGlyphRun> glyffer; // relative to the base line's left end
        int bredde = 0;
        bool somTekst = false; // drawn as text each time
    };
    struct Layout {
        QFont font;
        QList<Linje> linjer;
        int hoejde = 0, ascent = 0, bredde = 0;
        quint64 brugt = 0;
    };
    const Layout& hent(QPaintDevice* enhed, const TDesignElement& e);
    static QRect rekt(const Layout& l, const TDesignElement& e);

    QHash<Noegle, Layout> m_layouts;
    quint64 m_billede = 1;
    int m_brugtNu = 0;
    int m_opbygninger = 0;
};
size_t qHash(const TFeltTekstCache::Noegle& n, size_t seed = 0);

struct TPapirTegning {
    bool gitter = false;
    // The picture of slot 0-2; null: none loaded (an empty frame is drawn).
    std::function<const QImage*(int nr)> billede;
    TDesignerModel::IndholdFn indhold;
    // The layouts kept between frames; null: every text is shaped anew.
    TFeltTekstCache* tekster = nullptr;
    // The box of a field (TDesignerModel::Boks); a side of 0, or no function: the text's. A text
    // larger than its box is cut at the box. TegnDesignerPapir fills it from the model when unset.
    std::function<QSize(int felt)> boks;
    // The part of the paper to draw (a window's damaged region); empty: all of it. The rectangles
    // of every field are given either way.
    QRect omraade;
};

// The paper's size on screen, shadow included.
QSize DesignerPapirStoerrelse(const TDesignerModel& m);
// Draws the paper from its top-left corner and gives each drawn field's rectangle (catalogue
// index, pixels), in drawing order.
QList<std::pair<int, QRect>> TegnDesignerPapir(QPainter& p, const TDesignerModel& m, const TPapirTegning& t);
// The steps of TegnDesignerPapir: the paper with its shadow, grid and pictures (their rectangles
// appended to rekter), then the text elements as framed boxes, the one whose Kode is valgt
// highlighted (through the cache and within the area of t when it has them).
void TegnPapirGrund(QPainter& p, const TDesignerModel& m, const TPapirTegning& t, QList<std::pair<int, QRect>>& rekter);
void TegnDesignerElementer(QPainter& p, const QList<TDesignElement>& elementer, int valgt,
                           QList<std::pair<int, QRect>>& rekter, const TPapirTegning& t = {});

} // namespace kvist
