#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "exchange/online_requests.h"

namespace kvist {

class BeskedSvarer;
class TOnlineBibliotek;

// The online login, the link of a set to one company of that login, and the check made before
// every webshop transfer. The engine works on a TWebshopAdgang that the caller fills from the open
// set (lifecycle/forms/online_set.h) and asks the user through its hooks and a BeskedSvarer.

// One company of an online login.
struct TOnlineFirma {
    QString cvr, navn, guid;
};

struct TWebshopAdgang {
    const TOnlineBibliotek* bib = nullptr; // the online library (may be not ready)
    bool webshop = false;                  // the set's "Norvane Webshop." option
    QString mappe;                         // the set folder
    QString basisValuta;                   // the program's base currency
    bool naesteAar = false;                // the set has a linked following year
    QString email;                         // the online login ("Username")
    QString adgangskode;                   // typed since the set was opened; empty: none held
    QString cvr;                           // the set's CVR number ("SE")
    QString guid;                          // the linked company ("NOGuid")
    QString os;                            // OsVersionText()
    TOnlineVersion version;

    // The login dialog; on OK it has stored the e-mail and the password in the set and here, and
    // gives true.
    std::function<bool(TWebshopAdgang&)> login;
    // Store the set's CVR number and the linked company's GUID.
    std::function<void(const QString&)> gemCvr;
    std::function<void(const QString&)> gemGuid;
    // The company picker: the chosen company's index, std::nullopt when cancelled.
    std::function<std::optional<int>(const QList<TOnlineFirma>&)> vaelgFirma;
};

// The header of the requests over the login: the password only when one is held.
TOnlineHoved OnlineHoved(const TWebshopAdgang& a);

// The title of the webshop messages: "Sender oplysninger til Norvane Webshop" when sending, else
// "Indlæser ordrer fra Norvane Webshop".
QString WebshopTitel(bool sending);

// True when the online library is ready; otherwise its Danish message (error icon, the title
// given) and false.
bool TjekOnlineBibliotek(const TOnlineBibliotek* bib, const QString& titel, BeskedSvarer& svarer);

// Links the set to the company of the login whose CVR number is the set's; with no CVR number in
// the set, the login's only company, or the one the user picks among several (the CVR number is
// then stored too). Gives the stored GUID, empty when no link was made (after a message, or when
// the pick was cancelled).
QString LinkOnlineCompany(TWebshopAdgang& a, BeskedSvarer& svarer);

// True when the set may talk to the webshop: the option is on (else false without a message), the
// library is there, the set's files can be written, the base currency is DKK, no linked following
// year, a login (asked for when missing), a linked company (linked when missing), and the webshop
// linked to this program for that company; when sending to a webshop linked to no program, the
// user is asked to activate the link. Every refusal is told, and ends before anything is fetched
// or sent.
bool CheckWebshopReady(TWebshopAdgang& a, bool sending, BeskedSvarer& svarer);

// One line of a transfer's result list: key (order or item number; empty for a general line), info
// type ("Fejl"), text and kind ("", "Opdaterer stamdata" or "Opdaterer varer").
struct TWebshopResultat {
    QString noegle;
    QString infotype = QStringLiteral("Fejl");
    QString tekst;
    QString art;
    // The line as comma text of its four fields.
    QString KommaTekst() const;
    static TWebshopResultat FraKommaTekst(const QString& linje);
};

} // namespace kvist
