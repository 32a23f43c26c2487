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

// What the backup steps left.
struct TLukningsKopiUdfald {
    bool fortsaet = true;   // false: Cancel at the reminder, the closing stops
    bool tilbydKopi = true; // a backup may still be offered later in this closing
};

// The backup steps for the set in the folder (its last component is the set's number; sets -3 to 0
// get none). With the automatic backup on and the set writable, it is made, and when that fails
// the backup dialog is shown. Otherwise, with a number of days and the set writable, a backup is
// proposed when the last backup (sidsteBU, a day count as text; empty or unreadable counts as 0) is
// more than that many days old and older than the last posting run (sidsteBF).
TLukningsKopiUdfald SikkerhedskopiVedLukning(const QString& mappe, bool skrivebeskyttet,
                                             const QString& sidsteBF, const QString& sidsteBU,
                                             const TLukningsKopi& kopi, BeskedSvarer& svarer);

} // namespace kvist
