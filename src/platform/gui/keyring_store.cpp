#include "platform/gui/keyring_store.h"

#ifdef KVIST_HAVE_KEYCHAIN
#include <QEventLoop>
#include <qt6keychain/keychain.h>
#endif

namespace kvist {

#ifdef KVIST_HAVE_KEYCHAIN
namespace {

const QString kTjeneste = QStringLiteral("Kvistborg");

// Runs a keyring job to its end; true when it finished without error.
bool koer(QKeychain::Job& job) {
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError;
}

} // namespace

bool TNoeglringLager::Gem(const QString& navn, const QString& kode) {
    QKeychain::WritePasswordJob job(kTjeneste);
    job.setKey(navn);
    job.setTextData(kode);
    return koer(job);
}

std::optional<QString> TNoeglringLager::Hent(const QString& navn) {
    QKeychain::ReadPasswordJob job(kTjeneste);
    job.setKey(navn);
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    if (job.error() == QKeychain::EntryNotFound) return QString();
    if (job.error() != QKeychain::NoError) return std::nullopt;
    return job.textData();
}

bool TNoeglringLager::Slet(const QString& navn) {
    QKeychain::DeletePasswordJob job(kTjeneste);
    job.setKey(navn);
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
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

} // namespace kvist
