#pragma once

// A simulated posting of the open journal: its lines turned into posting records in memory, and
// per account the balance, the movements the journal brings and the balance after it. Nothing is
// written, no document is settled and no case total changes.

#include <QString>
#include <functional>
#include <vector>

#include "ledger/journal_to_postings.h"

namespace kvist {

class BeskedSvarer;
class TKladde;

// One account's row of "Kontobevægelser".
struct TSimuleretKonto {
    qint64 Konto = 0;
    QString Navn;
    qint64 Saldo = 0;  // posted balance up to the set's end date
    qint64 Debet = 0;  // sum of the positive records
    qint64 Kredit = 0; // sum of the others, as a positive number
    qint64 Bevaegelse() const { return Debet - Kredit; }
    qint64 NySaldo() const { return Saldo + Bevaegelse(); }
};

struct TSimulering {
    TPosteringsListe Poster;
    std::vector<TSimuleretKonto> Konti; // sorted by account number
    qint64 SumDebet = 0;
    qint64 SumKredit = 0; // zero or below
};

// The rows of "Kontobevægelser" for the records: navn and saldo give an account's name and posted
// balance.
std::vector<TSimuleretKonto> SimuleredeKonti(const TPosteringsListe& poster,
                                            const std::function<QString(qint64)>& navn,
                                            const std::function<qint64(qint64)>& saldo);

// Converts the journal's lines (a trailing empty line left out) with serials from startNr. False
// when a line cannot be read or converted (the message went through svarer).
bool SimulerBogfoering(TKladde& kladde, const TKonverteringsOpslag& opslag, quint32 startNr,
                       const std::function<QString(qint64)>& navn, const std::function<qint64(qint64)>& saldo,
                       TSimulering& ud, BeskedSvarer& svarer);

} // namespace kvist
