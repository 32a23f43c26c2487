#pragma once

#include <QString>

#include "ledger/vat_code_changes.h"

namespace kvist {

class Kontoplan;
class RegnskabsEgenskaber;
class TKladde;
struct TKladdeOpslag;

// Every journal cell of the column whose whole text equals the old value (exact, letter case
// counts) gets the new value. The changed rows' digests are recomputed so the journal's totals
// follow the new codes, and the journal is marked changed. Gives the number of cells changed.
int ErstatIKladde(TKladde& kladde, const QString& gammel, const QString& ny, int kolonne);

// Replacement in the journal's VAT-code column, for ErstatMomskode.
ErstatIKladdeFn MomsKolonneErstatter(TKladde& kladde);

// Points the journal's lookups at the set's properties and chart: reconciliation accounts, VAT
// rates (a code without a rate on the day answers false), VAT type, the accounts' VAT codes,
// Drift and Status accounts and shortcuts. The objects must outlive the journal's use of them.
void UdfyldKladdeOpslag(TKladdeOpslag& opslag, const RegnskabsEgenskaber& egenskaber,
                        const Kontoplan& kontoplan);

} // namespace kvist
