#pragma once

#include <optional>

#include <QSet>
#include <QString>
#include <QStringList>

#include <ctime>

struct stat;

namespace kvist {

// A time of the file system (a stat time, a clock reading) in nanoseconds.
inline qint64 TidNs(const timespec& t) {
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}
// How long a file or folder must have been left alone before what was read of it is kept: a change
// made within the same step of the file system's clock as the one before it leaves its times as
// they were (FAT keeps them in steps of two seconds).
inline constexpr qint64 RoligTidNs = qint64(3) * 1000000000;

// Every folder path the program keeps ends in the platform separator; these helpers are the one
// place that adds it. The separator is "/" on this platform.
inline constexpr QChar StiSeparator = QLatin1Char('/');

// The path with a separator appended when it does not end with one; an empty path stays empty.
QString AddBackslash(const QString& path);
// AddBackslash(folder) + name.
QString JoinPath(const QString& folder, const QString& name);
// The last folder name of a path, one trailing separator ignored ("/data/5/" gives "5"); a path
// without a separator gives the whole path.
QString LastFolderName(const QString& path);

bool FolderExists(const QString& path);
// Creates the folder and every missing parent. False when it cannot be created.
bool ForceFolder(const QString& path);
// True when the folder holds no entry; with foldersAllowed only a file makes it non-empty. A folder
// that cannot be listed counts as empty.
bool FolderIsEmpty(const QString& folder, bool foldersAllowed);
// Removes the folder's sub-folders depth first and then the folder itself, each only when it is
// empty. Files are never deleted, so a folder that still holds files stays. Entries whose name
// begins with "." are skipped.
void RemoveFolderTree(const QString& folder);
// Appends the names of the folder's sub-folders to the list; gives their number.
int ListSubFolders(const QString& folder, QStringList& list);
// Looks at files of one folder as stat does (links followed), a file of the folder itself by its name
// from the folder's descriptor, which spares walking the folder's path for each: a set folder holds
// a file per account. A file elsewhere is looked at by its whole path.
class MappeStat {
public:
    explicit MappeStat(const QString& mappe);
    ~MappeStat();
    MappeStat(const MappeStat&) = delete;
    MappeStat& operator=(const MappeStat&) = delete;
    bool stat(const QString& fil, struct ::stat& st) const;

private:
    QString m_mappe; // with its separator at the end
    int m_fd = -1;
};

// The folder's files as QDir lists them with Files, Hidden and System (regular files, pipes,
// sockets, devices, and links but those to a folder), by name; from one listing of the names,
// looking only at links (and at entries whose kind the listing does not give).
// alleNavne, when given, gets every name of the same listing (folders too, not "." and ".."), or
// nothing when the folder cannot be listed.
QStringList MappensFiler(const QString& folder, std::optional<QSet<QString>>* alleNavne = nullptr);
// Clears the list and adds every file (no folders, no names beginning with ".") matching the mask
// (wildcards "*" and "?"), with or without the folder in front; gives their total size in bytes.
qint64 ListFiler(const QString& folder, const QString& mask, QStringList& list, bool fullPath);
// The largest name consisting only of digits among the entries matching a search mask
// ("/data/*"), as text; "0" when there is none.
QString HoejesteMappeNr(const QString& searchMask);

// The system's temporary folder, ending in a separator.
QString TempMappe();
// A folder of the user's own for the program's local sockets, never one shared with other users:
// the user's runtime folder, or else "kvistborg-<user id>" in the temporary folder, made with mode
// 0700. Either is taken only when it is a real folder (not a link), owned by the user and closed to
// everybody else; empty when neither is, and then no socket is made.
QString EgenSokkelmappe();
// The same choice between the given folders (for the tests).
QString EgenSokkelmappe(const QString& koerselsmappe, const QString& tempmappe);

// A local socket's path as listening and connecting take it. A socket's address holds a path of at
// most 107 bytes, and a runtime or temporary folder may be longer: such a path is reached through
// its folder held open (/proc/self/fd/<n>/<name>) for as long as this object lives, so a listener
// must be closed before its object goes. The folder must be the user's own and closed to others,
// as EgenSokkelmappe gives. navn() is empty, with fejl() telling why in Danish, when the path
// cannot be reached that way either.
class TSokkelsti {
public:
    explicit TSokkelsti(const QString& sti);
    ~TSokkelsti();
    TSokkelsti(const TSokkelsti&) = delete;
    TSokkelsti& operator=(const TSokkelsti&) = delete;
    const QString& navn() const { return m_navn; }
    const QString& fejl() const { return m_fejl; }

private:
    int m_mappe = -1;
    QString m_navn;
    QString m_fejl;
};
enum class SpecialFolder { Documents, AppData, Pictures, Desktop };
QString GetSpecialFolder(SpecialFolder folder);
QString GetMyDocumentsFolder();
QString GetAppDataFolder();
QString GetMyPicturesFolder();

// Opens a file or web address with the desktop's associated program. True when handed over.
bool ShellOpen(const QString& fileOrAddress);
// The type name of a file as the desktop describes it ("PDF document") and its display name.
struct ShellFileInfo {
    QString typeName;
    QString displayName;
    QString iconName; // the desktop theme's icon name for the type
};
ShellFileInfo GetShellFileInfo(const QString& fileName);

// The size in bytes of a file that can be opened for reading; -1 otherwise.
qint64 GetFileSizeByName(const QString& fileName);
// True when the name is not empty and holds none of the characters " * / : < > ? \ |.
bool GyldigtFilnavn(const QString& name);

// Set files are written with the names the program spells, but a restore or a copy from another
// system may have changed their letter case on disk ("kladde.BAK" coming back as "kladde.bak").
// Gives the full path of the file in the folder whose name equals name without regard to case,
// preferring the exact spelling; when there is none, folder + name as spelled (so a new file is
// created with the program's own spelling).
// A set file never leads out of its folder: a name that is empty, ".", ".." or holds a separator
// is a fault of the caller or its input and throws FileError naming it, and a file found that is
// a symbolic link throws FileError naming the file (it is neither read nor written).
QString FilIMappe(const QString& folder, const QString& name);
// True when such a file exists in any letter case. A link counts (nothing is to be made in its
// place; reading or writing it is refused); a name that leads out of the folder throws.
bool FilFindesIMappe(const QString& folder, const QString& name);
// Throws FileError naming the file when the path is a symbolic link (dangling or not).
void AfvisLink(const QString& fil);
// A file the user named (a layout and its pictures, a document on a card, a case or an activity,
// an import's source): the path as given when something is there; else the entry of the same
// folder whose name equals the path's last name without regard to case, as FilIMappe finds it (a
// restore brings names back in lower case, and another system may have changed them); else the
// path as given. A path without a folder is given back as it is.
QString FindBrugerfil(const QString& sti);

// The moment copies of damaged files are named by ("yyMMddHHmmss", now).
QString BeskadigetTidspunkt();
// A free name beside a damaged file for the copy of it kept aside:
// "beskadiget_<name without extension>_<tidspunkt>.dat", with "_2", "_3" ... when taken.
QString BeskadigetKopinavn(const QString& fil, const QString& tidspunkt);

} // namespace kvist
