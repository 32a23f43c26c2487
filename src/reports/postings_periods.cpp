/*
 * Works out whole months as their first and last day; a date that cannot be decoded comes back as
 * a period of that single day.
 */
#include "reports/postings_view.h"

#include "foundation/dates.h"

// The months the postings window steps through and opens on.

namespace kvist {

namespace {

TPeriode hvilkenMaaned(double dag) {
    int a = 0, m = 0, d = 0;
    if (!DecodeDate(dag, a, m, d)) return {dag, dag};
    return {EncodeDate(a, m, 1), EncodeDate(a, m, DaysInMonth(a, m))};
}

} // namespace

// Counts from a month's last day: 31 March less 31 days lands in February, while 1 March would
// land in January.
TPeriode EnMaanedTilbage(double til) {
    int a = 0, m = 0, d = 0;
    if (!DecodeDate(til, a, m, d)) return {til, til};
    return hvilkenMaaned(til - DaysInMonth(a, m));
}

TPeriode EnMaanedFrem(double fra) {
    int a = 0, m = 0, d = 0;
    if (!DecodeDate(fra, a, m, d)) return {fra, fra};
    return hvilkenMaaned(fra + DaysInMonth(a, m));
}

TPeriode MaanedIAar(int maaned, double slut) {
    int a = 0, m = 0, d = 0;
    if (maaned < 1 || maaned > 12 || !DecodeDate(slut, a, m, d)) return {slut, slut};
    // Picks the latest such month begun by slut: with slut 30 June 2023, month 9 is September
    // 2022.
    if (EncodeDate(a, maaned, 1) > slut) --a;
    return {EncodeDate(a, maaned, 1), EncodeDate(a, maaned, DaysInMonth(a, maaned))};
}

TPeriode StartMaaned(double idag, double start, double sidstePostDato) {
    if (idag < start) return hvilkenMaaned(start);
    int a = 0, m = 0, d = 0;
    // A last posting date of 0 or less is passed over for today's month.
    if (sidstePostDato > 0 && DecodeDate(sidstePostDato, a, m, d)) return hvilkenMaaned(sidstePostDato);
    return hvilkenMaaned(idag);
}

} // namespace kvist
