#pragma once

#include <QString>

class QWidget;

namespace kvist {

class Kontoplan;

// The account picker as the journal's account column uses it: Drift and Status accounts, starting
// at the number in the cell. On OK the chosen number and its VAT code (empty when the set keeps no
// VAT) and true; Cancel leaves both as they were.
bool VaelgKladdekonto(QWidget* parent, const Kontoplan& kontoplan, bool ingenMoms, QString& nummer,
                      QString& momskode);

} // namespace kvist
