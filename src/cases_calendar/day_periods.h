#pragma once

#include <QColor>
#include <QString>
#include <array>

namespace kvist {

// One block of a day column: an entry of the calendar as far as it lies on that day.
struct TDagsperiode {
    double Start = 0, Slut = 0;       // the entry's own start and end
    int FraMinut = -1, TilMinut = -1; // minutes of the day it covers (1-1440); -1 for a free slot
    QString Tekst;
    qint64 Tag = 0; // the activity number, 0 for an appointment
    QColor Farve;
    int Billede = -1; // index of the icon, -1 for none
    QString Data;     // what its owner knows it by (the calendar window: the entry as stored)
    bool Ledig() const { return FraMinut < 0; }
};

// What a day column holds besides its look: its day, the hours it shows and up to 32 periods that
// never overlap (an occupancy map by minute keeps them apart).
class TDagsperioder {
public:
    static constexpr int MaksPerioder = 32;

    TDagsperioder();

    double Dato() const { return m_dato; }
    // The time part is cut off.
    void SaetDato(double dato);
    int StartHour() const { return m_startHour; }
    int NumOfHours() const { return m_numOfHours; }
    // The column always shows at least one hour and never runs past midnight: the first hour is
    // 0 to 23, and the number of hours is cut so that StartHour + NumOfHours stays within 24.
    void SaetStartHour(int time);
    void SaetNumOfHours(int antal);

    // Adds an entry that touches the day and the hours shown; false when 32 are in use, start
    // lies after end, the entry covers no minute of the day, lies outside the hours shown, or
    // any of its minutes is taken already.
    bool AddPeriod(const QString& tekst, const QColor& farve, int billede, qint64 tag, double start,
                   double slut, const QString& data = QString());
    void ClearPeriods();
    int Antal() const { return m_antal; }
    // Period i, 1 to 32.
    const TDagsperiode& Periode(int i) const { return m_perioder[size_t(i - 1)]; }
    // The first period whose minutes lie strictly round minut; a free one when none does.
    TDagsperiode PeriodAtMinute(int minut) const;

private:
    double m_dato = 0;
    int m_startHour = 8, m_numOfHours = 14;
    int m_antal = 0;
    std::array<TDagsperiode, MaksPerioder> m_perioder;
    std::array<bool, 1441> m_optaget{}; // minutes 1 to 1440
};

} // namespace kvist
