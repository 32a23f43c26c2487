/*
 * Finds, lists and makes folders and files for the rest of the program, looking names up without
 * regard to case where a spelling may have changed on disk. A lookup tries the exact name first,
 * then a case-folded listing of the folder, and FilIMappe finally refuses a link. Those listings
 * are the one state shared between calls: a small cache behind a mutex, trusted only while stat
 * shows the folder unchanged. The folder of the local sockets is taken only after a check of its
 * owner and mode, and a socket path too long for an address is shortened through an open
 * descriptor. The remaining functions ask Qt for standard folders, file types and the desktop's
 * programs.
 */
#include "foundation/paths.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/amounts.h"
#include "foundation/errors.h"
#include "foundation/file_errors.h"
#include "foundation/files_texts.h"

namespace kvist {

// An empty path must stay empty: with a separator added it would become "/", the root of the file
// system. Calling it twice adds nothing more.
QString AddBackslash(const QString& path) {
    if (path.isEmpty() || path.endsWith(StiSeparator)) return path;
    return path + StiSeparator;
}

QString JoinPath(const QString& folder, const QString& name) {
    return AddBackslash(folder) + name;
}

// Only one trailing separator is taken off, so "/data//" gives an empty name. "/" has no separator
// left after that and comes back as it was.
QString LastFolderName(const QString& path) {
    QString p = path;
    if (p.endsWith(StiSeparator)) p.chop(1);
    const qsizetype i = p.lastIndexOf(StiSeparator);
    if (i < 0) return path;
    return p.mid(i + 1);
}

// A link to a folder counts as a folder, since isDir follows links.
bool FolderExists(const QString& path) {
    if (path.isEmpty()) return false;
    return QFileInfo(path).isDir();
}

// A folder that is there already gives true as well, so callers need not test for it first.
bool ForceFolder(const QString& path) {
    if (path.isEmpty()) return false;
    return QDir().mkpath(path);
}

bool FolderIsEmpty(const QString& folder, bool foldersAllowed) {
    QDir dir(folder);
    if (!dir.exists()) return true; // cannot be listed
    // Hidden entries count here, so a folder holding only ".x" is not empty, although ListFiler
    // would give no names for it.
    const QDir::Filters filters = (foldersAllowed ? QDir::Files : (QDir::Files | QDir::Dirs)) | QDir::Hidden |
                                  QDir::System | QDir::NoDotAndDotDot;
    return dir.entryList(filters).isEmpty();
}

void RemoveFolderTree(const QString& folder) {
    const QString base = AddBackslash(folder);
    QDir dir(base);
    if (!dir.exists()) return;
    // Links are left out so that the removal cannot walk through one into a folder outside this
    // tree. A link therefore stays, and so do the folders above it.
    const QStringList subs =
        dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : subs) {
        // A folder skipped here still stands when its parent reaches rmdir, so the parent is kept
        // too.
        if (name.startsWith(QLatin1Char('.'))) continue;
        RemoveFolderTree(base + name + StiSeparator);
    }
    // rmdir refuses a folder that is not empty, so files (and what holds them) stay.
    QDir().rmdir(base);
}

// What the list already held is kept, and the number given counts only the names added by this
// call, sorted by name.
int ListSubFolders(const QString& folder, QStringList& list) {
    QDir dir(folder);
    const QStringList subs = dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    list.append(subs);
    return int(subs.size());
}

namespace {

QStringList maskFilters(const QString& mask) {
    // "*.*" stands for every name, also one without a dot; taken literally as a wildcard it would
    // miss a file named "kladde".
    if (mask.isEmpty() || mask == QLatin1String("*.*")) return {QStringLiteral("*")};
    return {mask};
}

} // namespace

// O_PATH gives a descriptor that serves only as a starting point for fstatat, so the folder need
// not be readable. When the open fails m_fd stays -1, and stat() then uses whole paths.
MappeStat::MappeStat(const QString& mappe) : m_mappe(AddBackslash(mappe)) {
    if (!m_mappe.isEmpty())
        m_fd = ::open(QFile::encodeName(m_mappe).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

MappeStat::~MappeStat() {
    if (m_fd >= 0) ::close(m_fd);
}

// The short way needs a name directly in the folder. With m_mappe "/data/5/", "/data/5/a.dat" is
// looked at as "a.dat", while "/data/5/x/a.dat" has a further separator and takes its whole path.
// Both ways follow links, and st may be used only when the result is true.
bool MappeStat::stat(const QString& fil, struct ::stat& st) const {
    if (m_fd >= 0 && fil.size() > m_mappe.size() && fil.startsWith(m_mappe) &&
        fil.indexOf(StiSeparator, m_mappe.size()) < 0) {
        const QByteArray navn = QFile::encodeName(QStringView(fil).mid(m_mappe.size()).toString());
        return ::fstatat(m_fd, navn.constData(), &st, 0) == 0;
    }
    return ::stat(QFile::encodeName(fil).constData(), &st) == 0;
}

QStringList MappensFiler(const QString& folder, std::optional<QSet<QString>>* alleNavne) {
    QStringList files;
    // Reset before the folder is opened and filled in only after, so the caller can tell a folder
    // that cannot be listed (no value) from an empty one (an empty set).
    if (alleNavne) alleNavne->reset();
    const QByteArray sti = QFile::encodeName(AddBackslash(folder));
    DIR* d = ::opendir(sti.constData());
    if (!d) return files;
    if (alleNavne) alleNavne->emplace();
    // The descriptor belongs to d and goes with closedir; it must not be closed on its own.
    const int dfd = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        const QString navn = QFile::decodeName(e->d_name);
        // Noted before the kind is examined, so that folders, and entries the tests below drop,
        // are in the set too.
        if (alleNavne) (*alleNavne)->insert(navn);
        unsigned char type = e->d_type;
        // Some file systems do not give the kind in the listing. The link itself is looked at, so
        // that it reaches the link test below; what is neither folder nor link may pass as DT_REG,
        // since only those two kinds are told apart here.
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
        }
        if (type == DT_DIR) continue;
        // Only a link that leads to a folder is dropped. A dangling link makes fstatat fail and
        // stays among the files.
        if (type == DT_LNK) {
            struct stat st {};
            if (::fstatat(dfd, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode)) continue;
        }
        files << navn;
    }
    ::closedir(d);
    // readdir gives the names in no particular order. This sort compares character codes, so "B"
    // comes before "a".
    std::sort(files.begin(), files.end());
    return files;
}

// The list is cleared even when the folder does not exist, so no names from an earlier call
// remain.
qint64 ListFiler(const QString& folder, const QString& mask, QStringList& list, bool fullPath) {
    list.clear();
    const QString base = AddBackslash(folder);
    if (!FolderExists(base)) return 0;
    // The names are matched without regard to case; only a file that matches is looked at for its
    // size (a set folder holds a file per account, and a journal list wants a few of them).
    const QString filter = maskFilters(mask).constFirst();
    const bool alle = filter == QLatin1String("*");
    // The pattern must fit the whole name: "*.dat" takes "A.DAT" but not "a.dat.old".
    const QRegularExpression moenster =
        alle ? QRegularExpression() : QRegularExpression::fromWildcard(filter, Qt::CaseInsensitive);
    qint64 total = 0;
    for (const QString& navn : MappensFiler(base)) {
        if (navn.startsWith(QLatin1Char('.'))) continue;
        if (!alle && !moenster.match(navn).hasMatch()) continue;
        list.append(fullPath ? base + navn : navn);
        // A name whose stat fails, such as a dangling link, stays in the list and adds nothing to
        // the total.
        struct stat st {};
        if (::stat(QFile::encodeName(base + navn).constData(), &st) == 0) total += qint64(st.st_size);
    }
    return total;
}

// Compares the names as numbers, so of "9" and "10" the answer is "10", where a comparison of text
// would pick "9". The name is given as spelled on disk, leading zeros included. Files count as
// well as folders.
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
        // A row of digits too long for 64 bits sets ok to false and is passed over.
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
    // No permission bit may be set for group or others: 0700 passes, while 0750 leaves 050 after
    // the mask and is refused.
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}
} // namespace

QString EgenSokkelmappe(const QString& koerselsmappe, const QString& tempmappe) {
    if (!koerselsmappe.isEmpty()) {
        // cleanPath takes off a trailing separator. With one, lstat would follow a link to a
        // folder, and the link would pass as a real folder.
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
    // A folder that was already there must pass the same test as one just made; mkdir answering
    // EEXIST says nothing about its owner or mode.
    return ErEgenLukketMappe(sti) ? mappe : QString();
}

// Tries the path as it is, then the way through the open folder. Every exit sets either m_navn or
// m_fejl, so an empty navn() tells that it failed.
TSokkelsti::TSokkelsti(const QString& sti) {
    // The longest path a socket's address holds, with room for the temporary folder the listener
    // binds in before it renames the socket into place (the folder, six letters and "/s").
    constexpr qsizetype kHoejst = 107;
    constexpr qsizetype kListenerTillaeg = 16;
    const QFileInfo fi(sti);
    // The limit is counted in bytes of the encoded name, not in characters: in UTF-8 a letter such
    // as "å" takes two.
    const QByteArray hel = QFile::encodeName(sti);
    const QByteArray mappe = QFile::encodeName(fi.path());
    const QByteArray navn = QFile::encodeName(fi.fileName());
    if (sti.isEmpty() || navn.isEmpty()) {
        m_fejl = QStringLiteral("der er ikke angivet et navn til soklen");
        return;
    }
    // Both the finished path and the listener's temporary one must fit. A folder of 91 bytes just
    // passes (91 + 16 = 107); one of 92 does not, however short the name is.
    if (hel.size() <= kHoejst && mappe.size() + kListenerTillaeg <= kHoejst) {
        m_navn = sti;
        return;
    }
    // O_NOFOLLOW refuses a folder that is itself a link. The descriptor must stay open, because
    // the short path goes through its number.
    m_mappe = ::open(mappe.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (m_mappe < 0 || ::fstat(m_mappe, &st) != 0) {
        // errno is saved first, since the calls that build the message may change it.
        const int fejl = errno;
        m_fejl = QStringLiteral("mappen %1 kan ikke åbnes (%2)").arg(fi.path(), FilfejlAarsag(fejl));
        return;
    }
    const QString kort = QStringLiteral("/proc/self/fd/%1/").arg(m_mappe) + fi.fileName();
    struct stat proc {};
    // The short path must leave room for the listener's addition too, so it may take 91 bytes.
    // With descriptor 12 the prefix "/proc/self/fd/12/" takes 17, which leaves 74 for the name.
    // The inode and device are compared to make sure /proc is there and leads to the very folder
    // that was opened.
    if (QFile::encodeName(kort).size() > kHoejst - kListenerTillaeg ||
        ::stat(QFile::encodeName(QStringLiteral("/proc/self/fd/%1").arg(m_mappe)).constData(), &proc) != 0 ||
        proc.st_ino != st.st_ino || proc.st_dev != st.st_dev) {
        m_fejl = QStringLiteral("stien %1 er for lang til en sokkel (højst %2 byte), og mappen kan ikke nås ad en "
                                "kortere vej")
                     .arg(sti)
                     .arg(kHoejst);
        return;
    }
    m_navn = kort;
}

TSokkelsti::~TSokkelsti() {
    // From here the number may be given to another file, and a short path still in use would then
    // lead elsewhere.
    if (m_mappe >= 0) ::close(m_mappe);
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
        // The generic location is the user's data folder without the application's name added, so
        // a caller must add a folder of its own.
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
    // A plain path goes through fromLocalFile so that characters such as "#" and "%" in a file
    // name are taken literally and not as parts of an address.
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
    // Opening the file, not just asking for its size, is what makes an unreadable file give -1; an
    // empty file gives 0.
    if (!f.open(QIODevice::ReadOnly)) return -1;
    return f.size();
}

// "." and ".." pass here; findIMappe is what refuses them.
bool GyldigtFilnavn(const QString& name) {
    if (name.isEmpty()) return false;
    static const QString bad = QStringLiteral("\"*/:<>?\\|");
    for (QChar c : name)
        if (bad.contains(c)) return false;
    return true;
}

void AfvisLink(const QString& fil) {
    if (QFileInfo(fil).isSymLink())
        throw FileError(txt::Udfyld(txt::FilenErEtLink(), {QDir::toNativeSeparators(fil)}));
}

namespace {

// A folder as stat sees it: a listing is still true while this has not changed.
struct Mappestand {
    // Device and inode tell which folder it is; the times, size and link count tell whether it has
    // changed. A difference in any one of them makes a listing stale.
    quint64 enhed = 0, nr = 0;
    qint64 aendret = 0, status = 0, stoerrelse = 0;
    quint64 links = 0;

    static Mappestand af(const struct stat& st) {
        return {quint64(st.st_dev), quint64(st.st_ino), TidNs(st.st_mtim), TidNs(st.st_ctim), qint64(st.st_size),
                quint64(st.st_nlink)};
    }
    bool operator==(const Mappestand&) const = default;
};

// A folder's names as one listing found them, by their case-folded spelling (the first entry of
// each spelling the listing gave), with the folder as stat saw it just before.
struct Mappeliste {
    Mappestand stand;
    QHash<QString, QString> navne;
};

// Must be held for every use of lister(). Both live inside functions so that they are made on
// first use, whatever the order in which static objects are set up.
std::mutex& listeLaas() {
    static std::mutex laas;
    return laas;
}

QHash<QString, Mappeliste>& lister() {
    static QHash<QString, Mappeliste> l;
    return l;
}

bool sammeMappe(const Mappeliste& l, const struct stat& st) {
    return l.stand == Mappestand::af(st);
}

// The entry of the folder whose name equals name without regard to case; empty when there is
// none (or the folder cannot be listed). A folder that has not changed since its last listing is
// not listed again: a set folder holds a file per account, and the files a set may lack are
// looked for many times while it is opened.
QString findUdenStorOgSmaa(const QString& base, const QString& name) {
    const QByteArray sti = QFile::encodeName(base);
    struct stat st {};
    if (::stat(sti.constData(), &st) != 0) return {};
    const QString noegle = name.toCaseFolded();
    {
        // Held only for the lookup, and again to store, not while the disk is read. Two threads
        // may thus list the same folder at once, and the later listing replaces the earlier.
        const std::lock_guard<std::mutex> laas(listeLaas());
        const auto it = lister().constFind(base);
        // A name that is not in a valid listing gives an empty text straight away, so a repeated
        // search for a missing file costs one stat.
        if (it != lister().constEnd() && sammeMappe(*it, st)) return it->navne.value(noegle);
    }
    // Read before the listing starts, so the quiet time is measured up to that moment and not over
    // the listing itself.
    timespec nu {};
    ::clock_gettime(CLOCK_REALTIME, &nu);
    DIR* d = ::opendir(sti.constData());
    if (!d) return {};
    Mappeliste liste;
    liste.stand = Mappestand::af(st);
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        const QString navn = QFile::decodeName(e->d_name);
        const QString foldet = navn.toCaseFolded();
        if (!liste.navne.contains(foldet)) liste.navne.insert(foldet, navn);
    }
    ::closedir(d);
    // Must be taken before the listing is moved into the cache.
    const QString fundet = liste.navne.value(noegle);
    // Kept only when the folder is still as it was before the listing and has been quiet for a while.
    struct stat efter {};
    // A folder changed 1 second before the listing is answered but not kept; one changed 4 seconds
    // before is kept, as 4 is above the 3 of RoligTidNs. A change time ahead of the clock gives a
    // negative difference and is not kept either.
    if (::stat(sti.constData(), &efter) == 0 && sammeMappe(liste, efter) &&
        TidNs(nu) - liste.stand.aendret > RoligTidNs) {
        const std::lock_guard<std::mutex> laas(listeLaas());
        // The whole cache is emptied when it holds 16 folders, which bounds its size without
        // tracking which were used last.
        if (lister().size() >= 16) lister().clear();
        lister().insert(base, std::move(liste));
    }
    return fundet;
}

// The entry of the folder that FilIMappe means, links included.
QString findIMappe(const QString& folder, const QString& name) {
    // A backslash is refused although this platform allows it in names, and a null character
    // because it would cut the path short in the system calls.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        throw FileError(txt::Udfyld(txt::UgyldigtFilnavnIMappe(), {name, QDir::toNativeSeparators(folder)}));
    const QString base = AddBackslash(folder);
    const QString exact = base + name;
    const QFileInfo eksakt(exact);
    // exists() follows links and is false for a dangling one. The second test finds it, so that
    // FilIMappe refuses it instead of treating the file as missing.
    if (eksakt.exists() || eksakt.isSymLink()) return exact;
    const QString fundet = findUdenStorOgSmaa(base, name);
    return fundet.isEmpty() ? exact : base + fundet;
}

} // namespace

QString FilIMappe(const QString& folder, const QString& name) {
    const QString sti = findIMappe(folder, name);
    AfvisLink(sti);
    return sti;
}

// Unlike FilIMappe this throws for neither a link nor an odd name: the user chose the path, and it
// comes back unchanged when no search can be made.
QString FindBrugerfil(const QString& sti) {
    const QFileInfo fi(sti);
    if (sti.isEmpty() || fi.exists() || fi.isSymLink()) return sti;
    const qsizetype skille = sti.lastIndexOf(StiSeparator);
    const QString navn = sti.mid(skille + 1);
    if (skille < 0 || navn.isEmpty() || navn == QLatin1String(".") || navn == QLatin1String("..") ||
        navn.contains(QLatin1Char('\\')) || navn.contains(QChar(0)))
        return sti;
    const QString fundet = findUdenStorOgSmaa(sti.left(skille + 1), navn);
    return fundet.isEmpty() ? sti : sti.left(skille + 1) + fundet;
}

// Goes round AfvisLink on purpose, so a link answers true here while FilIMappe throws for it.
bool FilFindesIMappe(const QString& folder, const QString& name) {
    const QFileInfo info(findIMappe(folder, name));
    return info.exists() || info.isSymLink();
}

QString BeskadigetTidspunkt() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyMMddHHmmss"));
}

QString BeskadigetKopinavn(const QString& fil, const QString& tidspunkt) {
    const QFileInfo fi(fil);
    // Only the last extension goes: "kladde.old.bak" gives "kladde.old". "kladde.dat" and
    // "kladde.bak" damaged at the same moment thus want the same name, and the second gets "_2"
    // once the first copy exists.
    const QString grund = AddBackslash(fi.absolutePath()) + QStringLiteral("beskadiget_") + fi.completeBaseName() +
                          u'_' + tidspunkt;
    QString kopi = grund + QStringLiteral(".dat");
    // A dangling link counts as taken too. The name is only found, not reserved; the caller makes
    // the file.
    for (int n = 2; QFileInfo::exists(kopi) || QFileInfo(kopi).isSymLink(); ++n)
        kopi = grund + u'_' + QString::number(n) + QStringLiteral(".dat");
    return kopi;
}

} // namespace kvist
