#pragma once

#include <QString>

#include "lifecycle/create_set.h"

namespace kvist::test {

// The choices of a set made from the shipped standard chart and templates (the program folder of
// the checkout's resources) in the data folder dataMappe, for one year: 2025 unless start and slut
// (day counts) say otherwise. The base currency is the templates' own unless basisValuta is given.
// Pass it to OpretRegnskab, after changing what the test needs.
inline TOpretRegnskab StandardSaet(const QString& navn, const QString& dataMappe, double start = 45658,
                                   double slut = 46022, const QString& basisValuta = {}) {
    TOpretRegnskab v;
    v.navn = navn;
    v.dataMappe = dataMappe;
    v.programMappe = v.kildeMappe = QStringLiteral(KVIST_RESOURCES "/");
    v.kontoplanArt = KontoplanStandard;
    v.startDato = start;
    v.slutDato = slut;
    v.basisValuta = basisValuta;
    return v;
}

} // namespace kvist::test
