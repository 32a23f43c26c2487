#pragma once

#include <QString>
#include <functional>
#include <vector>

// A damaged "status.dat" or "moms.dat" found when a set is opened. Read as they stand, such files
// would open the set with its voucher counters, lock date or VAT codes silently gone, and the next
// write would make the loss permanent. So the opening names each damaged file and what is wrong
// with it, and the user chooses before anything of the set is written.

namespace kvist {

class BeskedSvarer;

struct TSaetfilSkade {
    QString fil;  // the file's path
    QString hvad; // what is wrong, in Danish
};

// The damage of status.dat and moms.dat of a set folder; empty when both are sound. A missing
// file is other checks' business. status.dat is damaged when it holds a byte no text holds (NUL,
// ErIkkeTekstbyte: any other control character can stand in a text an older version wrote), a line that is no Name=Value line, or a last line without its line end (cut off);
// and when it is empty in a set that has posted (one with a control file). moms.dat is damaged in
// the same ways, and by a line whose fields cannot be a VAT row: not 6 or 7 fields, no code, a rate
// that is no number or beyond +/-1000 %, a start date that is no day, an account that is no number
// from 1 to 2147483647, a side other than S or K, a type other than 0 or 1; an empty moms.dat is
// damaged in a set whose VAT period is not "no VAT", and when posted journal lines use a code it
// lacks that the program did not take out itself (kFjernedeMomskoderNoegle). status.dat is also damaged when it lacks a
// counter the set's files show was given: "Id", "FoersteDato" and "SidsteDato" once lines were
// posted ("kladder.dat" not empty). A damaged status.dat also names every other key the set's files
// show it had and it lacks: the runs' keys, the invoice counters, the day of the last VAT
// settlement, and the version that last opened a set this version wrote.
std::vector<TSaetfilSkade> FindStatusOgMomsSkader(const QString& mappe);

// The question before a set with such damage is opened (default No). No: false, and nothing is
// written. Yes: each damaged file is first copied whole beside it in the set folder as
// "beskadiget_<name>_<yymmddhhmmss>.dat"; status.dat is written back with every whole Name=Value
// line it had (a cut-off last line is dropped, its value may be cut), "AntalPoster" counted anew
// from the posting files (in the records of the set's format, old or current), and each missing
// counter counted again from the posting files and the
// documents' headers ("SidsteSFakID", "SidsteKFakID", "SidsteKoebsFak", "SidsteFaktura",
// "HoejesteFak"; "PostDato" from the last journal line posted, the last line of the journal archive), so no line Id or document id is given twice; moms.dat is written back with its sound lines (the others stay in the copy, and
// the question named them), and the codes named as used but lacking are noted as taken out, so the
// question does not come back for them. True when the set may be opened; a repair that cannot be written is
// told and gives false. True at once when nothing is damaged. The archive's VAT codes, when they
// had to be read from it, are kept in status.dat with the archive's size: at once, or with noter
// when the opening writes them (only while the archive still has that size).
bool TjekStatusOgMoms(const QString& mappe, BeskedSvarer& svarer, std::vector<std::function<void()>>* noter = nullptr);

// A status.dat cut just after a line end reads whole, but in a set with posted journal lines the
// line-Id counter "Id" is then missing (with what followed it). Found (not in a set still to be
// converted or with a run to be put right), the counters that can be had again are counted from
// the posting files and written where missing: "Id" (the line Id of the record with the highest
// serial), "Bilagsnr" and "BSBogf1_SidsteNr" (its voucher number), "FoersteDato" and "SidsteDato"
// (the first and last day posted); the user is told which keys were missing and which were counted
// again. True when that happened. The repair of TjekStatusOgMoms sets the same counters.
bool GenopretManglendeTaellere(const QString& mappe, BeskedSvarer& svarer);

} // namespace kvist
