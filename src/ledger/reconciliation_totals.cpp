#include "ledger/reconciliation_totals.h"

#include "foundation/amounts.h"
#include "ledger/journal.h"

namespace kvist {

namespace {

// One reconciliation account while the digests are summed: its number and the VAT code the chart
// gives it, with the rate of the last day asked for (lines come mostly in date order).
struct Konto {
    qint32 nummer = 0;
    QString momskode;
    qint32 satsDag = -1;
    qint64 sats = 0;
};

} // namespace

std::vector<qint64> AfstemningsBevaegelser(const std::vector<AfstemningsPost>& poster, const TKladde& kladde) {
    std::vector<qint64> total(poster.size(), 0);
    std::vector<Konto> konti(poster.size());
    for (size_t i = 0; i < poster.size(); ++i) {
        konti[i].nummer = static_cast<qint32>(TryParseInteger(poster[i].Nummer.trimmed(), 1, 99999).value_or(0));
        if (konti[i].nummer > 0 && kladde.Opslag.KontoMomskode && !kladde.IngenMoms)
            kladde.Opslag.KontoMomskode(konti[i].nummer, konti[i].momskode);
    }
    const auto momsfri = [&](Konto& k, qint32 dag, qint64 beloeb) {
        if (k.momskode.isEmpty() || !kladde.Opslag.MomsSats) return beloeb;
        if (k.satsDag != dag) {
            if (!kladde.Opslag.MomsSats(k.momskode, dag, k.sats)) k.sats = 0;
            k.satsDag = dag;
        }
        if (k.sats == 0) return beloeb;
        return beloeb - RoundHalfAway(static_cast<long double>(beloeb) * k.sats /
                                      (static_cast<long double>(k.sats) + 1000000.0L));
    };
    for (const TKladdeLinjeSum& s : kladde.KladdeLinjeSummer) {
        if (s.Beloeb == 0) continue;
        for (size_t i = 0; i < konti.size(); ++i) {
            if (konti[i].nummer == 0) continue;
            if (s.Konto == konti[i].nummer) total[i] += s.Beloeb - s.Moms;
            if (s.Afstemningskonto == konti[i].nummer) total[i] += momsfri(konti[i], s.Dag, -s.Beloeb);
        }
    }
    return total;
}

} // namespace kvist
