#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "lifecycle/old_format.h"

namespace kvist {

class BeskedSvarer;
class TDagssummer;
class TRegnskab;

// The program's base currency as the settings keep it ("DKK" until one is chosen).
QString ProgrammetsBasisvaluta();

// "Der opstod en fejl under %s. ..." with the step text (and, when given, what was wrong after a
// blank line), shown through svarer, then "Failed: " + step in "Kvist.log". The message tells the
// user to start the program again: the window ends the program after a load failure
// (AntalIndlaesningsfejl tells it one was reported).
void MeldIndlaesningsfejl(const QString& trin, BeskedSvarer& svarer, const QString& detalje = {});
// The load failures reported so far in this run; an opening that raised it failed to load.
int AntalIndlaesningsfejl();

// The version that last opened a set, split at its points into major, minor and release: a missing
// part, a part that is no number and every part after it count as 0; the build number is not used.
std::array<int, 3> VersionsNumre(const QString& version);
// True when version a.b.c is below major.minor.release.
bool VersionUnder(const std::array<int, 3>& v, int major, int minor, int release = 0);

// The upgrade of the items at opening: sorted by item number for a set converted from the old
// files or last opened by version 2.6.0 or before, and field 5 of every item set to "0" for a set
// last opened before 4.2 (forrige: that version, VersionsNumre). True when a line changed.
bool OpgraderVarer(QStringList& varer, const std::array<int, 3>& forrige, bool konverteret);

// The backup offer before an old control file (version 2 to 4) is upgraded
// (TilbydKonverteringskopi): 0 go on, 1 go on without a backup, 2 cancel. No question for versions
// below 2. After a restore the notice with OK and Cancel; otherwise the question Yes, No, Cancel,
// where Yes makes a backup of the set (name, folder) through kopi in the format of the version. A
// backup that was not made (failed, stopped, or no kopi) is told and gives 2: nothing is converted
// without the backup the user asked for.
int TilbydKonverteringskopi(const QString& navn, const QString& mappe, int version, bool efterGendan,
                            BeskedSvarer& svarer, const KonverteringsKopi& kopi = {});

// The pre-open check (ForberedAabning): the folder exists, every file of it can be had alone, the
// set passes its integrity check (asking for its password), and an old control file is upgraded
// after the backup offer (kopi makes the backup the user asks for; cancelled, or a backup not made,
// the answer is false and nothing of the set is written). True when the set may be opened; version
// is the control file's version (0 without one). *adgangskode comes in as a password the user has
// already given for this set (a restore over it; empty: none), which spares the question when it is
// the set's, and goes out as the password found, for the opener alone (the set object's Adgangskode). Questions and reports go through svarer.
// With summer, the check's reading of the posting files gathers their sums by day there, for the
// overview shown when the set opens (TRegnskab::Dagssummer).
bool ForberedAabning(const QString& mappe, const QString& navn, bool efterGendan, int& version,
                     BeskedSvarer& svarer, QString* adgangskode = nullptr,
                     const KonverteringsKopi& kopi = {}, TDagssummer* summer = nullptr);

// What opening gives besides the loaded views.
struct AabningsResultat {
    bool aabnet = false;        // the set is open; false: a load step failed and was reported
    QString forrigeVersion;     // "SidsteVer" before this opening
    bool afsluttetVist = false; // the notice of a closed set was shown
    bool kortUdfyldt = false;   // the cards of an older version were padded (and written, unless read-only)
    bool kortGenberegnet = false; // the cards' balances and turnover were made again and written
    bool varerOpgraderet = false; // the items of an older version were sorted or had field 5 cleared
};

// Opens the set (AabnRegnskab) into the set object: loads, in order, the posting count, the chart
// of accounts, the properties and status, and the Standard journal. A step that fails is reported
// (MeldIndlaesningsfejl) and ends the opening at once: the object is emptied and no file of the set
// is written after the failure. Errors raised inside a step (a missing "regnskab.dat") reach the
// caller after the object is emptied. The object's password (from ForberedAabning) is kept.
// Messages go through svarer. A set still in the old file format is converted first (kopi makes the
// backup the user may ask for before it); when that fails the set is not opened. program: the
// program's data folder (the linked years, documents copied in) and version (the set's last one).
struct TProgramOmgivelser {
    QString dataMappe;
    QString programVersion;
};
AabningsResultat AabnRegnskab(const QString& navn, const QString& mappe, bool efterGendan,
                              TRegnskab& regnskab, const TProgramOmgivelser& program, BeskedSvarer& svarer,
                              const KonverteringsKopi& kopi = {});

// After the data were moved with a set open: points the open set (its journal and properties) at
// its folder under the new data folder and remembers that folder for the next start. Gives the
// set's new folder.
QString FlytAabentRegnskab(TRegnskab& regnskab, const QString& nyDataMappe);

// Empties the set object: its views, state, lists, properties and password (RydRegnskabsvisning).
void RydRegnskabsvisning(TRegnskab& regnskab);

} // namespace kvist
