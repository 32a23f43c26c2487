#pragma once

// Mailing the debt-collection file to the lawyer.

#include <QString>
#include <QStringList>

namespace kvist {

class BeskedSvarer;

// The file goes by mail only to an address with an "@" after its first character.
bool InkassoAdresseGyldig(const QString& adresse);
// The body: "Inkassosager fra:", the set's name and the company's address lines, each on a line of
// its own (a carriage return between them).
QString InkassoMailtekst(const QString& saetNavn, const QStringList& adresselinjer);
// Hands the collection file to the mail client (SendEmail) with the subject "Inkassofil" when the
// address is valid; false when it is not or the mail client did not take it (told through svarer).
bool SendInkassofil(const QString& fil, const QString& adresse, const QString& saetNavn,
                    const QStringList& adresselinjer, BeskedSvarer& svarer);

} // namespace kvist
