#include "foundation/file_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/file_errors.h"
#include "foundation/files_texts.h"
#include "foundation/text_file.h"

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

void writeFileAtomic(const QString& path, const QByteArray& bytes) {
    // Whatever happens below, a kept reading of the file reads it again.
    GlemLaesning(path);
    const QByteArray maal = QFile::encodeName(endeligtNavn(path));
    struct stat gammel {};
    const bool findes = ::stat(maal.constData(), &gammel) == 0;
    if (findes && S_ISDIR(gammel.st_mode)) throw SkrivFejl(path, FilfejlAarsag(EISDIR));
    // A file the user may not write is not replaced behind its back.
    if (findes && ::access(maal.constData(), W_OK) != 0) throw SkrivFejl(path, FilfejlAarsag(errno));

    // Until it has the old file's rights, nobody else can read the new contents. The bytes go to a
    // file without a name in the target's folder, so a process killed while writing leaves nothing
    // behind; it gets a name only when it is whole. A file system without unnamed files gets a
    // named temporary file from the start.
    QByteArray midlertidig;
    const mode_t tilladelser = findes ? 0600 : 0666;
    int fd = ::open(mappeAf(maal).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, tilladelser);
    const bool unavngivet = fd >= 0;
    if (!unavngivet) fd = navngivMidlertidig(maal, tilladelser, midlertidig);
    if (fd < 0) throw SkrivFejl(path, FilfejlAarsag(errno));
    const auto opgiv = [&](int fejl, const QString& aarsag = QString()) {
        if (fd >= 0) ::close(fd);
        if (!midlertidig.isEmpty()) ::unlink(midlertidig.constData());
        throw SkrivFejl(path, aarsag.isEmpty() ? FilfejlAarsag(fejl) : aarsag);
    };
    // Rights the file system cannot keep are no reason to stop.
    if (findes) (void)::fchmod(fd, gammel.st_mode & 07777);

    const char* data = bytes.constData();
    qint64 rest = bytes.size();
    while (rest > 0) {
        const ssize_t n = ::write(fd, data, size_t(std::min<qint64>(rest, qint64(1) << 30)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) opgiv(n < 0 ? errno : EIO);
        data += n;
        rest -= n;
    }
    // The contents are on the disk before the name points at them: a file system that reports a
    // fault only here (a full disk on a network drive) leaves the old file in place.
    if (::fsync(fd) != 0) opgiv(errno);
    if (unavngivet && navngivMidlertidig(maal, tilladelser, midlertidig, fd) < 0) {
        const int e = errno;
        midlertidig.clear();
        opgiv(e);
    }
    const int lukket = ::close(fd);
    fd = -1;
    if (lukket != 0) opgiv(errno);
    if (g_failBeforeCommit) opgiv(0, txt::AarsagAfbrudt());
    if (::rename(midlertidig.constData(), maal.constData()) != 0) opgiv(errno);

    // The rename itself is kept by syncing the folder. A folder we may not read cannot be synced,
    // and some file systems do not sync folders (EINVAL); a fault of the sync itself is reported,
    // as the new name may not survive a power cut.
    const int mappe = ::open(mappeAf(maal).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (mappe >= 0) {
        const int synk = ::fsync(mappe);
        const int e = errno;
        ::close(mappe);
        if (synk != 0 && e != EINVAL) throw SkrivFejl(path, FilfejlAarsag(e));
    } else if (errno != EACCES && errno != EPERM) {
        throw SkrivFejl(path, FilfejlAarsag(errno));
    }
    LaesningSkrevet(path, bytes);
}

} // namespace kvist

namespace kvist {

QStringList FjernSkriverrester(const QString& mappe) {
    // The writers' own names: writeFileAtomic's ".kvist-" and six random letters or digits after
    // the target's name, TSamletSkrivning's ".tmp<pid>.<try>". A name of the user's own such as
    // "status.dat.gammel" is left alone.
    static const QRegularExpression rest(QStringLiteral(
        "^([^./]+\\.(?:dat|igang|bak|txt|ini))\\.(?:kvist-[A-Za-z0-9]{6}|tmp[0-9]{1,10}\\.[0-9]{1,3})$"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList fjernet;
    const QDir dir(mappe);
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        if (fi.isSymLink() || !fi.isFile() || !rest.match(fi.fileName()).hasMatch()) continue;
        if (QFile::remove(fi.filePath())) fjernet << fi.fileName();
    }
    return fjernet;
}

} // namespace kvist
