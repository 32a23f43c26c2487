#include "ledger/journal_simulation.h"

#include <algorithm>
#include <map>

#include "ledger/journal.h"

namespace kvist {

std::vector<TSimuleretKonto> SimuleredeKonti(const TPosteringsListe& poster,
                                            const std::function<QString(qint64)>& navn,
                                            const std::function<qint64(qint64)>& saldo) {
    std::map<qint64, TSimuleretKonto> konti;
    for (const TPostering& p : poster) {
        auto [it, ny] = konti.try_emplace(p.Konto);
        TSimuleretKonto& k = it->second;
        if (ny) {
            k.Konto = p.Konto;
            k.Navn = navn ? navn(p.Konto) : QString();
            k.Saldo = saldo ? saldo(p.Konto) : 0;
        }
        if (p.Beloeb > 0)
            k.Debet += p.Beloeb;
        else
            k.Kredit -= p.Beloeb;
    }
    std::vector<TSimuleretKonto> ud;
    ud.reserve(konti.size());
    for (auto& [nr, k] : konti)
        ud.push_back(std::move(k));
    return ud;
}

bool SimulerBogfoering(TKladde& kladde, const TKonverteringsOpslag& opslag, quint32 startNr,
                       const std::function<QString(qint64)>& navn, const std::function<qint64(qint64)>& saldo,
                       TSimulering& ud, BeskedSvarer& svarer) {
    ud = TSimulering{};
    QStringList linjer;
    if (!kladde.KladdeTilListe(linjer, kladde.Bogfoeringsmaade(), true, &svarer)) return false;
    TKonvertering konv;
    if (!LinjerTilPosteringer(linjer, konv, startNr, false, opslag, svarer)) return false;
    ud.Poster = std::move(konv.Poster);
    for (const TPostering& p : ud.Poster) {
        if (p.Beloeb > 0)
            ud.SumDebet += p.Beloeb;
        else
            ud.SumKredit += p.Beloeb;
    }
    ud.Konti = SimuleredeKonti(ud.Poster, navn, saldo);
    return true;
}

} // namespace kvist
