#pragma once

// The main window's side of the document output: the mail client, the open set's document texts,
// the current printer and opening a file, handed to the output engine (layouts/render.h).

namespace kvist {

class TfrmKvist;

// Fills UdskriftTjenester() with the window's services; the window must outlive them.
void SaetUdskriftTjenester(TfrmKvist& vindue);
// Empties them again and lets go of the printer (when the window goes).
void FrigivUdskriftTjenester();

} // namespace kvist
