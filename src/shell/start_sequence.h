#pragma once

#include <QString>

namespace kvist {

class BeskedSvarer;
class TRegIni;

// The set open at the last shutdown: its folder (ending in the separator) and its name.
struct SidsteRegnskab {
    QString mappe;
    QString navn; // empty: no set to open by itself
};
// Finds the set of "Start"/"SidsteMappe" in the data folder. A stored value that names no set folder
// of the data folder ("../x/1", a link) counts as a set that is gone, and so does a folder without
// "regnskab.dat": nothing, silently. When "regnskab.dat" is there but cannot be read (no regular
// file, unreadable, a link) or holds no name, the Danish message naming the file goes through
// svarer and no name is given, so the start goes on to the start dialog.
SidsteRegnskab FindSidsteRegnskab(TRegIni& regIni, const QString& dataMappe, BeskedSvarer& svarer);

// Copies the standard layouts of the program folder into the layout folder under their user names
// ("Standardfaktura.fds" ... and "Standardetiketter.etk"), never over an existing file. Shipped
// layouts that are missing or cannot be copied are told in one message through svarer, naming each.
void KopierStandardFormularer(const QString& programMappe, const QString& formularMappe, BeskedSvarer& svarer);

// Extends the user's label and column lists ("Brugerdata/etiket.dat", keys prefix + 0..4) with the
// entries the program's template "etiket.dat" has beyond them (KonverterEtiketKolonner). A failure is
// shown through svarer ("Der skete en fejl under forsøg på at indlæse filen %s.") and the user's file
// is left as it was.
void KonverterEtiketKolonner(const QString& prefix, const QString& programMappe, BeskedSvarer& svarer);

// The per-user upgrades after a version change: "Start"/"SidsteVer" is written first, then the
// steps that the previous version calls for. Nothing when the version is the same. Failures are
// shown through svarer: a label file that cannot be read is told once, naming it, however many steps
// need it.
void OpgraderBrugerfiler(TRegIni& regIni, const QString& programVersion, const QString& programMappe,
                         BeskedSvarer& svarer);

} // namespace kvist
