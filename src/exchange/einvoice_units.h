#pragma once

// The Danish unit texts of documents and items and the UN/ECE Recommendation 20 unit codes an
// e-invoice carries: one fixed table of pairs, walked in its order, compared exactly.

#include <QString>
#include <QStringList>

namespace kvist {

// The code paired with the unit text; the text itself when no pair has it ("stk." gives "EA",
// "Stk." comes back as it is).
QString UnitNameToUneceCode(const QString& enhed);
// The unit text paired with the code; the code itself when no pair has it.
QString UneceCodeToUnitName(const QString& kode);
// True when the text is one of the 1,093 common codes of the e-invoice code list (exact, case
// counts): "C62" is, "H87", "PCE" and "c62" are not.
bool IsUneceUnitCode(const QString& tekst);
// The unit texts of the pairs, in the table's order.
QStringList EnhedsTekster();

} // namespace kvist
