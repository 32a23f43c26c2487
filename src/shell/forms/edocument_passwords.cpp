/*
 * Holds one pointer, shared by the whole program, to a substitute password store. It is not owned
 * here, and putting null brings the program's store back.
 */
#include "shell/forms/edocument_passwords.h"

#include "platform/gui/keyring_store.h"

namespace kvist {

namespace {

TAdgangskodeLager*& eBilagLagerHook() {
    static TAdgangskodeLager* lager = nullptr;
    return lager;
}

} // namespace

TAdgangskodeLager& EBilagAdgangskodeLager() {
    TAdgangskodeLager* l = eBilagLagerHook();
    return l ? *l : ProgrammetsAdgangskodeLager();
}

TAdgangskodeLager* SaetEBilagAdgangskodeLager(TAdgangskodeLager* lager) {
    TAdgangskodeLager* foer = eBilagLagerHook();
    eBilagLagerHook() = lager;
    return foer;
}

} // namespace kvist
