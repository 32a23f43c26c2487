/*
 * Turns the keychain library's asynchronous jobs into blocking calls: each operation sets up a job
 * on its stack and runs a local event loop until the job finishes. Builds without the library get
 * stubs that report failure at once. One shared store, built over the keyring, serves the program.
 */
#include "platform/gui/keyring_store.h"

#ifdef KVIST_HAVE_KEYCHAIN
#include <QEventLoop>
#include <qt6keychain/keychain.h>
#endif

namespace kvist {

#ifdef KVIST_HAVE_KEYCHAIN
namespace {

const QString kTjeneste = QStringLiteral("Kvistborg");

// Runs a keyring job to its end and gives its result.
QKeychain::Error koer(QKeychain::Job& job) {
    // The callers' jobs live on the stack, so a job must not delete itself when finished.
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    return job.error();
}

} // namespace

bool TNoeglringLager::Gem(const QString& navn, const QString& kode) {
    QKeychain::WritePasswordJob job(kTjeneste);
    job.setKey(navn);
    job.setTextData(kode);
    return koer(job) == QKeychain::NoError;
}

std::optional<QString> TNoeglringLager::Hent(const QString& navn) {
    QKeychain::ReadPasswordJob job(kTjeneste);
    job.setKey(navn);
    const QKeychain::Error fejl = koer(job);
    // A missing entry gives an empty string; nullopt is left for failures.
    if (fejl == QKeychain::EntryNotFound) return QString();
    if (fejl != QKeychain::NoError) return std::nullopt;
    return job.textData();
}

bool TNoeglringLager::Slet(const QString& navn) {
    QKeychain::DeletePasswordJob job(kTjeneste);
    job.setKey(navn);
    const QKeychain::Error fejl = koer(job);
    return fejl == QKeychain::NoError || fejl == QKeychain::EntryNotFound;
}
#else
bool TNoeglringLager::Gem(const QString&, const QString&) {
    return false;
}
std::optional<QString> TNoeglringLager::Hent(const QString&) {
    return std::nullopt;
}
bool TNoeglringLager::Slet(const QString&) {
    return false;
}
#endif

TAdgangskodeLager& ProgrammetsAdgangskodeLager() {
    // Constructed first, so it outlives the store built on it.
    static TNoeglringLager noeglring;
    static TSessionsLager lager(noeglring);
    return lager;
}

} // namespace kvist
