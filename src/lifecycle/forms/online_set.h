#pragma once

#include "exchange/webshop_link.h"

class QWidget;

namespace kvist {

class TRegnskab;
class TOnlineBibliotek;

// The online login and the webshop check over the open set, with the real dialogs.

// The program's online library (loaded once, from the program folder or the folder of the setting
// "Start/OnlineBibliotekMappe").
const TOnlineBibliotek& ProgrammetsOnlineBibliotek();

// "Angiv password" over the set: every OK click puts the typed e-mail into the set's "Username"
// and the typed password into the set's WebshopAdgangskode (memory only). True when it closed
// with OK.
bool VisOnlineLogin(TRegnskab& regnskab, QWidget* parent);

// The set's login, company link and options for the webshop engine; the hooks open the login and
// the company picker over parent and store what they settle in the set.
TWebshopAdgang WebshopAdgang(TRegnskab& regnskab, QWidget* parent, const TOnlineBibliotek& bib);

// CheckWebshopReady over the open set, asking through the real boxes.
bool CheckWebshopReady(TRegnskab& regnskab, bool sending, QWidget* parent, const TOnlineBibliotek& bib);

} // namespace kvist
