#pragma once

#include "exchange/ftp.h"

class QWidget;

namespace kvist {

class BeskedSvarer;

// Uploads the file with the window responsive: the transfer runs beside it, and after a moment a
// progress window shows the connection's state and offers "Annuller". A failed upload is told in
// the one failure message through svarer (a cancelled one is not); a missing local file is told
// the same way and its FileError is passed on. True when the file went up and the server lists it.
bool SendFtp(QWidget* parent, const TFtpOpgave& opgave, BeskedSvarer& svarer);

} // namespace kvist
