#pragma once

// The program's own small display controls, painted with QPainter: the section header bar
// (TTextBar), the bordered label (TLabel3DBorder), the size grip (TResizeCorner) and the layout
// designer's paper (TPaper); the bar chart is in bar_chart.h.

#include <QColor>
#include <QString>
#include <QWidget>

#include "foundation/colours.h"

namespace kvist {

// ---- Shared kinds --------------------------------------------------------------------------------

enum class TBorderStyle { bsNone, bsLight, bsMedium, bsHeavy, bsFrame, bsRaisedFrame, bsField, bsDot, bsFocused, bsLine };
enum class TGrading { grNone, grHorisontal, grStandard, grVista, grXtra };
enum class TVerticalAlign { vaTop, vaCenter, vaBottom };

// Draws one of the ten borders on the rectangle and gives the rectangle left for the text (before
// the margins). bsFocused only shrinks; its focus rectangle is drawn after the text.
QRect TegnKant(class QPainter& p, const QRect& r, TBorderStyle stil, const QColor& kantfarve, const QPalette& pal);
// Whether a change of the border colour shows with this border.
bool KantfarveSes(TBorderStyle stil);

// ---- TTextBar ------------------------------------------------------------------------------------

// The coloured section header bar with a caption. A new bar is 65 x 17 pixels.
class TTextBar : public QWidget {
    Q_OBJECT
public:
    explicit TTextBar(QWidget* parent = nullptr);
    TTextBar(const QString& caption, QWidget* parent);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment a);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle s);
    QColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(const QColor& c);
    QColor Color() const { return m_color; }
    void SetColor(const QColor& c);
    bool FontShadow() const { return m_fontShadow; }
    void SetFontShadow(bool on);
    TGrading Grading() const { return m_grading; }
    void SetGrading(TGrading g);
    quint8 GradingDegree() const { return m_gradingDegree; }
    void SetGradingDegree(quint8 d);
    int MargenHorz() const { return m_margenHorz; }
    void SetMargenHorz(int m);
    int MargenVert() const { return m_margenVert; }
    void SetMargenVert(int m);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool on);
    TVerticalAlign VerticalAlign() const { return m_verticalAlign; }
    void SetVerticalAlign(TVerticalAlign v);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool on);

    // The rectangle the text is drawn in: the client area less the border and the margins.
    QRect TekstRekt() const;
    // The text drawn: the caption; a descendant may give another.
    virtual QString TekstTilTegning() const { return m_caption; }

    QSize sizeHint() const override { return {65, 17}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void tegnBaggrund(QPainter& p);

    QString m_caption;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    TBorderStyle m_borderStyle = TBorderStyle::bsNone;
    QColor m_borderColor = Qt::gray;
    QColor m_color;
    bool m_fontShadow = false;
    TGrading m_grading = TGrading::grNone;
    quint8 m_gradingDegree = 0;
    int m_margenHorz = 0;
    int m_margenVert = 0;
    bool m_transparent = false;
    TVerticalAlign m_verticalAlign = TVerticalAlign::vaTop;
    bool m_wordWrap = false;
};

// ---- TLabel3DBorder ------------------------------------------------------------------------------

// A label with a choice of 3-D borders. With AutoSize its size is its text's size + 6 pixels each
// way; a right-aligned label keeps its right edge.
class TLabel3DBorder : public QWidget {
    Q_OBJECT
public:
    explicit TLabel3DBorder(const QString& caption = {}, QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment a);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle s);
    QColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(const QColor& c);
    QColor Color() const { return m_color; }
    void SetColor(const QColor& c);
    int MargenHorz() const { return m_margenHorz; }
    void SetMargenHorz(int m);
    int MargenVert() const { return m_margenVert; }
    void SetMargenVert(int m);
    bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool on);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool on);
    TVerticalAlign VerticalAlign() const { return m_verticalAlign; }
    void SetVerticalAlign(TVerticalAlign v);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool on);
    // The control an access key of the caption gives the focus to.
    QWidget* FocusControl() const { return m_focusControl; }
    void SetFocusControl(QWidget* w) { m_focusControl = w; }

    QRect TekstRekt() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    void tilpasStoerrelse();

    QString m_caption;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_autoSize = true;
    TBorderStyle m_borderStyle = TBorderStyle::bsNone;
    QColor m_borderColor = Qt::gray;
    QColor m_color;
    int m_margenHorz = 0;
    int m_margenVert = 0;
    bool m_showAccelChar = true;
    bool m_transparent = false;
    TVerticalAlign m_verticalAlign = TVerticalAlign::vaTop;
    bool m_wordWrap = false;
    QWidget* m_focusControl = nullptr;
    int m_genvejId = 0;
};

// ---- TResizeCorner -------------------------------------------------------------------------------

// The size grip in the bottom-right corner of a resizable window: 12 x 12 pixels, kept in the
// parent's bottom-right corner; dragging it resizes the window.
class TResizeCorner : public QWidget {
    Q_OBJECT
public:
    explicit TResizeCorner(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void flyt();
    QPoint m_start;
    QSize m_startStoerrelse;
};

// ---- TPaper --------------------------------------------------------------------------------------

// The paper surface of the layout designer: the paper, an optional shadow and dot grid. It holds
// child controls and wants the arrow keys.
class TPaper : public QWidget {
    Q_OBJECT
public:
    enum class Kant { bsNone, bsLine };
    explicit TPaper(QWidget* parent = nullptr);

    Kant BorderStyle() const { return m_kant; }
    void SetBorderStyle(Kant k);
    double GridSize() const { return m_gridSize; }
    // Only values above 0 are taken.
    void SetGridSize(double g);
    QColor PaperColor() const { return m_paperColor; }
    void SetPaperColor(const QColor& c);
    int PaperWidth() const { return width() - m_shadowWidth; }
    int PaperHeight() const { return height() - m_shadowWidth; }
    void SetPaperWidth(int w);
    void SetPaperHeight(int h);
    int ShadowWidth() const { return m_shadowWidth; }
    // Stored only while the present value is not negative.
    void SetShadowWidth(int w);
    bool ShowGrid() const { return m_showGrid; }
    void SetShowGrid(bool on);

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    Kant m_kant = Kant::bsLine;
    double m_gridSize = 8;
    QColor m_paperColor = Qt::white;
    int m_shadowWidth = 0;
    bool m_showGrid = false;
};

} // namespace kvist
