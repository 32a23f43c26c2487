/*
 * Captures the text a widget paints by rendering it onto a device without pixels. The constructor
 * does the work: a painter on Flade sends the paint calls of the widget to Motor, which keeps the
 * texts in a list. tekster() and i() just read that list, so after a change in the widget a new
 * MaletTekst is needed.
 */
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QStringList>
#include <QTextItem>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace kvist::test {

// What a widget paints as text, as its paint event draws it now: the widget and its children are
// painted onto a device that keeps each text with the point it is drawn at (in the widget's own
// coordinates) and draws nothing else. A text hidden by the state of the widget (a cell painted
// blank) is missing here as it is on the screen.
class MaletTekst {
public:
    // punkt is where the baseline of the text starts, not its top left corner.
    struct Tekst {
        QString tekst;
        QPointF punkt;
    };

    // The device takes the widget's size and resolution, so layout that depends on them comes out
    // as on the screen.
    explicit MaletTekst(QWidget* widget) : m_flade(widget->size(), widget->logicalDpiX(), widget->logicalDpiY()) {
        QPainter painter(&m_flade);
        // Without DrawWindowBackground the window background is not painted; an empty region means
        // the whole widget.
        widget->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }

    const std::vector<Tekst>& tekster() const { return m_flade.motor.tekster; }

    // The texts drawn inside the rectangle (a cell's visualRect), left to right.
    QStringList i(const QRect& omraade) const {
        // Just the rounded starting point decides: a text that begins left of the rectangle and
        // runs into it is left out. visualRect counts from the viewport, so the viewport must be
        // the widget painted.
        std::vector<Tekst> fundne;
        for (const Tekst& t : tekster())
            if (omraade.contains(t.punkt.toPoint())) fundne.push_back(t);
        // Texts with the same x, such as two lines in one cell, come in no fixed order.
        std::sort(fundne.begin(), fundne.end(), [](const Tekst& a, const Tekst& b) { return a.punkt.x() < b.punkt.x(); });
        QStringList ud;
        for (const Tekst& t : fundne)
            ud << t.tekst;
        return ud;
    }

private:
    class Motor : public QPaintEngine {
    public:
        // Claiming every feature makes QPainter leave transforms to the engine, so points arrive
        // unmapped.
        Motor() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override {
            // The state holds a valid transform just when its dirty flag is set; otherwise the
            // last one still applies.
            if (state.state() & QPaintEngine::DirtyTransform) m_transform = state.transform();
        }
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            // A child at (20, 30) drawing at (5, 12) is kept at (25, 42). Blank texts are dropped,
            // others kept untrimmed.
            if (!item.text().trimmed().isEmpty()) tekster.push_back({item.text(), m_transform.map(p)});
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawLines(const QLine*, int) override {}
        // The base version would turn the ellipse into a path and pass it on to drawPath.
        void drawEllipse(const QRectF&) override {}
        void drawEllipse(const QRect&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawPoints(const QPoint*, int) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        Type type() const override { return QPaintEngine::User; }

        std::vector<Tekst> tekster;

    private:
        QTransform m_transform;
    };

    class Flade : public QPaintDevice {
    public:
        Flade(QSize stoerrelse, int dpiX, int dpiY) : m_stoerrelse(stoerrelse), m_dpiX(dpiX), m_dpiY(dpiY) {}
        ~Flade() override = default;
        // The method is const but must hand out a changeable engine, hence the mutable member.
        QPaintEngine* paintEngine() const override { return &motor; }
        mutable Motor motor;

    protected:
        int metric(PaintDeviceMetric m) const override {
            switch (m) {
            case PdmWidth:
                return m_stoerrelse.width();
            case PdmHeight:
                return m_stoerrelse.height();
            case PdmWidthMM:
                // Pixels to millimetres in whole numbers: 960 pixels at 96 dpi give 960 * 254 /
                // 960 = 254.
                return m_stoerrelse.width() * 254 / (10 * m_dpiX);
            case PdmHeightMM:
                return m_stoerrelse.height() * 254 / (10 * m_dpiY);
            case PdmNumColors:
                return 0x7fffffff;
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmPhysicalDpiX:
                return m_dpiX;
            case PdmDpiY:
            case PdmPhysicalDpiY:
                return m_dpiY;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // The ratio 1 in Qt's fixed-point scale, in step with the case above.
                return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
            }
            return 0;
        }

    private:
        QSize m_stoerrelse;
        int m_dpiX;
        int m_dpiY;
    };

    Flade m_flade;
};

} // namespace kvist::test
