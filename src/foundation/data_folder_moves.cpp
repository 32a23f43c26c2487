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

bool FlytFiler(const QString& from, const QString& to, bool recursive, bool handleMessages, bool copy) {
    const QString fra = AddBackslash(from);
    const QString til = AddBackslash(to);
    const QFileInfoList entries = QDir(fra).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    if (copy && !entries.isEmpty() && !FolderExists(til)) QDir().mkdir(til);
    for (const QFileInfo& fi : entries) {
        const QString navn = fi.fileName();
        if (navn.startsWith(QLatin1Char('.'))) continue;
        if (handleMessages) QCoreApplication::processEvents();
        if (globals().BackupAfbrudt) return false;
        if (fi.isDir() && !fi.isSymLink()) {
            if (recursive && !FlytFiler(fra + navn + StiSeparator, til + navn + StiSeparator, recursive,
                                        handleMessages, copy))
                return false;
            continue;
        }
        if (copy) kopierFil(fra + navn, til + navn);
        if (!QFile::remove(fra + navn))
            throw FileError(txt::Udfyld(txt::FilenKanIkkeSlettes(), {fra + navn}));
    }
    return true;
}

bool FlytDatamappe(const QString& from, const QString& to, BeskedSvarer& svarer) {
    const QString fra = AddBackslash(from);
    const QString til = AddBackslash(to);
    if (FolderExists(til)) {
        svarer.Besked(udfyld(txt::DatamappeFindesAllerede(), {from, to}), txt::Fejl(), MB_ICONERROR);
        return false;
    }
    const QString fejl = udfyld(txt::FejlVedFlytningAfData(), {from, to, to});
    if (!ForceFolder(til)) {
        svarer.Besked(fejl, txt::Fejl(), MB_ICONERROR);
        return false;
    }
    int regnskaber = 0, andre = 0;
    try {
        Timeglas timeglas;
        static const QStringList brugermapper{txt::Formularer(), QStringLiteral("Backup"),
                                              QStringLiteral("Brugerdata"), QStringLiteral("Dokumenter")};
        QStringList mapper;
        ListSubFolders(fra, mapper);
        for (const QString& navn : mapper) {
            qint64 nr = 0;
            const bool erRegnskab = TryStrToInt64(navn, nr);
            const bool erBrugermappe = brugermapper.contains(navn);
            if (!erRegnskab && !erBrugermappe) continue;
            // The files directly in the folder move; deeper folders stay where they are.
            if (!FlytFiler(fra + navn + StiSeparator, til + navn + StiSeparator, false, true, true))
                throw FileError(fejl);
            RemoveFolderTree(fra + navn + StiSeparator);
            (erRegnskab ? regnskaber : andre)++;
        }
    } catch (const KvistError&) {
        svarer.Besked(fejl, txt::Fejl(), MB_ICONERROR);
        return false;
    }
    globals().FormularMappe = AddBackslash(globals().DataMappe) + txt::Formularer() + StiSeparator;
    svarer.Besked(udfyld(txt::DatamappeFlyttet(),
                     {txt::Produktnavn(), QString::number(regnskaber), QString::number(andre), to}),
              txt::Information(), MB_ICONINFORMATION);
    return true;
}

} // namespace kvist
