#pragma once

#include <QString>

// An account number written twice in "kontoplan.dat". Read as it stands, the chart shows both
// lines, but every command finds an account by its number and takes the first: "Slet" on the
// second row removes the other account, an edit writes over the first line, and the integrity
// check counts the posting file of the second line as one no control record covers. So the opening
// names each such number and the user chooses before anything of the set is written.

namespace kvist {

class BeskedSvarer;

// Lines whose field 0 is a whole number (accounts of every type) are keyed by it; blank lines and
// page breaks between accounts carry a number with decimals and are left alone. Nothing written
// twice: true at once. Otherwise one question (default No). No: false, nothing written. Yes: the
// file is first copied whole beside it ("beskadiget_kontoplan_<yymmddhhmmss>.dat") and written back
// with every line: of the lines of one number, the Drift or Status account whose balance alone
// agrees with the number's posting file keeps the number (else the first line), and each other
// line gets the first free number above it (one no line and no posting file has; below it when none
// is left), with a zero balance when it is a Drift or Status account, placed in number order; true.
// A file that cannot be read is left to the opening's readers (true); a repair that cannot be
// written is told and gives false. *rettet (when given) tells whether the file was written.
bool TjekKontoplanensNumre(const QString& mappe, BeskedSvarer& svarer, bool* rettet = nullptr);

} // namespace kvist
