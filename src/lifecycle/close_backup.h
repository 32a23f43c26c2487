#pragma once

#include <QString>
#include <functional>

namespace kvist {

class BeskedSvarer;

// The backup steps of closing a set: the automatic backup, or the reminder to make one.
struct TLukningsKopi {
    bool autoBU = false; // "Lav sikkerhedskopi før regnskabet lukkes."
    int buDage = 0;      // days after which a backup is proposed; 0 never
    double idag = 0;     // today, as a day count
    // The automatic backup of the set (hidden, into the set's backup folder); true when it was made.
    std::function<bool()> autoBackup;
    // The backup dialog for a backup of the open set in the current format.
    std::function<void()> sikkerhedskopi;
};

// The automatic backup of the set in the folder (AutoBackup): into the set's backup folder
// ("BUSti" of its regnskab.dat), when that folder can be written and the set passes its integrity
// check without a password question; nothing is asked or shown. True when the backup was made.
bool AutoBackup(const QString& saetmappe);

// The settings' values ("AutoBU", "BUDage") and today.
TLukningsKopi LukningsKopiFraIndstillinger();

// What the backup steps of a closing will do, decided before anything of the set is saved.
struct TLukningsKopiPlan {
    bool fortsaet = true;   // false: Cancel at the reminder, the closing stops
    bool autoKopi = false;  // the automatic backup runs (the backup dialog when it fails)
    bool dialog = false;    // Yes at the reminder: the backup dialog
    bool tilbydKopi = true; // a backup may still be offered later in this closing
};

// The backup steps for the set in the folder (its last component is the set's number; sets -3 to 0
// get none), decided without making anything: with the automatic backup on and the set writable,
// the automatic backup. Otherwise, with a number of days and the set writable, the reminder is asked
// when the last backup (sidsteBU, a day count as text; empty or unreadable counts as 0) is more than
// that many days old and older than the last posting run (sidsteBF); Yes plans the backup dialog.
// The closing asks this before it saves anything, so Cancel leaves every file as it was.
TLukningsKopiPlan PlanlaegKopiVedLukning(const QString& mappe, bool skrivebeskyttet, const QString& sidsteBF,
                                         const QString& sidsteBU, const TLukningsKopi& kopi,
                                         BeskedSvarer& svarer);
// Makes the backup the plan holds (run once the closing has saved the set).
void UdfoerKopiVedLukning(const TLukningsKopiPlan& plan, const TLukningsKopi& kopi);

} // namespace kvist
