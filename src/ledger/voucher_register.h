#pragma once

#include <QString>
#include <QByteArray>
#include <QStringList>
#include <optional>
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
// The lines that add the numbers to the register when every new one sorts after its last line: the
// register then grows by exactly these bytes and can be appended to. Only the register's last line
// is read; the lines before it are taken to be in the program's own form. nullopt when a number
// falls inside the register (or its end is not the program's own), which is then merged.
std::optional<QByteArray> BilagsnrTilfoejelse(const QString& mappe, QStringList numre);
// The voucher cells of the journal (the last row only when it has an amount).
QStringList KladdensBilagsnr(const TKladde& kladde);
// Adds the voucher cells of the journal (the last row only when it has an amount).
void OpdaterBilagsnrRegister(const QString& mappe, const TKladde& kladde);
// For every row whose voucher stands in the register, appends a warning line (CR LF ended).
// A missing register is built first.
void TjekGenbrugteBilagsnr(const QString& mappe, const TKladde& kladde, QString& advarsel,
                           const std::vector<int>& konti, quint32 antalVedAfslutning);

} // namespace kvist
