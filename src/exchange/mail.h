#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// E-mail through the desktop's own mail client: the message is handed to xdg-email, which opens a
// new message in the user's mail program with the subject, body, attachments and recipients filled
// in; the user sends it from there. Where no mail program is installed, the message is written as
// an ".eml" file that any mail program opens.

namespace kvist {

class BeskedSvarer;

// Hands one message to the mail client (SendEmail). Attachments are file paths; a missing one
// stops before anything is handed over. The mail program gets every text as an argument of its
// own, never through a shell. When the mail program is not found, the message is written as an
// ".eml" file beside the first attachment (without attachments: in the user's documents folder)
// and the user is told where it is. Every failure is told through svarer with the program's own
// messages; true only when the mail client took the message.
bool SendEmail(const QString& emne, const QString& tekst, const QStringList& vedhaeftninger,
               const QStringList& modtagere, BeskedSvarer& svarer);

// The program that takes the message ("xdg-email" by default); tests put a stand-in in its place.
// Gives the one before.
QString SaetMailProgram(const QString& program);

// A whole MIME message (RFC 5322 with MIME parts): the recipients, the subject, the body as
// text/plain in UTF-8 and each attachment as base64 under its file name. attachments are pairs of
// file name and bytes.
QByteArray MimeBesked(const QString& emne, const QString& tekst, const QStringList& modtagere,
                      const QList<std::pair<QString, QByteArray>>& vedhaeftninger);

// The ".eml" file the message would be written to when there is no mail program.
QString EmlFilnavn(const QString& emne, const QStringList& vedhaeftninger);

} // namespace kvist
