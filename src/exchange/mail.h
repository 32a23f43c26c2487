#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// E-mail through the desktop's own mail client: the message is handed to xdg-email, which opens a
// new message in the user's mail program with the subject, body, attachments and recipients filled
// in; the user sends it from there. Where no mail program is installed, the message is written as
// an ".eml" file that any mail program opens. When the settings say "send at once" and name a mail
// server, a message with recipients goes straight out through SMTP instead, without being shown.
//
// One recipient goes as To; several all go as Bcc, so that a mass mailing never shows the
// recipients to each other. Every "<br>" of the body (any case) becomes a line break.

namespace kvist {

class BeskedSvarer;
class TAdgangskodeLager;

// The result of a send.
inline constexpr int MailSendt = 0;               // sent, or taken by the mail client
inline constexpr int MailIngenKlient = 1;         // no mail program (the message is kept as a file)
inline constexpr int MailIkkeSendt = 3;           // refused, cancelled, or the server would not take it
inline constexpr int MailVedhaeftningMangler = 11; // an attachment file is missing: nothing was sent

// The recipients of a recipient text: apostrophes and double quotes removed, semicolons read as
// commas, then split at commas and blanks; empty parts are skipped.
QStringList DelModtagere(const QString& tekst);
// The attachments of an attachment text: split at every comma (blanks inside a path stay), double
// quotes removed from each part, empty or blank parts skipped.
QStringList DelVedhaeftninger(const QString& tekst);
// The body with every "<br>" (any mix of upper and lower case) turned into CR LF.
QString BrTilLinjeskift(const QString& tekst);
// Whether the text is one plain e-mail address (local part "@" domain, no blanks, quotes, control
// characters or list separators, not starting with "-" or "."). Only such addresses are ever sent to.
bool GyldigEmailadresse(const QString& adresse);

// Hands one message to the mail client (SendEmail). Attachments are file paths; a missing one
// stops before anything is handed over. The mail program gets every text as an argument of its
// own, never through a shell. When the mail program is not found, the message is written as an
// ".eml" file beside the first attachment (without attachments: in the user's documents folder)
// and the user is told where it is. Every failure is told through svarer with the program's own
// messages; true only when the mail client took the message.
bool SendEmail(const QString& emne, const QString& tekst, const QStringList& vedhaeftninger,
               const QStringList& modtagere, BeskedSvarer& svarer);

// The same with the recipients and the attachments as texts (DelModtagere, DelVedhaeftninger).
bool SendEmailTekst(const QString& emne, const QString& tekst, const QString& modtagere,
                    const QString& vedhaeftninger, BeskedSvarer& svarer);

// What a send came to.
struct TMailUdfald {
    int Kode = MailIkkeSendt;
    QString Fejl;         // the mail server's or mail program's own account of a failure; never a password
    bool Fortalt = false; // the user has been told already (an address that is no address, the ".eml" file)
};

// The send itself: tells the user only of an address that is no address and of the ".eml" file
// kept when there is no mail program; the closing message is VisEmailFejl's.
TMailUdfald AfsendEmail(const QString& emne, const QString& tekst, const QStringList& modtagere,
                        const QStringList& vedhaeftninger, BeskedSvarer& svarer);

// The closing message of a send that did not go (nothing when it went or was told already).
void VisEmailFejl(const TMailUdfald& udfald, BeskedSvarer& svarer);

// Where the mail server's password is kept (the desktop's keyring, set at program start). Gives
// the one before; nullptr: no password.
TAdgangskodeLager* SaetMailAdgangskodeLager(TAdgangskodeLager* lager);

// The program that takes the message ("xdg-email" by default); tests put a stand-in in its place.
// Gives the one before.
QString SaetMailProgram(const QString& program);

// A whole MIME message (RFC 5322 with MIME parts): the recipients, the subject, the body as
// text/plain in UTF-8 and each attachment as base64 under its file name. attachments are pairs of
// file name and bytes.
// With one recipient it is the To; with several they are written as Bcc for a draft (kladde) and
// left out of the headers of a message that goes out (the server gets them on their own). fra: the
// sender's address, empty for none; a draft is marked so for the mail program that opens it.
QByteArray MimeBesked(const QString& emne, const QString& tekst, const QStringList& modtagere,
                      const QList<std::pair<QString, QByteArray>>& vedhaeftninger, const QString& fra = {},
                      bool kladde = true);

// The ".eml" file the message would be written to when there is no mail program.
QString EmlFilnavn(const QString& emne, const QStringList& vedhaeftninger);

} // namespace kvist
