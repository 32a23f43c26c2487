#include "reports/printout_columns.h"

#include <QStringList>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/text_helpers.h"
#include "platform/reg_ini.h"

namespace kvist {

namespace {

int heltal(const QStringList& v, int i, int standard) {
    if (i >= v.size()) return standard;
    const auto n = TryParseInteger(v.at(i), -1'000'000, 1'000'000);
    return n ? static_cast<int>(*n) : standard;
}

} // namespace

TKolonnebredder LaesKolonnebredder(const TRegIni* indstillinger, const QString& noegle,
                                   const QString& standardliste, int antal) {
    const QString tekst = indstillinger ? indstillinger->readString(QStringLiteral("Udskriv"), noegle, standardliste)
                                        : standardliste;
    const QStringList v = LeesKommatekst(tekst);
    TKolonnebredder b;
    b.Venstremargin = heltal(v, 0, 10);
    b.Bredder.reserve(static_cast<size_t>(antal));
    for (int i = 1; i <= antal; ++i)
        b.Bredder.push_back(heltal(v, i, 10));
    return b;
}

QString Streg(QChar tegn, int bredde) {
    return bredde > 0 ? QString(bredde, tegn) : QString();
}

QString Rapporttitel(const QString& regnskabsnavn, int bredde, double nu) {
    return VenstreHoejreTekst(regnskabsnavn, DateToStr(nu) + QLatin1Char(' ') + TimeToStr(nu), bredde);
}

} // namespace kvist
