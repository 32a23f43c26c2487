#pragma once

#include <optional>

#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "sets/vat_codes.h"

// Carrying changed VAT codes of the properties into the chart of accounts and the open journal.

namespace kvist {

class BeskedSvarer;
class Kontoplan;
class RegnskabsEgenskaber;

// Replaces a journal's VAT-code cells equal to the old code (exact) by the new one.
using ErstatIKladdeFn = std::function<void(const QString& gammel, const QString& ny)>;

// Carries a renamed or removed VAT code (new code empty) into the set: every chart line whose VAT
// code equals the old code gets the new one, the open journal's VAT column likewise, and the chart
// is loaded again from the folder. The caller enables saving of the journal.
void ErstatMomskode(Kontoplan& kontoplan, const QString& mappe, const QString& gammel, const QString& ny,
                    const ErstatIKladdeFn& erstatIKladde);

// The VAT steps of confirming the properties, asked through svarer. Deleted codes: Yes removes them
// from chart and journal, No leaves those alone; false when the user cancels (the dialog stays
// open and the list is kept).
bool BekraeftSlettedeMomskoder(const Momskoder& moms, Kontoplan& kontoplan, const QString& mappe,
                               const ErstatIKladdeFn& erstatIKladde, BeskedSvarer& svarer);
// Changed codes: for each, Yes replaces the old code by the new one in chart and journal.
void BekraeftAendredeMomskoder(const Momskoder& moms, Kontoplan& kontoplan, const QString& mappe,
                               const ErstatIKladdeFn& erstatIKladde, BeskedSvarer& svarer);

// The codes to carry into chart and journal: (old, new), a new code empty for a removed one.
using Momskodeskift = std::vector<std::pair<QString, QString>>;
// The same questions, the answers only collected in skift (nothing is written).
bool SpoergSlettedeMomskoder(const Momskoder& moms, BeskedSvarer& svarer, Momskodeskift& skift);
void SpoergAendredeMomskoder(const Momskoder& moms, BeskedSvarer& svarer, Momskodeskift& skift);

// The properties' OK: the status (a lowered last invoice number asked about through svarer),
// "regnskab.dat", "moms.dat" and the chart with the codes of skift carried over, written as one
// step (SkrivSkridt, sets/set_step.h); then the codes go into the journal and the chart is loaded
// again. Throws KvistError; see SkrivSkridt for what is left then.
// With nyAdgangskode, the control file "konti.dat" for that password is written in the same step.
void GemEgenskabsskridt(RegnskabsEgenskaber& ny, Kontoplan& kontoplan, const Momskodeskift& skift,
                        const ErstatIKladdeFn& erstatIKladde, BeskedSvarer& svarer,
                        const std::optional<QString>& nyAdgangskode = std::nullopt);

} // namespace kvist
