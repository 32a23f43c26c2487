#pragma once

#include <QString>
#include <functional>

namespace kvist {

class BeskedSvarer;
class TRegnskab;

// What the main window adds to the closing of the open set: the pages it owns. Every hook may be
// left empty when the page is not there.
struct TLukRegnskab {
    // Asks about and saves an unsaved budget; false when the user chose Cancel.
    std::function<bool()> gemBudget;
    // Stores the choices of the pages in status.dat and saves what the pages still hold unsaved.
    std::function<void()> gemSider;
    // Runs after everything is saved and before the views are cleared: the backup of the set.
    std::function<void()> sikkerhedskopi;
    // Clears the main window's own lists and views of the set.
    std::function<void()> rydSider;
};

// Closes the open set (LukRegnskab): asks to save an unsaved journal (whenever it holds anything
// unsaved, also a single line) and budget, saves the pages, then runs the backup (so the backup
// holds the saved state), remembers the set's folder as "Start"/"SidsteMappe" for the next start
// and empties the set object (RydRegnskabsvisning). False when the user stopped it with Cancel: the
// set then stays open with whatever was saved before the stop. The journal's question goes through
// svarer.
bool LukRegnskab(TRegnskab& regnskab, BeskedSvarer& svarer, const TLukRegnskab& sider = {});

} // namespace kvist
