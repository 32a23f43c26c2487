#include "foundation/data_folder_moves.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/files_texts.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_helpers.h"
#include "foundation/user_names.h"

namespace kvist {

namespace {

// Fills the "%s" and "%d" places of a pattern in order.
QString udfyld(const QString& pattern, const QStringList& values) {
    QString out;
    int next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == QLatin1Char('%') && i + 1 < pattern.size() &&
            (pattern.at(i + 1) == QLatin1Char('s') || pattern.at(i + 1) == QLatin1Char('d')) &&
            next < values.size()) {
            out += values.at(next++);
            ++i;
            continue;
        }
        out += pattern.at(i);
    }
    return out;
}

// Copies a file over another through a temporary file beside the target, so the target is always
// either the old or the complete new file.
void kopierFil(const QString& from, const QString& to) {
    const QString tmp = to + QStringLiteral(".kvist-kopi");
    QFile::remove(tmp);
    if (!QFile::copy(from, tmp)) throw FileError(txt::Udfyld(txt::FilenKanIkkeKopieresTil(), {from, to}));
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(to).constData()) != 0) {
        QFile::remove(tmp);
        throw FileError(txt::Udfyld(txt::FilenKanIkkeKopieresTil(), {from, to}));
    }
}

// A folder of the data folder that moves with it: a set folder (a whole number) or a user folder.
enum class Flyttemappe { Ingen, Regnskab, Bruger };

Flyttemappe flyttemappe(const QString& navn) {
    static const QStringList brugermapper{txt::Formularer(), QStringLiteral("Backup"),
                                          QStringLiteral("Brugerdata"), QStringLiteral("Dokumenter")};
    if (!navn.startsWith(QLatin1Char('+')) && !navn.startsWith(QLatin1Char('-')) && TryParseInteger(navn))
        return Flyttemappe::Regnskab;
    return brugermapper.contains(navn) ? Flyttemappe::Bruger : Flyttemappe::Ingen;
}

// Copies one file to a new name; the copy counts only when it is as long as its source.
void kopierHelFil(const QFileInfo& fra, const QString& til) {
    const QString kilde = fra.absoluteFilePath();
    if (!QFile::copy(kilde, til) || QFileInfo(til).size() != fra.size()) {
        QFile::remove(til);
        throw FileError(txt::Udfyld(txt::FilenKanIkkeKopieresTil(), {kilde, til}));
    }
}

// Copies a folder's whole tree into a new folder. Links to folders and entries that are no regular
// file (pipes, devices) are not copied; they stay in the source, which is then not removed whole.
void kopierTrae(const QString& fra, const QString& til) {
    if (!QDir().mkpath(til)) throw FileError(txt::Udfyld(txt::FilenKanIkkeKopieresTil(), {fra, til}));
    const QFileInfoList entries = QDir(fra).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& fi : entries) {
        const QString navn = fi.fileName();
        if (fi.isDir()) {
            if (!fi.isSymLink()) kopierTrae(fra + navn + StiSeparator, til + navn + StiSeparator);
        } else if (fi.isFile()) {
            kopierHelFil(fi, til + navn);
        }
    }
}

// A move of the data folder keeps, while it runs, a marker in each of the two folders: the folder
// moved from names the folder moved to (".datamappeflytning.til"), and, once every copy is whole, the
// folder moved to names the folder moved from (".datamappeflytning.fra"). A folder on its way in, or
// on its way out, lies under a hidden name ".datamappeflytning-<name>.ny" / ".slet".
const QString kFlytTil = QStringLiteral(".datamappeflytning.til");
const QString kFlytFra = QStringLiteral(".datamappeflytning.fra");
const QString kFlytDel = QStringLiteral(".datamappeflytning-");

QString flytSkjult(const QString& mappe, const QString& navn, const char* del) {
    return mappe + kFlytDel + navn + QLatin1Char('.') + QLatin1String(del);
}

// Writes a marker whole and to the disk: one line naming the other folder.
bool skrivFlytMarkoer(const QString& sti, const QString& anden) {
    const QByteArray bytes = (anden + QLatin1Char('\n')).toUtf8();
    const int fd = ::open(QFile::encodeName(sti).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// The folder a marker names (with the separator); empty when there is none or it was cut short.
QString laesFlytMarkoer(const QString& sti) {
    QFile f(sti);
    if (!QFileInfo(sti).isFile() || !f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.read(64 * 1024);
    if (!bytes.endsWith('\n')) return {};
    const QString anden = QString::fromUtf8(bytes).trimmed();
    if (!QDir::isAbsolutePath(anden)) return {};
    return AddBackslash(anden);
}

// Renames fra to til, never over anything there.
bool flytOmdoeb(const QString& fra, const QString& til) {
    const QByteArray a = QFile::encodeName(fra), b = QFile::encodeName(til);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    return !QFileInfo::exists(til) && !QFileInfo(til).isSymLink() && std::rename(a.constData(), b.constData()) == 0;
}

// The folders of mappe a move takes along.
QStringList flyttemapper(const QString& mappe) {
    QStringList navne, ud;
    ListSubFolders(mappe, navne);
    for (const QString& n : std::as_const(navne))
        if (flyttemappe(n) != Flyttemappe::Ingen) ud << n;
    return ud;
}

// Removes what a move left under hidden names in mappe (copies on their way in or out).
void fjernFlytRester(const QString& mappe) {
    const QFileInfoList rester = QDir(mappe).entryInfoList({kFlytDel + u'*'}, QDir::AllEntries | QDir::Hidden |
                                                                                  QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : rester) {
        if (fi.isDir() && !fi.isSymLink())
            QDir(fi.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(fi.absoluteFilePath());
    }
}

// Takes a move from fra to til back before the new folder was stored as the data folder: the copies
// in til go (only those of folders fra still has), then the markers, fra's last.
void tagFlytningTilbage(const QString& fra, const QString& til) {
    if (!til.isEmpty()) {
        fjernFlytRester(til);
        const QStringList kopier = flyttemapper(til);
        for (const QString& navn : kopier) {
            if (!QFileInfo(fra + navn).isDir()) continue;
            if (flytOmdoeb(til + navn, flytSkjult(til, navn, "slet"))) QDir(flytSkjult(til, navn, "slet")).removeRecursively();
        }
        // The folder moved to was empty when the move began: its marker is this move's.
        QFile::remove(til + kFlytFra);
    }
    QFile::remove(fra + kFlytTil);
}

// Finishes a move from fra to til once til is stored as the data folder: fra stops naming til
// first, then the folders til has whole go from fra, then til's marker.
bool fuldfoerFlytning(const QString& fra, const QString& til) {
    QFile::remove(fra + kFlytTil);
    bool alt = true;
    for (const QString& navn : flyttemapper(fra)) {
        if (!QFileInfo(til + navn).isDir()) continue;
        if (!flytOmdoeb(fra + navn, flytSkjult(fra, navn, "slet"))) {
            alt = false;
            continue;
        }
        QDir(flytSkjult(fra, navn, "slet")).removeRecursively();
    }
    fjernFlytRester(fra);
    if (alt) QFile::remove(til + kFlytFra);
    return alt;
}

} // namespace

void FuldfoerDatamappeflytning(const QString& dataMappe) {
    if (dataMappe.isEmpty()) return;
    const QString data = AddBackslash(dataMappe);
    // A move from here that was cut short before it stored its new folder: taken back.
    if (QFileInfo(data + kFlytTil).isFile()) tagFlytningTilbage(data, laesFlytMarkoer(data + kFlytTil));
    // A move to here, stored: what is left of it in the folder moved from goes.
    if (QFileInfo(data + kFlytFra).isFile()) {
        const QString fra = laesFlytMarkoer(data + kFlytFra);
        if (fra.isEmpty())
            QFile::remove(data + kFlytFra);
        else
            fuldfoerFlytning(fra, data);
    }
}

QString BackupFilnavn(const QString& folder, const QString& name, const QString& prefix) {
    const QString base = AddBackslash(folder);
    const QString dato = SerialToQDate(Today()).toString(QStringLiteral("yyMMdd"));
    const QString rent = RemoveFileNameChars(name);
    const auto kandidat = [&](int n) {
        if (prefix.isEmpty())
            return base + rent + QLatin1Char('_') + dato + QLatin1Char('_') + QString::number(n) +
                   QStringLiteral(".sbck");
        return base + prefix + QLatin1Char('_') + rent + QLatin1Char('_') + dato + QLatin1Char('_') +
               QString::number(n) + QStringLiteral(".bck");
    };
    // A name taken in another letter case is taken too: a backup folder on a stick holds one of them.
    for (int n = 1; n <= 20; ++n)
        if (FilUansetStoreBogstaver(kandidat(n)).isEmpty()) return kandidat(n);
    return FilUansetStoreBogstaver(kandidat(20));
}

bool FlytFiler(const QString& from, const QString& to, bool recursive, bool handleMessages, bool copy,
               const bool* afbrudt) {
    const QString fra = AddBackslash(from);
    const QString til = AddBackslash(to);
    const QFileInfoList entries = QDir(fra).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    if (copy && !entries.isEmpty() && !FolderExists(til)) QDir().mkdir(til);
    for (const QFileInfo& fi : entries) {
        const QString navn = fi.fileName();
        if (navn.startsWith(QLatin1Char('.'))) continue;
        if (handleMessages) QCoreApplication::processEvents();
        if (afbrudt && *afbrudt) return false;
        if (fi.isDir() && !fi.isSymLink()) {
            if (recursive && !FlytFiler(fra + navn + StiSeparator, til + navn + StiSeparator, recursive,
                                        handleMessages, copy, afbrudt))
                return false;
            continue;
        }
        if (copy) kopierFil(fra + navn, til + navn);
        if (!QFile::remove(fra + navn))
            throw FileError(txt::Udfyld(txt::FilenKanIkkeSlettes(), {fra + navn}));
    }
    return true;
}

DatamappeFlytning FlytDatamappensMapper(const QString& from, const QString& to,
                                        const std::function<bool(const QString&)>& gemNyDatamappe) {
    DatamappeFlytning r;
    const QString fra = AddBackslash(from);
    const QString til = AddBackslash(to);
    // A target inside the source would be copied into itself.
    if (QDir::cleanPath(til).startsWith(AddBackslash(QDir::cleanPath(fra))) ||
        QDir::cleanPath(til) == QDir::cleanPath(fra))
        return r;
    const bool tilFandtes = FolderExists(til);
    if (!ForceFolder(til)) return r;
    // A move cut short before is finished or taken back first.
    FuldfoerDatamappeflytning(fra);
    const QStringList mapper = flyttemapper(fra);
    // Never into a folder of the same name already there: taking a failed move back would take it
    // away. So every folder of the move's kinds in the target was put there by this move.
    for (const QString& navn : mapper) {
        if (QFileInfo::exists(til + navn) || QFileInfo(til + navn).isSymLink()) {
            if (!tilFandtes) QDir().rmdir(til);
            return r;
        }
    }
    try {
        Timeglas timeglas;
        // 1. The folder moved from names the folder moved to: a kill from here on is taken back by
        // the next start, which still finds the old folder stored.
        if (!skrivFlytMarkoer(fra + kFlytTil, QDir::cleanPath(QFileInfo(til).absoluteFilePath())))
            throw FileError(txt::Udfyld(txt::FilenKanIkkeKopieresTil(), {fra, til}));
        // 2. Each folder copied whole under a hidden name and put in by one rename.
        for (const QString& navn : mapper) {
            const QString ny = flytSkjult(til, navn, "ny");
            kopierTrae(fra + navn + StiSeparator, ny + StiSeparator);
            if (!flytOmdoeb(ny, til + navn))
                throw FileError(txt::Udfyld(txt::FilenKanIkkeKopieresTil(), {fra + navn, til + navn}));
            (flyttemappe(navn) == Flyttemappe::Regnskab ? r.regnskaber : r.andre)++;
        }
        // 3. The folder moved to names the folder moved from, then is stored as the data folder: from
        // here the move is finished, by the next start after a kill.
        if (!skrivFlytMarkoer(til + kFlytFra, QDir::cleanPath(QFileInfo(fra).absoluteFilePath())))
            throw FileError(txt::Udfyld(txt::FilenKanIkkeKopieresTil(), {fra, til}));
        if (gemNyDatamappe && !gemNyDatamappe(til))
            throw FileError(txt::Udfyld(txt::FilenKanIkkeKopieresTil(), {fra, til}));
    } catch (const KvistError&) {
        // The old folder is still whole and stored: only what was copied goes again.
        tagFlytningTilbage(fra, til);
        if (!tilFandtes) QDir().rmdir(til);
        return DatamappeFlytning{};
    }
    // 4. Only now do the old folders go.
    fuldfoerFlytning(fra, til);
    r.ok = true;
    return r;
}

bool FlytDatamappe(const QString& from, const QString& to, BeskedSvarer& svarer) {
    const QString til = AddBackslash(to);
    if (FolderExists(til)) {
        svarer.Besked(udfyld(txt::DatamappeFindesAllerede(), {from, to}), txt::Fejl(), MB_ICONERROR);
        return false;
    }
    const DatamappeFlytning r = FlytDatamappensMapper(from, to);
    if (!r.ok) {
        svarer.Besked(udfyld(txt::FejlVedFlytningAfData(), {from, to, to}), txt::Fejl(), MB_ICONERROR);
        return false;
    }
    globals().FormularMappe = AddBackslash(globals().DataMappe) + txt::Formularer() + StiSeparator;
    svarer.Besked(udfyld(txt::DatamappeFlyttet(),
                     {txt::Produktnavn(), QString::number(r.regnskaber), QString::number(r.andre), to}),
              txt::Information(), MB_ICONINFORMATION);
    return true;
}

} // namespace kvist
