#pragma once

class QDateEdit;
class QKeyEvent;

namespace kvist {

// The letter keys of the date pickers: the small letter "d" sets the picker to today and "g" to
// yesterday, and the key goes no further (true). Every other key, capitals too, is left to the
// picker (false).
bool DatoGenvej(QDateEdit* sender, const QKeyEvent* key);
// Gives a date picker those keys, for as long as it lives.
void InstallerDatoGenvej(QDateEdit* picker);

} // namespace kvist
