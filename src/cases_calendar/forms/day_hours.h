#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QStringList>
#include <QWidget>

#include "cases_calendar/day_periods.h"

namespace kvist {

// One day of the calendar window: a date bar, an hour scale with half-hour rows, the day's entries
// as coloured blocks that never overlap, and two note bands at the bottom. It answers which time
// and which entry lie under a vertical position.
class TDayHours : public QWidget {
    Q_OBJECT
public:
    enum TBorderStyle { bsNone, bsLine, bsSingle };
    enum THolyDaysCountry { hcNone, hcDK };

    explicit TDayHours(QWidget* parent = nullptr);

    double Date() const { return m_p.Dato(); }
    void SetDate(double dato);
    int StartHour() const { return m_p.StartHour(); }
    int NumOfHours() const { return m_p.NumOfHours(); }
    // StartHour + NumOfHours never exceeds 24 (see TDagsperioder).
    void SetStartHour(int time);
    void SetNumOfHours(int antal);
    void SetBorderStyle(TBorderStyle s);
    void SetShowDate(bool vis);
    void SetShowTodayCircle(bool vis);
    void SetShowNote1(bool vis);
    void SetShowNote2(bool vis);
    void SetTransparentPeriods(bool ja);
    void SetDateBackColor(const QColor& c);
    void SetHolyDaysCountry(THolyDaysCountry land);
    void SetHolyDayBackColor(const QColor& c);
    void SetReservedFontColor(const QColor& c);
    void SetNote1BackColor(const QColor& c);
    void SetNote2BackColor(const QColor& c);
    void SetNote1Text(const QString& t);
    QString Note1Text() const { return m_note1Text; }
    void SetNote2Text(const QString& t);
    QString Note2Text() const { return m_note2Text; }
    QString Note2BackText() const { return m_note2BackText; }
    void SetNote1BackText(const QString& t);
    void SetNote2BackText(const QString& t);
    void SetBackColor(const QColor& c);
    QColor BackColor() const { return m_farve; }
    void SetImages(const QList<QIcon>& billeder);
    int SelectedPeriod = 0;

    bool AddPeriod(const QString& tekst, const QColor& farve, int billede, qint64 tag, double start,
                   double slut, const QString& data = QString());
    void ClearPeriods();
    int PeriodCount() const { return m_p.Antal(); }
    const TDagsperiode& Period(int i) const { return m_p.Periode(i); }
    void BeginUpdate() { m_laast = true; }
    void EndUpdate();

    // Minute of the day at y; 0 before the column was first painted.
    int MinuteAt(int y) const;
    double TimeAt(int y) const;
    TDagsperiode PeriodAt(int y) const;
    // The y of a minute of the day (the top of its row); the inverse of MinuteAt.
    int YOfMinute(int minut) const;
    // Where period i (1-based) is drawn: its block, from the line of its first row to the line below
    // its last, and the lines of its text in the box inside it, each line whole or ended with "…";
    // no lines when not even one fits the block. An empty block when the period is not shown.
    struct TBlok {
        QRect Blok, Tekst;
        QStringList Linjer;
    };
    TBlok PeriodBlock(int i) const;
    // Whether the last press fell on note band 1 or note band 2.
    bool PaaNote1() const { return m_paaNote1; }
    bool PaaNote2() const { return m_paaNote2; }

    QSize sizeHint() const override { return {161, 265}; }

signals:
    void Trykket(QMouseEvent* e);
    void Sluppet(QMouseEvent* e);
    void Bevaeget(QMouseEvent* e);
    void DobbeltKlikket(QMouseEvent* e);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    template <typename T> void saet(T& felt, const T& vaerdi) {
        if (felt == vaerdi) return;
        felt = vaerdi;
        update();
    }
    void beregnLayout();

    TDagsperioder m_p;
    TBorderStyle m_border = bsSingle;
    bool m_showDate = true, m_showToday = true, m_showNote1 = false, m_showNote2 = false,
         m_transparent = false;
    QColor m_dateBack = Qt::black, m_holyBack = Qt::red, m_fontColor, m_note1Back = Qt::white,
           m_note2Back = Qt::white, m_farve = Qt::white;
    THolyDaysCountry m_land = hcNone;
    QString m_note1Text, m_note2Text, m_note1BackText, m_note2BackText;
    QList<QIcon> m_billeder;
    bool m_laast = false;
    bool m_paaNote1 = false, m_paaNote2 = false;
    // Layout from the last painting.
    int m_datoHoejde = 0, m_timeTop = 2, m_skalaBredde = 0, m_raekkeHoejde = 0, m_note1Hoejde = 0,
        m_note2Hoejde = 0;
    bool m_halvtimer = false;
};

} // namespace kvist
