#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

#include "ledger/vat_periods.h"

namespace kvist {

class BeskedSvarer;
class RegnskabsEgenskaber;
class TKladde;
struct RegnskabsTilstand;

// The VAT settlement: lines in the open journal that move the balance of every VAT and duty
// account at the end of a period onto the settlement account. The lines are posted with the
// journal; nothing is posted or saved here.

// One pair of settlement lines: the account with the line amount, the settlement account with
// minus it. Line amounts are seen from the reconciliation side: the account is posted with -beloeb.
struct TMomsafregningspost {
    qint64 konto = 0;
    qint64 beloeb = 0; // whole kroner in øre: the balance truncated towards zero
};

// The pairs for the balances at the date: accounts beyond the tolerance, whole kroner only (the
// øre stay on the account). Raises what saldo raises; then nothing is to be written.
std::vector<TMomsafregningspost> Momsafregningsposter(const std::vector<qint64>& konti, double dato,
                                                      const MomsSaldoOpslag& saldo);

// "MP: Momsafregning 1. kvartal".
QString MomsafregningsTekst(int art, double dato);

// Writes one complete line into the journal: the only line when it is empty, else a new last
// line; the amount in the cells of the journal's posting mode. 0 (or below) leaves a number out.
// Gives the row.
int OpretKladdelinje(TKladde& kladde, qint64 bilagsnr, const QString& tekst, double dato, qint64 afstemkonto,
                     qint64 konto, qint64 beloeb, const QString& momskode, qint64 fakturanr, qint64 sag);

// What the settlement reads and changes of the open set.
struct TMomsafregningKontekst {
    TKladde* kladde = nullptr;
    RegnskabsEgenskaber* egenskaber = nullptr; // period, accounts, lock date (written on Yes)
    std::function<bool(qint64)> erDriftStatus; // the chart has the account as Drift or Status
    MomsSaldoOpslag saldo;                     // balances from the posting files
    QString kladdenavn;                        // the open journal's name as shown
    // Shows the VAT return report; unset: the question about printing it is not asked.
    std::function<void()> visMomsangivelse;
};

// Balances from the posting files of the set folder.
MomsSaldoOpslag MomsSaldoFraPosteringsfiler(const QString& mappe);
// What the VAT panel of the open set is computed from on the day idag; kontoNavne is the chart's
// "number=name" list of Drift and Status accounts.
TMomsstatusData MomsstatusData(const RegnskabsEgenskaber& e, const RegnskabsTilstand& tilstand,
                               const QStringList& kontoNavne, double idag);

// Writes the settlement lines for the period ending at dato (the set's start when that is later).
// False, with the message told, when the settlement account is not valid or a balance cannot be
// read; no line is written then. Tells how many lines were written.
bool OpretMomsafregningslinjer(TMomsafregningKontekst& k, double dato, BeskedSvarer& svarer);

// The command "Opdater momskonti...": asks, checks the period against the fiscal year and that
// the period before was settled, writes the lines for the period ending at sidsteMomsperiodeSlut
// and offers to lock the set before the day after. True when lines were written.
bool OpdaterMomskonti(TMomsafregningKontekst& k, double sidsteMomsperiodeSlut, BeskedSvarer& svarer);

} // namespace kvist
