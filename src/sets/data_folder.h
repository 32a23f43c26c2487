#pragma once

#include <QString>
#include <QStringList>

#include "sets/set_folder_names.h"

namespace kvist {

// The data folder and the list of its sets. A set folder's name and number are in
// sets/set_folder_names.h, which comes with this header. Every folder path ends in the separator.

// The data folder the program uses when the settings name none, and the one the first start
// proposes: "Kvistborg" under the user's application-data folder (no separator at the end).
QString StandardDatamappe(const QString& appDataFolder);

// The data folder a stored setting names: the setting itself, or the default when it is empty or
// not a whole path (a bare name would put the data wherever the program was started from).
QString GemtDatamappe(const QString& gemt, const QString& appDataFolder);

// The folder of the set that a stored folder name points at ("Start"/"SidsteMappe", relative to the
// data folder), ending in the separator. Empty, as for a set that is gone, unless the name is a set
// folder name and the data folder holds that folder itself (a link to a folder elsewhere is no set
// folder).
QString GemtRegnskabsmappe(const QString& dataMappe, const QString& navn);

// Lists the sets of the data folder. Each line is "<value of noegle in the set's regnskab.dat>="
// followed by the folder name, or by the set's "Navn" when medNavne is set. Folder steps a kill cut
// short are finished or taken back first (FuldfoerMappetrin), so every set listed is whole. Folders
// that are no integer, links, or whose regnskab.dat lacks the key or cannot be read, are left out.
// Listing by "Navn" makes names unique: of two sets with one name (letter case ignored) the one
// listed earlier gets " (2)" (" (3)", ...) and keeps it, written into its regnskab.dat at once.
// Returns the count; 0 without a data folder.
int HentRegnskabsliste(const QString& dataMappe, const QString& noegle, QStringList& liste, bool medNavne);

// The name another set of the data folder already has: true when a set folder other than mappe
// (none when empty) is named navn, letter case ignored; a name may hold "=" itself.
bool RegnskabsnavnIBrug(const QString& dataMappe, const QString& mappe, const QString& navn);

} // namespace kvist
