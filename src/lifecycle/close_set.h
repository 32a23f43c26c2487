#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "lifecycle/close_backup.h"

namespace kvist {

class BeskedSvarer;
class TRegnskab;

// The choices of the pages that closing keeps in the set's status.dat for the next opening; a choice
// left empty (no such page, nothing chosen) is not stored.
struct TSidevalg {
    QString oversigt;           // "Oversigt": the saved overview chosen
    QString gruppe;             // "Gruppe": the card-index tree's node (not the search result)
    QString varegruppe;         // "Varegruppe": the items tree's node (not its last node)
    QStringList valutakolonner; // the captions of the items list's currency columns
    QString sagsgruppe;         // "Sagsgruppe": the cases tree's node (not its last node)
    QString aktivitetType;      // "AktivitetType": the activities tree's node (not its last node)
};

// Writes the choices into status.dat of the set folder in this order: "Oversigt", "Gruppe",
// "Varegruppe", "Valutakolonner" (each currency code followed by "," is added to what the key holds
// unless it holds it already; codes are never taken out), "Sagsgruppe", "AktivitetType". Nothing
// is written when there is nothing to store.
void GemSidevalg(const QString& mappe, const TSidevalg& valg);
// Writes the set's "ini.dat" when it was changed since it was read (GemIniListe).
void GemIniListe(TRegnskab& regnskab);

// What the main window adds to the closing of the open set: the pages it owns. Every hook may be
// left empty when the page is not there.
struct TLukRegnskab {
    // Asks about and saves an unsaved budget; false when the user chose Cancel.
    std::function<bool()> gemBudget;
    // The choices of the pages to store in status.dat; without it the set's own overview choice.
    std::function<TSidevalg()> sidevalg;
    // Saves what the pages still hold unsaved.
    std::function<void()> gemSider;
    // The backup steps (the automatic backup or the reminder, PlanlaegKopiVedLukning): the reminder
    // is asked before anything is saved, the backup made after everything is saved and before the
    // views are cleared; left empty, no backup is made.
    TLukningsKopi kopi;
    // Clears the main window's own lists and views of the set.
    std::function<void()> rydSider;
};

// Closes the open set (LukRegnskab): asks to save an unsaved journal (whenever it holds anything
// unsaved, also a single line) and budget, asks the backup reminder (Cancel stops the closing with
// every file as it was), stores the pages' choices in status.dat, saves the pages and the set's
// ini.dat when changed, then makes the backup (so the backup holds the saved state), remembers the set's folder as
// "Start"/"SidsteMappe" for the next start and empties the set object (RydRegnskabsvisning). False when the
// user stopped it with Cancel: the set then stays open with whatever was saved before the stop. The journal's
// question goes through svarer. dataMappe is the program's data folder: the linked following year
// that late postings are carried into lies there.
bool LukRegnskab(TRegnskab& regnskab, const QString& dataMappe, BeskedSvarer& svarer, const TLukRegnskab& sider = {});

} // namespace kvist
