/*
 * Turns a list of captions and values into a bar chart with a title, a labelled Y axis and
 * captions under the bars. AddValue and Clear maintain the list and its largest value and only
 * queue a repaint. Each paint asks Beregn for a fresh layout, then draws background, title, Y
 * labels, axes and bars in that order, so later parts lie on top. HoejdeMedTitel and LaesbarHoejde
 * add up the same parts as Beregn and must change with it.
 */
#include "foundation/controls/bar_chart.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "foundation/amounts.h"
#include "foundation/controls/display_controls.h"

namespace kvist {

TSChart::TSChart(QWidget* parent) : QWidget(parent) {
    m_color = palette().color(QPalette::Window);
    resize(200, 100);
}

void TSChart::Clear() {
    m_data.clear();
    m_max = 0;
    update();
}

// A NaN or infinite value is kept as a bar of 0, since it would otherwise spoil the maximum that
// the scale is divided by. The maximum starts at 0, so negative values leave it alone.
void TSChart::AddValue(const QString& caption, double value) {
    if (!std::isfinite(value)) value = 0;
    m_data.push_back({caption, value});
    m_max = std::max(m_max, value);
    update();
}

void TSChart::Draw() {
    repaint();
}

#define KVIST_SAET(navn, felt, type)                                                                         \
    void TSChart::Set##navn(type v) {                                                                        \
        felt = v;                                                                                            \
        update();                                                                                            \
    }
KVIST_SAET(Caption, m_caption, const QString&)
KVIST_SAET(AutoYLabel, m_autoYLabel, bool)
KVIST_SAET(BarBorders, m_barBorders, bool)
KVIST_SAET(BarColor, m_barColor, const QColor&)
KVIST_SAET(Border, m_border, bool)
KVIST_SAET(BorderColor, m_borderColor, const QColor&)
KVIST_SAET(Color, m_color, const QColor&)
KVIST_SAET(CaptionSize, m_captionSize, int)
KVIST_SAET(CaptionStyle, m_captionStyle, int)
KVIST_SAET(Margin, m_margin, int)
KVIST_SAET(ShowHorzBars, m_showHorzBars, bool)
KVIST_SAET(ShowHorzLines, m_showHorzLines, bool)
#undef KVIST_SAET

void TSChart::SetUnitsPerYLabel(double u) {
    // A step of 0 or less (or no number) would never reach the top of the plot.
    if (!(u > 0) || !std::isfinite(u)) return;
    m_unitsPerYLabel = u;
    update();
}

// The checks on maks also make sure that both loops end. With 1300 and 4 labels x is 325, brought
// to 32.5 with faktor 10, rounded up to 50 and returned as 500.
double TSChart::YLabelStep(double maks, int antal) {
    if (antal <= 0 || !(maks > 0) || !std::isfinite(maks)) return 1;
    double x = maks / antal;
    double faktor = 1;
    while (x < 5) {
        x *= 10;
        faktor /= 10;
    }
    while (x >= 50) {
        x /= 10;
        faktor *= 10;
    }
    const double op = x > 25 ? 50 : x > 20 ? 25 : x > 10 ? 20 : 10;
    return op * faktor;
}

QString TSChart::YLabelTekst(double vaerdi, double trin) {
    // Steps below 1 need decimals, written with a comma whatever the locale: 0.75 gives 0,75.
    if (trin >= 1) return FormatFloat(vaerdi, 0, true);
    QString t = QString::number(vaerdi, 'g', 6);
    t.replace(u'.', u',');
    return t;
}

QFont TSChart::captionFont() const {
    QFont f = font();
    f.setPointSize(std::max(m_captionSize, 1));
    f.setBold(m_captionStyle & fsBold);
    f.setItalic(m_captionStyle & fsItalic);
    f.setUnderline(m_captionStyle & fsUnderline);
    f.setStrikeOut(m_captionStyle & fsStrikeOut);
    return f;
}

TSChart::Opstilling TSChart::Beregn() const {
    Opstilling o;
    const QFontMetrics fm(font());
    o.M = m_margin + 2;
    o.h = std::max(fm.height(), 1);
    const int titelHoejde = m_caption.isEmpty() ? 0 : QFontMetrics(captionFont()).height();
    o.captionBaand = m_caption.isEmpty() ? 0 : titelHoejde + 4;
    o.soejletekstBaand = !m_data.empty() && m_data.front().caption.contains(u' ') ? 2 * o.h : o.h;
    // The bands are read by reference, so each test below sees the room freed by the one before.
    // With height 100, M 7, h 16, a title band of 24 and captions of 16, the plot gets 46 pixels,
    // above the limit of 36, and the title stays.
    const auto plot = [&] { return height() - 2 * o.M - o.captionBaand - o.soejletekstBaand; };
    if (o.captionBaand > 0 && plot() < LaesbartPlot(o.h)) o.captionBaand = 0;
    if (plot() < 0 && o.soejletekstBaand > o.h) o.soejletekstBaand = o.h;
    if (plot() < 0) o.soejletekstBaand = 0;
    o.P = std::max(plot(), 0);
    if (o.captionBaand > 0) o.titel = QRect(0, o.M - 1, width(), titelHoejde);
    const double V = m_max;
    if (V > 0 && o.P > 0) {
        o.skala = o.P / V;
        if (m_autoYLabel || V < m_unitsPerYLabel) {
            o.n = std::max(o.P / (o.h + 2), 1);
            // The rounded-up step can put the top label above the largest value, so the scale
            // shrinks to leave headroom. For V 90 and n 2 the step is 50 and the top label 100;
            // the factor 2/4 on a plot of 46 pixels puts it about 26 pixels up.
            o.skala = (o.P / V) * o.n / (o.n + 2);
            o.trin = YLabelStep(V, o.n);
        } else {
            int k = 1;
            // A label needs h + 2 pixels, so a fixed step that is too tight is multiplied. With P
            // 100, V 200, h 16 and 10 units per label, a step takes 5 pixels; 18 / 5 gives 3, plus
            // 1, so labels come every 40 units.
            if (m_unitsPerYLabel * o.skala < o.h + 2) k = int((o.h + 2) / (m_unitsPerYLabel * o.skala)) + 1;
            o.trin = k * m_unitsPerYLabel;
            o.n = int(std::lround(V / o.trin));
        }
        // Never more labels than pixel rows: a damaged value cannot make the paint loop run away.
        o.n = std::min(o.n, std::max(o.P, 1));
        // The top label is not always the widest: with a step of 0.25 and four labels it is 1,
        // while the one below it is 0,75.
        const int b1 = fm.horizontalAdvance(YLabelTekst(o.n * o.trin, o.trin));
        const int b2 = fm.horizontalAdvance(YLabelTekst((o.n - 1) * o.trin, o.trin));
        o.labelBredde = std::max(b1, b2);
    }
    o.yAkseX = o.M + o.labelBredde;
    o.xAkseY = o.M + o.captionBaand + o.P;
    if (o.soejletekstBaand > 0) o.soejletekster = QRect(0, o.xAkseY + 1, width(), o.soejletekstBaand);
    o.plotBredde = width() - 2 * o.M - o.labelBredde;
    const int B = int(m_data.size());
    o.soejleBredde = SoejleBredde(o.plotBredde, B);
    o.soejlerTegnet = B;
    // When the bars do not fit, they become 1 pixel wide with a 5 pixel gap, and only the first
    // ones that have room are drawn: 180 pixels hold 30 of 40 bars.
    if (o.soejleBredde <= 0) {
        o.soejleBredde = 1;
        o.soejlerTegnet = std::clamp(o.plotBredde / 6, 0, B);
    }
    int bredest = 0;
    for (const TData& d : m_data)
        bredest = std::max(bredest, fm.horizontalAdvance(d.caption.left(100)));
    // The room of a shown caption must exceed its text. Bars 15 wide stand 20 apart, so a widest
    // caption of 50 gives 54 / 20 + 1 = 3: every third caption is shown, with 60 pixels each.
    if (bredest + 4 > o.soejleBredde + 5) o.hverKteTekst = (bredest + 4) / (o.soejleBredde + 5) + 1;
    return o;
}

// At exactly this height Beregn's plot equals LaesbartPlot, and its test is a strict less-than, so
// the title stays. The 4 must match the one in captionBaand.
int TSChart::HoejdeMedTitel() const {
    const int titel = m_caption.isEmpty() ? 0 : QFontMetrics(captionFont()).height() + 4;
    return LaesbarHoejde() + titel;
}

int TSChart::LaesbarHoejde() const {
    const int h = std::max(QFontMetrics(font()).height(), 1);
    const int soejletekster = !m_data.empty() && m_data.front().caption.contains(u' ') ? 2 * h : h;
    return 2 * (m_margin + 2) + LaesbartPlot(h) + soejletekster;
}

void TSChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const Opstilling o = Beregn();
    const int W = width();
    p.fillRect(rect(), m_color);
    if (m_border) {
        p.setPen(m_borderColor);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (!o.titel.isEmpty()) {
        p.setFont(captionFont());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(o.titel, Qt::AlignHCenter | Qt::AlignTop, m_caption);
    }
    p.setFont(font());
    const int top = o.M + o.captionBaand;

    // Labels, bands and lines.
    if (m_max > 0 && o.P > 0) {
        // forrige is the top of the band below, so the bands meet without gap or overlap, starting
        // at the X axis.
        int forrige = o.xAkseY;
        for (int i = 1; i <= o.n; ++i) {
            const int y = o.xAkseY - int(std::lround(i * o.trin * o.skala));
            // The top label stops at the plot's top, and its text never reaches the title's.
            if (y < top || (!o.titel.isEmpty() && y - o.h / 2 <= o.titel.bottom())) break;
            if (m_showHorzBars) {
                const QColor c = i % 2 ? LightenColor(QColor(232, 228, 208), 20) : QColor(234, 231, 213);
                p.fillRect(QRect(QPoint(o.yAkseX + 1, y), QPoint(W - o.M - 1, forrige - 1)), c);
            }
            if (m_showHorzLines && (i % 2 == 0 || !m_showHorzBars)) {
                const QColor c = i % 2 == 0 ? QColor(183, 172, 108) : LightenColor(QColor(183, 172, 108), 30);
                p.setPen(QPen(c, 1, Qt::DotLine));
                p.drawLine(o.yAkseX + 1, y, W - o.M, y);
            }
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(QRect(o.M - 1, y - o.h / 2, o.labelBredde - 1, o.h), Qt::AlignRight | Qt::AlignVCenter,
                       YLabelTekst(i * o.trin, o.trin));
            p.setPen(Qt::black);
            p.drawLine(o.yAkseX - 1, y, o.yAkseX + 1, y);
            forrige = y;
        }
    }
    p.setPen(Qt::black);
    p.drawLine(o.yAkseX, top, o.yAkseX, o.xAkseY);
    p.drawLine(o.yAkseX, o.xAkseY, W - o.M, o.xAkseY);

    // Bars and their captions.
    const bool toLinjer = o.soejletekstBaand > o.h;
    for (int i = 0; i < o.soejlerTegnet; ++i) {
        const TData& d = m_data[size_t(i)];
        const int x = o.yAkseX + 6 + i * (o.soejleBredde + 5);
        const int hoejde = d.value > 0 ? int(std::lround(std::min(d.value * o.skala, double(o.P)))) : 0;
        if (hoejde > 0) {
            const QRect r(x, o.xAkseY - hoejde, o.soejleBredde, hoejde);
            if (m_barBorders) {
                p.setPen(DarkenColor(m_barColor, 35));
                p.setBrush(m_barColor);
                // Only the width is reduced: the bottom edge of the outline then falls on the X
                // axis, which is already drawn.
                p.drawRect(r.adjusted(0, 0, -1, 0));
            } else {
                p.fillRect(r, m_barColor);
            }
        }
        if (o.soejletekster.isEmpty() || i % o.hverKteTekst != 0) continue;
        const int midt = x + o.soejleBredde / 2;
        p.setPen(Qt::black);
        p.drawPoint(midt, o.xAkseY + 1);
        p.setPen(palette().color(QPalette::WindowText));
        QString linje1 = d.caption, linje2;
        // toLinjer follows from the first bar's caption alone. Each caption is then split at its
        // first blank, so "uge 12 2024" becomes "uge" over "12 2024".
        if (toLinjer) {
            const qsizetype blank = d.caption.indexOf(u' ');
            if (blank >= 0) {
                linje1 = d.caption.left(blank);
                linje2 = d.caption.mid(blank + 1, 100);
            }
        }
        const int bredde = std::max(o.soejleBredde + 5, 1) * o.hverKteTekst + 40;
        p.drawText(QRect(midt - bredde / 2, o.xAkseY + 1, bredde, o.h), Qt::AlignHCenter | Qt::AlignTop, linje1);
        if (!linje2.isEmpty())
            p.drawText(QRect(midt - bredde / 2, o.xAkseY + 1 + o.h, bredde, o.h), Qt::AlignHCenter | Qt::AlignTop,
                       linje2);
    }
}

} // namespace kvist
