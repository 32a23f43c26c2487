#include "lifecycle/restored_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include "cases_calendar/activity_calendar.h"
#include "cases_calendar/linked_documents.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "ledger/posting_engine.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

bool erSaetmappenavn(const QString& navn) {
    return !navn.isEmpty() &&
           std::all_of(navn.begin(), navn.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The named journals of a set folder as status.dat spells them: "BS_<name>" gives "<name>.kla".
QStringList navngivneKladder(const QString& mappe) {
    QStringList filer;
    try {
        const QString status = FilIMappe(mappe, kStatusFil);
        if (!QFileInfo(status).isFile()) return filer;
        const NavnVaerdiListe liste = NavnVaerdiListe::laes(status);
        for (const QString& linje : liste.linjer()) {
            const qsizetype lig = linje.indexOf(u'=');
            if (lig > 3 && linje.startsWith(QLatin1String("BS_"), Qt::CaseInsensitive))
                filer << linje.mid(3, lig - 3) + QStringLiteral(".kla");
        }
    } catch (const KvistError&) {
        // A status file that cannot be read names no journals; the rest keep their spelling.
    }
    return filer;
}

} // namespace

QStringList EgneFilnavne(const QString& mappe, const QString& mappenavn) {
    if (erSaetmappenavn(mappenavn))
        return QStringList{kKladdeBAK, kKladdeTMP} + navngivneKladder(AddBackslash(mappe));
    if (mappenavn == QLatin1String("Formularer")) return StandardFormularFiler();
    if (mappenavn == QLatin1String("Brugerdata"))
        return {kLogfilnavn, kKalenderBAK, kKopierDokumenterLog};
    if (mappenavn == QLatin1String("Dokumenter")) return {kKopierDokumenterLog};
    if (mappenavn == QLatin1String("Backup")) {
        // Each archive's descriptor: its name with ".ID".
        QStringList filer;
        for (const QString& f : QDir(mappe).entryList(QDir::Files | QDir::Hidden))
            if (f.endsWith(QLatin1String(".id"), Qt::CaseInsensitive) && f.size() > 3) filer << f.chopped(3) + QStringLiteral(".ID");
        return filer;
    }
    return {};
}

void GivEgenStavning(const QString& mappe, const QString& mappenavn) {
    const QString m = AddBackslash(mappe);
    const QStringList filer = QDir(m).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& egen : EgneFilnavne(m, mappenavn)) {
        if (filer.contains(egen)) continue;
        for (const QString& f : filer) {
            if (f.compare(egen, Qt::CaseInsensitive) != 0 || QFileInfo(m + f).isSymLink()) continue;
            // rename() would replace a file of the own spelling; there is none (checked above).
            std::rename(QFile::encodeName(m + f).constData(), QFile::encodeName(m + egen).constData());
            break;
        }
    }
}

void GivSaetfilerEgenStavning(const QString& saetmappe) {
    GivEgenStavning(saetmappe, QStringLiteral("1"));
}

} // namespace kvist
