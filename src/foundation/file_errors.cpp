/*
 * Builds the file exceptions and the reasons that go into them. A caller passes its errno through
 * FilfejlAarsag and hands the text to LaesFejl or SkrivFejl, which return the exception for the
 * caller to throw.
 */
#include "foundation/file_errors.h"

#include <QDir>
#include <cerrno>

#include "foundation/files_texts.h"

namespace kvist {

namespace {

// An empty aarsag picks the short wording, so the empty text FilfejlAarsag gives for 0 leaves no
// dangling reason. The path is shown with the platform's own separators.
FileError fejl(const QString& kort, const QString& medAarsag, const QString& fil, const QString& aarsag) {
    const QString vist = QDir::toNativeSeparators(fil);
    return FileError(aarsag.isEmpty() ? txt::Udfyld(kort, {vist}) : txt::Udfyld(medAarsag, {vist, aarsag}));
}

} // namespace

FileError LaesFejl(const QString& fil, const QString& aarsag) {
    return fejl(txt::FilenKanIkkeLaeses(), txt::FilenKanIkkeLaesesFordi(), fil, aarsag);
}

FileError SkrivFejl(const QString& fil, const QString& aarsag) {
    return fejl(txt::FilenKanIkkeSkrives(), txt::FilenKanIkkeSkrivesFordi(), fil, aarsag);
}

FileError FindesIkkeFejl(const QString& fil) {
    return FileError(txt::Udfyld(txt::FilenFindesIkke(), {QDir::toNativeSeparators(fil)}));
}

// A number without a case of its own still gives a reason, with the number filled in. ENOENT is
// worded as a missing folder here; a missing file has its own message in FindesIkkeFejl.
QString FilfejlAarsag(int errnum) {
    switch (errnum) {
    case 0:
        return QString();
    case EACCES:
    case EPERM:
        return txt::AarsagAdgangNaegtet();
    case ENOSPC:
    case EDQUOT:
        return txt::AarsagDiskenErFuld();
    case EFBIG:
        return txt::AarsagForStorTilDisken();
    case ENOENT:
    case ENOTDIR:
        return txt::AarsagMappenFindesIkke();
    case EROFS:
        return txt::AarsagSkrivebeskyttet();
    case EIO:
        return txt::AarsagDiskfejl();
    case EISDIR:
        return txt::AarsagIkkeAlmindeligFil();
    case ENOMEM:
        return txt::AarsagIkkeHukommelseNok();
    case EMFILE:
    case ENFILE:
        return txt::AarsagForMangeAabneFiler();
    default:
        return txt::Udfyld(txt::AarsagFejlkode(), {QString::number(errnum)});
    }
}

} // namespace kvist
