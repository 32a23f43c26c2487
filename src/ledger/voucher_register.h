#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kvist {

class TKladde;

// The register "bilagsnr.dat" of posted voucher numbers: one number per line as decimal text,
// sorted as text, no duplicates, read and written whole.
inline const QString kBilagsnrRegister = QStringLiteral("bilagsnr.dat");

QStringList LaesBilagsnrRegister(const QString& mappe);
void SkrivBilagsnrRegister(const QString& mappe, QStringList numre);

// Rebuilds the register from every posting of the given accounts with a serial number above
// antalVedAfslutning.
void OpbygBilagsnrRegister(const QString& mappe, const std::vector<int>& konti, quint32 antalVedAfslutning);
// Adds the voucher cells of the journal (the last row only when it has an amount).
void OpdaterBilagsnrRegister(const QString& mappe, const TKladde& kladde);
// For every row whose voucher stands in the register, appends a warning line (CR LF ended).
// A missing register is built first.
void TjekGenbrugteBilagsnr(const QString& mappe, const TKladde& kladde, QString& advarsel,
                           const std::vector<int>& konti, quint32 antalVedAfslutning);

} // namespace kvist
