#pragma once

// Runs a step of the program in a child process and kills it right before one of its system calls
// that change a file in a given folder: a write, a sync, a truncation, an open for writing, a
// rename, a removal. The child is traced (ptrace), so every such call counts, whichever function
// of the program or of a library makes it, and so does each thread's; a program the step starts runs
// on to its end, its calls not counted. The caller steps through the kill points 0, 1, ... until
// a run ends without being killed.

#include <QByteArray>
#include <QString>
#include <functional>

namespace kvist::test {

struct DraebUdfald {
    bool draebt = false;   // killed at the call asked for
    bool afsluttet = false; // ended normally (fn returned)
    int kald = 0;          // the calls changing the folder that were made (up to the kill)
    QByteArray svar;       // what fn returned, when it ended normally
};

// Runs fn in a traced child process and kills it at the entry of its call number ved (0 is the
// first) among those changing a file in the folder mappe; ved -1 never kills it. What fn changes in
// memory stays in the child; what it writes to files is seen afterwards.
DraebUdfald KoerOgDraebVedKald(const QString& mappe, int ved, const std::function<QByteArray()>& fn);

} // namespace kvist::test
