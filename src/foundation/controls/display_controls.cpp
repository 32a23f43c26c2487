/*
 * Paints small display widgets: a text bar, a bordered label, a resize grip and a sheet of paper
 * with a grid. TTextBar and TLabel3DBorder share TegnKant for the border and tekstFlag for the
 * text layout, and paint in the same order: background, border, text, then the focus frame.
 * TLabel3DBorder also manages its own size and a shortcut key. TResizeCorner follows its parent's
 * size but resizes the whole window, while TPaper takes the arrow keys for itself.
 */
#include "foundation/controls/display_controls.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyleOptionFocusRect>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace kvist {

// ---- Borders -------------------------------------------------------------------------------------

namespace {

// A one-pixel 3-D frame: top-left in one colour, bottom-right in the other.
void ramme3D(QPainter& p, const QRect& r, const QColor& oeverst, const QColor& nederst) {
    // The two halves share the top-right and bottom-left pixels; nederst is drawn last and wins
    // them.
    p.setPen(oeverst);
    p.drawLine(r.left(), r.bottom(), r.left(), r.top());
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.setPen(nederst);
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.drawLine(r.right(), r.bottom(), r.left(), r.bottom());
}

// Word wrap takes effect only for text at the top, since centred and bottom text is laid out as a
// single line. When the alignment holds both the right and the centre bit, right wins; with
// neither, the text goes left.
int tekstFlag(Qt::Alignment a, TVerticalAlign v, bool ombryd) {
    int f = Qt::TextExpandTabs;
    f |= (a & Qt::AlignRight) ? Qt::AlignRight : (a & Qt::AlignHCenter) ? Qt::AlignHCenter : Qt::AlignLeft;
    if (v == TVerticalAlign::vaCenter)
        f |= Qt::AlignVCenter | Qt::TextSingleLine;
    else if (v == TVerticalAlign::vaBottom)
        f |= Qt::AlignBottom | Qt::TextSingleLine;
    else
        f |= Qt::AlignTop;
    if (ombryd && v == TVerticalAlign::vaTop) f |= Qt::TextWordWrap;
    return f;
}

} // namespace

// Must name the same styles for which TegnKant uses kantfarve: SetBorderColor repaints only for
// these, so a style left out here would show its old colour until some other repaint.
bool KantfarveSes(TBorderStyle stil) {
    return stil == TBorderStyle::bsField || stil == TBorderStyle::bsDot || stil == TBorderStyle::bsLine;
}

// Gives the rectangle inside the border. Each style except bsNone takes 2 pixels a side, even
// where it draws only one, so changing between them does not move the content. A rectangle of 65
// by 17 leaves 61 by 13.
QRect TegnKant(QPainter& p, const QRect& r0, TBorderStyle stil, const QColor& kantfarve, const QPalette& pal) {
    QRect r = r0;
    const QColor skygge = pal.color(QPalette::Dark);
    const QColor lys = pal.color(QPalette::Light);
    switch (stil) {
        case TBorderStyle::bsNone:
            break;
        case TBorderStyle::bsLight:
            ramme3D(p, r, skygge, lys);
            r.adjust(2, 2, -2, -2);
            break;
        case TBorderStyle::bsMedium:
            ramme3D(p, r, Qt::black, lys);
            r.adjust(2, 2, -2, -2);
            break;
        case TBorderStyle::bsHeavy:
            ramme3D(p, r, skygge, lys);
            ramme3D(p, r.adjusted(1, 1, -1, -1), Qt::black, pal.color(QPalette::Button));
            r.adjust(2, 2, -2, -2);
            break;
        case TBorderStyle::bsFrame:
            ramme3D(p, r, skygge, lys);
            ramme3D(p, r.adjusted(1, 1, -1, -1), lys, skygge);
            r.adjust(2, 2, -2, -2);
            break;
        case TBorderStyle::bsRaisedFrame:
            ramme3D(p, r, lys, skygge);
            ramme3D(p, r.adjusted(1, 1, -1, -1), skygge, lys);
            r.adjust(2, 2, -2, -2);
            break;
        case TBorderStyle::bsField: {
            p.setPen(kantfarve);
            // Marks the four corners with arms of 5 pixels, as drawLine includes both ends.
            const int l = r.left(), t = r.top(), h = r.right(), b = r.bottom();
            p.drawLine(l, t, l + 4, t);
            p.drawLine(l, t, l, t + 4);
            p.drawLine(h, t, h - 4, t);
            p.drawLine(h, t, h, t + 4);
            p.drawLine(l, b, l + 4, b);
            p.drawLine(l, b, l, b - 4);
            p.drawLine(h, b, h - 4, b);
            p.drawLine(h, b, h, b - 4);
            r.adjust(2, 2, -2, -2);
            break;
        }
        case TBorderStyle::bsDot:
            p.setPen(QPen(kantfarve, 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            r.adjust(2, 2, -2, -2);
            break;
        case TBorderStyle::bsFocused:
            // Nothing is drawn here; the widget's paintEvent adds the focus frame last, over the
            // text.
            r.adjust(2, 2, -2, -2);
            break;
        case TBorderStyle::bsLine:
            p.setPen(kantfarve);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            r.adjust(2, 2, -2, -2);
            break;
    }
    return r;
}

// ---- TTextBar ------------------------------------------------------------------------------------

TTextBar::TTextBar(QWidget* parent) : QWidget(parent) {
    m_color = palette().color(QPalette::Button);
    resize(65, 17);
}

TTextBar::TTextBar(const QString& caption, QWidget* parent) : TTextBar(parent) {
    m_caption = caption;
}

void TTextBar::SetCaption(const QString& c) {
    if (c == m_caption) return;
    m_caption = c;
    update();
}
void TTextBar::SetAlignment(Qt::Alignment a) {
    m_alignment = a;
    update();
}
void TTextBar::SetBorderStyle(TBorderStyle s) {
    m_borderStyle = s;
    update();
}
void TTextBar::SetBorderColor(const QColor& c) {
    m_borderColor = c;
    if (KantfarveSes(m_borderStyle)) update();
}
void TTextBar::SetColor(const QColor& c) {
    m_color = c;
    update();
}
void TTextBar::SetFontShadow(bool on) {
    m_fontShadow = on;
    update();
}
void TTextBar::SetGrading(TGrading g) {
    m_grading = g;
    update();
}
void TTextBar::SetGradingDegree(quint8 d) {
    m_gradingDegree = d;
    update();
}
void TTextBar::SetMargenHorz(int m) {
    m_margenHorz = m;
    update();
}
void TTextBar::SetMargenVert(int m) {
    m_margenVert = m;
    update();
}
void TTextBar::SetTransparent(bool on) {
    m_transparent = on;
    update();
}
void TTextBar::SetVerticalAlign(TVerticalAlign v) {
    m_verticalAlign = v;
    update();
}
void TTextBar::SetWordWrap(bool on) {
    m_wordWrap = on;
    update();
}

// Must allow for the 2 pixels of the border itself, because paintEvent ignores the rectangle
// TegnKant gives. With a border and margins of 0, a bar of 65 by 17 leaves 59 by 11 for the text.
QRect TTextBar::TekstRekt() const {
    QRect r = rect();
    if (m_borderStyle != TBorderStyle::bsNone) r.adjust(2, 2, -2, -2);
    return r.adjusted(m_margenHorz + 1, m_margenVert + 1, -(m_margenHorz + 1), -(m_margenVert + 1));
}

void TTextBar::tegnBaggrund(QPainter& p) {
    const int w = width(), h = height();
    switch (m_grading) {
        case TGrading::grNone:
            p.fillRect(rect(), m_color);
            break;
        case TGrading::grStandard: {
            QColor c = m_color;
            // The bottom row has m_color itself, and each row above is worked out from the one
            // below it, so the effect builds up with the height.
            for (int y = h - 1; y >= 0; --y) {
                p.setPen(c);
                p.drawLine(0, y, w - 1, y);
                c = LightenColor(c, m_gradingDegree);
            }
            break;
        }
        case TGrading::grVista: {
            QColor c = m_color;
            const int midt = h / 2;
            for (int y = midt; y < h; ++y) {
                p.setPen(c);
                p.drawLine(0, y, w - 1, y);
                c = LightenColor(c, m_gradingDegree);
            }
            // c carries on from the lower half instead of restarting at m_color, so the colour can
            // jump at the middle; from there up each row uses twice the degree.
            for (int y = midt - 1; y >= 0; --y) {
                p.setPen(c);
                p.drawLine(0, y, w - 1, y);
                c = LightenColor(c, 2 * m_gradingDegree);
            }
            break;
        }
        case TGrading::grHorisontal: {
            QColor c = m_color.toRgb();
            // The degree is a byte, so trin lies between 1 and 256 and the modulo never divides by
            // 0. From the right edge leftward, one colour channel in turn goes up by 1 every trin
            // pixels: with degree 246 and width 65, the columns 60, 50 and so on down to 0 add 3
            // to red and 2 each to green and blue.
            const int trin = 256 - m_gradingDegree;
            int kanal = 0;
            for (int x = w - 1; x >= 0; --x) {
                if (x % trin == 0) {
                    if (kanal == 0) c.setRed(std::min(c.red() + 1, 255));
                    if (kanal == 1) c.setGreen(std::min(c.green() + 1, 255));
                    if (kanal == 2) c.setBlue(std::min(c.blue() + 1, 255));
                    kanal = (kanal + 1) % 3;
                }
                p.setPen(c);
                p.drawLine(x, 0, x, h - 1);
            }
            break;
        }
        case TGrading::grXtra:
            break;
    }
}

void TTextBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_transparent) tegnBaggrund(p);
    TegnKant(p, rect(), m_borderStyle, m_borderColor, palette());
    const QRect r = TekstRekt();
    const int flag = tekstFlag(m_alignment, m_verticalAlign, m_wordWrap);
    const QString tekst = TekstTilTegning();
    p.setFont(font());
    if (!isEnabled()) {
        p.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        p.drawText(r, flag, tekst);
    } else {
        if (m_fontShadow) {
            // One pixel down and toward the reading direction; centred text 2 pixels more.
            int dx = (m_alignment & Qt::AlignRight) ? -1 : 1;
            if (m_alignment & Qt::AlignHCenter) dx += 2;
            p.setPen(DarkenColor(m_color, 30));
            p.drawText(r.translated(dx, 1), flag, tekst);
        }
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r, flag, tekst);
    }
    if (m_borderStyle == TBorderStyle::bsFocused) {
        QStyleOptionFocusRect o;
        o.initFrom(this);
        o.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
    }
}

// ---- TLabel3DBorder ------------------------------------------------------------------------------

TLabel3DBorder::TLabel3DBorder(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption) {
    m_color = palette().color(QPalette::Window);
    tilpasStoerrelse();
}

void TLabel3DBorder::SetCaption(const QString& c) {
    m_caption = c;
    // The old key must be released before a new one is grabbed, or it would stay reserved for this
    // label. An id of 0 means no key; a caption such as "&Navn" grabs Alt+N.
    if (m_genvejId) releaseShortcut(m_genvejId);
    m_genvejId = 0;
    if (m_showAccelChar) {
        const QKeySequence tast = QKeySequence::mnemonic(c);
        if (!tast.isEmpty()) m_genvejId = grabShortcut(tast);
    }
    tilpasStoerrelse();
    update();
}
void TLabel3DBorder::SetAlignment(Qt::Alignment a) {
    m_alignment = a;
    update();
}
void TLabel3DBorder::SetAutoSize(bool on) {
    m_autoSize = on;
    tilpasStoerrelse();
}
void TLabel3DBorder::SetBorderStyle(TBorderStyle s) {
    m_borderStyle = s;
    update();
}
void TLabel3DBorder::SetBorderColor(const QColor& c) {
    m_borderColor = c;
    if (KantfarveSes(m_borderStyle)) update();
}
void TLabel3DBorder::SetColor(const QColor& c) {
    m_color = c;
    update();
}
void TLabel3DBorder::SetMargenHorz(int m) {
    m_margenHorz = m;
    update();
}
void TLabel3DBorder::SetMargenVert(int m) {
    m_margenVert = m;
    update();
}
void TLabel3DBorder::SetShowAccelChar(bool on) {
    m_showAccelChar = on;
    // Sending the caption through SetCaption again grabs or releases its key and refits the size,
    // as the ampersand takes up width only when mnemonics are off.
    SetCaption(m_caption);
}
void TLabel3DBorder::SetTransparent(bool on) {
    m_transparent = on;
    update();
}
void TLabel3DBorder::SetVerticalAlign(TVerticalAlign v) {
    m_verticalAlign = v;
    update();
}
void TLabel3DBorder::SetWordWrap(bool on) {
    m_wordWrap = on;
    tilpasStoerrelse();
    update();
}

QRect TLabel3DBorder::TekstRekt() const {
    // Every border, bsNone too, leaves 2 pixels.
    const QRect r = rect().adjusted(2, 2, -2, -2);
    return r.adjusted(m_margenHorz + 1, m_margenVert + 1, -(m_margenHorz + 1), -(m_margenVert + 1));
}

QSize TLabel3DBorder::sizeHint() const {
    const QFontMetrics fm(font());
    const int flag = (m_showAccelChar ? Qt::TextShowMnemonic : 0) | Qt::TextExpandTabs;
    // An empty caption is measured as a blank, so the label keeps the height of one line.
    const QSize s = fm.size(flag, m_caption.isEmpty() ? QStringLiteral(" ") : m_caption);
    // TekstRekt takes 3 pixels from each side when the margins are 0: 2 for the border and 1 more.
    return s + QSize(6, 6);
}

// Keeps the right edge in place for right-aligned text and the left edge otherwise. QRect::right()
// is x + width - 1, hence the + 1: a label at x 100 and 50 wide that shrinks to 30 moves to x 120,
// and its right edge stays at 149.
void TLabel3DBorder::tilpasStoerrelse() {
    if (!m_autoSize) return;
    const QSize s = sizeHint();
    if (m_alignment & Qt::AlignRight) {
        const int hoejre = geometry().right();
        setGeometry(hoejre - s.width() + 1, y(), s.width(), s.height());
    } else {
        resize(s);
    }
}

bool TLabel3DBorder::event(QEvent* e) {
    // The test of m_genvejId itself keeps an id of 0 from matching while no key is grabbed. The
    // shortcut counts as handled even when there is no control to focus.
    if (e->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(e)->shortcutId() == m_genvejId &&
        m_genvejId) {
        if (m_focusControl) m_focusControl->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    if (e->type() == QEvent::FontChange) tilpasStoerrelse();
    return QWidget::event(e);
}

void TLabel3DBorder::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_transparent) p.fillRect(rect(), m_color);
    TegnKant(p, rect(), m_borderStyle, m_borderColor, palette());
    int flag = tekstFlag(m_alignment, m_verticalAlign, m_wordWrap);
    flag |= m_showAccelChar ? Qt::TextShowMnemonic : 0;
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(TekstRekt(), flag, m_caption);
    if (m_borderStyle == TBorderStyle::bsFocused) {
        QStyleOptionFocusRect o;
        o.initFrom(this);
        o.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
    }
}

// ---- TResizeCorner -------------------------------------------------------------------------------

TResizeCorner::TResizeCorner(QWidget* parent) : QWidget(parent) {
    setFixedSize(12, 12);
    setCursor(Qt::SizeFDiagCursor);
    // A child gets no event when its parent is resized, so the corner listens in on the parent's.
    if (parent) parent->installEventFilter(this);
    flyt();
}

// Positions are relative to the parent, so this is its bottom right corner; raise() puts the grip
// above siblings that would cover it.
void TResizeCorner::flyt() {
    if (const QWidget* f = parentWidget()) move(f->width() - width(), f->height() - height());
    raise();
}

bool TResizeCorner::eventFilter(QObject* o, QEvent* e) {
    if (o == parentWidget() && e->type() == QEvent::Resize) flyt();
    return QWidget::eventFilter(o, e);
}

void TResizeCorner::mousePressEvent(QMouseEvent* e) {
    // Global coordinates are needed because the corner itself moves as the window grows, which
    // would distort local ones.
    m_start = e->globalPosition().toPoint();
    m_startStoerrelse = window()->size();
}

void TResizeCorner::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton)) return;
    // The size is worked out from the press, not from the last move, so the corner finds the
    // pointer again after the window has hit a size limit. Pressed at 500, 400 in a window of 300
    // by 200, a move to 520, 410 gives 320 by 210.
    const QPoint d = e->globalPosition().toPoint() - m_start;
    window()->resize(m_startStoerrelse + QSize(d.x(), d.y()));
}

void TResizeCorner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor skygge = palette().color(QPalette::Dark);
    const int ox = width() - 12, oy = height() - 12;
    // Six dots of 2 by 2 pixels on a 4 pixel grid form a triangle, each with a white edge below
    // and to the right.
    for (const QPoint d : {QPoint(8, 0), QPoint(8, 4), QPoint(8, 8), QPoint(4, 4), QPoint(4, 8), QPoint(0, 8)}) {
        const QPoint q = d + QPoint(ox, oy);
        p.fillRect(QRect(q, QSize(2, 2)), skygge);
        p.setPen(Qt::white);
        p.drawLine(q.x(), q.y() + 2, q.x() + 2, q.y() + 2);
        p.drawLine(q.x() + 2, q.y(), q.x() + 2, q.y() + 2);
    }
}

// ---- TPaper --------------------------------------------------------------------------------------

TPaper::TPaper(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    resize(210, 290);
}

void TPaper::SetBorderStyle(Kant k) {
    m_kant = k;
    update();
}
void TPaper::SetGridSize(double g) {
    // Written this way round, the test also rejects NaN, and the old grid stays.
    if (!(g > 0)) return;
    m_gridSize = g;
    update();
}
void TPaper::SetPaperColor(const QColor& c) {
    m_paperColor = c;
    update();
}
void TPaper::SetPaperWidth(int w) {
    // The widget holds both the paper and the shadow strip, so the strip is added at its present
    // width; the shadow width must be set before the paper size.
    resize(w + m_shadowWidth, height());
}
void TPaper::SetPaperHeight(int h) {
    resize(width(), h + m_shadowWidth);
}
void TPaper::SetShadowWidth(int w) {
    if (w < 0 || m_shadowWidth < 0) return;
    m_shadowWidth = w;
    update();
}
void TPaper::SetShowGrid(bool on) {
    m_showGrid = on;
    update();
}

bool TPaper::event(QEvent* e) {
    // The designer moves its elements with the arrow keys: they never move the focus away.
    if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
                // Accepting ShortcutOverride makes Qt deliver the key here as a KeyPress instead
                // of firing a shortcut bound to the same arrow.
                if (e->type() == QEvent::ShortcutOverride) {
                    e->accept();
                    return true;
                }
                keyPressEvent(k);
                return true;
            default:
                break;
        }
    }
    return QWidget::event(e);
}

void TPaper::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The shadow is the widget's rectangle moved down and right and cut off at the widget's edges.
    // It must come before the paper, which covers all but the strip along the right and bottom.
    if (m_shadowWidth > 0) p.fillRect(rect().translated(m_shadowWidth, m_shadowWidth), QColor(59, 59, 59));
    const QRect papir(0, 0, PaperWidth(), PaperHeight());
    p.fillRect(papir, m_paperColor);
    if (m_kant == Kant::bsLine) {
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(papir.adjusted(0, 0, -1, -1));
    }
    if (m_showGrid && m_gridSize > 0) {
        p.setPen(Qt::black);
        // A grid finer than a pixel sets every pixel once, not millions of times.
        const double g = std::max(m_gridSize, 1.0);
        // ni and nj count steps from 0. Each position is multiplied out rather than summed, which
        // keeps rounding from building up: a grid of 2.5 puts points at 0, 3, 5, 8 and 10.
        const qint64 ni = std::llround(papir.right() / g), nj = std::llround(papir.bottom() / g);
        for (qint64 i = 0; i <= ni; ++i)
            for (qint64 j = 0; j <= nj; ++j)
                p.drawPoint(int(std::llround(double(i) * g)), int(std::llround(double(j) * g)));
    }
}

} // namespace kvist
