#include "cases_calendar/day_periods.h"

#include <algorithm>
#include <cmath>

#include "foundation/dates.h"

namespace kvist {

namespace {

// Hour x 60 + minute of a time, rounded to the minute as the time lists give it.
int dagsperiodeMinut(double t) {
    int time = 0, minut = 0, sekund = 0, ms = 0;
    DecodeTime(t, time, minut, sekund, ms);
    return time * 60 + minut;
}

} // namespace

TDagsperioder::TDagsperioder() {
    SaetDato(Today());
}

void TDagsperioder::SaetDato(double dato) {
    m_dato = std::floor(dato);
}

void TDagsperioder::SaetStartHour(int time) {
    m_startHour = std::clamp(time, 0, 23);
    m_numOfHours = std::min(m_numOfHours, 24 - m_startHour);
}

void TDagsperioder::SaetNumOfHours(int antal) {
    m_numOfHours = std::clamp(antal, 1, 24 - m_startHour);
}

bool TDagsperioder::AddPeriod(const QString& tekst, const QColor& farve, int billede, qint64 tag,
                              double start, double slut, const QString& data) {
    if (m_antal >= MaksPerioder) return false;
    if (start > slut) return false;
    // An entry that starts at the next midnight has nothing on this day.
    if (start >= m_dato + 1 || slut < m_dato) return false;
    const int fra = start > m_dato ? dagsperiodeMinut(start) : 1;
    // An end at the next midnight is the end of this day.
    const int til = slut < m_dato + 1 ? dagsperiodeMinut(slut) : 1440;
    // An entry that ends at this day's midnight has no minute here.
    if (til <= fra) return false;
    if ((m_startHour + m_numOfHours) * 60 < fra || til < m_startHour * 60) return false;
    for (int m = fra; m < til; ++m)
        if (m_optaget[size_t(m)]) return false;
    for (int m = fra; m < til; ++m)
        m_optaget[size_t(m)] = true;
    TDagsperiode& p = m_perioder[size_t(m_antal++)];
    p.Start = start;
    p.Slut = slut;
    p.FraMinut = fra;
    p.TilMinut = til;
    p.Tekst = tekst;
    p.Tag = tag;
    p.Farve = farve;
    p.Billede = billede;
    p.Data = data;
    return true;
}

void TDagsperioder::ClearPeriods() {
    m_perioder.fill(TDagsperiode());
    m_optaget.fill(false);
    m_antal = 0;
}

TDagsperiode TDagsperioder::PeriodAtMinute(int minut) const {
    for (int i = 0; i < m_antal; ++i) {
        const TDagsperiode& p = m_perioder[size_t(i)];
        if (p.FraMinut < minut && minut < p.TilMinut) return p;
    }
    return {};
}

} // namespace kvist
