#pragma once

#include <memory>

#include "platform/settings.h"

namespace kvist {

// The desktop's keyring (Secret Service, KWallet) as a password store, under the service name
// "Kvistborg". Each call waits for the keyring's answer; a keyring that is missing or refuses gives
// the failure results of TAdgangskodeLager. Without keyring support built in, every call fails.
class TNoeglringLager : public TAdgangskodeLager {
public:
    bool Gem(const QString& navn, const QString& kode) override;
    std::optional<QString> Hent(const QString& navn) override;
    bool Slet(const QString& navn) override;
};

// The program's one password store: the keyring, with what it could not keep held until the
// program closes. The settings dialog, the e-invoice delivery and the mail sender all use it, so a
// password typed once is the one every sender uses. (The online login's password is not kept here:
// it lives in the open set only.)
TAdgangskodeLager& ProgrammetsAdgangskodeLager();

} // namespace kvist
