#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kvist {

class TKladde;

// The register "bilagsnr.dat" of posted voucher numbers: one number per line as decimal text,
// sorted as text, no duplicates. New numbers are merged in; a lookup probes the sorted file.
inline const QString kBilagsnrRegister = QStringLiteral("bilagsnr.dat");

QStringList LaesBilagsnrRegister(const QString& mappe);
void SkrivBilagsnrRegister(const QString& mappe, QStringList numre);

// Rebuilds the register from every posting of the given accounts with a serial number above
// antalVedAfslutning.
void OpbygBilagsnrRegister(const QString& mappe, const std::vector<int>& konti, quint32 antalVedAfslutning);
// Merges numbers into the register in one pass over it (a register not in the program's own form
// is sorted whole instead); nothing is written when every number is there already.
void FletBilagsnrIRegister(const QString& mappe, QStringList numre);
// The voucher cells of the journal (the last row only when it has an amount).
QStringList KladdensBilagsnr(const TKladde& kladde);
// Adds the voucher cells of the journal (the last row only when it has an amount).
void OpdaterBilagsnrRegister(const QString& mappe, const TKladde& kladde);
// For every row whose voucher stands in the register, appends a warning line (CR LF ended).
// A missing register is built first.
void TjekGenbrugteBilagsnr(const QString& mappe, const TKladde& kladde, QString& advarsel,
                           const std::vector<int>& konti, quint32 antalVedAfslutning);

} // namespace kvist
