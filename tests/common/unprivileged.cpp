#include "common/unprivileged.h"

#include <QDirIterator>
#include <QFile>

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

#include "common/full_disk.h"

namespace kvist::test {

namespace {

constexpr uid_t kNobody = 65534;

// Gives rod and everything below it (links themselves, not what they lead to) to uid/gid.
bool giv(const QString& rod, uid_t uid, gid_t gid) {
    bool ok = ::lchown(QFile::encodeName(rod).constData(), uid, gid) == 0;
    QDirIterator it(rod, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        ok = ::lchown(QFile::encodeName(it.next()).constData(), uid, gid) == 0 && ok;
    return ok;
}

} // namespace

std::optional<QByteArray> SomAlmindeligBruger(const QString& rod, const std::function<QByteArray()>& tjek) {
    if (::geteuid() != 0) return tjek();
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (!giv(rod, kNobody, kNobody)) {
        giv(rod, uid, gid);
        return std::nullopt;
    }
    const Barneudfald udfald = KoerIBarn(false, [&] {
        // The groups first: without root none can be changed any more. Root must be gone for good.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 ||
            ::geteuid() != kNobody || ::setuid(0) == 0)
            ::_exit(3);
        return tjek();
    });
    giv(rod, uid, gid);
    if (!udfald.afsluttet) return std::nullopt;
    return udfald.svar;
}

std::optional<bool> SomAlmindeligBrugerJaNej(const QString& rod, const std::function<bool()>& tjek) {
    const std::optional<QByteArray> svar =
        SomAlmindeligBruger(rod, [&] { return QByteArray(tjek() ? "1" : "0"); });
    if (!svar || (*svar != "1" && *svar != "0")) return std::nullopt;
    return *svar == "1";
}

} // namespace kvist::test
