#pragma once

namespace kvist {

class TAdgangskodeLager;

// Where the e-invoice delivery and the settings dialog find their passwords (the program's store,
// ProgrammetsAdgangskodeLager, when none is put); tests put their own. Gives the one before.
TAdgangskodeLager* SaetEBilagAdgangskodeLager(TAdgangskodeLager* lager);
TAdgangskodeLager& EBilagAdgangskodeLager();

} // namespace kvist
