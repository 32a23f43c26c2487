#pragma once

// The main window's side of the document output: the mail client, the open set's document texts,
// the current printer and opening a file, handed to the output engine (layouts/render.h).

class QWidget;

namespace kvist {

class BeskedSvarer;
class TRegnskab;
struct TUdskriftKilde;

// The print source over a set as the windows print from it: the captions of the six document user
// fields as the settings name them ("FakEx1" to "FakEx6"; the set's own when it names its own), the
// layout folder, the resolution of the window and its label-update questions over it.
TUdskriftKilde VinduetsUdskriftKilde(const TRegnskab& regnskab, BeskedSvarer& svarer, QWidget* vindue);

// Fills UdskriftTjenester() with the window's services over its set, which must outlive them.
void SaetUdskriftTjenester(TRegnskab& regnskab);
// Empties them again and lets go of the printer (when the window goes).
void FrigivUdskriftTjenester();

} // namespace kvist
