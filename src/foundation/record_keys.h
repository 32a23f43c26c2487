#pragma once

#include <QString>
#include <optional>

// The one rule each kind of key of a set's keyed files is read by: the check that opens the file,
// the lookups, the editors and the imports that write it. Two texts that give the same key are one
// record's. A number key is the number, whatever its leading zeros, a plus sign or blanks around
// it ("010040", "+10040" and " 10040" are account 10040), and it is written as the number alone
// (QString::number of the key), so no writer leaves two spellings of one key in a file.

namespace kvist {

inline constexpr qint64 HoejesteKontonr = 99999;
inline constexpr qint64 HoejesteKortnr = 4294967295LL;
inline constexpr qint64 MindsteDebKredNr = 100000;
inline constexpr qint64 StoersteDebKredNr = 3112999999LL;

// An account number of the chart: a whole number from 1 to HoejesteKontonr; nothing for any other
// text.
std::optional<qint64> Kontonoegle(const QString& nr);
// A card number: a whole number from 1 to HoejesteKortnr.
std::optional<qint64> Kortnoegle(const QString& nr);
// A card's debtor or creditor number: a whole number from MindsteDebKredNr to StoersteDebKredNr.
std::optional<qint64> DebKrednoegle(const QString& nr);
// An item number: the number as written, letter case ignored.
QString Varenoegle(const QString& nr);

} // namespace kvist
