#include "foundation/paths.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/amounts.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/files_texts.h"

namespace kvist {

QString AddBackslash(const QString& path) {
    if (path.isEmpty() || path.endsWith(StiSeparator)) return path;
    return path + StiSeparator;
}

QString JoinPath(const QString& folder, const QString& name) {
    return AddBackslash(folder) + name;
}

QString LastFolderName(const QString& path) {
    QString p = path;
    if (p.endsWith(StiSeparator)) p.chop(1);
    const qsizetype i = p.lastIndexOf(StiSeparator);
    if (i < 0) return path;
    return p.mid(i + 1);
}

bool FolderExists(const QString& path) {
    if (path.isEmpty()) return false;
    return QFileInfo(path).isDir();
}

bool ForceFolder(const QString& path) {
    if (path.isEmpty()) return false;
    return QDir().mkpath(path);
}

bool FolderIsEmpty(const QString& folder, bool foldersAllowed) {
    QDir dir(folder);
    if (!dir.exists()) return true; // cannot be listed
    const QDir::Filters filters = (foldersAllowed ? QDir::Files : (QDir::Files | QDir::Dirs)) | QDir::Hidden |
                                  QDir::System | QDir::NoDotAndDotDot;
    return dir.entryList(filters).isEmpty();
}

void RemoveFolderTree(const QString& folder) {
    const QString base = AddBackslash(folder);
    QDir dir(base);
    if (!dir.exists()) return;
    const QStringList subs =
        dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : subs) {
        if (name.startsWith(QLatin1Char('.'))) continue;
        RemoveFolderTree(base + name + StiSeparator);
    }
    // rmdir refuses a folder that is not empty, so files (and what holds them) stay.
    QDir().rmdir(base);
}

int ListSubFolders(const QString& folder, QStringList& list) {
    QDir dir(folder);
    const QStringList subs = dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    list.append(subs);
    return int(subs.size());
}

namespace {

QStringList maskFilters(const QString& mask) {
    if (mask.isEmpty() || mask == QLatin1String("*.*")) return {QStringLiteral("*")};
    return {mask};
}

} // namespace

qint64 ListFiler(const QString& folder, const QString& mask, QStringList& list, bool fullPath) {
    list.clear();
    const QString base = AddBackslash(folder);
    QDir dir(base);
    if (!dir.exists()) return 0;
    dir.setNameFilters(maskFilters(mask));
    qint64 total = 0;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& fi : entries) {
        if (fi.fileName().startsWith(QLatin1Char('.'))) continue;
        list.append(fullPath ? base + fi.fileName() : fi.fileName());
        total += fi.size();
    }
    return total;
}

QString HoejesteMappeNr(const QString& searchMask) {
    const qsizetype cut = searchMask.lastIndexOf(StiSeparator);
    const QString folder = cut < 0 ? QStringLiteral(".") : searchMask.left(cut + 1);
    const QString pattern = cut < 0 ? searchMask : searchMask.mid(cut + 1);
    QDir dir(folder);
    dir.setNameFilters(maskFilters(pattern));
    QString best = QStringLiteral("0");
    qulonglong bestValue = 0;
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!KunCifre(name)) continue;
        bool ok = false;
        const qulonglong v = name.toULongLong(&ok);
        if (ok && v > bestValue) {
            bestValue = v;
            best = name;
        }
    }
    return best;
}

QString TempMappe() {
    return AddBackslash(QDir::tempPath()).left(255);
}

namespace {
// The folder is a real folder (lstat: a link is not followed), the user's own and closed to others.
bool ErEgenLukketMappe(const QByteArray& sti) {
    struct stat st {};
    if (::lstat(sti.constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}
} // namespace

QString EgenSokkelmappe(const QString& koerselsmappe, const QString& tempmappe) {
    if (!koerselsmappe.isEmpty()) {
        const QString mappe = QDir::cleanPath(koerselsmappe);
        if (ErEgenLukketMappe(QFile::encodeName(mappe))) return mappe;
    }
    if (tempmappe.isEmpty()) return QString();
    const QString mappe =
        QDir::cleanPath(tempmappe) + StiSeparator + QStringLiteral("kvistborg-") + QString::number(::geteuid());
    const QByteArray sti = QFile::encodeName(mappe);
    // Made here with 0700, or found: then it must already be ours and closed, since anybody can
    // make a name in the temporary folder first.
    if (::mkdir(sti.constData(), 0700) != 0 && errno != EEXIST) return QString();
    return ErEgenLukketMappe(sti) ? mappe : QString();
}

QString EgenSokkelmappe() {
    return EgenSokkelmappe(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), QDir::tempPath());
}

QString GetSpecialFolder(SpecialFolder folder) {
    QStandardPaths::StandardLocation loc = QStandardPaths::DocumentsLocation;
    switch (folder) {
    case SpecialFolder::Documents:
        loc = QStandardPaths::DocumentsLocation;
        break;
    case SpecialFolder::AppData:
        loc = QStandardPaths::GenericDataLocation;
        break;
    case SpecialFolder::Pictures:
        loc = QStandardPaths::PicturesLocation;
        break;
    case SpecialFolder::Desktop:
        loc = QStandardPaths::DesktopLocation;
        break;
    }
    return QStandardPaths::writableLocation(loc);
}

QString GetMyDocumentsFolder() {
    return GetSpecialFolder(SpecialFolder::Documents);
}
QString GetAppDataFolder() {
    return GetSpecialFolder(SpecialFolder::AppData);
}
QString GetMyPicturesFolder() {
    return GetSpecialFolder(SpecialFolder::Pictures);
}

bool ShellOpen(const QString& fileOrAddress) {
    if (fileOrAddress.isEmpty()) return false;
    const QUrl url =
        fileOrAddress.contains(QLatin1String("://")) || fileOrAddress.startsWith(QLatin1String("mailto:"))
            ? QUrl(fileOrAddress)
            : QUrl::fromLocalFile(fileOrAddress);
    return QDesktopServices::openUrl(url);
}

ShellFileInfo GetShellFileInfo(const QString& fileName) {
    ShellFileInfo info;
    const QFileInfo fi(fileName);
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(fi);
    info.typeName = mime.comment();
    info.displayName = fi.fileName();
    info.iconName = mime.iconName();
    return info;
}

qint64 GetFileSizeByName(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    return f.size();
}

bool GyldigtFilnavn(const QString& name) {
    if (name.isEmpty()) return false;
    static const QString bad = QStringLiteral("\"*/:<>?\\|");
    for (QChar c : name)
        if (bad.contains(c)) return false;
    return true;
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

void AfvisLink(const QString& fil) {
    if (QFileInfo(fil).isSymLink())
        throw FileError(txt::Udfyld(txt::FilenErEtLink(), {QDir::toNativeSeparators(fil)}));
}

namespace {

// The entry of the folder that FilIMappe means, links included.
QString findIMappe(const QString& folder, const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        throw FileError(txt::Udfyld(txt::UgyldigtFilnavnIMappe(), {name, QDir::toNativeSeparators(folder)}));
    const QString base = AddBackslash(folder);
    const QString exact = base + name;
    const QFileInfo eksakt(exact);
    if (eksakt.exists() || eksakt.isSymLink()) return exact;
    // The names alone, as the folder lists them: nothing is looked up per entry (a set folder holds
    // a file per account).
    DIR* d = ::opendir(QFile::encodeName(base).constData());
    if (!d) return exact;
    // An entry of ASCII letters only is compared as bytes, without making a text of it, when the
    // name is ASCII too; any other entry as text, as Qt compares without case.
    const bool asciiNavn = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
    const QByteArray navnBytes = asciiNavn ? name.toLatin1() : QByteArray();
    QString fundet;
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        if (asciiNavn) {
            const char* p = e->d_name;
            bool ascii = true;
            for (const char* q = p; *q && ascii; ++q)
                ascii = static_cast<unsigned char>(*q) < 0x80;
            if (ascii) {
                if (std::strlen(p) != size_t(navnBytes.size()) ||
                    !std::equal(p, p + navnBytes.size(), navnBytes.constData(), [](char a, char b) {
                        const auto lav = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
                        return lav(a) == lav(b);
                    }))
                    continue;
                fundet = base + QString::fromLatin1(p);
                break;
            }
        }
        const QString navn = QFile::decodeName(e->d_name);
        if (navn.compare(name, Qt::CaseInsensitive) == 0) {
            fundet = base + navn;
            break;
        }
    }
    ::closedir(d);
    return fundet.isEmpty() ? exact : fundet;
}

} // namespace

QString FilIMappe(const QString& folder, const QString& name) {
    const QString sti = findIMappe(folder, name);
    AfvisLink(sti);
    return sti;
}

bool FilFindesIMappe(const QString& folder, const QString& name) {
    const QFileInfo info(findIMappe(folder, name));
    return info.exists() || info.isSymLink();
}

} // namespace kvist
