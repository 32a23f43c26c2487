#pragma once

// Access keys of menu entries: while a menu is shown every entry a user can see has an access key
// ("&" before a letter) of its own within that menu, so each can be chosen by its letter.

#include <QSet>
#include <QString>

class QMenu;

namespace kvist {

// The caption with an access key not among brugt (which gets it): its own when it has one that is
// free, else the first free letter that starts a word, else the first free letter or digit. A
// caption with no free letter keeps no access key.
QString MedAdgangstast(const QString& tekst, QSet<QChar>& brugt);

// The caption without its access key marker ("&Slet" gives "Slet"; "&&" stays).
QString UdenAdgangstast(const QString& tekst);

// From now on, each time the menu is shown its visible entries get access keys of their own (the
// captions' own first, where no two share one) and their captions are given back when it hides.
// The keys are shared out over all the menu's entries, shown or not, so an entry keeps its key
// whichever others are shown with it.
// An entry shown or renamed while the menu is open gets a free key then; its sub-menus get the same
// as they are shown.
void GivAdgangstaster(QMenu* menu);

} // namespace kvist
