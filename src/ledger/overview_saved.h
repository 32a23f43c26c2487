#pragma once

// The saved overviews of a set: "oversigter.dat" in the set folder, one Name=Value line per
// overview; the value is a comma-text record of the start account, the end account (or, with no
// start account, the chosen accounts as ",n1,n2,") and "1" for a debit chart, "0" for credit.

#include <QString>
#include <QStringList>
#include <optional>

#include "foundation/duplicate_keys.h"

namespace kvist {

struct TGemtOversigt {
    QString start;       // as typed; empty for a list of chosen accounts
    QString slut;        // as typed, or the chosen accounts
    bool debet = true;
};

// The value stored for an overview (start and end, or the chosen accounts when any) and back.
QString GemtOversigtVaerdi(const QString& start, const QString& slut, const QString& valgteKonti, bool debet);
TGemtOversigt LaesGemtOversigt(const QString& vaerdi);

// The names of the folder's saved overviews in file order. A missing file is created empty.
// Throws FileError when the file cannot be read or written.
QStringList IndlaesOversigtsnavne(const QString& mappe);
// A saved overview as the page lists it: its name and its line in the file, by which each command
// finds the record of the row chosen (a damaged file may hold a name twice).
struct TOversigtsnavn {
    QString navn;
    QString linje;
};
// The saved overviews in file order. A missing file is created empty. Throws FileError.
QList<TOversigtsnavn> IndlaesOversigtsliste(const QString& mappe);
// The saved overview of that name (names compare without regard to case), or on the line given
// (FindValgtLinje); none when missing.
std::optional<TGemtOversigt> HentOversigt(const QString& mappe, const QString& navn, const QString& linje = {});
// Stores the overview under the name, replacing the line given or else an earlier one of that name,
// and gives the line written. A name holding "=" or a line break cannot be kept in the file:
// FileError with the Danish reason, nothing written.
QString GemOversigt(const QString& mappe, const QString& navn, const TGemtOversigt& oversigt, const QString& linje = {});
// Removes the line given, else the name's line (with a line given that is gone, nothing); nothing
// when there is none.
void SletOversigt(const QString& mappe, const QString& navn, const QString& linje = {});
// The file's names written twice (whatever their letter case), each later overview kept as
// "Navn (2)" by Ja. Throws FileError when the file cannot be read.
TDobbeltNoegleFil UndersoegOversigter(const QString& mappe);

} // namespace kvist
