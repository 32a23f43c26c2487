#pragma once

// Find and replace in the open journal, and the named searches kept in the set's "erstat.dat"
// (one line per search: name, "=", and the comma text of search text, replacement, "1" when case
// must match, and the column, 0 for all).

#include <QString>
#include <QStringList>
#include <optional>

#include "foundation/duplicate_keys.h"

namespace kvist {

class TKladde;

struct TSoegning {
    QString Find;
    QString Erstat;
    bool SkelnStorSmaa = false;
    int Kolonne = 0; // 0: every column, else the journal column 1 to 10
    friend bool operator==(const TSoegning&, const TSoegning&) = default;
};

inline const QString kErstatFil = QStringLiteral("erstat.dat");

// The names of the saved searches, sorted. Throws FileError when the file cannot be read.
QStringList SoegningsNavne(const QString& mappe);
// A saved search as the dialog lists it: its name and its line in the file, by which each command
// finds the record of the row chosen (a damaged file may hold a name twice).
struct TGemtSoegning {
    QString navn;
    QString linje;
};
// The saved searches sorted by name, the lines of one name in file order. Throws FileError.
QList<TGemtSoegning> GemteSoegninger(const QString& mappe);
// The search saved under the name, or on the line given (FindValgtLinje); nothing when there is none.
std::optional<TSoegning> LaesSoegning(const QString& mappe, const QString& navn, const QString& linje = {});
// Saves the search under the name, replacing the line given or else the search of that name, and
// gives the line written; or deletes the line given, else the search of the name (with a line
// given that is gone, nothing). The file is created when missing. Throws FileError when it cannot
// be written.
QString GemSoegning(const QString& mappe, const QString& navn, const TSoegning& s, const QString& linje = {});
void SletSoegning(const QString& mappe, const QString& navn, const QString& linje = {});
// The file's names written twice (whatever their letter case), each later search kept as
// "Navn (2)" by Ja. Throws FileError when the file cannot be read.
TDobbeltNoegleFil UndersoegSoegninger(const QString& mappe);

struct TErstatResultat {
    int Antal = 0;                // occurrences replaced
    bool BeloebAendret = false;   // a column other than voucher, text and invoice changed
};
// Replaces every occurrence of the search text in the column (every column from 1 to 10 for 0) of
// every line; letter case is ignored unless it must match. Lines whose amounts, accounts or codes
// changed get their digests recomputed; the journal is marked changed when anything was replaced.
TErstatResultat ErstatIKladdegitter(TKladde& kladde, const TSoegning& s);

} // namespace kvist
