/*
 * Shows what posting the journal would do without doing it. SimulerBogfoering has the journal
 * write its lines as text, converts them to posting records in memory, adds up both sides and lets
 * SimuleredeKonti gather the records per account. The result is filled only after the conversion
 * has succeeded, so a false return leaves it empty.
 */
#include "ledger/journal_simulation.h"

#include <algorithm>
#include <map>
#include <optional>

#include "foundation/amounts.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "ledger/journal.h"

namespace kvist {

std::vector<TSimuleretKonto> SimuleredeKonti(const TPosteringsListe& poster,
                                            const std::function<QString(qint64)>& navn,
                                            const std::function<qint64(qint64)>& saldo) {
    // The map keeps its keys in order, which is what makes the returned rows sorted by account
    // number.
    std::map<qint64, TSimuleretKonto> konti;
    for (const TPostering& p : poster) {
        // try_emplace reports whether the account is new, so name and balance are looked up once
        // per account however many records it has.
        auto [it, ny] = konti.try_emplace(p.Konto);
        TSimuleretKonto& k = it->second;
        if (ny) {
            k.Konto = p.Konto;
            k.Navn = navn ? navn(p.Konto) : QString();
            k.Saldo = saldo ? saldo(p.Konto) : 0;
        }
        // Records of 500 and -200 give Debet 500 and Kredit 200, a movement of 300.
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
    // The lines are numbered on from the line-Id counter without writing it: a simulation leaves
    // status.dat as it was.
    int idTaeller = 0;
    const std::optional<qint64> id = TryParseInteger(kladde.StatusVaerdi(QStringLiteral("Id")));
    // Line Ids are 16 bits wide, so only the low part of the counter is used: 65537 starts from 1.
    // An unreadable counter starts from 0.
    if (id) idTaeller = int(*id & 0xFFFF);
    QString fejl;
    if (!kladde.KladdeTilBogfoeringslinjer(linjer, kladde.Bogfoeringsmaade(), idTaeller, fejl)) {
        svarer.Besked(fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    TKonvertering konv;
    // With false for medDebKred no debtor or creditor copies, settlements or case movements are
    // collected.
    if (!LinjerTilPosteringer(linjer, konv, startNr, false, opslag, svarer)) return false;
    ud.Poster = std::move(konv.Poster);
    // Unlike Kredit on an account row, SumKredit keeps its sign, so records of 500 and -500 give
    // sums that add up to zero.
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
