#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace kvist {

// What opens a help page (a local HTML file): the desktop's program for HTML files unless one is
// put here (tests put their own). Gives the one before.
using HjaelpeAabnerFn = std::function<bool(const QString& fil)>;
HjaelpeAabnerFn SaetHjaelpeAabner(HjaelpeAabnerFn fn);

// The help page of a topic (-1: the contents). A page that is not there, or a desktop that cannot
// show it, is told in a message naming the page or folder and why.
void VisHjaelpeemne(int emne);

// F1 in any window of the program without a "Hjælp" of its own (the dialogs, the start dialog, a
// new set's dialog) shows the help's contents the same way, for as long as eier lives (the main
// window); once however often it is asked. A window with an F1 command of its own keeps it.
void InstallerHjaelpetast(QObject* eier);

} // namespace kvist
