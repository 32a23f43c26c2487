#include "sets/data_folder.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "foundation/errors.h"
#include "foundation/file_lock.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "sets/folder_steps.h"
#include "sets/set_files.h"

namespace kvist {

QString StandardDatamappe(const QString& appDataFolder) {
    return QDir(appDataFolder).filePath(QStringLiteral("Kvistborg"));
}

QString GemtDatamappe(const QString& gemt, const QString& appDataFolder) {
    const QString mappe = gemt.trimmed();
    if (mappe.isEmpty() || QDir::isRelativePath(QDir::fromNativeSeparators(mappe)))
        return StandardDatamappe(appDataFolder);
    return gemt;
}

QString GemtRegnskabsmappe(const QString& dataMappe, const QString& navn) {
    if (dataMappe.isEmpty() || !ErRegnskabsmappeNavn(navn)) return {};
    const QString mappe = AddBackslash(dataMappe) + navn;
    const QFileInfo info(mappe);
    if (info.isSymLink() || !info.isDir()) return {};
    return mappe + QLatin1Char('/');
}

int HentRegnskabsliste(const QString& dataMappe, const QString& noegle, QStringList& liste, bool medNavne) {
    const QString data = AddBackslash(dataMappe);
    liste.clear();
    if (data.isEmpty()) return 0; // no data folder: no sets, never the working folder's
    // A set folder made, swapped or deleted by a step a kill cut short is whole again first.
    FuldfoerMappetrin(data);
    ListSubFolders(data, liste);
    const bool efterNavn = noegle.compare(QStringLiteral("Navn"), Qt::CaseInsensitive) == 0;
    int antal = 0;
    // The names given so far, apart from the lines: a name may hold "=" itself.
    QStringList navne;
    const auto navnBrugt = [&navne](const QString& navn) {
        return std::any_of(navne.cbegin(), navne.cend(),
                           [&navn](const QString& n) { return n.compare(navn, Qt::CaseInsensitive) == 0; });
    };
    for (qsizetype i = liste.size() - 1; i >= 0; --i) {
        const QString mappeNavn = liste.at(i);
        if (!ErRegnskabsmappeNavn(mappeNavn) || QFileInfo(data + mappeNavn).isSymLink()) {
            liste.removeAt(i);
            continue;
        }
        const QString mappe = data + mappeNavn + QLatin1Char('/');
        QString vaerdi;
        try {
            vaerdi = LaesRegnskabVaerdiIMappe(mappe, noegle);
        } catch (const FileError&) {
            // A set whose properties cannot be read is left out rather than hiding every other set.
            vaerdi.clear();
        }
        if (vaerdi.isEmpty()) {
            liste.removeAt(i);
            continue;
        }
        if (efterNavn && navnBrugt(vaerdi)) {
            QString kandidat;
            for (int n = 2;; ++n) {
                kandidat = QStringLiteral("%1 (%2)").arg(vaerdi).arg(n);
                if (!navnBrugt(kandidat)) break;
            }
            vaerdi = kandidat;
            try {
                // A set open in a program (this one or another) is not written behind its back.
                if (ProevFilLaas(mappe + kRegnskabsLaasfil) != LaasUdfald::Optaget)
                    SkrivRegnskabVaerdiIMappe(mappe, QStringLiteral("Navn"), vaerdi);
            } catch (const FileError&) {
                // A folder that cannot be written (a copy on read-only media) keeps its stored name;
                // the list still shows the unique one.
            }
        }
        const QString visning =
            medNavne ? (efterNavn ? vaerdi : LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("Navn")))
                     : mappeNavn;
        liste[i] = vaerdi + QLatin1Char('=') + visning;
        navne << vaerdi;
        ++antal;
    }
    return antal;
}

bool RegnskabsnavnIBrug(const QString& dataMappe, const QString& mappe, const QString& navn) {
    QStringList liste;
    HentRegnskabsliste(dataMappe, QStringLiteral("Navn"), liste, false);
    const QString egen = mappe.isEmpty() ? QString() : QDir(mappe).dirName();
    for (const QString& linje : liste) {
        const qsizetype p = linje.lastIndexOf(QLatin1Char('='));
        if (p < 0) continue;
        if (linje.left(p).compare(navn, Qt::CaseInsensitive) == 0 && linje.mid(p + 1) != egen) return true;
    }
    return false;
}

} // namespace kvist
