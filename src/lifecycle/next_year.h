#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "lifecycle/next_year_commands.h"
#include "lifecycle/opening_postings.h"

namespace kvist {

class BeskedSvarer;
class TAarsFortryd;
class TRegnskab;

// The linked next year: while an old year and the year created from it both exist, what is done
// in the old year is carried into the new one. Each update replaces what an earlier update
// carried (opening postings found again by their texts, opening items by "ÅP: ", counters raised
// to the larger value), so running it twice changes nothing the second time.

// Writes one opening posting into the linked year's posting file of its account
// (OpdaterAabningspostNytAar): every record whose text equals the posting's text gets its
// amount; when none did and the posting is not kunErstat, a new record is added, dated dato and
// numbered with the next value of taeller. The file is written whole, and only when it changed
// (remembered in fortryd first). Throws FileError when it cannot be read or written, or is no
// whole number of records.
void OpdaterAabningspostNytAar(const QString& nyMappe, const Aabningspost& post, double dato, quint32& taeller,
                               TAarsFortryd& fortryd);

// The opening items of debtors and creditors in the linked year (OpdaterDebKredSaldiNytAar): this
// year's "debkredposter.dat" summed per number (each keeping the other fields of its first record);
// in the linked year's file each record whose text holds "ÅP: " takes the sum of its number while
// that sum is still waiting; the waiting sums that are not 0 are added, dated the linked year's
// "FoersteDato" (its start date when that is no day), text "ÅP: Overført fra sidste år", line id 0,
// case 0, numbered by their place in the file. Written whole, and only when it changed.
void OpdaterDebKredSaldiNytAar(const QString& mappe, const QString& nyMappe, double startDato,
                               TAarsFortryd& fortryd);

// The status keys the update writes into the linked year: "AntalPoster", the larger of the two
// years' invoice counters ("SidsteFaktura", "HoejesteFak", "SidsteKoebsFak", "SidsteSFakID",
// "SidsteKFakID"; a value not all digits counts as 0) and "GlSidsteFaktura" (this year's
// "SidsteFaktura").
std::vector<std::pair<QString, QString>> NytAarsStatusnoegler(const QString& mappe, const QString& nyMappe,
                                                              quint32 antalPoster);

// What the update is asked to do.
struct TOpdaterNytAar {
    bool overfoerMoms = false;   // move the whole kroner of VAT onto the settlement account
    QString momsafregningskonto; // that account (may be empty)
    bool afslutning = false;     // the old year is being closed
    // The backup of a folder (the linked year's before it is written); false when it failed.
    // Without one the backup is not offered.
    std::function<bool(const QString& mappe)> sikkerhedskopi;
};

// Carries the open year into its linked next year (OpdaterNytAar): the checks (the linked year's
// start date, the result and settlement accounts, its folder, "SidsteNr", exclusive access to both
// folders and the linked year's set lock, the integrity of both years), the backup offer, the
// question about a journal that is not empty, then the opening postings, the opening items of
// debtors and creditors, the status keys of both years, the linked year's control file (with its
// own password) and chart balances. A failure after the first write puts every file of both years
// back as it was, so neither is left half-updated. Messages and questions go through svarer.
// True on success.
bool OpdaterNytAar(TRegnskab& regnskab, const QString& dataMappe, const TOpdaterNytAar& valg, BeskedSvarer& svarer);

} // namespace kvist
