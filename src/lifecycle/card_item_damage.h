#pragma once

#include <QString>
#include <functional>
#include <vector>

// Damaged card, item and debtor/creditor files found when a set is opened. Read as they stand,
// such files would open the set with cards, numbers in use or items silently gone (or garbage in
// their place), and the next write of the list would make the loss permanent. So the opening names
// each damaged file and what is wrong with it, and the user chooses before anything is written.

namespace kvist {

class BeskedSvarer;

// The check of "kartotek.dat", "kortnr.dat", "dkkonti.dat" (TjekKortfiler), "varer.dat"
// (TjekVarefil) and "debkredposter.dat" (shorter than the last write left it, FilkontrolFejl), and
// of what these files say of each other, which survives a copy and holds in sets the program never
// recorded: a card number or an item number twice (TjekKortfiler, TjekVarefil), a debtor/creditor
// number on two card sides, a card number or a debtor/creditor number of a card missing from its
// number file, a number with records and no card, card balances that no one place in the records
// file gives all of (the card file is written whole at one moment; unless the opening recomputes
// the balances anyway, "UpdateKartotekSaldo"). An item or members file ("grpmedl.dat") with no
// record of the program's (a set this version has not written yet) is held against the documents'
// item lines (items they name that the file lacks, past its last item) and against the general
// groups of "ini.dat" (a group with an id of its own and no block); a card file with no record
// against the documents' headers (a debtor or creditor number given a card, that no card has,
// whose document's name sorts past the last card) and, when it holds no card, against the general
// groups' members.
// Nothing damaged: true at once. Otherwise one question (default No). No: false, nothing written.
// Yes: each damaged file is first copied whole beside it ("beskadiget_<name>_<yymmddhhmmss>.dat");
// the card and item files are written back with the lines that can be read, a card whose number
// cannot be read or is an earlier card's keeps everything else under a new number, every item whose
// number can be read is kept (a later item of a number under the number named, one whose currency
// cannot be read without it, one an older version wrote as it stands), a card side whose debtor/creditor number another side
// keeps (the one whose balance alone agrees with the records, else the first) gets a new one with
// an empty balance, a number with records gets a card, the number files get every number of the
// cards, a card the documents name that a damaged card file lost (recorded or not) is made again
// with their name, a card made again is in the set's first group of its side, the balances are set
// from the records, and the debtor/creditor file is taken as it stands; a repair of the card files
// has the opening recount every card's balances and turnover ("UpdateKartotekSaldo"); true. A
// repair that cannot be written is told and gives false.
// A card or item file found whole that no version recorded is recorded as it stands: at once, or
// with noter when the opening writes them.
bool TjekKortVarerOgDebKredPoster(const QString& mappe, BeskedSvarer& svarer,
                                  std::vector<std::function<void()>>* noter = nullptr);

} // namespace kvist
