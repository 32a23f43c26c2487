#pragma once

class QComboBox;
class QDateEdit;

// Helpers that put dates and times into the program's date pickers and time combo boxes.

namespace kvist {

// Sets the combo's text to the time as "h:mm" and selects the entry with exactly that text when
// there is one.
void VisKlokkeslaet(QComboBox* combo, double time);

// Period number `number` of a kind (0 half-year, 1 quarter, 2 month): the latest such period that
// has begun on the reference date goes into the two pickers.
void SaetPeriode(int kind, int number, QDateEdit* from, QDateEdit* to, double reference);

} // namespace kvist
