#pragma once

#include <QString>

namespace kvist {

class BeskedSvarer;
class TRegIni;

// Copies the standard layouts of the program folder into the layout folder under their user names
// ("Standardfaktura.fds" ... and "Standardetiketter.etk"), never over an existing file; a copy that
// fails is skipped without a message (KopierStandardFormularer).
void KopierStandardFormularer(const QString& programMappe, const QString& formularMappe);

// Extends the user's label and column lists ("Brugerdata/etiket.dat", keys prefix + 0..4) with the
// entries the program's template "etiket.dat" has beyond them (KonverterEtiketKolonner). A failure is
// shown through svarer ("Der skete en fejl under forsøg på at indlæse filen %s.") and the user's file
// is left as it was.
void KonverterEtiketKolonner(const QString& prefix, const QString& programMappe, BeskedSvarer& svarer);

// The per-user upgrades after a version change: "Start"/"SidsteVer" is written first, then the
// steps that the previous version calls for. Nothing when the version is the same. Failures are
// shown through svarer.
void OpgraderBrugerfiler(TRegIni& regIni, const QString& programVersion, const QString& programMappe,
                         BeskedSvarer& svarer);

} // namespace kvist
