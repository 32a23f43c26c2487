#pragma once

#include <QString>
#include <QStringList>

// E-mail through the desktop's own mail client: the message is handed to xdg-email, which opens a
// new message in the user's mail program with the subject, body, attachments and recipients filled
// in; the user sends it from there.

namespace kvist {

class BeskedSvarer;

// Hands one message to the mail client (SendEmail). Attachments are file paths; a missing one
// stops before anything is handed over. Every failure is told through svarer with the program's
// own messages; true when the mail client took the message.
bool SendEmail(const QString& emne, const QString& tekst, const QStringList& vedhaeftninger,
               const QStringList& modtagere, BeskedSvarer& svarer);

// The program that takes the message ("xdg-email" by default); tests put a stand-in in its place.
// Gives the one before.
QString SaetMailProgram(const QString& program);

} // namespace kvist
