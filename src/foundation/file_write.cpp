#include "foundation/file_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/file_errors.h"
#include "foundation/file_readings.h"
#include "foundation/files_texts.h"
#include "foundation/paths.h"

namespace kvist {

namespace {

bool g_failBeforeCommit = false;

// The file a name ends at: a link is followed to the file it names (up to a depth that stops a
// loop), so the link stays and its file gets the new contents.
QString endeligtNavn(const QString& path) {
    QFileInfo fi(path);
    for (int dybde = 0; dybde < 128 && fi.isSymLink(); ++dybde)
        fi.setFile(fi.symLinkTarget());
    return fi.isSymLink() ? path : fi.filePath();
}

// A named temporary file beside the target, opened for writing by us alone: the target's name, a
// point and six random letters. With `kobl` the name is given to the open unnamed file `fd`.
int navngivMidlertidig(const QByteArray& maal, mode_t tilladelser, QByteArray& navn, int kobl = -1) {
    static const char tegn[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(kobl);
    for (int forsoeg = 0; forsoeg < 100; ++forsoeg) {
        navn = maal + ".kvist-";
        for (int i = 0; i < 6; ++i)
            navn += tegn[QRandomGenerator::global()->bounded(int(sizeof tegn - 1))];
        if (kobl >= 0) {
            if (::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, navn.constData(), AT_SYMLINK_FOLLOW) == 0)
                return kobl;
            if (errno != EEXIST) return -1;
            continue;
        }
        const int fd = ::open(navn.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, tilladelser);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

QByteArray mappeAf(const QByteArray& fil) {
    const qsizetype skille = fil.lastIndexOf('/');
    if (skille < 0) return QByteArrayLiteral(".");
    if (skille == 0) return QByteArrayLiteral("/");
    return fil.left(skille);
}

} // namespace

void setAtomicWriteFailBeforeCommitForTests(bool fail) {
    g_failBeforeCommit = fail;
}

struct THelFilSkriver::Data {
    QString path;
    QByteArray maal;
    QByteArray midlertidig;
    mode_t tilladelser = 0666;
    int fd = -1;
    bool unavngivet = false;
    qint64 skrevet = 0;
};

THelFilSkriver::THelFilSkriver(const QString& path) : d(std::make_unique<Data>()) {
    d->path = path;
    // Whatever happens below, a kept reading of the file reads it again.
    GlemLaesning(path);
    d->maal = QFile::encodeName(endeligtNavn(path));
    struct stat gammel {};
    const bool findes = ::stat(d->maal.constData(), &gammel) == 0;
    if (findes && S_ISDIR(gammel.st_mode)) throw SkrivFejl(path, FilfejlAarsag(EISDIR));
    // A file the user may not write is not replaced behind its back.
    if (findes && ::access(d->maal.constData(), W_OK) != 0) throw SkrivFejl(path, FilfejlAarsag(errno));

    // Until it has the old file's rights, nobody else can read the new contents. The bytes go to a
    // file without a name in the target's folder, so a process killed while writing leaves nothing
    // behind; it gets a name only when it is whole. A file system without unnamed files gets a
    // named temporary file from the start.
    d->tilladelser = findes ? 0600 : 0666;
    d->fd = ::open(mappeAf(d->maal).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, d->tilladelser);
    d->unavngivet = d->fd >= 0;
    if (!d->unavngivet) d->fd = navngivMidlertidig(d->maal, d->tilladelser, d->midlertidig);
    if (d->fd < 0) throw SkrivFejl(path, FilfejlAarsag(errno));
    // Rights the file system cannot keep are no reason to stop.
    if (findes) (void)::fchmod(d->fd, gammel.st_mode & 07777);
}

THelFilSkriver::~THelFilSkriver() {
    Opgiv();
}

void THelFilSkriver::Opgiv() {
    if (d->fd >= 0) ::close(d->fd);
    d->fd = -1;
    if (!d->midlertidig.isEmpty()) ::unlink(d->midlertidig.constData());
    d->midlertidig.clear();
}

qint64 THelFilSkriver::Skrevet() const {
    return d->skrevet;
}

namespace {
[[noreturn]] void opgivSkriver(THelFilSkriver& s, const QString& path, int fejl, const QString& aarsag = QString()) {
    s.Opgiv();
    throw SkrivFejl(path, aarsag.isEmpty() ? FilfejlAarsag(fejl) : aarsag);
}
} // namespace

void THelFilSkriver::Skriv(const char* data, qint64 rest) {
    if (d->fd < 0) opgivSkriver(*this, d->path, EBADF);
    while (rest > 0) {
        const ssize_t n = ::write(d->fd, data, size_t(std::min<qint64>(rest, qint64(1) << 30)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) opgivSkriver(*this, d->path, n < 0 ? errno : EIO);
        data += n;
        rest -= n;
        d->skrevet += n;
    }
}

void THelFilSkriver::Fuldfoer() {
    if (d->fd < 0) opgivSkriver(*this, d->path, EBADF);
    // The contents are on the disk before the name points at them: a file system that reports a
    // fault only here (a full disk on a network drive) leaves the old file in place.
    if (::fsync(d->fd) != 0) opgivSkriver(*this, d->path, errno);
    if (d->unavngivet && navngivMidlertidig(d->maal, d->tilladelser, d->midlertidig, d->fd) < 0) {
        const int e = errno;
        d->midlertidig.clear();
        opgivSkriver(*this, d->path, e);
    }
    const int lukket = ::close(d->fd);
    d->fd = -1;
    if (lukket != 0) opgivSkriver(*this, d->path, errno);
    if (g_failBeforeCommit) opgivSkriver(*this, d->path, 0, txt::AarsagAfbrudt());
    if (::rename(d->midlertidig.constData(), d->maal.constData()) != 0) opgivSkriver(*this, d->path, errno);
    d->midlertidig.clear();

    // The rename itself is kept by syncing the folder. A folder we may not read cannot be synced,
    // and some file systems do not sync folders (EINVAL); a fault of the sync itself is reported,
    // as the new name may not survive a power cut.
    const int mappe = ::open(mappeAf(d->maal).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (mappe >= 0) {
        const int synk = ::fsync(mappe);
        const int e = errno;
        ::close(mappe);
        if (synk != 0 && e != EINVAL) throw SkrivFejl(d->path, FilfejlAarsag(e));
    } else if (errno != EACCES && errno != EPERM) {
        throw SkrivFejl(d->path, FilfejlAarsag(errno));
    }
    GlemLaesning(d->path);
}

bool MappeErSkrivbar(const QString& folder) {
    if (folder.isEmpty()) return false;
    const QString path = JoinPath(folder, QStringLiteral("Test.txt"));
    try {
        writeFileAtomic(path, QByteArrayLiteral("Test if path is writable...\r\n"));
    } catch (const FileError&) {
        return false;
    }
    QFile::remove(path);
    return true;
}

qsizetype LaengsteSkrivbareFilnavn(const QString& mappe) {
    // The temporary name: the target's, ".kvist-" and six letters (navngivMidlertidig).
    constexpr qsizetype kMidlertidigTillaeg = 13;
    const long graense = ::pathconf(QFile::encodeName(mappe.isEmpty() ? QStringLiteral(".") : mappe).constData(), _PC_NAME_MAX);
    return (graense > 0 ? qsizetype(graense) : qsizetype(255)) - kMidlertidigTillaeg;
}

void writeFileAtomic(const QString& path, const QByteArray& bytes) {
    SikrLaesbarStoerrelse(path, bytes.size());
    THelFilSkriver skriver(path);
    skriver.Skriv(bytes);
    skriver.Fuldfoer();
    LaesningSkrevet(path, bytes);
}

} // namespace kvist

namespace kvist {

QStringList FjernSkriverrester(const QString& mappe) {
    // The writers' own names: writeFileAtomic's ".kvist-" and six random letters or digits after
    // the target's name (also of the new file of a conversion, "<name>.konv", and of a step's copy,
    // "<name>.skridt"), TSamletSkrivning's ".tmp<pid>.<try>"; a journal's "<name>.kla" may hold
    // points in its name. A name of the user's own such as
    // "status.dat.gammel" is left alone.
    static const QRegularExpression rest(QStringLiteral(
        "^((?:[^./]+\\.(?:dat|igang|bak|txt|ini)|[^./][^/]*\\.kla)(?:\\.(?:konv|skridt))?)\\.(?:kvist-[A-Za-z0-9]{6}|tmp[0-9]{1,10}\\.[0-9]{1,3})$"),
        QRegularExpression::CaseInsensitiveOption);
    // The names alone are listed (a set folder holds a file per account); only a name of that form
    // is looked at, and goes when it is a regular file and no link.
    QStringList fjernet;
    const QString base = AddBackslash(mappe);
    QStringList navne;
    if (DIR* d = ::opendir(QFile::encodeName(base).constData())) {
        while (const dirent* e = ::readdir(d)) {
            // Most names have neither writer's mark, and go without a match against the pattern.
            if (!::strcasestr(e->d_name, ".kvist-") && !::strcasestr(e->d_name, ".tmp")) continue;
            const QString navn = QFile::decodeName(e->d_name);
            if (rest.match(navn).hasMatch()) navne << navn;
        }
        ::closedir(d);
    }
    navne.sort(Qt::CaseInsensitive);
    for (const QString& navn : navne) {
        const QFileInfo fi(base + navn);
        if (fi.isSymLink() || !fi.isFile()) continue;
        if (QFile::remove(fi.filePath())) fjernet << navn;
    }
    return fjernet;
}

} // namespace kvist
