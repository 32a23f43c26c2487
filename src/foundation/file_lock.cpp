/*
 * Tries and holds exclusive locks on files, with openLocked as the one place where a file is
 * opened and locked. Its result carries either a descriptor holding both locks or -1 with the
 * reason. ProevFilLaas closes that descriptor at once, while ProevetFil and FilLaas keep it until
 * they are done, since the locks live as long as the descriptor. FindFilLaasFejl runs the same
 * trial over a folder and reports the first failure.
 */
#include "foundation/file_lock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/side_by_side.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace kvist {

namespace {

LaasUdfald udfaldFraFejlkode(int e) {
    switch (e) {
    case ELOOP:
        return LaasUdfald::Link;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return LaasUdfald::Skrivebeskyttet;
    case ENOENT:
        return LaasUdfald::Mangler;
    case EISDIR:
    case ENXIO:
    case ENODEV:
        return LaasUdfald::IkkeAlmindelig;
    default:
        return LaasUdfald::Fejl;
    }
}

// fd is -1 unless udfald is Laast; st is filled in only then.
struct AabenLaas {
    int fd = -1;
    LaasUdfald udfald = LaasUdfald::Fejl;
    int fejlnr = 0;
    struct stat st {};
};

// Opens the file for writing, never through a link and never waiting (a pipe would block), and
// takes both locks without waiting.
AabenLaas openLocked(const QString& fileName, bool opret) {
    const QByteArray native = QFile::encodeName(fileName);
    // O_CLOEXEC keeps a started program from inheriting the descriptor, which would hold the locks
    // after this one closed it. O_NOFOLLOW makes a link as the last part of the name fail with
    // ELOOP, which becomes Link.
    const int flags = O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | (opret ? O_CREAT : 0);
    const int fd = ::open(native.constData(), flags, 0666);
    if (fd < 0) {
        const int e = errno;
        return {-1, udfaldFraFejlkode(e), e, {}};
    }
    // The failing call's errno reaches this as an argument, so it is read before close can change
    // it. Closing also drops a flock already taken when the second lock fails.
    auto opgiv = [fd](LaasUdfald u, int e = 0) {
        ::close(fd);
        return AabenLaas{-1, u, e, {}};
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return opgiv(LaasUdfald::Fejl, errno);
    // Some pipes and devices do open with these flags, so the type is checked on the descriptor
    // itself. No system call failed, so the error number stays 0.
    if (!S_ISREG(st.st_mode)) return opgiv(LaasUdfald::IkkeAlmindelig);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        return opgiv(e == EWOULDBLOCK ? LaasUdfald::Optaget : udfaldFraFejlkode(e), e);
    }
    // Zeroed because an open-file-description lock requires l_pid to be 0. A length of 0 reaches
    // to the end of the file however far it grows.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0; // the whole file
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        const int e = errno;
        return opgiv(e == EAGAIN || e == EACCES ? LaasUdfald::Optaget : LaasUdfald::Fejl, e);
    }
    return {fd, LaasUdfald::Laast, 0, st};
}

} // namespace

// A file this program already holds through another descriptor gives Optaget too, as the locks
// belong to each opening and not to the process.
LaasUdfald ProevFilLaas(const QString& fileName, int* fejlnr) {
    const AabenLaas l = openLocked(fileName, false);
    if (fejlnr) *fejlnr = l.fejlnr;
    if (l.fd >= 0) ::close(l.fd); // closing the descriptor releases both locks
    return l.udfald;
}

bool KanLaaseFil(const QString& fileName) {
    return ProevFilLaas(fileName) == LaasUdfald::Laast;
}

MappeLaasFejl FindFilLaasFejl(const QString& folder) {
    return FindFilLaasFejl(folder, {});
}

// Works in three steps: sort out which files need a trial, try them, then go through the outcomes
// in list order. An empty folder name gives the default answer, Laast.
MappeLaasFejl FindFilLaasFejl(const QString& folder, const KendteLaasUdfald& kendte, const QStringList* filer) {
    MappeLaasFejl fejl;
    const QString base = AddBackslash(folder);
    if (folder.isEmpty()) return fejl;
    const QStringList files = filer ? *filer : MappensFiler(base);
    // A set folder holds a file per account: the files are tried side by side (each part takes the
    // next file not yet taken), and what was found is told in name order.
    struct Udfald {
        // Starting as Laast lets the skipped set lock file pass the last loop as no failure.
        LaasUdfald udfald = LaasUdfald::Laast;
        int fejlnr = 0;
    };
    std::vector<Udfald> udfald(static_cast<size_t>(files.size()));
    std::vector<qsizetype> proeves;
    proeves.reserve(static_cast<size_t>(files.size()));
    for (qsizetype i = 0; i < files.size(); ++i) {
        // The set's own lock is held by whoever has the set open, this program included.
        if (files.at(i) == kRegnskabsLaasfil) continue;
        const auto kendt = kendte.constFind(files.at(i));
        if (kendt == kendte.constEnd()) {
            proeves.push_back(i);
        } else {
            udfald[static_cast<size_t>(i)] = {kendt->first, kendt->second};
        }
    }
    // Up to 64 files are tried in one part; 65 or more use as many parts as there are processors,
    // at most 4.
    const size_t dele = proeves.size() > 64 ? std::min<size_t>(AntalProcessorer(), 4) : 1;
    std::atomic<size_t> naeste{0};
    SideOmSide(dele, [&](size_t) {
        // The atomic counter gives each index to one part, and each part writes just the slot of
        // its own file, so the presized vector needs no mutex.
        for (size_t j = naeste++; j < proeves.size(); j = naeste++) {
            const qsizetype i = proeves[j];
            Udfald& u = udfald[static_cast<size_t>(i)];
            u.udfald = ProevFilLaas(base + files.at(i), &u.fejlnr);
        }
    });
    // Logging and choosing wait for this loop, so neither depends on which part finished first.
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& name = files.at(i);
        const LaasUdfald u = udfald[static_cast<size_t>(i)].udfald;
        const int fejlnr = udfald[static_cast<size_t>(i)].fejlnr;
        // A file that vanished after the listing is no obstacle, though KanLaaseFil answers false
        // for it.
        if (u == LaasUdfald::Laast || u == LaasUdfald::Mangler) continue;
        // Keeps the first failure; later ones are still logged.
        if (fejl.udfald == LaasUdfald::Laast) fejl = {u, base + name, fejlnr};
        try {
            SkrivLog(QStringLiteral("Failed to get exclusive file lock: ") + base + name, LogFil());
        } catch (const KvistError&) {
            // A lost log line changes nothing about the answer.
        }
    }
    return fejl;
}

bool TjekFilLaase(const QString& folder) {
    return FindFilLaasFejl(folder).udfald == LaasUdfald::Laast;
}

ProevetFil::ProevetFil(const QString& fileName) {
    const AabenLaas l = openLocked(fileName, false);
    m_fd = l.fd;
    m_udfald = l.udfald;
    m_fejlnr = l.fejlnr;
    m_st = l.st;
}

ProevetFil::~ProevetFil() {
    if (m_fd >= 0) ::close(m_fd); // the locks go with the descriptor
}

FilLaas::~FilLaas() {
    frigiv();
}

// The source is set to -1 so that one object alone closes the descriptor.
FilLaas::FilLaas(FilLaas&& other) noexcept : m_fd(other.m_fd) {
    other.m_fd = -1;
}

FilLaas& FilLaas::operator=(FilLaas&& other) noexcept {
    if (this != &other) {
        frigiv();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

// The old lock goes first: locking the same file again would otherwise meet this object's own lock
// and give Optaget. After a failure nothing is held, not even the earlier file.
bool FilLaas::laas(const QString& fileName) {
    frigiv();
    const AabenLaas l = openLocked(fileName, false);
    m_fd = l.fd;
    m_fejlnr = l.fejlnr;
    return m_fd >= 0;
}

LaasUdfald FilLaas::laasOgOpret(const QString& fileName) {
    frigiv();
    const AabenLaas l = openLocked(fileName, true);
    m_fd = l.fd;
    m_fejlnr = l.fejlnr;
    return l.udfald;
}

// Resetting to -1 makes a second call harmless, and the destructor calls this again.
void FilLaas::frigiv() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace kvist
