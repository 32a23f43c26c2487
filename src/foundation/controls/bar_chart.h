#pragma once

// TSChart: the simple bar chart of the overview page, painted with QPainter. Its data is a list of
// bars, each a caption and a value, and the largest value added.

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

namespace kvist {

class TSChart : public QWidget {
    Q_OBJECT
public:
    struct TData {
        QString caption;
        double value = 0;
    };
    // Font styles of the caption.
    enum CaptionStil { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

    // Where the parts of the chart fall at the present size, font and data.
    struct Opstilling {
        int M = 0;                // Margin + 2
        int h = 1;                // text height of "A"
        int captionBaand = 0;     // the title band; 0 when the title gives way
        int soejletekstBaand = 0; // the bar-caption band under the axis: h, or 2h; less when low
        int P = 0;                // plot height, never below 0
        QRect titel;              // where the title's text is drawn; empty when it is not
        QRect soejletekster;      // the band of the bar captions; empty when they give way
        double skala = 0;         // pixels per unit
        double trin = 0;          // Y step
        int n = 0;                // number of Y labels
        int labelBredde = 0;
        int yAkseX = 0, xAkseY = 0;
        int plotBredde = 0;
        int soejleBredde = 0;    // 1 when they do not fit
        int soejlerTegnet = 0;   // how many bars are drawn
        int hverKteTekst = 1;    // every k-th bar caption is shown
    };

    explicit TSChart(QWidget* parent = nullptr);

    // Removes all bars; the largest value becomes 0.
    void Clear();
    // Appends a bar and keeps the largest value.
    void AddValue(const QString& caption, double value);
    // Paints at once.
    void Draw();
    const std::vector<TData>& Data() const { return m_data; }
    double MaxValue() const { return m_max; }

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& c);
    bool AutoYLabel() const { return m_autoYLabel; }
    void SetAutoYLabel(bool on);
    bool BarBorders() const { return m_barBorders; }
    void SetBarBorders(bool on);
    QColor BarColor() const { return m_barColor; }
    void SetBarColor(const QColor& c);
    bool Border() const { return m_border; }
    void SetBorder(bool on);
    QColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(const QColor& c);
    QColor Color() const { return m_color; }
    void SetColor(const QColor& c);
    int CaptionSize() const { return m_captionSize; }
    void SetCaptionSize(int s);
    int CaptionStyle() const { return m_captionStyle; }
    void SetCaptionStyle(int s);
    int Margin() const { return m_margin; }
    void SetMargin(int m);
    bool ShowHorzBars() const { return m_showHorzBars; }
    void SetShowHorzBars(bool on);
    bool ShowHorzLines() const { return m_showHorzLines; }
    void SetShowHorzLines(bool on);
    double UnitsPerYLabel() const { return m_unitsPerYLabel; }
    void SetUnitsPerYLabel(double u);

    // The Y step for a largest value and a number of labels: value / labels brought into 5 to 50
    // by powers of ten, rounded up to 10, 20, 25 or 50, and scaled back.
    static double YLabelStep(double maks, int antal);
    // The text of a Y label: "%.0n" for a step of at least 1, else "%g".
    static QString YLabelTekst(double vaerdi, double trin);
    // Bar width for a plot width and a number of bars: (W div B) - 5.
    static int SoejleBredde(int plotBredde, int antal) { return antal > 0 ? plotBredde / antal - 5 : 0; }

    // The layout at the present size. A chart too low for title, plot and bar captions gives way
    // in this order: the title goes (when the plot would be lower than one Y label), then the bar
    // captions take one line instead of two, then they go; no text is drawn over another.
    Opstilling Beregn() const;
    // The least height that keeps the title (when there is one) above a readable plot and the bar
    // captions under it: below it the title is the first to give way.
    int HoejdeMedTitel() const;
    // The least height of a readable chart without its title: a plot two Y labels high (bars that
    // can be told apart, with their labels) over the bar captions.
    int LaesbarHoejde() const;
    // The plot's height below which the title gives way: two Y labels of a text height h.
    static int LaesbartPlot(int h) { return 2 * (h + 2); }
    QSize sizeHint() const override { return {200, 100}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QFont captionFont() const;

    std::vector<TData> m_data;
    double m_max = 0;
    QString m_caption;
    bool m_autoYLabel = true;
    bool m_barBorders = false;
    QColor m_barColor = Qt::gray;
    bool m_border = false;
    QColor m_borderColor = Qt::black;
    QColor m_color;
    int m_captionSize = 10;
    int m_captionStyle = 0;
    int m_margin = 5;
    bool m_showHorzBars = true;
    bool m_showHorzLines = true;
    double m_unitsPerYLabel = 10;
};

} // namespace kvist
