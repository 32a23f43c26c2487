/*
 * Draws one day as a column and turns vertical positions into times and entries. The setters store
 * a value and ask for a repaint, while beregnLayout turns size, font and visible parts into the
 * pixel measures that painting, hit testing and PeriodBlock share. Painting recomputes those
 * measures first, and MinuteAt and YOfMinute convert with the same numbers, so a click meets what
 * was drawn. m_p holds the date, the hours and the periods; mouse events go out as signals.
 * BeginUpdate and EndUpdate hold back repaints while periods are filled in.
 */
#include "cases_calendar/forms/day_hours.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "foundation/calendar.h"
#include "foundation/colours.h"
#include "foundation/dates.h"
#include "foundation/text_helpers.h"

namespace kvist {

TDayHours::TDayHours(QWidget* parent) : QWidget(parent) {
    // Read from the palette once, at construction; afterwards SetReservedFontColor is what changes
    // it.
    m_fontColor = palette().color(QPalette::WindowText);
    resize(161, 265);
    // Without tracking, Qt sends move events only while a button is held, and Bevaeget would stay
    // silent when the mouse merely passes over.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

void TDayHours::SetDate(double dato) {
    // The time of day is dropped before comparing: with 45000 shown, 45000.75 is the same day and
    // causes no repaint.
    if (std::floor(dato) == m_p.Dato()) return;
    m_p.SaetDato(dato);
    update();
}

void TDayHours::SetStartHour(int time) {
    // Start plus hours may not pass 24, so setting one can alter the other (16 with 10 hours would
    // end at 26); both are therefore compared. The layout is redone at once, so MinuteAt answers
    // for the new hours before the repaint arrives.
    const int foerStart = m_p.StartHour(), foerAntal = m_p.NumOfHours();
    m_p.SaetStartHour(time);
    if (foerStart != m_p.StartHour() || foerAntal != m_p.NumOfHours()) {
        beregnLayout();
        update();
    }
}

void TDayHours::SetNumOfHours(int antal) {
    const int foer = m_p.NumOfHours();
    m_p.SaetNumOfHours(antal);
    if (foer != m_p.NumOfHours()) {
        beregnLayout();
        update();
    }
}

void TDayHours::SetBorderStyle(TBorderStyle s) {
    saet(m_border, s);
}
// Hiding or showing the bar moves the hour scale, but saet only schedules a repaint: m_timeTop
// follows when beregnLayout next runs, and until then MinuteAt and YOfMinute answer for the old
// layout. The note bands work the same way.
void TDayHours::SetShowDate(bool vis) {
    saet(m_showDate, vis);
}
void TDayHours::SetShowTodayCircle(bool vis) {
    saet(m_showToday, vis);
}
void TDayHours::SetShowNote1(bool vis) {
    saet(m_showNote1, vis);
}
void TDayHours::SetShowNote2(bool vis) {
    saet(m_showNote2, vis);
}
void TDayHours::SetTransparentPeriods(bool ja) {
    saet(m_transparent, ja);
}
void TDayHours::SetDateBackColor(const QColor& c) {
    saet(m_dateBack, c);
}
void TDayHours::SetHolyDaysCountry(THolyDaysCountry land) {
    saet(m_land, land);
}
void TDayHours::SetHolyDayBackColor(const QColor& c) {
    saet(m_holyBack, c);
}
void TDayHours::SetReservedFontColor(const QColor& c) {
    saet(m_fontColor, c);
}
void TDayHours::SetNote1BackColor(const QColor& c) {
    saet(m_note1Back, c);
}
void TDayHours::SetNote2BackColor(const QColor& c) {
    saet(m_note2Back, c);
}
void TDayHours::SetNote1Text(const QString& t) {
    saet(m_note1Text, t);
}
void TDayHours::SetNote2Text(const QString& t) {
    saet(m_note2Text, t);
}
void TDayHours::SetNote1BackText(const QString& t) {
    saet(m_note1BackText, t);
}
void TDayHours::SetNote2BackText(const QString& t) {
    saet(m_note2BackText, t);
}
void TDayHours::SetBackColor(const QColor& c) {
    saet(m_farve, c);
}

void TDayHours::SetImages(const QList<QIcon>& billeder) {
    // Assigned without the test in saet, because QIcon has no equality operator.
    m_billeder = billeder;
    update();
}

bool TDayHours::AddPeriod(const QString& tekst, const QColor& farve, int billede, qint64 tag, double start,
                          double slut, const QString& data) {
    const bool ok = m_p.AddPeriod(tekst, farve, billede, tag, start, slut, data);
    // A refused period changes nothing on screen, and between BeginUpdate and EndUpdate the
    // repaint is left to EndUpdate.
    if (ok && !m_laast) update();
    return ok;
}

void TDayHours::ClearPeriods() {
    m_p.ClearPeriods();
    if (!m_laast) update();
}

void TDayHours::EndUpdate() {
    // The lock is a plain flag, so pairs do not nest: the first EndUpdate lifts it. The repaint is
    // unconditional, since changes made under the lock asked for none.
    m_laast = false;
    update();
}

// The date bar and the note bands take their heights first, and the half-hour rows share what is
// left in whole pixels. With height 265, m_timeTop 22, no notes and 10 hours, (265 - 22 - 2) / 10
// / 2 gives rows of 12 pixels. NumOfHours is a divisor here and must not be 0.
void TDayHours::beregnLayout() {
    const QFontMetrics fm(font());
    const int fh = fm.height();
    // Scales with the screen: 21 pixels at 96 dpi, 31 at 144 dpi.
    m_datoHoejde = logicalDpiY() * 21 / 96;
    // The notes get a second line once the widget has more than 3.5 text lines of height per hour;
    // with a 16 pixel font that is more than 56 pixels.
    const int linjer = double(height()) / m_p.NumOfHours() > 3.5 * fh ? 2 : 1;
    m_note1Hoejde = m_showNote1 ? linjer * fh + 6 : 0;
    m_note2Hoejde = m_showNote2 ? linjer * fh + 7 : 0;
    // Makes a lone band equally high whichever note it shows: with one 16 pixel line, 22 + 1
    // matches the 23 of note 2.
    if (m_showNote1 && !m_showNote2) m_note1Hoejde += 1;
    m_timeTop = m_showDate ? m_datoHoejde + 1 : 2;
    // The lower bound keeps rows legible in a low window (10 pixels for a 16 pixel font). The
    // scale may then need more room than there is, which is why its bottom is cut at the note
    // bands in PeriodBlock and paintEvent.
    m_raekkeHoejde = std::max(
        (height() - m_timeTop - m_note1Hoejde - m_note2Hoejde - 2) / m_p.NumOfHours() / 2, fh / 2 + 2);
    // A half-hour label needs a whole text line within its own row; otherwise just the full hours
    // are labelled.
    m_halvtimer = fh + 1 < m_raekkeHoejde;
    QFont stor = font();
    const int tillaeg = m_halvtimer ? 3 : 1;
    // pointSize() is -1 for a font sized in pixels, and setPointSize needs a value above 0.
    stor.setPointSize(std::max(1, font().pointSize() + tillaeg));
    m_skalaBredde = fm.horizontalAdvance(QStringLiteral("00")) +
                    QFontMetrics(stor).horizontalAdvance(QStringLiteral("00")) + tillaeg + 5;
}

void TDayHours::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Done here as well as in paintEvent, so that positions asked for between the resize and the
    // repaint fit the new size.
    beregnLayout();
}

int TDayHours::MinuteAt(int y) const {
    // The row height is 0 until the first layout and is the divisor below.
    if (m_raekkeHoejde == 0) return 0;
    // A row is 30 minutes. With m_timeTop 22, rows of 12 pixels and start hour 8, y 58 gives 36 *
    // 30 / 12 + 480 = 570, which is 9:30. Nothing is clamped: a y above the scale gives a minute
    // before the start hour, one below it a minute past the last hour.
    return (y - m_timeTop) * 30 / m_raekkeHoejde + m_p.StartHour() * 60;
}

double TDayHours::TimeAt(int y) const {
    const int m = MinuteAt(y);
    // Dates are day numbers with the time as a fraction, so minute 570 adds 9/24 and 30/1440.
    return m_p.Dato() + double(m / 60) / 24 + double(m % 60) / 1440;
}

TDagsperiode TDayHours::PeriodAt(int y) const {
    return m_p.PeriodAtMinute(MinuteAt(y));
}

int TDayHours::YOfMinute(int minut) const {
    // Whole-number division, like MinuteAt: minute 570 gives 22 + 90 * 12 / 30 = 58 in the same
    // layout, but minutes that share a pixel cannot be told apart on the way back.
    return m_timeTop + (minut - m_p.StartHour() * 60) * m_raekkeHoejde / 30;
}

TDayHours::TBlok TDayHours::PeriodBlock(int i) const {
    TBlok b;
    // Periods count from 1. The untouched TBlok has a null rectangle, which paintEvent takes as
    // nothing to draw.
    if (i < 1 || i > m_p.Antal() || m_raekkeHoejde == 0) return b;
    const TDagsperiode& per = m_p.Periode(i);
    if (per.Ledig()) return b;
    const int bund = height() - m_note1Hoejde - m_note2Hoejde;
    // paintEvent computes the bottom of the scale with the same formula; change both together, or
    // blocks will run past the drawn scale.
    const int skalaBund = std::min(bund, m_timeTop + m_p.NumOfHours() * 2 * m_raekkeHoejde);
    // The block leaves the line of its first row showing and reaches the line below its last row.
    const int top = YOfMinute(std::max(per.FraMinut, m_p.StartHour() * 60)) + 1;
    // A period that starts before the first hour or ends after the last is cut to the scale; one
    // wholly outside ends up with bundY at or above top and gives an empty block. With rows of 12
    // pixels from y 22 at 8:00, 9:00 to 10:00 runs from 47 to 70.
    const int bundY = std::min(YOfMinute(per.TilMinut), skalaBund);
    if (bundY <= top) return b;
    b.Blok = QRect(m_skalaBredde + 2, top, width() - 4 - m_skalaBredde - 2, bundY - top);
    const QFontMetrics fm(font());
    const int fh = fm.height();
    int tekstX = b.Blok.left() + 3;
    // Makes room for the 10 pixel icon that paintEvent draws under the same condition.
    if (per.Billede >= 0 && per.Billede < m_billeder.size()) tekstX += 11;
    // The inset above and below gives way to the first line, so a short block still shows its text.
    const int inset = std::clamp((b.Blok.height() - fh) / 2, 0, 3);
    b.Tekst = QRect(tekstX, top + inset, b.Blok.right() - 2 - tekstX, b.Blok.height() - 2 * inset);
    const int linjer = fh > 0 ? b.Tekst.height() / fh : 0;
    const int bredde = b.Tekst.width();
    if (bredde <= 0) return b;
    // Word-wrapped; the last line that fits takes the rest, ended with "…" when it is too wide.
    QString rest = per.Tekst.simplified();
    for (int l = 0; l < linjer && !rest.isEmpty(); ++l) {
        if (l == linjer - 1 || fm.horizontalAdvance(rest) <= bredde) {
            b.Linjer << fm.elidedText(rest, Qt::ElideRight, bredde);
            break;
        }
        // The remaining text is too wide here, so the scan keeps the last space whose preceding
        // text still fits. If "Møde med" fits but "Møde med revisor" does not, slut becomes 8 and
        // "revisor" goes to the next line.
        int slut = 0;
        for (int mellem = rest.indexOf(u' '); mellem > 0; mellem = rest.indexOf(u' ', mellem + 1)) {
            if (fm.horizontalAdvance(rest.left(mellem)) > bredde) break;
            slut = mellem;
        }
        if (slut == 0) {
            // A first word wider than the line is ended with "…" and the next line goes on after it.
            const int mellem = rest.indexOf(u' ');
            b.Linjer << fm.elidedText(mellem < 0 ? rest : rest.left(mellem), Qt::ElideRight, bredde);
            rest = mellem < 0 ? QString() : rest.mid(mellem + 1);
        } else {
            b.Linjer << rest.left(slut);
            // simplified() left single spaces between words, so skipping one character starts the
            // next line on a word.
            rest = rest.mid(slut + 1);
        }
    }
    return b;
}

void TDayHours::mousePressEvent(QMouseEvent* e) {
    const int y = int(e->position().y());
    // Set before the signal goes out, so a listener to Trykket can ask PaaNote1 and PaaNote2 about
    // this very press. Note 2 lies at the bottom with note 1 above it, and a hidden band is ruled
    // out by its show flag.
    m_paaNote2 = m_showNote2 && y >= height() - m_note2Hoejde;
    m_paaNote1 = m_showNote1 && !m_paaNote2 && y >= height() - m_note2Hoejde - m_note1Hoejde;
    // QWidget's handler ignores the event; running it first lets a listener that accepts the event
    // have the last word.
    QWidget::mousePressEvent(e);
    emit Trykket(e);
}

void TDayHours::mouseReleaseEvent(QMouseEvent* e) {
    QWidget::mouseReleaseEvent(e);
    emit Sluppet(e);
}

void TDayHours::mouseMoveEvent(QMouseEvent* e) {
    QWidget::mouseMoveEvent(e);
    emit Bevaeget(e);
}

void TDayHours::mouseDoubleClickEvent(QMouseEvent* e) {
    // QWidget's version calls mousePressEvent, so listeners get Trykket again just before
    // DobbeltKlikket, and the note flags are set for this click too.
    QWidget::mouseDoubleClickEvent(e);
    emit DobbeltKlikket(e);
}

void TDayHours::paintEvent(QPaintEvent*) {
    // Setters and font changes may have altered the measures since the last layout, so everything
    // below relies on this call coming first.
    beregnLayout();
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, m_farve);
    const QFontMetrics fm(font());
    const int fh = fm.height();
    const QPalette pal = palette();

    // Border.
    if (m_border == bsSingle) {
        p.setPen(pal.color(QPalette::Dark));
        p.drawLine(0, 0, r.width() - 1, 0);
        p.drawLine(0, 0, 0, r.height() - 1);
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(r.width() - 1, 0, r.width() - 1, r.height() - 1);
        p.drawLine(0, r.height() - 1, r.width() - 1, r.height() - 1);
        p.setPen(Qt::black);
        p.drawLine(1, 1, r.width() - 2, 1);
        p.drawLine(1, 1, 1, r.height() - 2);
        p.setPen(pal.color(QPalette::Button));
        p.drawLine(r.width() - 2, 1, r.width() - 2, r.height() - 2);
        p.drawLine(1, r.height() - 2, r.width() - 2, r.height() - 2);
    } else if (m_border == bsLine) {
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }

    // Date bar.
    if (m_showDate) {
        // Sunday (day 7 in Qt) counts whatever the country; the other holidays need hcDK.
        const bool helligdag =
            SerialToQDate(m_p.Dato()).dayOfWeek() == 7 || (m_land == hcDK && IsHoliday(m_p.Dato()));
        const QColor bag = helligdag ? m_holyBack : m_dateBack;
        const QRect bar(2, 2, r.width() - 4, m_datoHoejde - 2);
        p.fillRect(bar, bag);
        const bool idag = m_showToday && m_p.Dato() == std::floor(Today());
        // Today is marked by the frame colour, which turns dark blue on a holiday because red
        // would vanish on the default red bar.
        p.setPen(idag ? (helligdag ? QColor(Qt::darkBlue) : QColor(Qt::red)) : DarkenColor(bag, 35));
        p.drawRect(bar.adjusted(2, 2, -3, -3));
        QString tekst = QLocale(QLocale::Danish, QLocale::Denmark)
                            .toString(SerialToQDate(m_p.Dato()), QStringLiteral("dddd d.M."));
        // Danish weekday names are written in lower case: "mandag 3.6." becomes "Mandag 3.6.".
        if (!tekst.isEmpty()) tekst[0] = tekst[0].toUpper();
        QFont fed = font();
        fed.setBold(true);
        p.setFont(fed);
        p.setPen(Qt::white);
        p.drawText(bar.adjusted(6, 2, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, tekst);
        p.setFont(font());
    }

    // Hour scale.
    const int bund = r.height() - m_note1Hoejde - m_note2Hoejde;
    const int skalaBund = std::min(bund, m_timeTop + m_p.NumOfHours() * 2 * m_raekkeHoejde);
    p.fillRect(QRect(2, m_timeTop, m_skalaBredde, skalaBund - m_timeTop), DarkenColor(m_farve, 10));
    QFont stor = font();
    stor.setPointSize(std::max(1, font().pointSize() + (m_halvtimer ? 3 : 1)));
    stor.setBold(true);
    QFont lille = font();
    lille.setPointSize(std::max(1, font().pointSize() - 1));
    const int timeBredde = QFontMetrics(stor).horizontalAdvance(QStringLiteral("00"));
    for (int i = 0; i < m_p.NumOfHours() * 2; ++i) {
        const int y = m_timeTop + i * m_raekkeHoejde;
        if (i % 2 == 0) {
            // Even rows start an hour and odd ones a half hour, so row 3 from start hour 8 is
            // 8:30.
            const int time = (m_p.StartHour() + i / 2) % 24;
            p.setFont(stor);
            p.setPen(m_fontColor);
            // Moves a single digit one digit width to the right, so that 9 stands under the ones
            // of 10.
            const int x = time > 9 ? 2 : 2 + QFontMetrics(stor).horizontalAdvance(u'0');
            p.drawText(QRect(x, y, timeBredde + 2, m_raekkeHoejde * 2), Qt::AlignLeft | Qt::AlignTop,
                       QString::number(time));
            p.setFont(lille);
            p.drawText(QRect(4 + timeBredde, y, m_skalaBredde - timeBredde, fh), Qt::AlignLeft | Qt::AlignTop,
                       QStringLiteral("00"));
            p.setPen(Qt::gray);
            p.drawLine(2, y, r.width() - 3, y);
        } else if (m_halvtimer) {
            p.setFont(lille);
            p.setPen(m_fontColor);
            p.drawText(QRect(4 + timeBredde, y, m_skalaBredde - timeBredde, fh), Qt::AlignLeft | Qt::AlignTop,
                       QStringLiteral("30"));
            p.setPen(QColor(192, 192, 192));
            p.drawLine(4 + timeBredde, y, r.width() - 3, y);
        }
    }
    p.setFont(font());
    p.setPen(Qt::gray);
    p.drawLine(2, skalaBund, r.width() - 3, skalaBund);

    // Periods.
    for (int i = 1; i <= m_p.Antal(); ++i) {
        const TDagsperiode& per = m_p.Periode(i);
        // Stops rather than skips: the loop counts on the periods in use lying before the free
        // ones.
        if (per.Ledig()) break;
        const TBlok b = PeriodBlock(i);
        if (b.Blok.isEmpty()) continue;
        const QRect& blok = b.Blok;
        const QColor fyld = m_transparent ? BlendColors(per.Farve, m_farve, 200) : per.Farve;
        p.fillRect(blok, fyld);
        p.setPen(LightenColor(fyld, 10));
        p.drawLine(blok.topLeft(), blok.topRight());
        p.drawLine(blok.topLeft(), blok.bottomLeft());
        p.setPen(DarkenColor(fyld, 10));
        p.drawLine(blok.bottomLeft(), blok.bottomRight());
        p.drawLine(blok.topRight(), blok.bottomRight());
        if (per.Billede >= 0 && per.Billede < m_billeder.size())
            m_billeder.at(per.Billede).paint(&p, QRect(blok.left() + 1, blok.top() + 1, 10, 10));
        p.setPen(m_fontColor);
        // The lines come ready wrapped from PeriodBlock, so the text on screen is what that method
        // reports to callers.
        for (int l = 0; l < b.Linjer.size(); ++l)
            p.drawText(QRect(b.Tekst.left(), b.Tekst.top() + l * fh, b.Tekst.width(), fh),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, b.Linjer.at(l));
    }

    // Note bands.
    const auto baand = [&](int top, int hoejde, const QColor& bag, const QColor& bagTekstFarve,
                           const QString& bagTekst, const QString& tekst) {
        const QRect b(2, top, r.width() - 4, hoejde);
        p.fillRect(b, bag);
        QFont f = font();
        f.setBold(true);
        f.setPointSize(12);
        p.setFont(f);
        p.setPen(bagTekstFarve);
        // Painted before the note itself, so the note's own text lies on top of it.
        p.drawText(b.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, bagTekst);
        // The widget's font must be back before the note is drawn, because FitTextToBox below
        // measures with fm, which belongs to that font.
        p.setFont(font());
        p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
        p.drawLine(b.topLeft(), b.topRight());
        p.setPen(m_fontColor);
        const QRect tb = b.adjusted(2, 2, -2, -2);
        p.drawText(tb, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                   FitTextToBox(tekst, fm, tb.height(), tb.width(), fh));
    };
    if (m_showNote1)
        baand(bund, m_note1Hoejde, m_note1Back, LightenColor(m_note1Back, 15), m_note1BackText, m_note1Text);
    // A hidden note 1 has height 0, so note 2 then starts right at bund.
    if (m_showNote2)
        baand(bund + m_note1Hoejde, m_note2Hoejde, m_note2Back, DarkenColor(m_note2Back, 25), m_note2BackText,
              m_note2Text);
    if (m_showNote1 || m_showNote2) {
        p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
        p.drawLine(2, r.height() - 3, r.width() - 3, r.height() - 3);
    }
}

} // namespace kvist
