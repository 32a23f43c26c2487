#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <map>
#include <vector>

#include "ledger/posting_files.h"

namespace kvist {

// One row of the account table:
//   [0] account number
//   [1] Sum accounts: the first account of the summed range; -1 for Drift and Status
//   [2] balance before the period (postings up to and including the day before the start), øre
//   [3] balance at the end of the period (up to and including the end date), øre
//   [4] type: 0 Drift, 1 Status, 2 Sum
//   [5] budget in whole kroner; for Sum accounts the total of their range
using TKontoRaekke = std::array<qint64, 6>;
using TKontoArray = std::vector<TKontoRaekke>;

enum KontoArrayIndeks { kaKonto = 0, kaSumFra = 1, kaPrimo = 2, kaUltimo = 3, kaType = 4, kaBudget = 5 };

// Builds the rows ([0], [1], [4], [5]) from the folder's "kontoplan.dat" in file order. Tekst lines,
// lines of fewer than three fields and lines with an empty type have no row. With a department,
// only Drift and Status accounts of that department are kept (Sum accounts always). When the file
// does not exist the table is left as it was. A number field that is no whole number raises
// ConversionError.
void IndlaesKontoArray(const QString& mappe, const QString& afdeling, TKontoArray& tabel);
// The same from the chart's lines as already read.
void KontoArrayFraLinjer(const QStringList& linjer, const QString& afdeling, TKontoArray& tabel);

// Builds the rows and fills the balances before and at the end of the period (case -1: all
// postings) and the Sum accounts' totals. A result account above 0 receives the year's result
// (the sum of the Drift accounts' end balances) on top of its own end balance.
void BeregnKontosaldi(const QString& mappe, const QString& afdeling, qint32 sag, double startDato,
                      double slutDato, qint64 resultatKonto, TKontoArray& tabel);
// Posting files a step is about to write, by account number: each file's whole bytes.
using TNyePosteringsfiler = std::map<qint64, QByteArray>;
// The same for every department and case without a result account, over the chart's lines as
// given (kontoplan) and with the files in nye read from their bytes instead of the folder: for a
// step that computes the chart it writes before it writes anything.
void BeregnKontosaldi(const QString& mappe, const QStringList& kontoplan, double startDato, double slutDato,
                      const TNyePosteringsfiler& nye, TKontoArray& tabel);

// LaesPosteringsfil (ledger/posting_files.h) over the file of every account of the folder's chart whose type is chosen, in
// chart order, with the same filter and sums. Returns the total count.
int LaesPosteringer(const QString& mappe, TPosteringsListe& liste, unsigned kontotyper,
                    const TPosteringsFilter& filter, qint64& debet, qint64& kredit);

} // namespace kvist
