/*
 * Checks the address, builds the body and passes the collection file on to SendEmail, stopping
 * before the mail client when the address fails.
 */
#include "exchange/collection_mail.h"

#include "exchange/mail.h"

namespace kvist {

bool InkassoAdresseGyldig(const QString& adresse) {
    return adresse.indexOf(u'@', 1) > 0;
}

QString InkassoMailtekst(const QString& saetNavn, const QStringList& adresselinjer) {
    return QStringLiteral("Inkassosager fra:\r") + saetNavn + u'\r' + adresselinjer.join(QLatin1String("\r\n"));
}

bool SendInkassofil(const QString& fil, const QString& adresse, const QString& saetNavn,
                    const QStringList& adresselinjer, BeskedSvarer& svarer) {
    if (!InkassoAdresseGyldig(adresse)) return false;
    return SendEmail(QStringLiteral("Inkassofil"), InkassoMailtekst(saetNavn, adresselinjer), {fil},
                     {adresse.trimmed()}, svarer);
}

} // namespace kvist
