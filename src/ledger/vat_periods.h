#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

namespace kvist {

class RegnskabsEgenskaber;

// VAT periods, their due dates and what the VAT panel shows. A period kind is the index of the
// set's settlement choice: 0 month, 1 quarter, 2 half year, 3 none. Dates are day serials; only
// the day part counts.

// The period of the kind that holds the date. Any other kind leaves fra and til as they were.
void MomsperiodeGraenser(double& fra, double& til, int art, double dato);
// "Januar".."December", "2. kvartal", "1. halvår"; any other kind leaves navn as it was.
void MomsperiodeNavn(int art, QString& navn, double dato);
// When the VAT of the period ending on periodeSlut is due: a Saturday or Sunday moves back to the
// Friday. 0 for a kind without periods.
double MomsAfregningsdato(int art, double periodeSlut);

// Balances within this many øre either way count as empty.
inline constexpr qint64 MomsTolerance = 99;

// The accounts a settlement empties: the account of every VAT row (row order), then the duty
// accounts, each number once; an entry that is no whole number is skipped.
std::vector<qint64> MomsOgAfgiftskonti(const RegnskabsEgenskaber& e);
// The settlement account when it reads as a whole number that erDriftStatus accepts.
std::optional<qint64> GyldigMomsafregningskonto(const RegnskabsEgenskaber& e,
                                                const std::function<bool(qint64)>& erDriftStatus);

// An account's balance at the end of a day, in øre. May raise KvistError (a posting file that
// cannot be read).
using MomsSaldoOpslag = std::function<qint64(qint64 konto, double dato)>;
// No account has a balance beyond the tolerance at the date. Raises what saldo raises.
bool MomskontiTomme(const std::vector<qint64>& konti, double dato, const MomsSaldoOpslag& saldo);

// What the panel is computed from.
struct TMomsstatusData {
    bool ingenMoms = false;
    bool afsluttet = false; // the set is closed for the year
    double start = 0, slut = 0;
    int art = 1;
    double idag = 0;
    std::optional<qint64> afregningskonto; // valid settlement account, or none
    std::vector<qint64> konti;             // MomsOgAfgiftskonti
    MomsSaldoOpslag saldo;
    double feltDato = 0; // the next settlement date the field holds (typed or stored)
};

// What the panel shows.
struct TMomsstatus {
    QString periode;      // "1-4- til 30-06-2024", or "-"
    bool visDato = false; // the next settlement date is shown
    double afregningsdato = 0;
    QString besked;
    bool roed = false;  // besked in the warning colour (else navy)
    bool fed = false;   // besked in bold
    bool visOpsaet = false;   // "Momsopsætning..." is offered
    bool visToemKnap = true;  // "Opdater momskonti..." is shown
    bool opdaterAktiv = false; // the settlement command may run
    bool afstemt = false;      // the previous period's accounts are empty
    // The last day of the period before the current one; 0 when the panel shows no period.
    double sidsteMomsperiodeSlut = 0;
};

// The panel's state. A balance that cannot be read is told in besked (red); the command stays off.
TMomsstatus BeregnMomsstatus(const TMomsstatusData& d);

} // namespace kvist
