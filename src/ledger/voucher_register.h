#pragma once

#include <QString>
#include <QByteArray>
#include <QStringList>
#include <vector>

namespace kvist {

class TKladde;

// The register of posted voucher numbers. "bilagsnr.dat" holds one number per line as decimal
// text, sorted as text, no duplicates. The numbers posted since it was last rewritten wait in
// "nyebilagsnr.dat", one per line in the order posted: a run appends its numbers there (or at the
// register's end when they all sort after its last line), so that posting costs the same whatever
// the register holds. The waiting numbers are merged in once they pass kVentendeBilagsnrGraense
// bytes, and when the set is closed. The register is both files.
inline const QString kBilagsnrRegister = QStringLiteral("bilagsnr.dat");
inline const QString kVentendeBilagsnr = QStringLiteral("nyebilagsnr.dat");
inline constexpr qint64 kVentendeBilagsnrGraense = 64 * 1024;

// Every number of the register (both files), sorted as text without duplicates.
QStringList LaesBilagsnrRegister(const QString& mappe);
// Writes "bilagsnr.dat" whole and removes the waiting numbers.
void SkrivBilagsnrRegister(const QString& mappe, QStringList numre);

// Rebuilds the register from every posting of the given accounts with a serial number above
// antalVedAfslutning.
void OpbygBilagsnrRegister(const QString& mappe, const std::vector<int>& konti, quint32 antalVedAfslutning);
// Merges the numbers and the waiting ones into "bilagsnr.dat" in one pass over it (a register not
// in the program's own form is sorted whole instead) and removes the waiting file; nothing is
// rewritten when every number is there already.
void FletBilagsnrIRegister(const QString& mappe, QStringList numre);
// Merges the waiting numbers in when their file has passed graense bytes (-1: whenever it exists).
void FletVentendeBilagsnrVedBehov(const QString& mappe, qint64 graense = kVentendeBilagsnrGraense);

// Where a run's new voucher numbers go, and the bytes appended there: at the end of
// "bilagsnr.dat" when every new one sorts after its last line (only that line is read), otherwise
// at the end of the waiting file. Numbers the register holds already are left out, so the bytes
// may be empty.
struct BilagsnrTilfoejelse {
    QString fil; // bare file name in the set folder
    QByteArray bytes;
};
BilagsnrTilfoejelse BilagsnrTilRegister(const QString& mappe, QStringList numre);
// The voucher cells of the journal (the last row only when it has an amount).
QStringList KladdensBilagsnr(const TKladde& kladde);
// Adds the voucher cells of the journal (the last row only when it has an amount).
void OpdaterBilagsnrRegister(const QString& mappe, const TKladde& kladde);
// For every row whose voucher stands in the register, appends a warning line (CR LF ended).
// A missing register is built first.
void TjekGenbrugteBilagsnr(const QString& mappe, const TKladde& kladde, QString& advarsel,
                           const std::vector<int>& konti, quint32 antalVedAfslutning);

} // namespace kvist
