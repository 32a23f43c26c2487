#include "foundation/data_folder_moves.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/files_texts.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_helpers.h"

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

} // namespace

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
    for (int n = 1; n <= 20; ++n)
        if (!QFileInfo::exists(kandidat(n))) return kandidat(n);
    return kandidat(20);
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

DatamappeFlytning FlytDatamappensMapper(const QString& from, const QString& to) {
    DatamappeFlytning r;
    const QString fra = AddBackslash(from);
    const QString til = AddBackslash(to);
    // A target inside the source would be copied into itself.
    if (QDir::cleanPath(til).startsWith(AddBackslash(QDir::cleanPath(fra))) ||
        QDir::cleanPath(til) == QDir::cleanPath(fra))
        return r;
    const bool tilFandtes = FolderExists(til);
    if (!ForceFolder(til)) return r;
    QStringList mapper, kopieret;
    ListSubFolders(fra, mapper);
    try {
        Timeglas timeglas;
        for (const QString& navn : std::as_const(mapper)) {
            const Flyttemappe slags = flyttemappe(navn);
            if (slags == Flyttemappe::Ingen) continue;
            // Never into a folder of the same name already there: a failure would take it away.
            if (QFileInfo::exists(til + navn))
                throw FileError(txt::Udfyld(txt::FilenKanIkkeKopieresTil(), {fra + navn, til + navn}));
            kopieret << navn;
            kopierTrae(fra + navn + StiSeparator, til + navn + StiSeparator);
            (slags == Flyttemappe::Regnskab ? r.regnskaber : r.andre)++;
        }
    } catch (const KvistError&) {
        // The old folder is still whole: only what was copied so far goes again.
        for (const QString& navn : std::as_const(kopieret))
            QDir(til + navn).removeRecursively();
        if (!tilFandtes) QDir().rmdir(til);
        return DatamappeFlytning{};
    }
    // Every copy is complete: only now do the old folders go.
    for (const QString& navn : std::as_const(kopieret))
        QDir(fra + navn).removeRecursively();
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
